/*
 * Turns a statement's written literals into the template's parameter values. The statement's own
 * literals come first, unquoted by SqlLiteral; then, for each key condition, the values
 * FiltroPorClave derives from its source literals are placed at that condition's recorded slots.
 */
#include "PlantillaSql.h"
#include "FiltroPorClave.h"
#include "SqlLiteral.h"

std::optional<QStringList> PlantillaSql::parametros(const QStringList &valoresEscritos) const
{
    if (valoresEscritos.size() != literales)
        return std::nullopt;
    QStringList r;
    r.reserve(literales);
    for (const QString &literal : valoresEscritos)
        r.append(SqlLiteral::valorDe(literal));
    for (const Claves &c : claves) {
        QStringList origen;
        for (const qsizetype k : c.origen)
            origen.append(k < 0 ? QString() : r.value(k));
        bool rangos = false;
        const std::optional<QStringList> derivados = FiltroPorClave::derivados(c.lista, origen, rangos);
        // A failed derivation, a different count, or a change between ranges and plain values
        // means this template does not fit the statement.
        if (!derivados || rangos != c.rangos || derivados->size() != c.cuantas)
            return std::nullopt;
        if (r.size() < c.primera + c.cuantas)
            r.resize(c.primera + c.cuantas);
        for (qsizetype k = 0; k < c.cuantas; ++k)
            r[c.primera + k] = derivados->at(k);
    }
    return r;
}
