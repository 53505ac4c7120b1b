#pragma once
#include <QString>

class DB_Dll;
class QLStuffContable;

// A start without the suite's command line, as the desktop menu starts the
// program: the session opens on the user's own embedded database and, while
// there is none, the first-start window (frmPrimerInicio) offers to create
// the demo company there, to open another database file or to connect to a
// server through the connection dialog. It runs before the screen loads;
// IniciaSesion then finds the connection open and reads no command line.
//
// The embedded database has no login: the user name is all it asks for.
// Here nobody types one; the system user's name is taken, so it is used on
// a file the user owns only (links followed): one the first-start window
// created, where the user is one of its administrators, or one of the
// user's own. On such a file the user can already change anything with any
// SQLite tool, so the program grants nothing new. On someone else's file an
// implied name could claim rights its owner never gave: that file is
// opened as the suite opens it, by a command line or the connection dialog,
// which name the user, and a start without either never reaches it.
class InicioPropio {
public:
    // `basePropia`: the user's own database file; `usuario`: the system
    // user's name.
    InicioPropio(DB_Dll &db, QLStuffContable &sesion, QString basePropia, QString usuario);

    // --crear-demo: the demo company without asking while there is no own
    // database.
    bool CrearDemoSinPreguntar = false;
    // --cerrar-al-iniciar: nobody is at the screen. The first-start window
    // is never shown; what would have needed it is told (through the
    // session's Dialogs) and Conecta answers false.
    bool SinVentanas = false;

    // Leaves the session's connection open on the chosen database. Answers
    // false when the user left without one.
    bool Conecta();

    // Whether the file is the user's own: a regular file, links followed,
    // owned by the user running the program.
    static bool EsDelUsuario(const QString &archivo);

private:
    bool creaDemo();
    bool abreOtra();
    bool conectaServidor();
    bool abreEmbebida(const QString &archivo);
    // Whether the embedded file holds the templates' table; a file that
    // cannot be read says yes, and the opening tells why.
    static bool tieneLasTablasDelPrograma(const QString &archivo);
    // Once OpenServerADODB has run: the session's connection as the
    // start-up leaves it, or false when nothing is open.
    bool quedaAbierta();
    void avisa(const QString &texto, int icono);

    DB_Dll &db_;
    QLStuffContable &sesion_;
    QString basePropia_;
    QString usuario_;
};
