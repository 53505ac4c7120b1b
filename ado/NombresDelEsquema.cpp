#include "NombresDelEsquema.h"
#include "ActualizacionEmbebida.h"
#include "TiposColumna.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace {
struct Columnas {
    QHash<QString, QString> nombres; // by the name in small letters
    QSet<QString> fechas;            // names in small letters, dates wherever they appear
};

// Every column of the embedded schema's tables and views: the schema is run
// on an empty database in memory, which then says how it wrote each one and
// with which type.
Columnas leeColumnas()
{
    Columnas r;
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    const QByteArray esquema = ActualizacionEmbebida::esquema(QStringLiteral("schema.sql")).toUtf8();
    if (sqlite3_exec(db, esquema.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const char *sql = "SELECT p.name, p.type FROM sqlite_schema s, pragma_table_info(s.name) p "
                          "WHERE s.type IN ('table', 'view')";
        QSet<QString> otras;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QString nombre = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                const QString clave = nombre.toLower();
                r.nombres.insert(clave, nombre); // a name written two ways keeps the last
                const QString tipo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
                (TiposColumna::esFecha(TiposColumna::tipoDeclarado(tipo)) ? r.fechas : otras).insert(clave);
            }
        r.fechas.subtract(otras);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

const Columnas &columnas()
{
    static const Columnas c = leeColumnas();
    return c;
}
} // namespace

QString nombreSegunEsquema(const QString &nombre)
{
    return columnas().nombres.value(nombre, nombre);
}

bool esColumnaDeFecha(const QString &nombre)
{
    return columnas().fechas.contains(nombre.toLower());
}
