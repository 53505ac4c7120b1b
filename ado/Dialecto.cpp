/*
 * Picks a connection's dialect from the Provider named in its connection text, and keeps one
 * shared instance of each kind for callers that need only values or names. It also holds the base
 * rules for how many rows a multi-row insert takes and how amounts are bound.
 */
#include "Dialecto.h"
#include "DialectoEmbebido.h"
#include "DialectoOracle.h"
#include "DialectoPostgres.h"
#include "DialectoSqlServer.h"
#include "Moneda.h"
#include "OdbcConfig.h"

std::unique_ptr<Dialecto> Dialecto::para(const QString &connString, const Connection *cn)
{
    // Matched as a substring, ignoring case, in the order SQLite, Oracle, Postgres. A provider
    // naming none of them, or no provider at all, gets SQL Server.
    const QString proveedor = OdbcConfig::valorDe(connString, QStringLiteral("Provider"));
    if (proveedor.contains(QLatin1String("SQLITE"), Qt::CaseInsensitive))
        return std::make_unique<DialectoEmbebido>(cn);
    if (proveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
        return std::make_unique<DialectoOracle>();
    if (proveedor.contains(QLatin1String("POSTGRES"), Qt::CaseInsensitive))
        return std::make_unique<DialectoPostgres>();
    return std::make_unique<DialectoSqlServer>();
}

const Dialecto &Dialecto::de(Ado::Dialecto tipo)
{
    static const DialectoSqlServer sqlServer;
    static const DialectoOracle oracle;
    // Built without a connection, so its translation reads no schema.
    static const DialectoEmbebido embebido(nullptr);
    static const DialectoPostgres postgres;
    switch (tipo) {
    case Ado::Dialecto::Oracle: return oracle;
    case Ado::Dialecto::Embebido: return embebido;
    case Ado::Dialecto::Postgres: return postgres;
    case Ado::Dialecto::SqlServer: break;
    }
    return sqlServer;
}

int Dialecto::filasPorInsercion(int columnas) const
{
    // Within the servers' limits: 2,100 parameters a statement on the
    // suite's first server, 1,000 rows in one VALUES.
    constexpr int Parametros = 2000;
    constexpr int Filas = 1000;
    // For example, 10 columns give 2000/10 = 200 rows. One column gives 2000, capped at 1000. Zero
    // columns count as one, and 2500 columns give 0, raised to 1.
    return qBound(1, Parametros / qMax(columnas, 1), Filas);
}

QVariant Dialecto::valorEnlazado(const QVariant &valor) const
{
    // Amounts travel as exact decimal text: no binary fraction on the way.
    if (!valor.isNull() && valor.typeId() == qMetaTypeId<Moneda>())
        return valor.value<Moneda>().aTextoPlano();
    return valor;
}
