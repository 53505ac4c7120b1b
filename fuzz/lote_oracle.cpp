// The Oracle batch splitter: the pieces it sends carry the script's
// literals unchanged, in order; none is cut in two.
#include "LoteOracle.h"
#include "Propiedades.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QString sql = texto(datos, n);
    const bool bienFormado = nombresCerrados(sql);
    try {
        QStringList enviados;
        for (const PiezaOracle &p : partesLoteOracle(sql)) {
            // A piece cut inside a name (keywords there split the script) is
            // refused by the server: only a whole one is checked.
            if (p.tipo != PiezaOracle::Sentencia || !nombresCerrados(p.texto))
                continue;
            try {
                enviados += literales(p.texto);
            } catch (const AppError &) {
                exige(false, "una pieza corta un literal", sql + "\n→ " + p.texto);
            }
            QString copia = p.texto;
            const QString r = descartaSentencia(copia);
            exige(r == copia && (r.isEmpty() || r == p.texto), "descartaSentencia", p.texto);
        }
        if (bienFormado)
            exige(esSubsecuencia(enviados, literales(sql)), "un literal cambió", sql);
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
    }
    return 0;
}
