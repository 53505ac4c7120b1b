// The column-width reader over any bytes: widths are plain numbers, and
// rewriting a table's line gives back what was written while every other
// table keeps its widths.
#include "AnchosConsulta.h"
#include "Propiedades.h"

#include <QByteArray>

#include <cmath>

using namespace Propiedades;

namespace {
// A name the program could write back: a table's, no quote, comma or line end.
bool nombreDeTabla(const QString &t)
{
    if (t.isEmpty() || t != t.trimmed())
        return false;
    for (QChar c : t)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.') || c.unicode() > 0x7F)
            return false;
    return true;
}

QStringList nombresDeLineas(const QByteArray &archivo)
{
    QStringList r;
    for (const QByteArray &l : archivo.split('\n')) {
        const QByteArray sinComillas = l.startsWith('"') ? l.mid(1) : l;
        r << QString::fromLatin1(sinComillas.left(sinComillas.indexOf('"') < 0 ? sinComillas.indexOf(',')
                                                                                  : sinComillas.indexOf('"')));
        if (r.size() == 8)
            break;
    }
    return r;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArray archivo(reinterpret_cast<const char *>(datos), qsizetype(n));
    QStringList tablas = nombresDeLineas(archivo);
    tablas << QStringLiteral("MA_CUENTAS");

    for (const QString &t : tablas) {
        const std::optional<QString> texto = AnchosConsulta::anchosDe(archivo, t);
        if (!texto)
            continue;
        const QList<double> anchos = AnchosConsulta::anchos(*texto);
        exige(anchos.size() <= texto->count(u'|'), "más anchos que entradas", *texto);
        for (double a : anchos)
            exige(std::isfinite(a) && a >= 0, "ancho que no es un ancho", *texto);
    }

    // Widths the window would save: from the input's first bytes.
    QList<int> nuevos;
    for (size_t i = 0; i < n && i < 6; ++i)
        nuevos << int(datos[i]) * 37;
    QString escritos;
    for (int w : nuevos)
        escritos += QString::number(w) + u'|';

    for (const QString &t : tablas) {
        if (!nombreDeTabla(t))
            continue;
        const QByteArray nuevo = AnchosConsulta::reescribe(archivo, t, nuevos);
        exige(AnchosConsulta::anchosDe(nuevo, t) == escritos, "los anchos grabados no se leen", t);
        QList<double> leidos;
        for (int w : nuevos)
            leidos << w;
        exige(AnchosConsulta::anchos(escritos) == leidos, "anchos leídos distintos de los grabados", escritos);
        for (const QString &otra : tablas)
            if (otra.compare(t, Qt::CaseInsensitive) != 0)
                exige(AnchosConsulta::anchosDe(nuevo, otra) == AnchosConsulta::anchosDe(archivo, otra),
                      "otra tabla perdió sus anchos", otra);
    }
    return 0;
}
