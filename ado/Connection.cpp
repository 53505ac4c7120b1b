#include "Connection.h"
#include "ActualizacionEmbebida.h"
#include "AppError.h"
#include "DialectoEmbebido.h"
#include "OdbcDiagnostico.h"
#include "OdbcConfig.h"
#include "Recordset.h"
#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {
QAtomicInt contador;

Ado::Dialecto dialectoDe(const QString &connString)
{
    const QString proveedor = OdbcConfig::valorDe(connString, QStringLiteral("Provider"));
    if (proveedor.contains(QLatin1String("SQLITE"), Qt::CaseInsensitive))
        return Ado::Dialecto::Embebido;
    if (proveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
        return Ado::Dialecto::Oracle;
    return Ado::Dialecto::SqlServer;
}

// The error number a failure gets from its SQLSTATE, as the providers do.
long numeroDe(const QString &sqlState)
{
    if (sqlState == QLatin1String("42S02"))
        return AppError::TableMissing;
    if (sqlState.startsWith(QLatin1String("23")))
        return AppError::IntegrityViolation;
    if (sqlState.startsWith(QLatin1String("42")) || sqlState == QLatin1String("37000"))
        return AppError::CommandErrors;
    return AppError::ProviderFailure;
}

// SQLSTATE of an embedded failure, from SQLite's own code and text.
QString sqlStateEmbebido(int codigo, const QString &texto)
{
    if ((codigo & 0xFF) == SQLITE_CONSTRAINT)
        return QStringLiteral("23000");
    if (texto.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return QStringLiteral("42S02");
    if (texto.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
        return QStringLiteral("42S22");
    if ((codigo & 0xFF) == SQLITE_ERROR)
        return QStringLiteral("42000");
    return QStringLiteral("HY000");
}

// Another connection holds the file (or the table) the statement needs.
bool esOcupada(int codigo)
{
    return (codigo & 0xFF) == SQLITE_BUSY || (codigo & 0xFF) == SQLITE_LOCKED;
}

QString textoDe(const QSqlError &e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.driverText();
    return t.trimmed();
}
} // namespace

Connection::Connection() : nombre_(QStringLiteral("asientos_cn_%1").arg(contador.fetchAndAddRelaxed(1))) {}

Connection::~Connection()
{
    Close();
}

int Connection::State() const
{
    return db_.isValid() && db_.isOpen() ? Ado::StateOpen : Ado::StateClosed;
}

void Connection::Open(const QString &connectionString)
{
    Close();
    errors_.clear();
    connString_ = connectionString;
    dialecto_ = dialectoDe(connectionString);
    if (dialecto_ == Ado::Dialecto::Embebido)
        abreEmbebida(OdbcConfig::valorDe(connectionString, QStringLiteral("Data Source")).trimmed());
    else
        abreOdbc(OdbcConfig::aTextoOdbc(connectionString));
}

void Connection::Close()
{
    if (!db_.isValid())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre_);
    esquema_ = EsquemaEmbebido();
    versionEsquema_ = -1;
}

void Connection::fallo(const QString &descripcion, const QString &sqlState, long nativo, long numero)
{
    // As the access objects do: a new failure replaces the list.
    errors_.clear();
    ErrorProveedor e;
    e.SQLState = sqlState;
    e.Number = numero;
    e.Description = descripcion;
    e.NativeError = nativo;
    e.Source = QStringLiteral("Asientos Modelo (base de datos)");
    errors_.append(e);
    throw AppError(numero, descripcion, e.Source, sqlState, nativo);
}

void Connection::abreEmbebida(const QString &archivo)
{
    // A missing file is a failure: an empty database would look like a
    // company with no data at all.
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile())
        fallo(QStringLiteral("No existe el archivo de la base de datos \"%1\".").arg(archivo),
              QStringLiteral("08001"), SQLITE_CANTOPEN);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db_.setDatabaseName(archivo);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaEmbebidaMs()));
    if (!db_.open()) {
        const QSqlError e = db_.lastError();
        const QString texto = textoDe(e);
        Close();
        fallo(QStringLiteral("No se pudo abrir la base de datos \"%1\": %2").arg(archivo, texto),
              QStringLiteral("08001"), e.nativeErrorCode().toLong());
    }
    DialectoEmbebido::registra(sqlite());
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
}

void Connection::abreOdbc(const QString &odbc)
{
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre_);
    db_.setDatabaseName(odbc);
    db_.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(CommandTimeout, 1)));
    if (db_.open())
        return;
    const QString textoQt = textoDe(db_.lastError());
    Close();
    // Qt keeps only the text: ask the driver again for the whole record.
    const auto diag = OdbcDiagnostico::conecta(odbc, qMax(CommandTimeout, 1));
    if (diag)
        fallo(diag->mensaje, diag->sqlState, diag->nativo, numeroDe(diag->sqlState));
    fallo(textoQt.isEmpty() ? QStringLiteral("No se pudo conectar con el servidor.") : textoQt,
          QStringLiteral("08001"), 0);
}

sqlite3 *Connection::sqlite() const
{
    if (dialecto_ != Ado::Dialecto::Embebido || !db_.isValid() || !db_.isOpen())
        return nullptr;
    const QVariant h = db_.driver()->handle();
    return h.isValid() ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
}

QStringList Connection::sentenciasPara(const QString &sql) const
{
    if (dialecto_ == Ado::Dialecto::Embebido)
        return DialectoEmbebido::traduce(sql, &esquemaVigente());
    return {sql};
}

const EsquemaEmbebido &Connection::esquemaVigente() const
{
    sqlite3 *h = sqlite();
    if (!h)
        return esquema_;
    int version = -1;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // A failed reading (a busy file) keeps what was known.
    if (version >= 0 && version != versionEsquema_) {
        esquema_ = EsquemaEmbebido::lee(h);
        versionEsquema_ = version;
    }
    return esquema_;
}

void Connection::exigeAbierta()
{
    if (State() != Ado::StateOpen)
        fallo(QStringLiteral("La conexión con la base de datos está cerrada."), QStringLiteral("08003"), 0,
              3709);
    // CommandTimeout may have changed since the last statement.
    if (sqlite3 *h = sqlite())
        sqlite3_busy_timeout(h, esperaEmbebidaMs());
}

int Connection::esperaEmbebidaMs() const
{
    const int segundos = CommandTimeout <= 0 ? MaxEsperaEmbebida : qMin(CommandTimeout, MaxEsperaEmbebida);
    return segundos * 1000;
}

void Connection::falloPorOcupada()
{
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
    QString sqlState;
    if (dialecto_ == Ado::Dialecto::Embebido) {
        sqlite3 *h = sqlite();
        const int codigo = h ? sqlite3_extended_errcode(h) : int(nativo);
        if (esOcupada(codigo) || esOcupada(int(nativo)))
            falloPorOcupada();
        sqlState = sqlStateEmbebido(codigo, texto);
    } else {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        sqlState = OdbcDiagnostico::sqlStateDeSentencia(h).value_or(QStringLiteral("HY000"));
    }
    fallo(texto, sqlState, nativo, numeroDe(sqlState));
}

void Connection::ejecutaUna(const QString &sentencia, long &afectadas)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(sentencia))
        falloDeConsulta(q);
    if (q.numRowsAffected() > 0)
        afectadas += q.numRowsAffected();
}

void Connection::Execute(const QString &sql, long &recordsAffected)
{
    exigeAbierta();
    recordsAffected = 0;
    const QStringList sentencias = sentenciasPara(sql); // may throw: unbalanced apostrophe
    for (const QString &s : sentencias)
        ejecutaUna(s, recordsAffected);
}

void Connection::setDefaultDatabase(const QString &db)
{
    defaultDatabase_ = db;
    if (dialecto_ != Ado::Dialecto::SqlServer || db.trimmed().isEmpty() || State() != Ado::StateOpen)
        return;
    long n = 0;
    QString nombre = db.trimmed();
    nombre.replace(u']', QLatin1String("]]"));
    Execute(QStringLiteral("USE [%1]").arg(nombre), n);
}

void Connection::falloDeTransaccion(const QString &accion)
{
    const QSqlError e = db_.lastError();
    if (dialecto_ == Ado::Dialecto::Embebido && esOcupada(int(e.nativeErrorCode().toLong())))
        falloPorOcupada();
    fallo(QStringLiteral("No se pudo %1 la transacción: %2").arg(accion, textoDe(e)), QStringLiteral("25000"),
          e.nativeErrorCode().toLong());
}

void Connection::BeginTrans()
{
    exigeAbierta();
    if (dialecto_ == Ado::Dialecto::Embebido) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            const QSqlError e = q.lastError();
            if (esOcupada(int(e.nativeErrorCode().toLong())))
                falloPorOcupada();
            fallo(QStringLiteral("No se pudo iniciar la transacción: %1").arg(textoDe(e)), QStringLiteral("25000"),
                  e.nativeErrorCode().toLong());
        }
        return;
    }
    if (!db_.transaction())
        falloDeTransaccion(QStringLiteral("iniciar"));
}

void Connection::CommitTrans()
{
    exigeAbierta();
    if (!db_.commit())
        falloDeTransaccion(QStringLiteral("confirmar"));
}

void Connection::RollbackTrans()
{
    exigeAbierta();
    if (!db_.rollback())
        falloDeTransaccion(QStringLiteral("deshacer"));
}

void Connection::OpenSchema(int schema, const QVariantList &restrictions, Recordset &rs)
{
    exigeAbierta();
    auto texto = [](const QString &s) { return QVariant(s); };
    QVector<QVector<QVariant>> filas;
    QList<Columna> columnas;
    if (schema == Ado::SchemaTables) {
        for (const char *n : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"})
            columnas.append({QString::fromLatin1(n), Ado::VarWChar, 128, false});
        for (const QString &t : db_.tables(QSql::Tables))
            filas.append({QVariant(), QVariant(), texto(t), texto(QStringLiteral("TABLE"))});
        for (const QString &t : db_.tables(QSql::Views))
            filas.append({QVariant(), QVariant(), texto(t), texto(QStringLiteral("VIEW"))});
    } else if (schema == Ado::SchemaColumns) {
        for (const char *n : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME"})
            columnas.append({QString::fromLatin1(n), Ado::VarWChar, 128, false});
        const QString tabla = restrictions.value(2).toString().trimmed();
        const QString columna = restrictions.value(3).toString().trimmed();
        QStringList tablas;
        const QStringList todas = db_.tables(QSql::AllTables);
        for (const QString &t : todas)
            if (tabla.isEmpty() || t.compare(tabla, Qt::CaseInsensitive) == 0)
                tablas.append(t);
        for (const QString &t : tablas) {
            const QSqlRecord r = db_.record(t);
            for (int i = 0; i < r.count(); ++i)
                if (columna.isEmpty() || r.fieldName(i).compare(columna, Qt::CaseInsensitive) == 0)
                    filas.append({restrictions.value(0), QVariant(), texto(t), texto(r.fieldName(i))});
        }
    } else {
        fallo(QStringLiteral("Lista de esquema no admitida: %1").arg(schema), QStringLiteral("HYC00"), 0,
              3251);
    }
    rs.cargaDirecta(columnas, std::move(filas), this, QStringLiteral("(esquema)"));
}

void Connection::CreaArchivoEmbebido(const QString &archivo)
{
    QFile f(archivo);
    if (f.exists())
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("El archivo \"%1\" ya existe.").arg(archivo));
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(archivo, f.errorString()));
}

void Connection::EjecutaScriptEmbebido(const QString &script)
{
    exigeAbierta();
    sqlite3 *h = sqlite();
    if (!h)
        fallo(QStringLiteral("Sólo la base de datos embebida ejecuta guiones propios."), QStringLiteral("HYC00"),
              0, 3251);
    char *mensaje = nullptr;
    const QByteArray utf8 = script.toUtf8();
    const int rc = sqlite3_exec(h, utf8.constData(), nullptr, nullptr, &mensaje);
    if (rc != SQLITE_OK) {
        const QString texto = QString::fromUtf8(mensaje ? mensaje : sqlite3_errmsg(h));
        sqlite3_free(mensaje);
        if (esOcupada(rc))
            falloPorOcupada();
        const QString estado = sqlStateEmbebido(rc, texto);
        fallo(texto, estado, rc, numeroDe(estado));
    }
}
