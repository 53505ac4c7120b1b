// Connection, statements and result sets.
#include "DB_Dll.h"
#include "Dialogs.h"
#include "EditorSentencia.h"
#include "OdbcConfig.h"
#include "Pasos.h"
#include "SqlLiteral.h"
#include "Utilidades.h"
#include <QDir>

namespace {
// Failures that EjecutaConsultaSQL leaves to the caller without a message.
bool callaFallo(long numero)
{
    // These four error numbers leave the failure silent here: the caller learns of it from the
    // false answer, FalloUltimaOperacion and gCnn.Errors().
    return numero == AppError::ProviderFailure || numero == AppError::IntegrityViolation ||
           numero == AppError::TableMissing || numero == AppError::CommandErrors;
}

// Whether the statement speaks of a transaction (BEGIN TRANS, COMMIT
// TRANSACTION...): its failure is the caller's to tell. A statement that
// cannot be read holds no such word, and its failure is shown.
bool hablaDeTransaccion(const QString &sql)
{
    // EditorSentencia throws AppError for a statement it cannot read. Answering false then lets
    // EjecutaConsultaSQL show that failure.
    try {
        const EditorSentencia sentencia(sql);
        // Both spellings are checked, so "BEGIN TRANS" and "COMMIT TRANSACTION" each count.
        return sentencia.tienePalabra(u"TRANS") || sentencia.tienePalabra(u"TRANSACTION");
    } catch (const AppError &) {
        return false;
    }
}

// Error numbers that EjecutaSentencia clears from gCnn.Errors() after a run that did not throw, so
// they are not left standing as failures.
constexpr long NativoTextoCortado = 8152;
constexpr long SinResultado = 265929;
// sinRemedio compares this with the native error's low byte, where SQLite keeps the primary result
// code under its extended bits.
constexpr long NativoNoEsBase = 26; // SQLite's SQLITE_NOTADB
} // namespace

// util_ is given an annotator at once, so errors that the utility library's dialogs report land in
// this object's error log.
DB_Dll::DB_Dll(Dialogs &dialogs) : dialogs_(dialogs), util_(std::make_unique<Utilidades>(dialogs))
{
    util_->setAnotador(Anotador());
}

Utilidades::Anotador DB_Dll::Anotador()
{
    // The function captures this, so it must not be called once this object is destroyed.
    return [this](const QString &rutina, const QString &mensaje, int respuesta) {
        AnotaError(rutina, QStringLiteral("Ha ocurrido el Siguiente Error ") + mensaje, respuesta);
    };
}

DB_Dll::~DB_Dll() = default;

bool DB_Dll::EsOracle() const
{
    // While the connection is open, its dialect decides. Otherwise the Provider key of gConnString
    // is searched with case ignored, e.g. "OraOLEDB.Oracle.1" holds ORACLE.
    if (gCnn.State() == Ado::StateOpen)
        return gCnn.dialecto().tipo() == Ado::Dialecto::Oracle;
    return OdbcConfig::valorDe(gConnString, QStringLiteral("Provider")).contains(QLatin1String("ORACLE"), Qt::CaseInsensitive);
}

void DB_Dll::ConstruyeConexion()
{
    using OdbcConfig::valorConexion;
    // The server text picks the platform in this order: "SQLITE" (trimmed, case ignored), the
    // postgres: prefix, any '#', then SQL Server. A "postgres:h#1" server is therefore PostgreSQL.
    // Every value goes through valorConexion.
    if (gServidor.trimmed().compare(pSQLITE, Qt::CaseInsensitive) == 0) {
        gConnString = QStringLiteral("Provider=SQLITE;Data Source=") + valorConexion(gDBName) + u';';
    } else if (gServidor.trimmed().startsWith(prefijoPostgres, Qt::CaseInsensitive)) {
        // The host comes from after the prefix: "postgres:db1,5432" gives Server=db1,5432.
        gConnString = QStringLiteral("Provider=POSTGRES;Server=") +
                      valorConexion(gServidor.trimmed().mid(prefijoPostgres.size())) + QStringLiteral(";Database=") +
                      valorConexion(gDBName) + QStringLiteral(";UId=") + valorConexion(gUsuario) +
                      QStringLiteral(";Pwd=") + valorConexion(gUserPassWord) + u';';
        // The TLS keys are written only when set; blank leaves them out of the string.
        if (!gSslMode.trimmed().isEmpty())
            gConnString += QStringLiteral("SslMode=") + valorConexion(gSslMode.trimmed()) + u';';
        if (!gSslRootCert.trimmed().isEmpty())
            gConnString += QStringLiteral("SslRootCert=") + valorConexion(gSslRootCert.trimmed()) + u';';
    } else if (gServidor.contains(u'#')) {
        // For Oracle, Data Source is the database name; the server text itself is not written.
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + valorConexion(gDBName) +
                      QStringLiteral(";User Id=") + valorConexion(gUsuario) + QStringLiteral(";Password=") +
                      valorConexion(gUserPassWord) + u';';
    } else {
        // gExtended is appended as it stands, without valorConexion, after the last ';'.
        gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB + u';' + QStringLiteral("Server=") +
                      valorConexion(gServidor) + u';' + QStringLiteral("Database =") + valorConexion(gDBName) +
                      u';' + QStringLiteral("UId=") + valorConexion(gUsuario) + u';' + QStringLiteral("Pwd=") +
                      valorConexion(gUserPassWord) + u';' + gExtended;
    }
}

bool DB_Dll::PideParametros()
{
    const OdbcConfig::Controladores ajustes = OdbcConfig::controladores();
    // A blank session TLS value shows the settings' value in the dialog. Whatever the user
    // confirms then becomes the session's value.
    ValoresAcceso v{gDBName, gServidor, gUsuario, gUserPassWord, 0,
                    gSslMode.trimmed().isEmpty() ? ajustes.sslMode : gSslMode,
                    gSslRootCert.trimmed().isEmpty() ? ajustes.sslRootCert : gSslRootCert};
    // With no dialog set, asking counts as a cancellation, and gOpenFlag becomes false.
    const bool aceptar = PideAcceso ? PideAcceso(v) : false;
    gOpenFlag = aceptar;
    if (!aceptar)
        return false;
    gDBName = v.dbName;
    gServidor = v.servidor;
    gUsuario = v.usuario;
    gUserPassWord = v.password;
    gSslMode = v.sslMode;
    gSslRootCert = v.sslRootCert;
    // The chosen platform rewrites gServidor so that ConstruyeConexion reaches the same platform.
    // For example, platform 3 with "host,5432" becomes "postgres:host,5432", and Oracle gains a
    // '#'.
    if (v.plataforma == 1) {
        gProveedor = pORACLE;
        if (!gServidor.contains(u'#'))
            gServidor += u'#';
    } else if (v.plataforma == 2) {
        gProveedor = pSQLITE;
        gServidor = pSQLITE;
    } else if (v.plataforma == 3) {
        gProveedor = pPOSTGRES;
        if (!gServidor.trimmed().startsWith(prefijoPostgres, Qt::CaseInsensitive))
            gServidor = prefijoPostgres + gServidor.trimmed();
    } else {
        gProveedor = pSQLOLEDB;
    }
    return true;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const QString &ConnString, bool ValidaAdmin)
{
    gOpenFlag = true;
    if (gProveedor.isEmpty())
        gProveedor = pSQLOLEDB;
    // A given ConnString is used verbatim. With PideParametrosSQL, though, the dialog's answers
    // rebuild the string and replace it.
    if (ConnString.trimmed().isEmpty())
        ConstruyeConexion();
    else
        gConnString = ConnString;
    if (PideParametrosSQL) {
        if (!PideParametros())
            return;
        ConstruyeConexion();
    }

    // The steps run in order: the admin check needs the connection that the first step opens.
    const std::function<void()> pasos[] = {
        [&] {
            gCnn.CursorLocation = int(lCursor);
            gCnn.Open(gConnString);
        },
        [&] {
            if (!ValidaAdmin) {
                gEsAdmin = true;
            } else {
                // The user's Administrador field in ta_usuarios is looked up by nombre as text.
                // Only a value equal to 1 makes the user an administrator.
                const QString valor = DatosTabla(QStringLiteral("ta_usuarios"), gUsuario,
                                                 QStringLiteral("Administrador"), QStringLiteral("nombre"), 8,
                                                 QString(), true)
                                          .toString();
                gEsAdmin = Utilidades::ValorNumero(valor) == Moneda::deEntero(1);
            }
            // From now on the connection gives this user's statements the
            // synonyms (or not).
            gCnn.setUsuarioAdministrador(gEsAdmin);
        },
    };
    // i advances only after a step succeeds. A failure, once the user supplies new parameters,
    // repeats the same step.
    for (size_t i = 0; i < std::size(pasos);) {
        try {
            pasos[i]();
            ++i;
        } catch (const AppError &e) {
            // An AppError with no provider errors is shown in its own words, with the program's
            // title, and opening stops.
            if (gCnn.Errors().isEmpty()) {
                dialogs_.MsgBox(e.Description, Msg::OkOnly, TituloPrograma);
                return;
            }
            // Only the first provider error is read.
            const ErrorProveedor &er = gCnn.Errors().first();
            // sinRemedio has already shown its message, so the errors are just cleared.
            if (sinRemedio(er)) {
                gCnn.Errors().clear();
                gOpenFlag = false;
                return;
            }
            // The description passes through sinSecretos before it is shown. The lines are split
            // by '\r'.
            const QString texto = QStringLiteral(" Estado de Sql: ") + er.SQLState + u'\r' +
                                  QStringLiteral("Numero de Error: ") + QString::number(er.Number) + u'\r' +
                                  QStringLiteral("Descripcion: ") + sinSecretos(er.Description) + u'\r' +
                                  QStringLiteral("Codigo Nativo: ") + QString::number(er.NativeError) + u'\r' +
                                  QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
            if (dialogs_.MsgBox(texto, Msg::YesNo | Msg::Critical, QStringLiteral(" Error de Conexion a Base de Datos")) !=
                Msg::Yes) {
                gOpenFlag = false;
                return;
            }
            // Clearing here makes the next failure's first error its own.
            gCnn.Errors().clear();
            // Cancelling the dialog ends the attempt, and PideParametros has already set gOpenFlag
            // false.
            if (!PideParametros())
                return;
            ConstruyeConexion();
        }
    }
}

QString DB_Dll::NoEsBaseDelPrograma(const QString &archivo) const
{
    return QStringLiteral("El archivo %1 no es una base de datos de %2.")
        .arg(QDir::toNativeSeparators(archivo), TituloPrograma);
}

// The not-a-database check applies only to the embedded dialect. The file named in the message
// comes from the open connection's Data Source.
bool DB_Dll::sinRemedio(const ErrorProveedor &er)
{
    // The driver is not installed: the message says which package brings it.
    if (er.SQLState == QLatin1String("IM003")) {
        dialogs_.MsgBox(er.Description, Msg::OkOnly | Msg::Critical, QStringLiteral(" Error de Conexion a Base de Datos"));
        return true;
    }
    // Any file opens as the embedded database; one that is not a database
    // at all is said so, and another one is chosen as the user chose this.
    if (gCnn.dialecto().tipo() == Ado::Dialecto::Embebido && (er.NativeError & 0xFF) == NativoNoEsBase) {
        const QString archivo = OdbcConfig::valorDe(gCnn.ConnectionString(), QStringLiteral("Data Source")).trimmed();
        dialogs_.MsgBox(NoEsBaseDelPrograma(archivo), Msg::OkOnly | Msg::Exclamation, TituloPrograma);
        return true;
    }
    return false;
}

bool DB_Dll::EjecutaConsultaSQL(const QString &SentenciaSQL)
{
    // The copy keeps the connection's rewrite away from the caller's text; the count is discarded.
    QString copia = SentenciaSQL;
    long n = 0;
    return EjecutaConsultaSQL(copia, n);
}

bool DB_Dll::EjecutaConsultaSQL(QString &SentenciaSQL, long &RecordsAffected)
{
    // fallo_ is reset on every call, so FalloUltimaOperacion speaks of this statement alone.
    fallo_ = false;
    try {
        EjecutaSentencia(SentenciaSQL, RecordsAffected);
        return true;
    } catch (const AppError &e) {
        fallo_ = true;
        if (!callaFallo(e.Number) && !hablaDeTransaccion(SentenciaSQL))
            dialogs_.MsgBox(e.Description, Msg::OkOnly | Msg::Critical, QStringLiteral("Aviso al operador!!!"));
        return false;
    }
}

void DB_Dll::EjecutaSentencia(QString &SentenciaSQL, long &RecordsAffected)
{
    // enmascara throws AppError for an unpaired apostrophe before anything runs. Masking keeps
    // words inside literals from choosing the mode, so VALUES('DROP') counts for nothing.
    RecordsAffected = 0;
    // Only a script that drops and creates (naming no table by its own name
    // and deleting nothing) reads the synonyms; one that also deletes goes
    // as written; any other statement just loses its "@Admin_" markers.
    const QString codigo = SqlLiteral::enmascara(SentenciaSQL).codigo;
    auto tiene = [&](const char *palabra) { return codigo.contains(QLatin1String(palabra), Qt::CaseInsensitive); };
    using S = Reescritura::Sinonimos;
    Reescritura r;
    // Examples: "DROP TABLE x; CREATE TABLE x (...)" gives DelUsuario. Adding a DELETE gives
    // Ninguno. Any "@Admin_" gives SoloMarcas.
    r.sinonimos = !(tiene("DROP") && tiene("CREATE")) || tiene("@ADMIN_") ? S::SoloMarcas
                  : tiene("DELETE")                                        ? S::Ninguno
                                                                           : S::DelUsuario;
    // r.queda points at SentenciaSQL, which the connection writes, so the text to run is read from
    // a separate copy.
    const QString escrita = SentenciaSQL;
    r.queda = &SentenciaSQL;
    gCnn.Execute(escrita, RecordsAffected, r);
    if (EsOracle()) {
        // Oracle ran the text piece by piece: the caller's variable is
        // consumed, as the batch runner leaves it.
        SentenciaSQL.clear();
        // A lone SinResultado error is cleared, so the run does not read as failed.
        if (gCnn.Errors().size() == 1 && gCnn.Errors().first().Number == SinResultado)
            gCnn.Errors().clear();
    }
    const auto &errores = gCnn.Errors();
    // NativoTextoCortado as the first of one or two errors clears them all.
    if ((errores.size() == 1 || errores.size() == 2) && errores.first().NativeError == NativoTextoCortado)
        gCnn.Errors().clear();
}

bool DB_Dll::AbrirRecordset(const QString &SentenciaSQL, Recordset &LRCS, Connection *ConexionActiva,
                            int CursorType, int LockType, int Options, bool ConvOracle)
{
    // A null queda leaves the caller's text unrewritten.
    return abre(SentenciaSQL, nullptr, LRCS, ConexionActiva, CursorType, LockType, Options, ConvOracle);
}

bool DB_Dll::AbrirRecordset(QString &SentenciaSQL, Recordset &LRCS, Connection *ConexionActiva, int CursorType,
                            int LockType, int Options, bool ConvOracle)
{
    // The copy is read while the connection writes the rewritten form into SentenciaSQL.
    const QString escrita = SentenciaSQL;
    return abre(escrita, &SentenciaSQL, LRCS, ConexionActiva, CursorType, LockType, Options, ConvOracle);
}

Pasos DB_Dll::pasosDeLectura()
{
    fallo_ = false;
    // fallo_ is set by the handler, and TratamientoErrores' answer is what Pasos receives for the
    // failed step.
    return Pasos::conDialogo([this](const AppError &e) {
        fallo_ = true;
        return TratamientoErrores(e, std::nullopt, QStringLiteral("AbrirRecordset"));
    });
}

bool DB_Dll::abre(const QString &SentenciaSQL, QString *queda, Recordset &LRCS, Connection *ConexionActiva,
                  int CursorType, int LockType, int Options, bool ConvOracle)
{
    Pasos pasos = pasosDeLectura();
    // Each reading uses the user's synonyms and the caller's ConvOracle choice, and writes back
    // into queda when it is given.
    const Reescritura r{Reescritura::Sinonimos::DelUsuario, ConvOracle, queda};
    // && stops at a failed close, so the open step runs only once the recordset has closed.
    const bool completo =
        pasos.paso([&] { CierraRecordset(LRCS); }) &&
        pasos.paso([&] {
            LRCS.Open(SentenciaSQL, ConexionActiva ? *ConexionActiva : gCnn, CursorType, LockType, Options, r);
        });
    if (LRCS.State() == Ado::StateOpen)
        fallo_ = false; // a retried step succeeded
    // Success needs every step completed and the recordset open.
    return completo && LRCS.State() == Ado::StateOpen;
}

void DB_Dll::CierraRecordset(Recordset &LRCSTEMP)
{
    // Failures go through TratamientoErrores under this routine's name; fallo_ is left untouched
    // here.
    Pasos pasos = Pasos::conDialogo(
        [this](const AppError &e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("CierraRecordset")); });
    pasos.paso([&] {
        // Closing a recordset that is already closed is skipped, so calling this twice is
        // harmless.
        if (LRCSTEMP.State() != Ado::StateClosed)
            LRCSTEMP.Close();
    });
}
