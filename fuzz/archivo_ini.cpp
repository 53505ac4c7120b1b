// The INI reader over any bytes: an absent section or key gives the
// default, a value found is a piece of one line of the file.
#include "ArchivoIni.h"
#include "Propiedades.h"

#include <QByteArray>

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray contenido(reinterpret_cast<const char *>(datos), qsizetype(n));
    const QString porDefecto = QStringLiteral("\x01por defecto");
    // The section and key the suite reads, and the first ones the text names.
    QStringList secciones = {"Iconos", "EQUIPO|USUARIO", "ODBC"};
    QStringList claves = {"IconoDelSistema", "FlatToolbars", "DriverSqlServer"};
    const QString texto = QString::fromUtf8(contenido);
    const qsizetype abre = texto.indexOf(u'['), cierra = texto.indexOf(u']', abre + 1);
    if (abre >= 0 && cierra > abre)
        secciones << texto.mid(abre + 1, cierra - abre - 1);
    if (const qsizetype igual = texto.indexOf(u'='); igual > 0)
        claves << texto.left(igual).section(u'\n', -1);
    for (const QString &s : secciones)
        for (const QString &c : claves) {
            const QString v = ArchivoIni::ValorEnTexto(contenido, s, c, porDefecto);
            exige(v == porDefecto || !v.contains(u'\n'), "valor de más de una línea", v);
        }
    return 0;
}
