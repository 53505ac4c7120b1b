// Start-up from the command line, access check and usage log.
#include "QLStuffContable.h"
#include "ArchivoIni.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Entorno.h"
#include "Lib_ClsCons3.h"
#include "Pasos.h"
#include "Sistema.h"
#include "SqlLiteral.h"
#include "Ubicaciones.h"
#include "Utilidades.h"
#include <QDateTime>

QLStuffContable::QLStuffContable(DB_Dll &db, Contable &contable, Proceso proceso)
    : db_(db), contable_(contable), proceso_(std::move(proceso))
{
}

QLStuffContable::~QLStuffContable() = default;

Lib_ClsCons3 &QLStuffContable::Consulta()
{
    if (!consulta_) {
        // The callback captures this; the request is owned by consulta_, so it cannot outlive the
        // session that answers its settings.
        consulta_ = std::make_unique<Lib_ClsCons3>(db_, db_.dialogs(), [this](const QString &clave) { return Cfg(clave); });
        ponArchivos(*consulta_);
    }
    return *consulta_;
}

void QLStuffContable::ponArchivos(Lib_ClsCons3 &consulta) const
{
    // Until IniciaSesion's lookup step sets archivosConsulta_ there is nothing to apply; that step
    // itself applies the files to a request made earlier.
    if (!archivosConsulta_)
        return;
    consulta.gConnString = archivosConsulta_->conexion;
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = archivosConsulta_->mascaras;
    consulta.CarpetaPrograma = archivosConsulta_->carpetaPrograma;
    consulta.CarpetaGrabacion = archivosConsulta_->carpetaGrabacion;
}

void QLStuffContable::terminaPrograma()
{
    // termina may be empty; then nothing is called, and the caller gets only the false answer.
    if (proceso_.termina)
        proceso_.termina();
}

qsizetype QLStuffContable::FinDeClave(const QString &linea, const QString &clave)
{
    // Only the whole key counts: "@Usuario" must not match "@UsuarioLogeado".
    qsizetype desde = 0;
    for (;;) {
        // Example: in "@UsuarioLogeado=ana;@Usuario=ana;" the key "@Usuario" first matches at 0,
        // where 'L' follows, so the search restarts at 1 and finds the second entry.
        const qsizetype p = linea.indexOf(clave, desde, Qt::CaseInsensitive);
        if (p < 0)
            return -1;
        const qsizetype fin = p + clave.size();
        if (fin < linea.size() && linea[fin] != u'=' && !linea[fin].isSpace()) {
            desde = p + 1;
            continue;
        }
        // A key that ends the line also counts, with fin equal to the line's size.
        return fin;
    }
}

bool QLStuffContable::HayClave(const QString &linea, const QString &clave)
{
    return FinDeClave(linea, clave) >= 0;
}

QString QLStuffContable::ValorDeClave(const QString &linea, const QString &clave)
{
    const qsizetype fin = FinDeClave(linea, clave);
    if (fin < 0)
        return {};
    // The ';' is searched from the key's end, so an entry without a closing ';' gives an empty
    // value, even when the line goes on.
    const qsizetype puntoYComa = linea.indexOf(u';', fin);
    if (puntoYComa < 0)
        return {};
    // Example: "@Menu = 12 ;" leaves " = 12 ", and once the '=' is gone and the text trimmed, the
    // value is "12".
    return Utilidades::DepuraTexto(linea.mid(fin, puntoYComa - fin), QStringLiteral("=")).trimmed();
}

bool QLStuffContable::IniciaSesion()
{
    Sistema sistema;
    Entorno entorno;
    QString linea;
    bool abierta = true;
    // The steps run in order through the loop below, each with its own error handling; later steps
    // read what earlier ones set: linea, SeccionIni, CarpetaAplicacion and the open connection.
    const std::function<void()> pasos[] = {
        [&] { CarpetaAplicacion = Utilidades::CarpetaConBarra(proceso_.carpetaPrograma); },
        [&] { linea = proceso_.lineaDeComandos; },
        [&] { SeccionIni = sistema.NombreMaquina().toUpper() + u'|' + sistema.UsuarioSistema().toUpper(); },
        [&] {
            const QString valor =
                ::ArchivoIni().LeeValor(ArchivoIni, SeccionIni, QStringLiteral("FlatToolbars"), QStringLiteral("1"));
            FlatToolbars = Utilidades::ValorNumeroDoble(valor) != 0.0;
        },
        [&] {
            // When InicioPropio has already opened the connection, the command line is not read at
            // all and these keys keep their values.
            if (db_.gOpenFlag)
                return;
            ParametroAdicional = ValorDeClave(linea, QStringLiteral("@ParametroAdicional"));
            Menu = ValorDeClave(linea, QStringLiteral("@Menu"));
            const QString servidor = ValorDeClave(linea, QStringLiteral("@Server"));
            const QString base = ValorDeClave(linea, QStringLiteral("@DbName"));
            const QString usuario = ValorDeClave(linea, QStringLiteral("@Usuario"));
            const QString clave = ValorDeClave(linea, QStringLiteral("@Password"));
            UsuarioLogeado = ValorDeClave(linea, QStringLiteral("@UsuarioLogeado"));
            Caja = ValorDeClave(linea, QStringLiteral("@Caja"));
            db_.gUsuario = usuario;
            db_.gDBName = base;
            db_.gUserPassWord = clave;
            db_.gServidor = servidor;
            // A server's password the menu did not pass is asked in the
            // connection window: it need never be on the command line,
            // where other users of the machine see it. The embedded
            // database asks for none.
            const bool pideClave = !HayClave(linea, QStringLiteral("@Password")) &&
                                   servidor.trimmed().compare(DB_Dll::pSQLITE, Qt::CaseInsensitive) != 0;
            db_.OpenServerADODB(pideClave, 3, QString(), true);
            // Without an open connection the program cannot run: also when
            // the failure carried no provider error and left the flag set.
            if (!db_.gOpenFlag || db_.gCnn.State() != Ado::StateOpen) {
                abierta = false;
                return;
            }
            db_.gCnn.CommandTimeout = SegundosPorComando;
            db_.gCnn.setDefaultDatabase(db_.gDBName);
        },
        // The password stays with the connection only: nothing reads it here.
        [&] { CadenaDSN = QStringLiteral("DSN=") + db_.gDBName + QStringLiteral("; UID=") + db_.gUsuario +
                          QStringLiteral("; PWD="); },
        [&] { entorno.RutaAplicacion(CarpetaAplicacion); },
        [&] {
            // Next to the program, else where an installed program keeps them.
            // The request itself is made on the first lookup: making it
            // reads six settings the start-up does not need.
            const QStringList carpetas{CarpetaAplicacion, Utilidades::CarpetaConBarra(proceso_.carpetaCompartida)};
            // Each file is looked for in the program's folder first, then in the shared one; the
            // masks path stored is the folder found plus the name.
            const QString mascaras = QStringLiteral("consultas.zqt");
            archivosConsulta_ = ArchivosConsulta{
                db_.gConnString, Ubicaciones::carpetaConArchivo(mascaras, carpetas) + mascaras,
                Ubicaciones::carpetaConArchivo(QStringLiteral("CONSULTASLEN.ZQT"), carpetas), proceso_.carpetaGrabacion};
            // A request made earlier by Consulta gets the files now; a later one gets them inside
            // Consulta itself.
            if (consulta_)
                ponArchivos(*consulta_);
        },
        [&] { IniContable(); },
        [&] { UsuarioLogeado = db_.gUsuario; },
    };
    for (const auto &paso : pasos) {
        try {
            paso();
        } catch (const AppError &e) {
            // InvalidArgument always moves on to the next step. Any other error stops the steps
            // when the connection holds provider errors; without them, ItemNotFound moves on, and
            // anything else stops the steps.
            if (e.Number == AppError::InvalidArgument)
                continue;
            if (!db_.gCnn.Errors().isEmpty())
                break;
            if (e.Number == AppError::ItemNotFound)
                continue;
            break;
        }
        // Only the connection step clears abierta, so the program ends as soon as that step finds
        // no open connection.
        if (!abierta) {
            terminaPrograma();
            return false;
        }
    }
    // Also reached when an error broke the loop early; a connection that is not open still ends
    // the program.
    if (db_.gCnn.State() != Ado::StateOpen) {
        terminaPrograma();
        return false;
    }
    // The right named in the menu is checked: a user without it is refused.
    return ValidaAcceso(QString(), true);
}

bool QLStuffContable::ValidaAcceso(const QString &formulario, bool rechaza)
{
    Sistema sistema;
    Pasos pasos = Pasos::Silencioso(); // a failing step is skipped without a word
    // With no logged user, the rights are checked for the connection's user.
    if (UsuarioLogeado.isEmpty())
        UsuarioLogeado = db_.gUsuario;
    const QString ejecutable = proceso_.nombreEjecutable;
    QString tarea;
    Recordset derechos;
    bool conFilas = false;
    pasos.paso([&] {
        // The LIKE with '%' on both sides matches a menu process that holds the executable's name
        // anywhere in it.
        const QString sql = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                            QStringLiteral(" FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
                            QStringLiteral(" WHERE (TA_TAREAS.USUARIO = '") + SqlLiteral::escapa(UsuarioLogeado) +
                            QStringLiteral(" ') AND (TA_MENU.Proceso LIKE '%") + SqlLiteral::escapa(ejecutable) +
                            QStringLiteral("%')");
        // A failing step leaves conFilas false, which the code below treats as a user without the
        // right.
        if (db_.AbrirRecordset(sql, derechos))
            conFilas = !derechos.Eof();
    });
    if (conFilas) {
        pasos.paso([&] { tarea = Utilidades::ValorTexto(derechos.Fields(QStringLiteral("Nombre")).Value()); });
    } else if (ejecutable.compare(QLatin1String("QL000PR"), Qt::CaseInsensitive) == 0) {
        tarea = QStringLiteral("Menu Principal");
    } else if (rechaza) {
        db_.dialogs().MsgBox(QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"),
                             Msg::OkOnly | Msg::Critical, QStringLiteral("ATENCION!"));
        db_.CierraRecordset(derechos);
        terminaPrograma();
        return false;
    }
    db_.CierraRecordset(derechos);

    Recordset log;
    // The ID is read only when the first step reports success, so a log that cannot be opened or
    // written leaves IdAcceso as it was.
    pasos.paso([&] {
        if (!db_.AbrirRecordset(QStringLiteral("Select top 1 * from Control_Acceso"), log, nullptr, Ado::OpenDynamic,
                                Ado::LockOptimistic))
            throw AppError(AppError::ProviderFailure, QStringLiteral("Sin registro de uso."));
        log.AddNew();
        log.Fields(QStringLiteral("Maquina")).setValue(sistema.NombreMaquina().trimmed().toUpper());
        log.Fields(QStringLiteral("Usuario")).setValue(sistema.UsuarioSistema().trimmed().toUpper());
        log.Fields(QStringLiteral("Formulario")).setValue(formulario.trimmed().toUpper());
        log.Fields(QStringLiteral("Tarea")).setValue(tarea.trimmed().toUpper());
        const QDateTime ahora = QDateTime::currentDateTime();
        // The time of entry is stored as text in the form dd/MM/yy HH:mm.
        log.Fields(QStringLiteral("Ingreso"))
            .setValue(ahora.toString(FormatoFecha()) + u' ' + ahora.toString(FormatoHora()));
        log.Fields(QStringLiteral("NombreUsuario")).setValue(UsuarioLogeado);
        log.Update();
    }) && pasos.paso([&] { IdAcceso = log.Fields(QStringLiteral("ID")).Value(); });
    db_.CierraRecordset(log);
    // The log is best effort: the answer is true whether or not the row was written.
    return true;
}
