#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct sqlite3;

// What the embedded translation knows of the database's tables and views:
// the kind of each column, from its declared type. Text columns compare as
// the server's texts (ES_CI), date columns as dates (FECHA); the file itself
// declares neither collation, so that any SQLite tool can open it.
class EsquemaEmbebido {
public:
    enum class Tipo : quint8 { Otro, Texto, Fecha };

    // The tables and views of the connection (main and temporary ones). A
    // table's columns are read when a statement first names it: a start-up
    // pays for the few tables it uses, not for the whole file. A view that
    // no longer compiles has no known columns, and is no table here.
    // `db` must stay open while this is asked (see desconecta).
    static EsquemaEmbebido lee(sqlite3 *db);

    // Adds a column given by its declared type ("VARCHAR(15)", "DATETIME").
    void agrega(const QString &tabla, const QString &columna, const QString &tipoDeclarado);

    // The connection whose columns are still to be read; nothing once
    // disconnected or for a schema built by hand.
    sqlite3 *conexion() const { return db_; }
    // Forgets the connection (it is closing): the tables not read yet keep
    // no columns.
    void desconecta();

    bool esTabla(QStringView nombre) const;
    // The column's kind; nothing when the table has no such column.
    std::optional<Tipo> columna(QStringView tabla, QStringView columna) const;

private:
    struct Objeto {
        const char *base; // "main" or "temp"
        QString nombre;   // as the file writes it
    };
    using Columnas = QHash<QString, Tipo>;

    // The table's columns, read now if they were not; nothing when it has none.
    const Columnas *columnas(const QString &tabla) const;
    void leeColumnas(const QString &clave, const Objeto &o) const;

    sqlite3 *db_ = nullptr;
    mutable QHash<QString, QList<Objeto>> porLeer_; // names in lower case
    mutable QHash<QString, Columnas> tablas_;        // names in lower case
};
