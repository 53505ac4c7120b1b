// The synonym rewrite: the literals come out exactly as they went in.
#include "Propiedades.h"
#include "Sinonimos.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    if (n == 0)
        return 0;
    const bool esAdmin = datos[0] & 1;
    const QString sql = texto(datos + 1, n - 1);
    try {
        const QString salida = sustituyeSinonimos(sql, esAdmin);
        exige(literales(salida) == literales(sql), "un literal cambió", sql + "\n→ " + salida);
        // A marker stays only where taking it away would make a comment's mark.
        SqlLiteral::Enmascarado m = SqlLiteral::enmascara(salida);
        SqlLiteral::apartaComentarios(m);
        const QString &c = m.codigo;
        for (qsizetype p = c.indexOf(QLatin1String("@Admin_"), 0, Qt::CaseInsensitive); p >= 0;
             p = c.indexOf(QLatin1String("@Admin_"), p + 1, Qt::CaseInsensitive)) {
            const QString par = (p > 0 ? c.mid(p - 1, 1) : QString()) + c.mid(p + 7, 1);
            exige(par == QLatin1String("--") || par == QLatin1String("/*") || par == QLatin1String("*/"),
                  "queda una marca @Admin_", salida);
        }
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
    }
    return 0;
}
