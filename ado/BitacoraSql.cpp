#include "BitacoraSql.h"
#include "OdbcConfig.h"

#include <exception>

Q_LOGGING_CATEGORY(lcSql, "asientos.sql", QtInfoMsg)

BitacoraSql::BitacoraSql(const QString &escrita)
    : BitacoraSql([&] { return escrita; })
{
}

BitacoraSql::BitacoraSql(const std::function<QString()> &escrita)
    : activa_(lcSql().isDebugEnabled())
{
    if (!activa_)
        return;
    escrita_ = escrita();
    reloj_.start();
}

void BitacoraSql::recibida(const QString &sentencia)
{
    if (activa_)
        recibidas_.append(sentencia);
}

void BitacoraSql::recibidas(const QStringList &sentencias)
{
    if (activa_)
        recibidas_.append(sentencias);
}

void BitacoraSql::fallo(const QString &descripcion)
{
    if (activa_)
        fallo_ = descripcion;
}

BitacoraSql::~BitacoraSql()
{
    if (!activa_)
        return;
    QString texto = QStringLiteral("%1 ms\n  escrita:  %2").arg(double(reloj_.nsecsElapsed()) / 1e6, 0, 'f', 3).arg(escrita_);
    for (const QString &s : std::as_const(recibidas_))
        texto += QStringLiteral("\n  recibida: ") + s;
    if (!fallo_.isEmpty())
        texto += QStringLiteral("\n  falló:    ") + fallo_;
    else if (std::uncaught_exceptions() > 0)
        texto += QStringLiteral("\n  falló");
    qCDebug(lcSql).noquote() << texto;
}

void BitacoraSql::apertura(const QString &connString)
{
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << QStringLiteral("abre: ") + OdbcConfig::sinClave(connString);
}

void BitacoraSql::aperturaFallida(const QString &textoDelControlador)
{
    if (lcSql().isDebugEnabled())
        qCDebug(lcSql).noquote() << QStringLiteral("  falló:    ") + OdbcConfig::sinSecretos(textoDelControlador);
}
