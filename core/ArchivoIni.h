#pragma once
#include <QString>
#include <QStringList>

// Reads settings from the suite's INI files, in the form the suite has
// always written them:
//   [Section]
//   ; a comment
//   Key = value
// Sections and keys are found ignoring letter case; the value is the text
// after the first '=' without surrounding blanks (and without one pair of
// enclosing quotes). Only the first section of a name is read, and in it
// the first key of a name. The file may be UTF-8 or Latin-1.
//
// A bare file name (no folder) is looked for, in this order, in:
//   1. the program's folder (QCoreApplication::applicationDirPath());
//   2. the user's configuration folder of the program
//      (QStandardPaths::AppConfigLocation, e.g. ~/.config/<org>/<program>);
//   3. the user's general configuration folder
//      (QStandardPaths::GenericConfigLocation, e.g. ~/.config).
// In each folder an exact name wins; otherwise a file whose name differs
// only in letter case is taken, as the suite's file names ignore case.
class ArchivoIni {
public:
    // The value, or `porDefecto` when the file, the section or the key is missing.
    QString LeeValor(const QString &archivo, const QString &seccion, const QString &clave,
                     const QString &porDefecto = {}) const;

    // The value in the text of such a file (its bytes, UTF-8 or Latin-1),
    // or `porDefecto`.
    static QString ValorEnTexto(const QByteArray &contenido, const QString &seccion, const QString &clave,
                                const QString &porDefecto = {});

    // The path that would be read for that file name; empty when none exists.
    static QString UbicaArchivo(const QString &archivo);
    // Folders where a bare file name is looked for, in order.
    static QStringList CarpetasDeBusqueda();
};
