#include "EsquemaEmbebido.h"
#include "ApiSqlite.h"
#include "TiposColumna.h"

#include <QStringList>

namespace {

// A NULL column reads as empty text.
QString texto(sqlite3_stmt *st, int columna)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, columna));
    return QString::fromUtf8(p ? p : "");
}

QStringList objetos(sqlite3 *db, const char *base)
{
    QStringList r;
    // Names starting with sqlite_ are SQLite's own objects and are left out. A failed prepare
    // leaves the list empty, and finalizing a null statement does nothing.
    const QByteArray sql = QByteArray("SELECT name FROM ") + base
        + ".sqlite_schema WHERE type IN ('table', 'view') AND substr(name, 1, 7) <> 'sqlite_'";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            r << texto(st, 0);
    sqlite3_finalize(st);
    return r;
}

// Texto is tested before Fecha, so a declared type that both tests accept counts as text.
EsquemaEmbebido::Tipo tipoDe(const QString &tipoDeclarado)
{
    using Tipo = EsquemaEmbebido::Tipo;
    const int tipo = TiposColumna::tipoDeclarado(tipoDeclarado);
    return TiposColumna::esTexto(tipo) ? Tipo::Texto : TiposColumna::esFecha(tipo) ? Tipo::Fecha : Tipo::Otro;
}

} // namespace

EsquemaEmbebido EsquemaEmbebido::lee(sqlite3 *db)
{
    EsquemaEmbebido r;
    r.db_ = db;
    for (const char *base : {"main", "temp"})
        for (const QString &tabla : objetos(db, base))
            r.porLeer_[tabla.toLower()].append({base, tabla});
    return r;
}

void EsquemaEmbebido::desconecta()
{
    db_ = nullptr;
    porLeer_.clear();
}

void EsquemaEmbebido::agrega(const QString &tabla, const QString &columna, const QString &tipoDeclarado)
{
    // After the file's own columns, as if those had been read first.
    const QString clave = tabla.toLower();
    // The file's columns are read first, so a column added here with the same name replaces the
    // kind the file gave it.
    columnas(clave);
    tablas_[clave].insert(columna.toLower(), tipoDe(tipoDeclarado));
}

bool EsquemaEmbebido::esTabla(QStringView nombre) const
{
    return columnas(nombre.toString().toLower()) != nullptr;
}

std::optional<EsquemaEmbebido::Tipo> EsquemaEmbebido::columna(QStringView tabla, QStringView columna) const
{
    const Columnas *t = columnas(tabla.toString().toLower());
    if (!t)
        return std::nullopt;
    const auto c = t->constFind(columna.toString().toLower());
    if (c == t->cend())
        return std::nullopt;
    return *c;
}

// A table of the main file and a temporary one of the same name share one
// entry, the temporary one's columns read last.
const EsquemaEmbebido::Columnas *EsquemaEmbebido::columnas(const QString &tabla) const
{
    if (const auto p = porLeer_.constFind(tabla); p != porLeer_.cend()) {
        const QList<Objeto> objetos = *p;
        // The entry is erased before reading, so an object that yields no columns is not read
        // again on every lookup.
        porLeer_.erase(p);
        for (const Objeto &o : objetos)
            leeColumnas(tabla, o);
    }
    const auto t = tablas_.constFind(tabla);
    return t == tablas_.cend() ? nullptr : &*t;
}

// A table (or view) with no column read, one that no longer compiles, gets no entry.
void EsquemaEmbebido::leeColumnas(const QString &clave, const Objeto &o) const
{
    sqlite3_stmt *st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &st, nullptr) != SQLITE_OK)
        return;
    const QByteArray nombre = o.nombre.toUtf8();
    sqlite3_bind_text(st, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, o.base, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas_[clave].insert(texto(st, 0).toLower(), tipoDe(texto(st, 1)));
    sqlite3_finalize(st);
}
