#include "EsquemaEmbebido.h"
#include "ApiSqlite.h"
#include "TiposColumna.h"

#include <QStringList>

namespace {

QString texto(sqlite3_stmt *st, int columna)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, columna));
    return QString::fromUtf8(p ? p : "");
}

QStringList objetos(sqlite3 *db, const char *base)
{
    QStringList r;
    const QByteArray sql = QByteArray("SELECT name FROM ") + base
        + ".sqlite_schema WHERE type IN ('table', 'view') AND substr(name, 1, 7) <> 'sqlite_'";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            r << texto(st, 0);
    sqlite3_finalize(st);
    return r;
}

void leeColumnas(sqlite3 *db, const char *base, const QString &tabla, EsquemaEmbebido &r)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &st, nullptr) != SQLITE_OK)
        return;
    const QByteArray nombre = tabla.toUtf8();
    sqlite3_bind_text(st, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, base, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        r.agrega(tabla, texto(st, 0), texto(st, 1));
    sqlite3_finalize(st);
}

} // namespace

EsquemaEmbebido EsquemaEmbebido::lee(sqlite3 *db)
{
    EsquemaEmbebido r;
    for (const char *base : {"main", "temp"})
        for (const QString &tabla : objetos(db, base))
            leeColumnas(db, base, tabla, r);
    return r;
}

void EsquemaEmbebido::agrega(const QString &tabla, const QString &columna, const QString &tipoDeclarado)
{
    const int tipo = TiposColumna::tipoDeclarado(tipoDeclarado);
    const Tipo t = TiposColumna::esTexto(tipo) ? Tipo::Texto : TiposColumna::esFecha(tipo) ? Tipo::Fecha : Tipo::Otro;
    tablas_[tabla.toLower()].insert(columna.toLower(), t);
}

bool EsquemaEmbebido::esTabla(QStringView nombre) const
{
    return tablas_.contains(nombre.toString().toLower());
}

std::optional<EsquemaEmbebido::Tipo> EsquemaEmbebido::columna(QStringView tabla, QStringView columna) const
{
    const auto t = tablas_.constFind(tabla.toString().toLower());
    if (t == tablas_.cend())
        return std::nullopt;
    const auto c = t->constFind(columna.toString().toLower());
    if (c == t->cend())
        return std::nullopt;
    return *c;
}
