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
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
    }
    return 0;
}
