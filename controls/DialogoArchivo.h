#pragma once
#include <QString>

class QWidget;

// The program's file dialogs: Qt's own rather than the platform's, so that
// they take the same keys everywhere (a name typed, Enter) and Qt's texts
// follow the user's language.
//
// Every dialog opens in the folder of the last file chosen in any of them
// (export, import, the listing's files); the first one, in the user's
// documents folder (the home folder when there is none). The folder is
// remembered while the program runs: the program keeps no settings of its
// own between runs.
namespace DialogoArchivo {
// A file to write. A name typed without an extension gets `sufijo`; the
// dialog asks before replacing a file. Empty when the user cancelled.
QString paraGrabar(QWidget *padre, const QString &titulo, const QString &filtro, const QString &sufijo);
// An existing file to read. Empty when the user cancelled.
QString paraLeer(QWidget *padre, const QString &titulo, const QString &filtro);
} // namespace DialogoArchivo
