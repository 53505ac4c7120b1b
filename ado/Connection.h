#pragma once
#include "Ado.h"
#include "Columna.h"
#include "Dialecto.h"
#include "PasoDeLote.h"
#include "Reescritura.h"
#include "SqlLiteral.h"
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class AppError;
class BitacoraSql;
class ConsultasPreparadas;
class InsercionesEmbebidas;
class Recordset;
struct sqlite3;
class QSqlDatabase;

// One entry of a connection's error list.
struct ErrorProveedor {
    QString SQLState;
    long Number = 0;
    QString Description;
    long NativeError = 0;
    QString Source;
};

// A database connection with the members the programs use, over Qt SQL.
// Connection texts:
//   SQL Server: "PROVIDER=SQLOLEDB;Server=..;Database =..;UId=..;Pwd=..;"
//   Oracle:     "Provider=OraOLEDB.Oracle.1;Data Source=..;User Id=..;Password=..;"
//   embedded:   "Provider=SQLITE;Data Source=<file>;"
// The first two go over ODBC (driver names are settings, see OdbcConfig);
// the embedded one opens an existing file only.
//
// Every statement reaches the database through the connection, which
// rewrites it on the way: the restricted synonyms when the session's user
// is no administrator, then its dialect's translation (Dialecto). Callers
// hand it statements as the program writes them; what they want less of
// they say per call (Reescritura).
//
// A failure fills Errors() and throws AppError.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void Open(const QString &connectionString);
    void Close();
    // Opens it again with its own text, as a new session (after a failure
    // that lost it: conexionPerdida). A connection that lost its session
    // does so by itself before its next statement outside a transaction:
    // the failure was told once, and the user's next action works once the
    // server is back.
    void Reabre();
    // Which session statements run in: a new number each time it opens.
    // What was prepared in an earlier one is prepared again.
    quint64 sesion() const { return sesion_; }
    // Whether a failure lost the connection itself: the server ended the
    // session or cannot be reached. Nothing more runs on it, and its
    // transaction went with it.
    static bool conexionPerdida(const AppError &e);
    int State() const;
    QString ConnectionString() const { return connString_; }
    // The connection text, and with it the dialect, before opening.
    void setConnectionString(const QString &connectionString);
    const Dialecto &dialecto() const { return *dialecto_; }

    // Whether the session's user is an administrator, told once the session
    // knows it. Until then (and on a connection no session opened) the
    // tables go by their own names.
    void setUsuarioAdministrador(bool esAdmin) { esAdmin_ = esAdmin; }
    bool usuarioAdministrador() const { return esAdmin_; }

    int CursorLocation = Ado::UseServer;
    // The embedded database keeps each query's shape prepared
    // (ConsultasPreparadas); false reads every query the ordinary way.
    bool PreparaConsultas = true;
    // How many queries ran a statement prepared for an earlier one.
    qint64 consultasReutilizadas() const;
    // Whether queries of one shape run a statement prepared once: then one
    // query per value costs about what one query with a list of them does.
    bool preparaPorForma() const { return preparadas_ && PreparaConsultas; }
    // Seconds a statement may take. On the embedded database it bounds the
    // wait for a file another user is writing to, never beyond
    // MaxEsperaEmbebida: the program waits on its one thread.
    int CommandTimeout = 30;
    static constexpr int MaxEsperaEmbebida = 15;
    QString DefaultDatabase() const { return defaultDatabase_; }
    void setDefaultDatabase(const QString &db);

    // Runs an action statement or a script, as the dialect's steps (on the
    // embedded database split at ';', on Oracle piece by piece with its
    // transaction words as transaction calls). Sets the rows affected.
    void Execute(const QString &sql, long &recordsAffected, const Reescritura &r = {});
    // Runs a query: `columnas` gets its columns, then `fila` each row as
    // read. A script's leading statements run first; its last one gives the
    // rows.
    void lee(const QString &sql, const Reescritura &r, QList<Columna> &columnas,
             const std::function<void(QVector<QVariant> &&fila)> &fila);
    // Reads the query once for each of `valores`, its one literal (written
    // with any text but '') standing for each in turn; `fila` gets each row
    // with the index of its value; with `soloPrimera`, only each value's
    // first. The statement is read and its shape found once: a run only
    // binds its value.
    void leePorValor(const QString &sql, const QStringList &valores, const Reescritura &r, QList<Columna> &columnas,
                     const std::function<void(qsizetype valor, QVector<QVariant> &&fila)> &fila,
                     bool soloPrimera = false);
    // On the embedded database the transaction takes the file for writing
    // at once (BEGIN IMMEDIATE): two users who both read and then write
    // would otherwise find each other busy with no wait at all.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    QList<ErrorProveedor> &Errors() { return errors_; }

    // The tables list (SchemaTables, restrictions ignored) or the columns
    // list (SchemaColumns: catalog, schema, table, column; empty = any).
    void OpenSchema(int schema, const QVariantList &restrictions, Recordset &rs);

    // What this database receives for a query, and the steps it runs for an
    // action statement: the rewrites lee and Execute apply.
    QStringList sentenciasPara(const QString &sql, const Reescritura &r = {}) const;
    QList<PasoDeLote> pasosPara(const QString &sql, const Reescritura &r = {}) const;
    // The statement as the synonyms `r` asks for leave it.
    QString conSinonimos(const QString &sql, const Reescritura &r) const;

    // For the result sets opened on this connection.
    QSqlDatabase &baseDatos();
    // Fills the error list from a failure and throws it as AppError.
    [[noreturn]] void fallo(const QString &descripcion, const QString &sqlState, long nativo,
                            long numero = -2147467259 /* provider failure */);
    sqlite3 *sqlite() const;
    // Whether the embedded database takes no change: the file opened
    // read-only (someone else's, a read-only medium) or a folder where its
    // journal cannot be written. A server says so when it refuses.
    bool soloLectura() const;
    // What the user is told of such a database, on opening and on each
    // change refused.
    static QString TextoSoloLectura();
    // On the embedded database: an INSERT with '?' marks run with these
    // values, kept prepared by its text; the id the row got, as Qt's driver
    // tells it (nothing for none).
    QVariant insertaEmbebida(const QString &sql, const QVariantList &valores);
    // Appends rows to `tabla`, each row's values (as the dialect binds them)
    // in the order of `columnas`, together: in as few INSERTs of many rows
    // as the database's parameters allow (Dialecto::filasPorInsercion), so
    // a template of any size costs a statement or two, not one a line.
    void insertaFilas(const QString &tabla, const QStringList &columnas, const QVector<QVariantList> &filas);

    // The embedded database: an empty new file (refused when it exists),
    // and a whole script run natively (triggers included), for building it.
    static void CreaArchivoEmbebido(const QString &archivo);
    void EjecutaScriptEmbebido(const QString &script);
    // Throws (and lists) the failure of a statement run on this connection.
    [[noreturn]] void falloDeConsulta(const class QSqlQuery &q);
    // The same for a failure SQLite told directly: its code and message.
    [[noreturn]] void falloEmbebido(long nativo, const QString &texto);
    void exigeAbierta();

private:
    void abreEmbebida(const QString &archivo);
    // Runs what the dialect asks of a new session.
    void preparaSesion();
    void abreOdbc(const QString &odbc);
    void ejecutaUna(const QString &sentencia, long &afectadas);
    // The shape under which a statement is kept prepared ("L" readings,
    // "A" action statements), its masked form in `m`; nothing when it goes
    // the ordinary way.
    std::optional<QString> formaPreparable(const QString &sql, const Reescritura &r, QChar clase,
                                           SqlLiteral::Enmascarado &m) const;
    // Runs or reads the statement through its prepared shape; false when it
    // must go the ordinary way.
    bool ejecutaPreparada(const QString &sql, const Reescritura &r, long &afectadas, BitacoraSql &bitacora);
    // Reads the query, through its prepared shape `forma` (with these
    // literals) when there is one that takes it, else the ordinary way.
    // The text is asked for only when the shape is new or not taken.
    void leeConForma(const std::function<QString()> &escrita, const Reescritura &r, const std::optional<QString> &forma,
                     const QStringList &literales, QList<Columna> &columnas,
                     const std::function<void(QVector<QVariant> &&)> &fila, BitacoraSql &bitacora,
                     bool soloPrimera = false);
    [[noreturn]] void falloDeTransaccion(const QString &accion);
    // A failure because another user holds the embedded file.
    [[noreturn]] void falloPorOcupada();
    // What the embedded file's failure says to the user: `nativo`, the code
    // it came with, read first, then the handle's last one (when open).
    QString dichoEmbebido(long nativo, const QString &texto) const;
    int esperaEmbebidaMs() const;

    // Behind a pointer so that only this library needs Qt Sql's headers.
    std::unique_ptr<QSqlDatabase> db_;
    QString nombre_;
    QString connString_;
    QString defaultDatabase_;
    std::unique_ptr<Dialecto> dialecto_;
    std::unique_ptr<ConsultasPreparadas> preparadas_;
    std::unique_ptr<InsercionesEmbebidas> inserciones_;
    bool esAdmin_ = true;
    bool transaccionPerdida_ = false; // the server ended it when its commit failed
    bool sesionPerdida_ = false;      // a failure lost the session: reopen before the next statement
    bool enTransaccion_ = false;
    quint64 sesion_ = 0;
    QList<ErrorProveedor> errors_;
};
