#include "SentenciaBusqueda.h"
#include "SqlLiteral.h"

SentenciaBusqueda::Partes SentenciaBusqueda::Separa(const QString &sql)
{
    const qsizetype p = sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return {sql, QString()};
    return {sql.left(p), sql.mid(p)};
}

QString SentenciaBusqueda::Une(const QString &sql)
{
    return sql.contains(QLatin1String("where"), Qt::CaseInsensitive) ? QStringLiteral(" and ")
                                                                      : QStringLiteral(" where ");
}

QString SentenciaBusqueda::Lista(const QString &sql, const QString &base, const QString &campo, const QString &texto,
                                 bool contiene)
{
    Partes partes{base, QString()};
    if (sql.contains(QLatin1String("order by"), Qt::CaseInsensitive))
        partes = Separa(sql);
    QString prefijo;
    if (partes.base.contains(QLatin1String("stk_ma_articulos."), Qt::CaseInsensitive))
        prefijo = QStringLiteral("stk_ma_articulos.");
    if (partes.base.contains(QLatin1String("v_ma_articulos."), Qt::CaseInsensitive))
        prefijo = QStringLiteral("v_ma_articulos.");
    const QString patron = contiene ? QStringLiteral(" like '%") + SqlLiteral::escapa(texto) + QStringLiteral("%' ")
                                    : QStringLiteral(" like '") + SqlLiteral::escapa(texto) + QStringLiteral("%' ");
    return partes.base + Une(sql) + prefijo + campo + patron + partes.orden;
}

QString SentenciaBusqueda::Arbol(const QString &sql, const QString &texto)
{
    const Partes partes = Separa(sql);
    return partes.base + Une(sql) + QStringLiteral("Descripcion like '%") + SqlLiteral::escapa(texto) +
           QStringLiteral("%' ") + partes.orden;
}
