#pragma once
#include "Ado.h"
#include "EsquemaEmbebido.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class Recordset;
struct sqlite3;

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
// A failure fills Errors() and throws AppError.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void Open(const QString &connectionString);
    void Close();
    int State() const;
    QString ConnectionString() const { return connString_; }
    Ado::Dialecto Dialecto() const { return dialecto_; }

    int CursorLocation = Ado::UseServer;
    // Seconds a statement may take. On the embedded database it bounds the
    // wait for a file another user is writing to, never beyond
    // MaxEsperaEmbebida: the program waits on its one thread.
    int CommandTimeout = 30;
    static constexpr int MaxEsperaEmbebida = 15;
    QString DefaultDatabase() const { return defaultDatabase_; }
    void setDefaultDatabase(const QString &db);

    // Runs an action statement (or a script of several, on the embedded
    // database split at ';'). Adds the rows affected to nothing: it sets it.
    void Execute(const QString &sql, long &recordsAffected);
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

    // For the result sets opened on this connection.
    QSqlDatabase &baseDatos() { return db_; }
    // The statement as this database must receive it (the embedded
    // dialect's translation; unchanged elsewhere).
    QStringList sentenciasPara(const QString &sql) const;
    // Fills the error list from a failure and throws it as AppError.
    [[noreturn]] void fallo(const QString &descripcion, const QString &sqlState, long nativo,
                            long numero = -2147467259 /* provider failure */);
    sqlite3 *sqlite() const;

    // The embedded database: an empty new file (refused when it exists),
    // and a whole script run natively (triggers included), for building it.
    static void CreaArchivoEmbebido(const QString &archivo);
    void EjecutaScriptEmbebido(const QString &script);
    // Throws (and lists) the failure of a statement run on this connection.
    [[noreturn]] void falloDeConsulta(const class QSqlQuery &q);
    void exigeAbierta();

private:
    void abreEmbebida(const QString &archivo);
    void abreOdbc(const QString &odbc);
    void ejecutaUna(const QString &sentencia, long &afectadas);
    [[noreturn]] void falloDeTransaccion(const QString &accion);
    // A failure because another user holds the embedded file.
    [[noreturn]] void falloPorOcupada();
    int esperaEmbebidaMs() const;

    // What the translation knows of the embedded schema, read again when
    // the schema changed (here or in another connection).
    const EsquemaEmbebido &esquemaVigente() const;

    QSqlDatabase db_;
    QString nombre_;
    mutable EsquemaEmbebido esquema_;
    mutable int versionEsquema_ = -1;
    QString connString_;
    QString defaultDatabase_;
    Ado::Dialecto dialecto_ = Ado::Dialecto::SqlServer;
    QList<ErrorProveedor> errors_;
};
