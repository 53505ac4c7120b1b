#pragma once
#include <QHash>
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
    // view that no longer compiles has no known columns.
    static EsquemaEmbebido lee(sqlite3 *db);

    // Adds a column given by its declared type ("VARCHAR(15)", "DATETIME").
    void agrega(const QString &tabla, const QString &columna, const QString &tipoDeclarado);

    bool esTabla(QStringView nombre) const;
    // The column's kind; nothing when the table has no such column.
    std::optional<Tipo> columna(QStringView tabla, QStringView columna) const;

private:
    QHash<QString, QHash<QString, Tipo>> tablas_; // names in lower case
};
