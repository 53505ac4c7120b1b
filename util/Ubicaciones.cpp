/*
 * Decides where the program's files live. DelPrograma builds the object from the executable's
 * folder, and the getters then pick the program's folder or the user's XDG folders depending on
 * whether a share folder was found. CasaDeLaCuenta has to run before anything asks for a folder,
 * so that the static XDG helpers resolve under the account's home.
 */
#include "Ubicaciones.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

Ubicaciones Ubicaciones::DelPrograma(const QString &carpetaPrograma)
{
    Ubicaciones u;
    u.carpetaPrograma_ = carpetaPrograma;
    const QDir compartida(QDir(carpetaPrograma).filePath(QStringLiteral(ASIENTOS_COMPARTIDA_RELATIVA)));
    // An empty program folder would resolve against the current directory, so it never counts as
    // installed; canonicalPath removes the ".." steps.
    if (!carpetaPrograma.isEmpty() && compartida.exists())
        u.carpetaCompartida_ = compartida.canonicalPath();
    return u;
}

QString Ubicaciones::carpetaDatos() const
{
    return instalado() ? xdgDatos() : carpetaPrograma_;
}

QString Ubicaciones::carpetaEstado() const
{
    return instalado() ? xdgEstado() : carpetaPrograma_;
}

QString Ubicaciones::logErrores() const
{
    return QDir(carpetaEstado()).filePath(QStringLiteral("ZQERR.LOG"));
}

void Ubicaciones::CasaDeLaCuenta()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    if (const passwd *cuenta = ::getpwuid(::geteuid()); cuenta && cuenta->pw_dir && *cuenta->pw_dir)
        qputenv("HOME", QByteArray(cuenta->pw_dir));
#endif
}

QString Ubicaciones::basePropia()
{
    return QDir(xdgDatos()).filePath(QStringLiteral("asientos.db"));
}

QString Ubicaciones::carpetaConArchivo(const QString &nombre, const QStringList &carpetas)
{
    QString primera;
    for (const QString &carpeta : carpetas) {
        if (carpeta.isEmpty())
            continue;
        if (QFileInfo(QDir(carpeta).filePath(nombre)).isFile())
            return carpeta;
        // The first non-empty folder is remembered so that a missing file still gets the place
        // where it is expected.
        if (primera.isEmpty())
            primera = carpeta;
    }
    return primera;
}

QString Ubicaciones::xdgDatos()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Ubicaciones::xdgEstado()
{
    // The program's part of the data folder (its name) under the state folder.
    const QString propia = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                               .relativeFilePath(xdgDatos());
    // XDG has a relative path in the variable ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    // The data folder's path relative to the generic data folder, such as its organisation and
    // application parts, is repeated under the state base.
    return QDir(base).filePath(propia);
}
