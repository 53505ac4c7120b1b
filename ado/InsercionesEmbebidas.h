#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The embedded database's INSERT statements kept prepared by their text,
// their values bound through SQLite itself: a thousand rows appended one
// after another cost the writing, not Qt's binding by placeholder name.
// Each value is bound as Qt's SQLite driver binds it, so that the stored
// rows are the same either way.
class InsercionesEmbebidas {
public:
    // How a failure is told: SQLite's code and message; it must throw.
    using Fallo = std::function<void(int codigo, const QString &texto)>;

    explicit InsercionesEmbebidas(sqlite3 *db) : db_(db) {}
    ~InsercionesEmbebidas();
    InsercionesEmbebidas(const InsercionesEmbebidas &) = delete;
    InsercionesEmbebidas &operator=(const InsercionesEmbebidas &) = delete;

    // Runs the statement (its parameters '?') with these values; answers
    // the row id the new row got. With `guardar` false a statement not kept
    // yet is made for this run only (one of many rows, of a size that
    // seldom comes again).
    qint64 inserta(const QString &sql, const QVariantList &valores, const Fallo &fallo, bool guardar = true);

private:
    sqlite3_stmt *sentencia(const QString &sql, const Fallo &fallo, bool guardar);

    sqlite3 *db_;
    QHash<QString, sqlite3_stmt *> sentencias_;
};
