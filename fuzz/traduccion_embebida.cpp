// The embedded translation: what it writes keeps every literal of the
// statement as it was, in order, and every statement it gives masks whole.
#include "BaseDeFuzz.h"
#include "Propiedades.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const bool conEsquema = n > 0 && (datos[0] & 1);
    const QString sql = texto(datos, n);
    QStringList salida;
    try {
        salida = DialectoEmbebido::traduce(sql, conEsquema ? &BaseDeFuzz::una().esquema() : nullptr);
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
        return 0;
    }
    QStringList escritos;
    for (const QString &s : salida) {
        try {
            escritos += literales(s);
        } catch (const AppError &) {
            exige(false, "la traducción deja un literal sin cerrar", sql + "\n→ " + s);
        }
    }
    exige(esSubsecuencia(literales(sql), escritos), "un literal cambió", sql + "\n→ " + salida.join("\n→ "));
    return 0;
}
