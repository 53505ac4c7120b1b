/*
 * Creates folders and files that only their owner can read, and tightens an existing folder and
 * the files directly in it, using the header's owner-only permission sets. On Unix, ownership is
 * checked against the effective user; elsewhere every entry counts as the user's, so only links
 * and non-folders are skipped.
 */
#include "ArchivoPrivado.h"
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// With no owner id to compare, every entry is taken as the user's.
bool esDelUsuario(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == ::geteuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}
} // namespace

bool ArchivoPrivado::CreaCarpeta(const QString &carpeta)
{
    const QString ruta = QDir::cleanPath(QDir(carpeta).absolutePath());
    if (QFileInfo(ruta).isDir())
        return true;
    const QString padre = QFileInfo(ruta).path();
    // The root's parent path is the root itself, which ends the climb.
    if (padre != ruta && !CreaCarpeta(padre))
        return false;
    // Another program may have made it meanwhile.
    return QDir().mkdir(ruta, PermisosCarpeta) || QFileInfo(ruta).isDir();
}

bool ArchivoPrivado::Abre(QFile &archivo, QIODevice::OpenMode modo)
{
    return archivo.open(modo, PermisosArchivo);
}

QFile::Permissions ArchivoPrivado::PermisosDe(const QString &ruta)
{
    return QFile::permissions(ruta) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

void ArchivoPrivado::Restringe(const QString &carpeta)
{
    const QFileInfo info(carpeta);
    if (info.isSymLink() || !info.isDir() || !esDelUsuario(info))
        return;
    // What cannot be changed stays as it is: the files are read and written
    // all the same.
    QFile::setPermissions(carpeta, PermisosCarpeta);
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &a : archivos) {
        if (a.isSymLink() || !esDelUsuario(a))
            continue;
        const QFile::Permissions antes = PermisosDe(a.filePath());
        // Only a file with a bit beyond owner read and write changes; for example, 0644 and 0755
        // both become 0600.
        if ((antes & ~PermisosArchivo) != 0)
            QFile::setPermissions(a.filePath(), antes & PermisosArchivo);
    }
}
