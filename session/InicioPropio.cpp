/*
 * Chooses the session's first connection when there is no suite command line. The user's own
 * embedded file is opened if anything exists at its path. Otherwise the demo is created without
 * asking when that was requested. Failing both, the first-start window keeps coming back until a
 * choice succeeds or the user leaves. Every embedded opening goes through abreEmbebida: it needs a
 * known system user name, a file that user owns, and the program's templates table before it sets
 * DB_Dll's globals and calls OpenServerADODB. quedaAbierta then checks the result and copies the
 * connection's user into the session.
 */
#include "InicioPropio.h"
#include "ArchivoPrivado.h"
#include "BaseDemo.h"
#include "Connection.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "OdbcConfig.h"
#include "Recordset.h"
#include "QLStuffContable.h"
#include "frmPrimerInicio.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QString Titulo = QStringLiteral("Asientos Modelo");

// A dangling link counts as a file there: nothing is ever created through it.
bool hayAlgo(const QString &ruta)
{
    const QFileInfo info(ruta);
    // QFileInfo::exists follows links and answers false for a dangling one, so isSymLink is
    // checked as well.
    return info.exists() || info.isSymLink();
}
} // namespace

InicioPropio::InicioPropio(DB_Dll &db, QLStuffContable &sesion, QString basePropia, QString usuario)
    : db_(db), sesion_(sesion), basePropia_(std::move(basePropia)), usuario_(std::move(usuario).trimmed())
{
}

bool InicioPropio::EsDelUsuario(const QString &archivo)
{
    // canonicalFilePath resolves every link and is empty when the target does not exist, so a
    // missing file or a dangling link answers false.
    const QFileInfo destino(QFileInfo(archivo).canonicalFilePath());
    if (destino.filePath().isEmpty() || !destino.isFile())
        return false;
#ifdef Q_OS_UNIX
    return destino.ownerId() == ::geteuid();
#else
    // Off Unix there is no owner check: every existing regular file counts as the user's.
    return true;
#endif
}

void InicioPropio::avisa(const QString &texto, int icono)
{
    db_.dialogs().MsgBox(texto, Msg::OkOnly | icono, Titulo);
}

bool InicioPropio::Conecta()
{
    if (hayAlgo(basePropia_)) {
        if (abreEmbebida(basePropia_))
            return true;
    } else if (CrearDemoSinPreguntar && creaDemo()) {
        return true;
    }
    if (SinVentanas) {
        // The message is shown only when nothing exists and no demo was requested; a failed
        // opening or creation has already shown its own reason through avisa.
        if (!hayAlgo(basePropia_) && !CrearDemoSinPreguntar)
            avisa(QStringLiteral("No existe la base propia %1, y con --cerrar-al-iniciar no se ofrece elegir "
                                 "otra: con --crear-demo se crea en ella la empresa de demostración.")
                      .arg(QDir::toNativeSeparators(basePropia_)),
                  Msg::Critical);
        return false;
    }
    for (;;) {
        // The window is built again on each pass, so whether the own file exists is checked anew
        // every time.
        frmPrimerInicio ventana(basePropia_, !hayAlgo(basePropia_));
        ventana.exec();
        switch (ventana.eleccion()) {
        case frmPrimerInicio::Eleccion::CrearDemo:
            if (creaDemo())
                return true;
            break;
        case frmPrimerInicio::Eleccion::AbrirArchivo:
            if (abreOtra())
                return true;
            break;
        case frmPrimerInicio::Eleccion::Servidor:
            if (conectaServidor())
                return true;
            break;
        case frmPrimerInicio::Eleccion::Salir:
            return false;
        }
    }
}

bool InicioPropio::creaDemo()
{
    if (usuario_.isEmpty()) {
        avisa(QStringLiteral("No se conoce el nombre del usuario del sistema: no se puede crear la base propia."),
              Msg::Critical);
        return false;
    }
    try {
        // The folder must exist before BaseDemo::Crea writes the file; its failure is reported
        // through the same message as the creation's.
        if (!ArchivoPrivado::CreaCarpeta(QFileInfo(basePropia_).path()))
            throw AppError(AppError::ProviderFailure,
                           QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(QFileInfo(basePropia_).path()));
        BaseDemo::Crea(basePropia_, usuario_);
    } catch (const AppError &e) {
        avisa(QStringLiteral("No se pudo crear la empresa de demostración: %1").arg(e.Description), Msg::Critical);
        return false;
    }
    return abreEmbebida(basePropia_);
}

bool InicioPropio::abreOtra()
{
    const QString archivo = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Abrir una base de datos"), QDir::homePath(),
        QStringLiteral("Bases de datos embebidas (*.db *.sqlite *.sqlite3);;Todos los archivos (*)"));
    // An empty name means the dialog was cancelled; Conecta then shows the first-start window
    // again.
    return !archivo.isEmpty() && abreEmbebida(archivo);
}

bool InicioPropio::conectaServidor()
{
    // The dialog starts empty but for the user's name; whatever it names,
    // the user typed.
    db_.gServidor.clear();
    db_.gDBName.clear();
    db_.gUsuario = usuario_;
    db_.gUserPassWord.clear();
    // The first argument is the one IniciaSesion passes as pideClave: true here, false for the
    // embedded file, which takes no password.
    db_.OpenServerADODB(true, Ado::UseClient, QString(), true);
    return quedaAbierta();
}

bool InicioPropio::abreEmbebida(const QString &archivo)
{
    if (usuario_.isEmpty()) {
        avisa(QStringLiteral("No se conoce el nombre del usuario del sistema: no se puede abrir la base %1.")
                  .arg(QDir::toNativeSeparators(archivo)),
              Msg::Critical);
        return false;
    }
    if (!EsDelUsuario(archivo)) {
        avisa(QStringLiteral("La base de datos %1 no es suya.\n\n"
                             "La base embebida no pide contraseña: sin la línea de comandos de la suite sólo se "
                             "abren, con su usuario del sistema (%2), las bases que le pertenecen. Para abrir ésta, "
                             "elija \"Conectar a un servidor\" y la base embebida, e indique el usuario.")
                  .arg(QDir::toNativeSeparators(archivo), usuario_),
              Msg::Exclamation);
        return false;
    }
    db_.gServidor = DB_Dll::pSQLITE;
    // The resolved path is stored, so the file opened is the one whose owner EsDelUsuario checked,
    // with its links already followed.
    db_.gDBName = QFileInfo(archivo).canonicalFilePath();
    db_.gUsuario = usuario_;
    db_.gUserPassWord.clear();
    // Checked before the session's connection is opened, so another program's SQLite file is
    // refused with the program's own message.
    if (!tieneLasTablasDelPrograma(db_.gDBName)) {
        avisa(db_.NoEsBaseDelPrograma(archivo), Msg::Exclamation);
        return false;
    }
    db_.OpenServerADODB(false, Ado::UseClient, QString(), true);
    return quedaAbierta();
}

bool InicioPropio::tieneLasTablasDelPrograma(const QString &archivo)
{
    // Another program's SQLite file opens too, and has none of them. A
    // file that does not open is told by the session's own opening.
    Connection cn;
    Recordset tablas;
    try {
        cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + OdbcConfig::valorConexion(archivo) + u';');
        cn.OpenSchema(Ado::SchemaTables, {}, tablas);
    } catch (const AppError &) {
        return true;
    }
    for (tablas.MoveFirst(); !tablas.Eof(); tablas.MoveNext())
        if (tablas.Fields(QStringLiteral("TABLE_NAME")).Value().toString().compare(QLatin1String("MA_MODELOS"),
                                                                                  Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool InicioPropio::quedaAbierta()
{
    if (!db_.gOpenFlag || db_.gCnn.State() != Ado::StateOpen) {
        // The flag is cleared as well, so a failure that left it set is never taken for an open
        // connection later.
        db_.gOpenFlag = false;
        return false;
    }
    db_.gCnn.CommandTimeout = QLStuffContable::SegundosPorComando;
    db_.gCnn.setDefaultDatabase(db_.gDBName);
    // What the suite's menu would have passed as the logged user.
    sesion_.UsuarioLogeado = db_.gUsuario;
    return true;
}
