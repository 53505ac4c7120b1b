#pragma once
#include "Ado.h"
#include "PasoDeLote.h"
#include "PlantillaSql.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class Connection;

// How statements and values are written for one kind of database. The
// program writes every statement in the SQL Server dialect; its connection
// hands each one to the dialect on the way to the database. Another
// database is one more subclass, named in para() and de().
class Dialecto {
public:
    virtual ~Dialecto() = default;

    // The dialect of the database a connection text names by its Provider
    // (SQL Server when it names none); `cn` is the connection it serves.
    static std::unique_ptr<Dialecto> para(const QString &connString, const Connection *cn);
    // One of each kind, serving no connection: for values and names.
    static const Dialecto &de(Ado::Dialecto tipo);

    virtual Ado::Dialecto tipo() const = 0;

    // The ODBC connection text; nothing for a database that is a file the
    // program opens itself.
    virtual std::optional<QString> textoOdbc(const QString &connString) const = 0;

    // A query as this database runs it: its statements in order, the last
    // one giving the rows. With `traducir` false a server gets the text as
    // written. Quoted literals are never changed; an apostrophe without its
    // partner throws AppError (invalid argument).
    virtual QStringList consulta(const QString &sql, bool traducir) const = 0;
    // An action statement or script as the steps this database runs.
    virtual QList<PasoDeLote> lote(const QString &sql, bool traducir) const = 0;
    // A query as one statement with its literals as parameters, for a
    // database whose connection keeps statements prepared; nothing where
    // the query cannot be one (or the database keeps none).
    virtual std::optional<PlantillaSql> plantilla(const QString &) const { return std::nullopt; }

    // The statements that make a save's transaction serialisable: before it
    // begins, once it has begun, and after it ends (leaving the session as
    // it was). Empty where none is needed.
    struct Aislamiento {
        QString antesDeComenzar;
        QString alComenzar;
        QString alTerminar;
    };
    virtual Aislamiento aislamientoDeGrabacion() const = 0;
    // Whether a failed statement undoes its whole transaction (a server's
    // driver that keeps no savepoint a statement): a step of it cannot be
    // repeated alone, the whole writing is made again.
    virtual bool fallaDeshaceLaTransaccion() const { return true; }

    // A date, with its time when it has one, as a literal this database
    // reads whatever its language settings; NULL for an invalid date.
    virtual QString literalDeFecha(const QDateTime &fecha) const = 0;
    // A table or column name quoted so that any character can stand in it.
    virtual QString nombreCitado(const QString &nombre) const = 0;
    // A value as a statement's parameter takes it.
    virtual QVariant valorEnlazado(const QVariant &valor) const;
    // The query that reads the identity the last insert got, where the
    // driver does not tell it; empty otherwise.
    virtual QString identidadInsertada() const { return {}; }
    // Rows an INSERT ... VALUES (..), (..) writes at most in one statement
    // of `columnas` parameters each: 1 where it writes only one.
    virtual int filasPorInsercion(int columnas) const;
    // A result column's name as the program shows it: as the database gave
    // it, unless the database changed the letter case the schema wrote.
    virtual QString nombreDeColumna(const QString &nombre) const { return nombre; }
    // The statement that makes `nombre` the session's database; empty where
    // a connection reaches only one.
    virtual QString usaBaseDeDatos(const QString &) const { return {}; }
    // What a new session runs before anything else, so that the statements
    // read as the program writes them whatever the database's own settings.
    virtual QStringList alConectar() const { return {}; }
};
