// The Oracle rewrite: every literal of the statement is in what it writes,
// in order, byte for byte; a literal that is a date only as the date it is.
#include "Propiedades.h"
#include "TraduccionOracle.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QString sql = texto(datos, n);
    QString salida;
    try {
        salida = traduceOracle(sql);
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
        return 0;
    }
    if (!nombresCerrados(sql))
        return 0; // a stray bracket or an open name: the server refuses it whatever it holds
    QStringList entrada, escritos;
    try {
        entrada = literales(sql);
        escritos = literales(salida);
    } catch (const AppError &) {
        // One word with an apostrophe is returned as it came, unread.
        exige(salida == sql || salida == QLatin1String("LENGTH"), "literal sin cerrar en la salida", sql + "\n→ " + salida);
        return 0;
    }
    // Each literal, in order, as it was or (a date) as dd/mm/yyyy.
    qsizetype j = 0;
    for (const QString &l : entrada) {
        const QStringList comoFecha = literales(traduceOracle("SELECT X FROM T WHERE F = '" + l + "'"));
        const QString fecha = comoFecha.isEmpty() ? l : comoFecha.first();
        while (j < escritos.size() && escritos[j] != l && escritos[j] != fecha)
            ++j;
        exige(j < escritos.size(), "un literal cambió", sql + "\n→ " + salida);
        ++j;
    }
    return 0;
}
