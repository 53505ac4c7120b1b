#pragma once
#include <QString>
#include <QStringList>

// Where the program's files are.
//
// Run from its build folder or from the suite's folder, everything sits next
// to the program, as the suite has always had it. Installed, the program
// writes nothing into its own folders: the files it writes go to the user's
// XDG folders (configuration, data, state) under the program's name, and the
// files it only reads are looked for next to the program first, then in the
// installed share/asientos-modelo/ folder.
//
// The program counts as installed when that folder stands where an install
// puts it relative to the program (../share/asientos-modelo from bin/). A
// folder that is not writable would not do: the suite may run from a
// read-only shared folder and must keep its files there, and root may
// write anywhere. The folder exists only where `cmake --install` or the
// package laid the program out, so the build folder and the suite's folder
// never look installed, and an unpacked package anywhere does.
class Ubicaciones {
public:
    // The locations of a program whose executable is in `carpetaPrograma`.
    static Ubicaciones DelPrograma(const QString &carpetaPrograma);

    bool instalado() const { return !carpetaCompartida_.isEmpty(); }
    QString carpetaPrograma() const { return carpetaPrograma_; }
    // share/asientos-modelo/ of an installed program; empty otherwise.
    QString carpetaCompartida() const { return carpetaCompartida_; }

    // Folders of the files it writes: installed, the user's XDG folders of
    // the program; otherwise the program's folder. Whoever writes there
    // creates the folder. (The suite's INI file is only read, from the
    // folders ArchivoIni names, the user's configuration folder among them.)
    QString carpetaDatos() const;   // CONSULTASLEN.ZQT once widths are saved
    QString carpetaEstado() const;  // ZQERR.LOG
    // The error log's path.
    QString logErrores() const;

    // Without HOME (or with an empty one) the user's folders are under the
    // account's home in the password database, as the XDG rules have it, not
    // under "/": HOME is set to it for the whole process, before anything
    // asks for a folder. Nothing changes when HOME is set or the account
    // has no home.
    static void CasaDeLaCuenta();

    // The user's own embedded database, opened by a start without the
    // suite: asientos.db in the user's XDG data folder of the program,
    // wherever the program runs from.
    static QString basePropia();

    // The folder, of `carpetas` in order, that holds a file named `nombre`;
    // the first one when none does (where the file is expected). Folders
    // are returned as given; empty ones are passed over.
    static QString carpetaConArchivo(const QString &nombre, const QStringList &carpetas);

    // The user's XDG folders of the program (named after the application):
    // data, and state: $XDG_STATE_HOME or ~/.local/state, which
    // QStandardPaths of Qt 6.4 does not know yet.
    static QString xdgDatos();
    static QString xdgEstado();

private:
    QString carpetaPrograma_;
    QString carpetaCompartida_;
};
