#include "NombresDelEsquema.h"
#include "ActualizacionEmbebida.h"

#include <QHash>
#include <sqlite3.h>

namespace {
// Every column of the embedded schema's tables and views, by its name in
// small letters: the schema is run on an empty database in memory, which
// then says how it wrote each one.
QHash<QString, QString> leeNombres()
{
    QHash<QString, QString> r;
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    const QByteArray esquema = ActualizacionEmbebida::esquema(QStringLiteral("schema.sql")).toUtf8();
    if (sqlite3_exec(db, esquema.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const char *sql = "SELECT p.name FROM sqlite_schema s, pragma_table_info(s.name) p "
                          "WHERE s.type IN ('table', 'view')";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString nombre = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                r.insert(nombre.toLower(), nombre); // a name written two ways keeps the last
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}
} // namespace

QString nombreSegunEsquema(const QString &nombre)
{
    static const QHash<QString, QString> nombres = leeNombres();
    return nombres.value(nombre, nombre);
}
