#pragma once
#include <QString>
#include <QStringList>

// The program's own options. The suite's menu starts the program with its
// command line, "@Clave=valor;" entries, read as it always was. A command
// line whose every argument begins with "-" and holds no "@" carries no
// entry of the suite: it is the program's own, for a start by hand. With
// no argument at all (the desktop menu) the program starts on the user's
// own database.
class OpcionesPrograma {
public:
    enum class Modo {
        Suite,   // the suite's command line
        Propio,  // no command line, or only the options below
        Ayuda,   // -h, --help
        Version, // --version
        Error,   // an option the program does not know
    };

    static OpcionesPrograma Lee(const QStringList &argumentos);
    // The same before Qt has taken its own options (-platform, -style...,
    // with their values), which are passed over: help, version and a wrong
    // option are answered before any display or window is needed.
    static OpcionesPrograma LeeAntesDeQt(const QStringList &argumentos);

    Modo modo = Modo::Propio;
    bool crearDemo = false;       // --crear-demo
    bool cerrarAlIniciar = false; // --cerrar-al-iniciar
    QString error;                // what to tell on Modo::Error

    // What --help prints: how to start the program, the suite's keys and
    // the options; `basePropia` is the user's own database.
    static QString Ayuda(const QString &basePropia);
    // What --version prints.
    static QString Version();
};
