#pragma once
#include <QFile>
#include <QString>

// The files and folders the program keeps for its user alone (the own
// database, the error log, the column widths): an accounting file is
// nobody else's business. Folders it creates are 0700, as the XDG rules
// ask of the folders they name; files it creates are 0600. A file that
// exists keeps its permissions: whoever shared it meant to.
class ArchivoPrivado {
public:
    // Creates the folder with every missing parent, each 0700. True when
    // the folder exists afterwards.
    static bool CreaCarpeta(const QString &carpeta);
    // Opens the file; created by the opening, it is 0600.
    static bool Abre(QFile &archivo, QIODevice::OpenMode modo);
    // The program's own folder and the user's files directly in it made
    // the user's alone: what an earlier version created open to everyone.
    // Someone else's file, a link, or no folder at all are left as they are.
    static void Restringe(const QString &carpeta);

    static constexpr QFile::Permissions PermisosCarpeta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    static constexpr QFile::Permissions PermisosArchivo = QFile::ReadOwner | QFile::WriteOwner;
    // A file's permission bits (owner, group, others), without what Qt
    // adds of the running user's own access.
    static QFile::Permissions PermisosDe(const QString &ruta);
};
