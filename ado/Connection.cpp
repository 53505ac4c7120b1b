/*
 * Opens a connection to either an embedded SQLite file or a database server over ODBC through Qt
 * SQL, runs changes and reads on it, drives its transactions, and turns each failure into an
 * AppError carrying an SQLSTATE, a native code and an error number. Open sets the connection
 * string, which also replaces the Dialecto, and then calls abreOdbc or abreEmbebida. Each later
 * call begins with exigeAbierta, which reopens a lost session when no transaction is open and
 * refreshes the SQLite busy timeout. On the embedded file, changes and reads first try the
 * prepared-statement caches, keyed by the statement with its literals masked; otherwise the
 * dialect translates the text into statements or batch steps. The flags sesionPerdida_,
 * enTransaccion_ and transaccionPerdida_ are shared by the open, failure and transaction methods
 * and decide when a reopen is allowed.
 */
#include "Connection.h"
#include "ActualizacionEmbebida.h"
#include "AppError.h"
#include "ArchivoPrivado.h"
#include "BitacoraSql.h"
#include "CifradoPostgres.h"
#include "ConsultasPreparadas.h"
#include "DialectoEmbebido.h"
#include "InsercionesEmbebidas.h"
#include "OdbcDiagnostico.h"
#include "OdbcConfig.h"
#include "Recordset.h"
#include "Sinonimos.h"
#include "SqlLiteral.h"
#include "TiposColumna.h"
#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {
// Numbers each instance's Qt connection name. QSqlDatabase::addDatabase replaces a connection that
// has the same name, so two Connection objects must never share one; the counter is atomic, so
// objects made on different threads still get different numbers.
QAtomicInt contador;

// The error number a failure gets from its SQLSTATE, as the providers do.
long numeroDe(const QString &sqlState)
{
    // 42P01: a PostgreSQL server's own state for it.
    if (sqlState == QLatin1String("42S02") || sqlState == QLatin1String("42P01"))
        return AppError::TableMissing;
    // Class 23 is the standard's class for integrity constraint violations; for example, 23505
    // gives IntegrityViolation. The missing-table states are tested first, because 42S02 would
    // otherwise fall under the 42 prefix below as CommandErrors.
    if (sqlState.startsWith(QLatin1String("23")))
        return AppError::IntegrityViolation;
    // Every other 42xxx state, such as 42000 or 42S22, and the older 37000, counts as a fault in
    // the statement itself.
    if (sqlState.startsWith(QLatin1String("42")) || sqlState == QLatin1String("37000"))
        return AppError::CommandErrors;
    return AppError::ProviderFailure;
}

// The ODBC driver the settings name for the kind of database.
QString controladorDe(Ado::Dialecto tipo, const OdbcConfig::Controladores &c)
{
    // Every dialect other than Oracle and Postgres, the embedded one included, gets the SQL Server
    // driver name.
    switch (tipo) {
    case Ado::Dialecto::Oracle: return c.oracle;
    case Ado::Dialecto::Postgres: return c.postgres;
    default: return c.sqlServer;
    }
}

// What to do when the driver is not installed: the Debian package that
// brings it, where Debian has one.
QString faltaControlador(Ado::Dialecto tipo, const QString &controlador)
{
    // Names the kind of server in the message, whichever driver name the settings hold.
    const QString base = tipo == Ado::Dialecto::Oracle     ? QStringLiteral("Oracle")
                         : tipo == Ado::Dialecto::Postgres ? QStringLiteral("PostgreSQL")
                                                           : QStringLiteral("SQL Server");
    // An empty package means there is none to suggest, so the second message asks for the driver
    // to be installed or for the installed one to be named in the settings.
    const QString paquete = OdbcConfig::paqueteDelControlador(controlador);
    if (!paquete.isEmpty())
        return QStringLiteral("No está instalado el controlador ODBC de %1 («%2»): instale el paquete %3 "
                              "(sudo apt install %3) y vuelva a conectarse.")
            .arg(base, controlador, paquete);
    return QStringLiteral("No está instalado el controlador ODBC de %1 («%2»): instálelo, o nombre el que esté "
                          "instalado en la sección [ODBC] de QL000p.INI, y vuelva a conectarse.")
        .arg(base, controlador);
}

// SQLSTATE of an embedded failure, from SQLite's own code and text.
QString sqlStateEmbebido(int codigo, const QString &texto)
{
    // Masking with 0xFF keeps SQLite's primary result code out of an extended one. For example,
    // SQLITE_CONSTRAINT_UNIQUE (2067) & 0xFF is 19, SQLITE_CONSTRAINT, which gives 23000.
    if ((codigo & 0xFF) == SQLITE_CONSTRAINT)
        return QStringLiteral("23000");
    // The text tests come before the SQLITE_ERROR test because a missing table or column is itself
    // reported as SQLITE_ERROR; in the other order both would become 42000.
    if (texto.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return QStringLiteral("42S02");
    if (texto.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
        return QStringLiteral("42S22");
    if ((codigo & 0xFF) == SQLITE_ERROR)
        return QStringLiteral("42000");
    // A general error; numeroDe maps it to ProviderFailure.
    return QStringLiteral("HY000");
}

// SQLite tells its failures in English. Those a user meets in daily use
// (the disk, the file, its permissions) are told in Spanish; a statement's
// own fault keeps the engine's words, which whoever mends it reads. The
// code the failure came with is read first, then the handle's last one.
QString textoEmbebido(int codigo, int delManejador, const QString &texto)
{
    // SQLite tells a file moved or deleted under the program as read-only:
    // said as what it is, since only the file back in its place, or the
    // program opened again, mends it.
    const bool movido =
        codigo == SQLITE_READONLY_DBMOVED ||
        (delManejador == SQLITE_READONLY_DBMOVED && ((codigo & 0xFF) == SQLITE_READONLY || codigo <= 0));
    // A moved file also counts when the failure's own code is a plain read-only code or no
    // positive code at all, while the handle's last extended code says the file moved.
    if (movido)
        return QStringLiteral("El archivo de la base de datos se movió o se borró mientras el programa lo usaba: "
                              "cierre el programa y vuelva a abrirlo.");
    // Gives an empty text for any code it does not name, including SQLITE_ERROR, so a statement's
    // own fault keeps SQLite's English message.
    const auto dicho = [](int c) -> QString {
        switch (c & 0xFF) {
        case SQLITE_FULL:
            return QStringLiteral("No queda espacio en el disco de la base de datos: libere espacio e intente "
                                  "nuevamente.");
        case SQLITE_READONLY: return Connection::TextoSoloLectura();
        case SQLITE_IOERR: return QStringLiteral("No se pudo leer o escribir el archivo de la base de datos.");
        case SQLITE_CORRUPT: return QStringLiteral("El archivo de la base de datos está dañado.");
        case SQLITE_NOTADB: return QStringLiteral("El archivo no es una base de datos.");
        case SQLITE_CANTOPEN: return QStringLiteral("No se pudo abrir el archivo de la base de datos.");
        case SQLITE_PERM: return QStringLiteral("No hay permiso para usar el archivo de la base de datos.");
        case SQLITE_NOMEM: return QStringLiteral("No hay memoria suficiente para completar la operación.");
        default: return {};
        }
    };
    // The failure's own code wins. For example, code 0 with the handle's last code SQLITE_FULL
    // gives the disk-space message.
    QString t = dicho(codigo);
    if (t.isEmpty())
        t = dicho(delManejador);
    return t.isEmpty() ? texto : t;
}

// Another connection holds the file (or the table) the statement needs.
bool esOcupada(int codigo)
{
    // The mask also catches extended codes such as SQLITE_BUSY_SNAPSHOT or
    // SQLITE_LOCKED_SHAREDCACHE.
    return (codigo & 0xFF) == SQLITE_BUSY || (codigo & 0xFF) == SQLITE_LOCKED;
}

// Prefers the database's own words, uses the driver's when there are none, and trims the
// surrounding whitespace that drivers often add.
QString textoDe(const QSqlError &e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.driverText();
    return t.trimmed();
}

// Maps the Qt type that the ODBC driver reports to an Ado::DataType. A double with precision 4 is
// taken as Currency, and any type not listed, text included, reads as VarWChar.
int tipoOdbc(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Short: return Ado::SmallInt;
    case QMetaType::Int: return Ado::Integer;
    case QMetaType::LongLong: return Ado::BigInt;
    case QMetaType::Double: return f.precision() == 4 ? Ado::Currency : Ado::Double;
    case QMetaType::Bool: return Ado::Boolean;
    case QMetaType::QDate: return Ado::DBDate;
    case QMetaType::QDateTime: return Ado::DBTimeStamp;
    case QMetaType::QTime: return Ado::DBTime;
    case QMetaType::QByteArray: return Ado::VarBinary;
    default: return Ado::VarWChar;
    }
}

// Column descriptions of an embedded statement, from SQLite's own
// knowledge of it.
QList<Columna> columnasEmbebidas(const QSqlQuery &q)
{
    // For the SQLite driver the result handle holds a sqlite3_stmt pointer, from which
    // TiposColumna reads declared types. Without a statement only the names are known, so the
    // columns get Ado::Empty and size 0.
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid())
        if (sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(h.constData()))
            return TiposColumna::columnasDe(st);
    QList<Columna> cols;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        cols.append({rec.fieldName(i), Ado::Empty, 0, false});
    return cols;
}

// A field length of 0 or less, as drivers give when the length is unknown, leaves tamano at 0, as
// Columna expects.
QList<Columna> columnasOdbc(const QSqlQuery &q)
{
    QList<Columna> cols;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        cols.append({f.name(), tipoOdbc(f), f.length() > 0 ? long(f.length()) : 0L, f.isAutoValue()});
    }
    return cols;
}
} // namespace

// The dialect starts out as the one for an empty connection string and is replaced when a string
// is set.
Connection::Connection()
    : db_(std::make_unique<QSqlDatabase>()),
      nombre_(QStringLiteral("asientos_cn_%1").arg(contador.fetchAndAddRelaxed(1))), dialecto_(Dialecto::para({}, this))
{
}

QSqlDatabase &Connection::baseDatos()
{
    return *db_;
}

Connection::~Connection()
{
    // Close also removes the named Qt connection, so the name does not outlive the object.
    Close();
}

// Both checks are needed: after Close, db_ holds a default QSqlDatabase, which is invalid.
int Connection::State() const
{
    return db_->isValid() && db_->isOpen() ? Ado::StateOpen : Ado::StateClosed;
}

void Connection::setConnectionString(const QString &connectionString)
{
    // Closes before replacing the string because the new dialect decides how every later statement
    // is translated, and an open session of the old kind must not be used with it.
    Close();
    connString_ = connectionString;
    dialecto_ = Dialecto::para(connectionString, this);
}

void Connection::Open(const QString &connectionString)
{
    setConnectionString(connectionString);
    errors_.clear();
    // The flags are reset before the open is tried. A failed open still leaves the connection
    // closed, and fallo does not mark a closed connection as lost, so Reabre marks it itself.
    ++sesion_;
    sesionPerdida_ = false;
    enTransaccion_ = false;
    BitacoraSql::apertura(connectionString);
    // textoOdbc gives a value only for a server connection string; any other string is read as the
    // embedded file named by Data Source.
    if (const std::optional<QString> odbc = dialecto_->textoOdbc(connectionString))
        abreOdbc(*odbc);
    else
        abreEmbebida(OdbcConfig::valorDe(connectionString, QStringLiteral("Data Source")).trimmed());
}

void Connection::Reabre()
{
    // The text is taken as a copy because setConnectionString overwrites connString_ during Open.
    const QString texto = connString_; // Open replaces it
    try {
        Open(texto);
    } catch (const AppError &) {
        sesionPerdida_ = true; // the next statement tries again
        throw;
    }
    // After a successful reopen, no transaction with a failed commit survives from the old
    // session. The default database is set again because a new session starts on the server's
    // default.
    transaccionPerdida_ = false;
    if (!defaultDatabase_.trimmed().isEmpty())
        setDefaultDatabase(defaultDatabase_);
}

namespace {
bool esDeConexionPerdida(const QString &sqlState)
{
    // Class 08 is the standard's for a connection that failed or is gone;
    // 57P01 to 57P03, a PostgreSQL server ending its sessions (an
    // administrator, a shutdown, a restart).
    return sqlState.startsWith(QLatin1String("08")) || sqlState.startsWith(QLatin1String("57P0"));
}
} // namespace

bool Connection::conexionPerdida(const AppError &e)
{
    return esDeConexionPerdida(e.SQLState);
}

void Connection::Close()
{
    // Returns when nothing is open, so repeated calls, the destructor and a close after a failed
    // open all do no harm.
    if (!db_->isValid())
        return;
    preparadas_.reset(); // its statements go before the file can close
    inserciones_.reset();
    db_->close();
    *db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre_);
}

void Connection::fallo(const QString &descripcion, const QString &sqlState, long nativo, long numero)
{
    // As the access objects do: a new failure replaces the list.
    errors_.clear();
    // fallo always throws, and its callers depend on that. For example, abreEmbebida goes on to
    // use the handle only because a failed open never returns.
    ErrorProveedor e;
    e.SQLState = sqlState;
    e.Number = numero;
    e.Description = descripcion;
    e.NativeError = nativo;
    e.Source = QStringLiteral("Asientos Modelo (base de datos)");
    errors_.append(e);
    // Only an open server connection can lose its session; the embedded file has none. The flag
    // makes the next exigeAbierta reopen.
    if (State() == Ado::StateOpen && !sqlite() && esDeConexionPerdida(sqlState))
        sesionPerdida_ = true;
    throw AppError(numero, descripcion, e.Source, sqlState, nativo);
}

void Connection::abreEmbebida(const QString &archivo)
{
    // A missing file is a failure: an empty database would look like a
    // company with no data at all.
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile())
        fallo(QStringLiteral("No existe el archivo de la base de datos \"%1\".").arg(archivo),
              QStringLiteral("08001"), SQLITE_CANTOPEN);
    *db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    // The file is checked before opening because SQLite would otherwise create an empty database
    // at that path.
    db_->setDatabaseName(archivo);
    // The busy timeout is given in milliseconds. exigeAbierta sets it again before each statement,
    // since CommandTimeout may change.
    db_->setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaEmbebidaMs()));
    if (!db_->open()) {
        const QSqlError e = db_->lastError();
        const long nativo = e.nativeErrorCode().toLong();
        // With the open failed, sqlite() gives no handle, so the message comes from the native
        // code alone.
        const QString texto = dichoEmbebido(nativo, textoDe(e));
        Close();
        fallo(QStringLiteral("No se pudo abrir la base de datos \"%1\": %2").arg(archivo, texto),
              QStringLiteral("08001"), nativo);
    }
    // SQLite's default 2 MiB of pages do not hold what a save of a long
    // template checks in a chart of a hundred thousand accounts: each save
    // would read those pages from the file again. The cache takes memory
    // only as pages are read.
    if (const int rc = sqlite3_exec(sqlite(), "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        // The message is read before Close, while sqlite() still gives the handle. A negative
        // cache_size counts KiB, so -32768 asks for 32 MiB.
        const QString texto = dichoEmbebido(rc, QString::fromUtf8(sqlite3_errmsg(sqlite())));
        Close();
        fallo(QStringLiteral("No se pudo abrir la base de datos \"%1\": %2").arg(archivo, texto),
              QStringLiteral("08001"), rc);
    }
    // Runs on each open, before the schema update and before any statement uses this handle.
    DialectoEmbebido::registra(sqlite());
    // A failed update is reported as a failed open (08001) after closing, so the caller never gets
    // a connection with an out-of-date schema.
    if (ActualizacionEmbebida::haceFalta(sqlite())) {
        try {
            ActualizacionEmbebida::ejecuta(sqlite(), ActualizacionEmbebida::esquema(QStringLiteral("schema.sql")),
                                           ActualizacionEmbebida::esquema(QStringLiteral("esquema_1.sql")));
        } catch (const AppError &e) {
            const QString descripcion = e.Description;
            Close();
            fallo(descripcion, QStringLiteral("08001"), SQLITE_CANTOPEN);
        }
    }
    // These two objects exist only for an embedded connection. formaPreparable and insertaEmbebida
    // test their presence to tell the embedded path from a server.
    preparadas_ = std::make_unique<ConsultasPreparadas>(sqlite());
    inserciones_ = std::make_unique<InsercionesEmbebidas>(sqlite());
}

qint64 Connection::consultasReutilizadas() const
{
    // Always 0 on a server connection, which never has a statement cache.
    return preparadas_ ? preparadas_->reutilizadas() : 0;
}

void Connection::abreOdbc(const QString &odbc)
{
    *db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre_);
    db_->setDatabaseName(odbc);
    // The login timeout is in seconds; a CommandTimeout of 0 or less still gives 1.
    db_->setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(CommandTimeout, 1)));
    if (db_->open()) {
        // Each new server session runs the dialect's setup statements before any other statement.
        preparaSesion();
        return;
    }
    // Qt's text is read before Close, which discards the QSqlDatabase and its last error.
    const QString textoQt = textoDe(db_->lastError());
    Close();
    const OdbcConfig::Controladores controladores = OdbcConfig::controladores();
    const QString controlador = controladorDe(dialecto_->tipo(), controladores);
    // Trying again cannot help while the driver is not there: IM003 says
    // so to whoever asks.
    if (!OdbcDiagnostico::controladorInstalado(controlador))
        fallo(faltaControlador(dialecto_->tipo(), controlador), QStringLiteral("IM003"), 0);
    // Qt keeps only the text: ask the driver again for the whole record.
    const auto diag = OdbcDiagnostico::conecta(odbc, qMax(CommandTimeout, 1));
    // When the driver returns a full diagnostic record, its own SQLSTATE and native code are
    // reported. For Postgres, a TLS failure that CifradoPostgres recognises is told in its words
    // instead. Without a record, Qt's text or a generic message is reported with 08001.
    if (diag) {
        BitacoraSql::aperturaFallida(diag->mensaje);
        QString dicho = diag->mensaje;
        if (dialecto_->tipo() == Ado::Dialecto::Postgres) {
            if (const auto tls = CifradoPostgres::explica(
                    diag->mensaje, OdbcConfig::autoridadSslDe(connString_, controladores),
                    OdbcConfig::valorDe(connString_, QStringLiteral("Server")).trimmed()))
                dicho = *tls;
        }
        fallo(dicho, diag->sqlState, diag->nativo, numeroDe(diag->sqlState));
    }
    fallo(textoQt.isEmpty() ? QStringLiteral("No se pudo conectar con el servidor.") : textoQt,
          QStringLiteral("08001"), 0);
}

void Connection::preparaSesion()
{
    // Any setup statement that fails closes the connection and fails the open, so a half-prepared
    // session is never kept.
    for (const QString &sql : dialecto_->alConectar()) {
        BitacoraSql bitacora(sql);
        bitacora.recibida(sql);
        QSqlQuery q(*db_);
        if (q.exec(sql))
            continue;
        const QSqlError e = q.lastError();
        bitacora.fallo(textoDe(e));
        Close();
        fallo(QStringLiteral("No se pudo preparar la sesión: %1").arg(textoDe(e)), QStringLiteral("08001"),
              e.nativeErrorCode().toLong());
    }
}

sqlite3 *Connection::sqlite() const
{
    // Returns null for any server dialect and for a closed connection; most methods use its result
    // as the test for an open embedded file.
    if (dialecto_->tipo() != Ado::Dialecto::Embebido || !db_->isValid() || !db_->isOpen())
        return nullptr;
    const QVariant h = db_->driver()->handle();
    return h.isValid() ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
}

QString Connection::TextoSoloLectura()
{
    return QStringLiteral("La base de datos es de sólo lectura: no se puede grabar en ella.");
}

bool Connection::soloLectura() const
{
    sqlite3 *h = sqlite();
    if (!h)
        return false;
    // SQLite reports read-only when it could open the file only for reading.
    if (sqlite3_db_readonly(h, "main") == 1)
        return true;
    // A change goes through a journal written beside the file.
    const char *archivo = sqlite3_db_filename(h, "main");
    // An empty file name, as for a database kept in memory, counts as writable. Otherwise the
    // folder must accept the journal.
    return archivo && *archivo && !QFileInfo(QFileInfo(QString::fromUtf8(archivo)).path()).isWritable();
}

QString Connection::conSinonimos(const QString &sql, const Reescritura &r) const
{
    // DelUsuario depends on esAdmin_. SoloMarcas always passes true, so for an administrator both
    // produce the same text, which formaPreparable's key relies on.
    switch (r.sinonimos) {
    case Reescritura::Sinonimos::DelUsuario: return sustituyeSinonimos(sql, esAdmin_);
    case Reescritura::Sinonimos::SoloMarcas: return sustituyeSinonimos(sql, true);
    case Reescritura::Sinonimos::Ninguno: break;
    }
    return sql;
}

QStringList Connection::sentenciasPara(const QString &sql, const Reescritura &r) const
{
    // r.queda receives the text after the synonyms are replaced and before the dialect translates
    // it.
    const QString escrita = conSinonimos(sql, r);
    if (r.queda)
        *r.queda = escrita;
    return dialecto_->consulta(escrita, r.traduccion);
}

QList<PasoDeLote> Connection::pasosPara(const QString &sql, const Reescritura &r) const
{
    const QString escrita = conSinonimos(sql, r);
    if (r.queda)
        *r.queda = escrita;
    return dialecto_->lote(escrita, r.traduccion);
}

void Connection::exigeAbierta()
{
    // Inside a transaction the lost session is the transaction's failure:
    // a new one would write the rest of it on its own.
    if (sesionPerdida_ && !enTransaccion_)
        Reabre();
    if (State() != Ado::StateOpen)
        fallo(QStringLiteral("La conexión con la base de datos está cerrada."), QStringLiteral("08003"), 0,
              3709);
    // CommandTimeout may have changed since the last statement.
    if (sqlite3 *h = sqlite())
        sqlite3_busy_timeout(h, esperaEmbebidaMs());
}

int Connection::esperaEmbebidaMs() const
{
    // For example, CommandTimeout 30 gives 30000 ms when MaxEsperaEmbebida is larger. A timeout of
    // 0 or less means the longest wait, MaxEsperaEmbebida seconds.
    const int segundos = CommandTimeout <= 0 ? MaxEsperaEmbebida : qMin(CommandTimeout, MaxEsperaEmbebida);
    return segundos * 1000;
}

void Connection::falloPorOcupada()
{
    // HYT00 is the timeout state; the message states the wait, in whole seconds, that was allowed.
    fallo(QStringLiteral("La base de datos está en uso por otro usuario: tras esperar %1 segundos no se pudo "
                         "completar la operación. Intente nuevamente.")
              .arg(esperaEmbebidaMs() / 1000),
          QStringLiteral("HYT00"), SQLITE_BUSY, AppError::TimeoutExpired);
}


void Connection::falloDeConsulta(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    const QString texto = textoDe(e);
    const long nativo = e.nativeErrorCode().toLong();
    // On the embedded file falloEmbebido always throws. A server's SQLSTATE is read from the
    // statement's ODBC handle and is HY000 when it cannot be read.
    if (dialecto_->tipo() == Ado::Dialecto::Embebido)
        falloEmbebido(nativo, texto);
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    const QString sqlState = OdbcDiagnostico::sqlStateDeSentencia(h).value_or(QStringLiteral("HY000"));
    fallo(texto, sqlState, nativo, numeroDe(sqlState));
}

void Connection::falloEmbebido(long nativo, const QString &mensaje)
{
    const QString texto = mensaje.trimmed();
    sqlite3 *h = sqlite();
    // The handle's extended code is preferred over the one passed in. Either one being busy or
    // locked turns the failure into the timeout failure.
    const int codigo = h ? sqlite3_extended_errcode(h) : int(nativo);
    if (esOcupada(codigo) || esOcupada(int(nativo)))
        falloPorOcupada();
    const QString sqlState = sqlStateEmbebido(codigo, texto);
    fallo(dichoEmbebido(nativo, texto), sqlState, nativo, numeroDe(sqlState));
}

QString Connection::dichoEmbebido(long nativo, const QString &texto) const
{
    sqlite3 *h = sqlite();
    // The passed code is tried first and the handle's last extended code second. Without a handle,
    // both are the passed code.
    return textoEmbebido(int(nativo), h ? sqlite3_extended_errcode(h) : int(nativo), texto);
}

QVariant Connection::insertaEmbebida(const QString &sql, const QVariantList &valores)
{
    exigeAbierta();
    // On a server connection inserciones_ is absent, so this reports the wrong kind of connection
    // rather than using a null pointer.
    if (!inserciones_)
        fallo(QStringLiteral("La conexión no es a la base de datos embebida."), QStringLiteral("HY000"), 0);
    const qint64 id = inserciones_->inserta(sql, valores, [this](int codigo, const QString &texto) {
        falloEmbebido(codigo, texto);
    });
    // An id of 0 comes back as a null QVariant.
    return id != 0 ? QVariant(id) : QVariant();
}

void Connection::insertaFilas(const QString &tabla, const QStringList &columnas, const QVector<QVariantList> &filas)
{
    if (filas.isEmpty())
        return;
    exigeAbierta();
    // With no columns, each row becomes its own INSERT ... DEFAULT VALUES, run through Execute.
    if (columnas.isEmpty()) {
        for (qsizetype i = 0; i < filas.size(); ++i) {
            long n = 0;
            Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(dialecto_->nombreCitado(tabla)), n,
                    Reescritura::comoEscrita());
        }
        return;
    }
    QStringList nombres;
    for (const QString &c : columnas)
        nombres.append(dialecto_->nombreCitado(c));
    const QString cabecera =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(dialecto_->nombreCitado(tabla), nombres.join(u','));
    const QString marcas = u'(' + QStringList(columnas.size(), QStringLiteral("?")).join(u',') + u')';
    // Rows go in groups of porSentencia per statement. For example, 3 columns, 250 rows and groups
    // of 100 give statements of 100, 100 and 50 rows, the last with 150 markers.
    const qsizetype porSentencia = dialecto_->filasPorInsercion(int(columnas.size()));
    for (qsizetype desde = 0; desde < filas.size(); desde += porSentencia) {
        const qsizetype cuantas = qMin(porSentencia, filas.size() - desde);
        const QString sql = cabecera + QStringList(cuantas, marcas).join(QStringLiteral(", "));
        BitacoraSql bitacora(sql);
        bitacora.recibida(sql);
        QVariantList valores;
        valores.reserve(cuantas * columnas.size());
        // Every row's values are logged, and the parameters are flattened row by row in the order
        // of the markers.
        for (qsizetype f = desde; f < desde + cuantas; ++f) {
            bitacora.valores(filas[f]);
            valores.append(filas[f]);
        }
        try {
            // The final argument keeps the statement prepared only for a single row or a full
            // group; a shorter last group, such as the 50 rows above, is not kept.
            if (sqlite()) {
                // Kept prepared: one row, or a whole statement's worth (what
                // a long template's rows come in).
                inserciones_->inserta(
                    sql, valores, [this](int codigo, const QString &texto) { falloEmbebido(codigo, texto); },
                    cuantas == 1 || cuantas == porSentencia);
                continue;
            }
            // On a server each group is prepared, bound by position and run once.
            QSqlQuery q(*db_);
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                falloDeConsulta(q);
            for (int i = 0; i < valores.size(); ++i)
                q.bindValue(i, valores[i]);
            if (!q.exec())
                falloDeConsulta(q);
        } catch (const AppError &e) {
            bitacora.fallo(e.Description);
            throw;
        }
    }
}

void Connection::ejecutaUna(const QString &sentencia, long &afectadas)
{
    // afectadas accumulates over all of a batch's statements; Execute sets it to 0 first.
    QSqlQuery q(*db_);
    q.setForwardOnly(true);
    if (!q.exec(sentencia))
        falloDeConsulta(q);
    // SQLite tells the rows of the connection's last change, also after a
    // statement that changes none (BEGIN, COMMIT, a query): only a change
    // counts.
    if (sqlite()) {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        sqlite3_stmt *st = h.isValid() ? *static_cast<sqlite3_stmt *const *>(h.constData()) : nullptr;
        if (st && sqlite3_stmt_readonly(st))
            return;
    }
    // numRowsAffected is -1 when the driver does not know, so only positive counts are added.
    if (q.numRowsAffected() > 0)
        afectadas += q.numRowsAffected();
}

void Connection::Execute(const QString &sql, long &recordsAffected, const Reescritura &r)
{
    exigeAbierta();
    recordsAffected = 0;
    BitacoraSql bitacora(sql);
    try {
        // Tries the embedded statement cache first. Otherwise the dialect splits the text into
        // steps, and transaction steps go through this connection's own methods so its flags stay
        // right.
        if (ejecutaPreparada(sql, r, recordsAffected, bitacora))
            return;
        const QList<PasoDeLote> pasos = pasosPara(sql, r); // may throw: unbalanced apostrophe
        for (const PasoDeLote &p : pasos) {
            switch (p.tipo) {
            case PasoDeLote::Begin:
                BeginTrans();
                break;
            case PasoDeLote::Commit:
                CommitTrans();
                break;
            case PasoDeLote::Rollback:
                RollbackTrans();
                break;
            case PasoDeLote::Sentencia:
                bitacora.recibida(p.texto);
                ejecutaUna(p.texto, recordsAffected);
                break;
            }
        }
    } catch (const AppError &e) {
        bitacora.fallo(e.Description);
        throw;
    }
}

void Connection::lee(const QString &sql, const Reescritura &r, QList<Columna> &columnas,
                     const std::function<void(QVector<QVariant> &&)> &fila)
{
    exigeAbierta();
    BitacoraSql bitacora(sql);
    try {
        SqlLiteral::Enmascarado m;
        // The class character L keeps reads apart in the cache from changes, which use A.
        const std::optional<QString> forma = formaPreparable(sql, r, u'L', m);
        leeConForma([&] { return sql; }, r, forma, m.literales, columnas, fila, bitacora);
    } catch (const AppError &e) {
        bitacora.fallo(e.Description);
        throw;
    }
}

void Connection::leePorValor(const QString &sql, const QStringList &valores, const Reescritura &r,
                             QList<Columna> &columnas,
                             const std::function<void(qsizetype valor, QVector<QVariant> &&fila)> &fila,
                             bool soloPrimera)
{
    exigeAbierta();
    const SqlLiteral::Enmascarado escrita = SqlLiteral::enmascara(sql);
    // Exactly one literal is required because each value replaces it. For example, values
    // {"a","b"} run the statement twice, and rows of the first are reported with valor 0.
    if (escrita.literales.size() != 1)
        fallo(QStringLiteral("La sentencia que se lee por valor debe tener un solo literal: %1").arg(sql),
              QStringLiteral("42000"), 0, AppError::CommandErrors);
    SqlLiteral::Enmascarado m;
    // The prepared form is worked out once and serves every value; only the single literal
    // changes.
    const std::optional<QString> forma = formaPreparable(sql, r, u'L', m);
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QStringList literales{SqlLiteral::escapa(valores[i])};
        // Each value's statement is written out only for the log, or when
        // its shape is read the ordinary way.
        const std::function<QString()> sentencia = [&] { return SqlLiteral::restaura(escrita.codigo, literales); };
        BitacoraSql bitacora(sentencia);
        try {
            leeConForma(sentencia, r, forma, literales, columnas,
                        [&](QVector<QVariant> &&f) { fila(i, std::move(f)); }, bitacora, soloPrimera);
        } catch (const AppError &e) {
            bitacora.fallo(e.Description);
            throw;
        }
    }
}

void Connection::leeConForma(const std::function<QString()> &escrita, const Reescritura &r,
                             const std::optional<QString> &forma, const QStringList &literales,
                             QList<Columna> &columnas, const std::function<void(QVector<QVariant> &&)> &fila,
                             BitacoraSql &bitacora, bool soloPrimera)
{
    // The cached path is used when the statement has a form and preparadas_->lee reports that it
    // read it. Otherwise the dialect's translation is run the ordinary way.
    if (forma &&
        preparadas_->lee(
            *forma, literales, [&] { return dialecto_->plantilla(conSinonimos(escrita(), r)); }, columnas, fila,
            [this](int codigo, const QString &texto) { falloEmbebido(codigo, texto); }, bitacora, soloPrimera))
        return;
    const QStringList sentencias = sentenciasPara(escrita(), r);
    bitacora.recibidas(sentencias);
    if (sentencias.isEmpty())
        fallo(QStringLiteral("La sentencia está vacía."), QStringLiteral("42000"), 0, AppError::CommandErrors);
    // Every statement but the last is an action run for its effect; only the last is read for
    // rows.
    for (qsizetype i = 0; i + 1 < sentencias.size(); ++i) {
        QSqlQuery accion(*db_);
        if (!accion.exec(sentencias[i]))
            falloDeConsulta(accion);
    }
    QSqlQuery q(*db_);
    q.setForwardOnly(true);
    if (!q.exec(sentencias.last()))
        falloDeConsulta(q);
    // Column names are normalised by the dialect, and every value is converted to its column's Ado
    // type before it reaches fila.
    columnas = sqlite() ? columnasEmbebidas(q) : columnasOdbc(q);
    for (Columna &c : columnas)
        c.nombre = dialecto_->nombreDeColumna(c.nombre);
    const int n = int(columnas.size());
    while (q.next()) {
        QVector<QVariant> valores(n);
        for (int i = 0; i < n; ++i)
            valores[i] = TiposColumna::convierte(q.value(i), columnas[i].tipo);
        fila(std::move(valores));
        if (soloPrimera)
            break;
    }
    // A failure while fetching ends q.next() quietly, so the error is checked after the loop.
    if (q.lastError().isValid())
        falloDeConsulta(q);
}

std::optional<QString> Connection::formaPreparable(const QString &sql, const Reescritura &r, QChar clase,
                                                   SqlLiteral::Enmascarado &m) const
{
    // A text the translation refuses goes the ordinary way, which says why.
    if (!preparadas_ || !PreparaConsultas || !QStringView(sql).isValidUtf16())
        return std::nullopt;
    m = SqlLiteral::enmascara(sql);
    // Besides the code, the synonyms decide what the database receives (it
    // gets its translation whatever the caller asks).
    using S = Reescritura::Sinonimos;
    // Builds the key from the class, a synonyms mark and the masked code, so statements that
    // differ only in their literals share a cache entry. Mark 1 covers SoloMarcas and an
    // administrator's DelUsuario, which produce the same text; mark 2 is another user's
    // DelUsuario.
    const char sinonimos = r.sinonimos == S::Ninguno ? '0' : r.sinonimos == S::SoloMarcas || esAdmin_ ? '1' : '2';
    if (r.queda)
        *r.queda = conSinonimos(sql, r);
    return QString(clase) + QChar::fromLatin1(sinonimos) + m.codigo;
}

bool Connection::ejecutaPreparada(const QString &sql, const Reescritura &r, long &afectadas,
                                  BitacoraSql &bitacora)
{
    // The same change made again and again (a template's rows deleted, one
    // template after another) is translated and prepared once.
    SqlLiteral::Enmascarado m;
    const std::optional<QString> forma = formaPreparable(sql, r, u'A', m);
    if (!forma)
        return false;
    // Returns false when the text has no cacheable form or when ejecuta declines it, and Execute
    // then uses the ordinary path.
    return preparadas_->ejecuta(
        *forma, m.literales, [&] { return dialecto_->plantilla(conSinonimos(sql, r)); }, afectadas,
        [this](int codigo, const QString &texto) { falloEmbebido(codigo, texto); }, bitacora);
}

void Connection::setDefaultDatabase(const QString &db)
{
    // Stored even while closed, so Reabre can set it again. An empty statement from the dialect
    // means the dialect has no way to switch databases.
    defaultDatabase_ = db;
    if (db.trimmed().isEmpty() || State() != Ado::StateOpen)
        return;
    const QString usa = dialecto_->usaBaseDeDatos(db);
    if (usa.isEmpty())
        return;
    long n = 0;
    Execute(usa, n, Reescritura::comoEscrita());
}

void Connection::falloDeTransaccion(const QString &accion)
{
    const QSqlError e = db_->lastError();
    // On the embedded file, a busy or locked code becomes the timeout failure. A server's state
    // comes from the connection handle, with 25000 when none is available.
    if (sqlite() && esOcupada(int(e.nativeErrorCode().toLong())))
        falloPorOcupada();
    // A server says why (a commit refused because another writing crossed
    // it is 40001, which a save retries).
    const QString sqlState = sqlite() ? QStringLiteral("25000")
                                      : OdbcDiagnostico::sqlStateDeConexion(db_->driver()->handle())
                                            .value_or(QStringLiteral("25000"));
    const long nativo = e.nativeErrorCode().toLong();
    const QString texto = sqlite() ? dichoEmbebido(nativo, textoDe(e)) : textoDe(e);
    fallo(QStringLiteral("No se pudo %1 la transacción: %2").arg(accion, texto), sqlState, nativo);
}

void Connection::BeginTrans()
{
    exigeAbierta();
    BitacoraSql bitacora(QStringLiteral("BEGIN TRANSACTION"));
    // A server's driver sends its BEGIN with the transaction's first statement.
    bitacora.recibida(sqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    if (sqlite()) {
        QSqlQuery q(*db_);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            const QSqlError e = q.lastError();
            if (esOcupada(int(e.nativeErrorCode().toLong())))
                falloPorOcupada();
            const long nativo = e.nativeErrorCode().toLong();
            fallo(QStringLiteral("No se pudo iniciar la transacción: %1").arg(dichoEmbebido(nativo, textoDe(e))),
                  QStringLiteral("25000"), nativo);
        }
        enTransaccion_ = true;
        return;
    }
    // On a server, transaction() turns autocommit off, and the driver sends the BEGIN with the
    // next statement.
    if (!db_->transaction())
        falloDeTransaccion(QStringLiteral("iniciar"));
    transaccionPerdida_ = false;
    enTransaccion_ = true;
}

void Connection::CommitTrans()
{
    exigeAbierta();
    BitacoraSql bitacora(QStringLiteral("COMMIT TRANSACTION"));
    bitacora.recibida(QStringLiteral("COMMIT"));
    // A server ends a transaction whose confirmation failed, and takes a
    // second COMMIT as one with nothing to write: it must not read as saved.
    if (transaccionPerdida_)
        fallo(QStringLiteral("La transacción ya no existe: el servidor la deshizo cuando falló su confirmación, "
                             "y nada de ella quedó grabado."),
              QStringLiteral("25000"), 0);
    if (!db_->commit()) {
        // The embedded file keeps a transaction whose commit failed (busy);
        // a server ends it.
        transaccionPerdida_ = !sqlite();
        // The embedded file still holds its transaction after a busy commit, so it stays open to
        // be committed again or undone.
        enTransaccion_ = !transaccionPerdida_;
        falloDeTransaccion(QStringLiteral("confirmar"));
    }
    enTransaccion_ = false;
}

void Connection::RollbackTrans()
{
    exigeAbierta();
    // The flag is cleared first, so even a failed rollback leaves the connection outside a
    // transaction.
    enTransaccion_ = false;
    // Nothing to undo: the transaction went with the lost session.
    if (sesionPerdida_)
        return;
    BitacoraSql bitacora(QStringLiteral("ROLLBACK TRANSACTION"));
    bitacora.recibida(QStringLiteral("ROLLBACK"));
    // Goes through the driver only to restore autocommit; its result is ignored because the server
    // may report that nothing was undone.
    if (transaccionPerdida_) {
        // Already undone by the server: the driver only goes back to
        // committing each statement, and may say there was nothing to undo.
        transaccionPerdida_ = false;
        db_->rollback();
        return;
    }
    if (!db_->rollback())
        falloDeTransaccion(QStringLiteral("deshacer"));
}

void Connection::OpenSchema(int schema, const QVariantList &restrictions, Recordset &rs)
{
    exigeAbierta();
    auto texto = [](const QString &s) { return QVariant(s); };
    QVector<QVector<QVariant>> filas;
    QList<Columna> columnas;
    // Tables are listed before views, each with TABLE_TYPE TABLE or VIEW; catalog and schema are
    // null.
    if (schema == Ado::SchemaTables) {
        for (const char *n : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"})
            columnas.append({QString::fromLatin1(n), Ado::VarWChar, 128, false});
        for (const QString &t : db_->tables(QSql::Tables))
            filas.append({QVariant(), QVariant(), texto(t), texto(QStringLiteral("TABLE"))});
        for (const QString &t : db_->tables(QSql::Views))
            filas.append({QVariant(), QVariant(), texto(t), texto(QStringLiteral("VIEW"))});
    } else if (schema == Ado::SchemaColumns) {
        for (const char *n : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME"})
            columnas.append({QString::fromLatin1(n), Ado::VarWChar, 128, false});
        // Restrictions 2 and 3 filter by table and column name, ignoring case; an empty value
        // allows all. Restriction 0 is echoed as the catalog.
        const QString tabla = restrictions.value(2).toString().trimmed();
        const QString columna = restrictions.value(3).toString().trimmed();
        QStringList tablas;
        const QStringList todas = db_->tables(QSql::AllTables);
        for (const QString &t : todas)
            if (tabla.isEmpty() || t.compare(tabla, Qt::CaseInsensitive) == 0)
                tablas.append(t);
        for (const QString &t : tablas) {
            const QSqlRecord r = db_->record(t);
            for (int i = 0; i < r.count(); ++i)
                if (columna.isEmpty() || r.fieldName(i).compare(columna, Qt::CaseInsensitive) == 0)
                    filas.append({restrictions.value(0), QVariant(), texto(t), texto(r.fieldName(i))});
        }
    } else {
        // Any other schema kind fails with HYC00 and error number 3251.
        fallo(QStringLiteral("Lista de esquema no admitida: %1").arg(schema), QStringLiteral("HYC00"), 0,
              3251);
    }
    rs.cargaDirecta(columnas, std::move(filas), this, QStringLiteral("(esquema)"));
}

void Connection::CreaArchivoEmbebido(const QString &archivo)
{
    // Creates only an empty file and refuses one that already exists, so an existing company's
    // data is never overwritten.
    QFile f(archivo);
    if (f.exists())
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("El archivo \"%1\" ya existe.").arg(archivo));
    // An accounting file: its user's alone until someone shares it.
    if (!ArchivoPrivado::Abre(f, QIODevice::WriteOnly))
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(archivo, f.errorString()));
}

void Connection::EjecutaScriptEmbebido(const QString &script)
{
    exigeAbierta();
    sqlite3 *h = sqlite();
    // sqlite() is null on a server, so the script is refused before the native call.
    if (!h)
        fallo(QStringLiteral("Sólo la base de datos embebida ejecuta guiones propios."), QStringLiteral("HYC00"),
              0, 3251);
    // Run natively, as written.
    BitacoraSql bitacora(script);
    bitacora.recibida(script);
    char *mensaje = nullptr;
    const QByteArray utf8 = script.toUtf8();
    // sqlite3_exec runs every statement in the script in turn and stops at the first failure; its
    // message belongs to SQLite and is freed with sqlite3_free once copied.
    const int rc = sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &mensaje);
    if (rc != SQLITE_OK) {
        const QString texto = QString::fromUtf8(mensaje ? mensaje : sqlite3_errmsg(h));
        sqlite3_free(mensaje);
        if (esOcupada(rc))
            falloPorOcupada();
        const QString estado = sqlStateEmbebido(rc, texto);
        fallo(dichoEmbebido(rc, texto), estado, rc, numeroDe(estado));
    }
}
