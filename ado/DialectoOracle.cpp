/*
 * Oracle's dialect builds the ODBC connection text from the shared configuration. Its queries and
 * script statements are rewritten by the Oracle translation, while transaction steps are left as
 * they are. Date literals and quoted names take Oracle's forms.
 */
#include "DialectoOracle.h"
#include "LoteOracle.h"
#include "OdbcConfig.h"
#include "TraduccionOracle.h"

std::optional<QString> DialectoOracle::textoOdbc(const QString &connString) const
{
    return OdbcConfig::aTextoOdbc(connString);
}

QStringList DialectoOracle::consulta(const QString &sql, bool traducir) const
{
    return {traducir ? traduceOracle(sql) : sql};
}

QList<PasoDeLote> DialectoOracle::lote(const QString &sql, bool traducir) const
{
    // Only statement steps are translated. The transaction steps from the split keep their type
    // and their text untouched.
    QList<PasoDeLote> pasos = partesLoteOracle(sql);
    if (traducir)
        for (PasoDeLote &p : pasos)
            if (p.tipo == PasoDeLote::Sentencia)
                p.texto = traduceOracle(p.texto);
    return pasos;
}

Dialecto::Aislamiento DialectoOracle::aislamientoDeGrabacion() const
{
    // Oracle's level is the transaction's own: its first statement.
    return {QString(), QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), QString()};
}

QString DialectoOracle::literalDeFecha(const QDateTime &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    // Midnight counts as a date without time, so a value at 00:00:00 gets the date-only form.
    if (fecha.time() != QTime(0, 0))
        return QStringLiteral("TO_DATE('%1','DD/MM/YYYY HH24:MI:SS')")
            .arg(fecha.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return QStringLiteral("TO_DATE('%1','DD/MM/YYYY')").arg(fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

QString DialectoOracle::nombreCitado(const QString &nombre) const
{
    // A double quote inside the name is doubled, so a"b becomes "a""b".
    return u'"' + QString(nombre).replace(u'"', QLatin1String("\"\"")) + u'"';
}
