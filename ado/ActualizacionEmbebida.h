#pragma once
#include <QString>

struct sqlite3;

// A database file made by an earlier version of the program declares the
// program's own collations (ES_CI, FECHA) in its schema, so that no other
// SQLite tool can read it. On opening such a file the program upgrades it
// once, in place, in one transaction that leaves it as it was on any
// failure:
//   - the columns are declared NOCASE (ES_CI) or with no collation (FECHA)
//     and every index is rebuilt in that order; the program still compares
//     them as ES_CI and FECHA in its statements, so nothing compares otherwise;
//   - the lookup indexes and views of the current schema replace those the
//     first version made (recognised by their definitions), and the lookup
//     indexes it lacks are added; an index or view of the same name that
//     someone else defined is left alone;
//   - PRAGMA integrity_check must answer "ok" before it commits.
// The rows stay as they are.
class ActualizacionEmbebida {
public:
    // Whether the file's schema names ES_CI or FECHA.
    static bool haceFalta(sqlite3 *db);
    // Throws AppError and leaves the file untouched when it cannot.
    static void ejecuta(sqlite3 *db, const QString &esquemaActual, const QString &esquemaAnterior);
    // The current and the first schema, as the program carries them.
    static QString esquema(const QString &nombre);
};
