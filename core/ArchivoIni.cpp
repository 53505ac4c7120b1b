/*
 * Reads single values from INI-style files. UbicaArchivo finds the file, matching its name exactly
 * or else ignoring case. It looks in the folder the name gives, or otherwise in the application's
 * folder and then the user's configuration folders. LeeValor reads the whole file and hands the
 * bytes to ValorEnTexto, which decodes them and scans line by line for the key in the first
 * section of that name. A missing file, a failed read, or an absent section or key each yields the
 * caller's default.
 */
#include "ArchivoIni.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

// The file in the folder, its name matched exactly or else ignoring case.
QString enCarpeta(const QString &carpeta, const QString &nombre)
{
    // An empty folder would make QDir look in the working directory, so it finds nothing instead.
    if (carpeta.isEmpty())
        return {};
    const QDir dir(carpeta);
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return dir.filePath(nombre);
    // The folder is listed only when the exact name is absent, and the first entry matching
    // without case wins.
    const QStringList entradas = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entrada : entradas)
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(entrada);
    return {};
}

QString decodifica(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1, which accepts any byte, so files
    // in a single-byte encoding still load.
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    // A leading byte order mark would otherwise stick to the first line and hide a section header
    // there.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

QString sinComillas(const QString &valor)
{
    // One pair of matching quotes of either kind is stripped: "abc" gives abc, while "abc' stays
    // as it is.
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'')
        && valor.back() == valor.front())
        return valor.mid(1, valor.size() - 2);
    return valor;
}

} // namespace

QStringList ArchivoIni::CarpetasDeBusqueda()
{
    QStringList carpetas;
    if (QCoreApplication::instance())
        carpetas << QCoreApplication::applicationDirPath();
    // A folder already listed is not added again, so no folder is searched twice.
    for (auto lugar : {QStandardPaths::AppConfigLocation, QStandardPaths::GenericConfigLocation}) {
        const QString carpeta = QStandardPaths::writableLocation(lugar);
        if (!carpeta.isEmpty() && !carpetas.contains(carpeta))
            carpetas << carpeta;
    }
    return carpetas;
}

QString ArchivoIni::UbicaArchivo(const QString &archivo)
{
    if (archivo.trimmed().isEmpty())
        return {};
    const QFileInfo info(archivo);
    // A name with a folder of its own is read from there only.
    if (archivo.contains(u'/') || archivo.contains(QDir::separator()))
        return enCarpeta(info.path(), info.fileName());
    for (const QString &carpeta : CarpetasDeBusqueda()) {
        const QString ruta = enCarpeta(carpeta, archivo);
        if (!ruta.isEmpty())
            return ruta;
    }
    return {};
}

QString ArchivoIni::LeeValor(const QString &archivo, const QString &seccion, const QString &clave,
                             const QString &porDefecto) const
{
    const QString ruta = UbicaArchivo(archivo);
    if (ruta.isEmpty())
        return porDefecto;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return porDefecto;
    const QByteArray contenido = f.readAll();
    f.close();
    return ValorEnTexto(contenido, seccion, clave, porDefecto);
}

QString ArchivoIni::ValorEnTexto(const QByteArray &contenido, const QString &seccion, const QString &clave,
                                 const QString &porDefecto)
{
    const QString texto = decodifica(contenido);
    const QString seccionBuscada = seccion.trimmed();
    const QString claveBuscada = clave.trimmed();
    bool enSeccion = false;
    bool seccionVista = false;
    // Splitting on \n alone leaves \r at the end of Windows lines, and the trim below removes it.
    for (QStringView linea : QStringView(texto).split(u'\n')) {
        linea = linea.trimmed();
        // Only a leading ; makes a comment; a ; later in a line stays part of the value.
        if (linea.isEmpty() || linea.front() == u';')
            continue;
        if (linea.front() == u'[') {
            // The scan ends at the header that follows the wanted section, so a later section with
            // the same name is never read.
            if (seccionVista)
                break; // only the first section of that name counts
            const qsizetype cierre = linea.indexOf(u']');
            // A header missing its ] takes the rest of the line as its name, so "[Datos" matches
            // Datos.
            const QStringView nombre = (cierre < 0 ? linea.mid(1) : linea.mid(1, cierre - 1)).trimmed();
            enSeccion = nombre.compare(seccionBuscada, Qt::CaseInsensitive) == 0;
            seccionVista = enSeccion;
            continue;
        }
        if (!enSeccion)
            continue;
        // The line is split at the first =, so the value may itself contain =: "Cadena=a=b" gives
        // "a=b".
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        // Keys match ignoring case and surrounding spaces, and the first matching line in the
        // section wins.
        if (linea.left(igual).trimmed().compare(claveBuscada, Qt::CaseInsensitive) == 0)
            return sinComillas(linea.mid(igual + 1).trimmed().toString());
    }
    return porDefecto;
}
