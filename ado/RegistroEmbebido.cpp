/*
 * Registers on an SQLite handle two collations and then the function lists for text, dates and
 * conversion, in that order, returning at the first failing SQLite code. Before each step the name
 * of what is being registered is put in `fallida`, so a failure leaves it naming that item; full
 * success sets it to null. Whatever was registered before a failure stays registered.
 */
#include "RegistroEmbebido.h"
#include "FechaTexto.h"
#include "FuncionesEmbebidas.h"
#include "OrdenEsCi.h"

namespace {

int colacionEsCi(void *, int na, const void *a, int nb, const void *b)
{
    return OrdenEsCi::compara(static_cast<const unsigned char *>(a), na, static_cast<const unsigned char *>(b), nb);
}

int colacionFecha(void *, int na, const void *a, int nb, const void *b)
{
    return FechaTexto::compara(static_cast<const unsigned char *>(a), na, static_cast<const unsigned char *>(b), nb);
}

int registraFunciones(sqlite3 *db, std::span<const FuncionesEmbebidas::Registro> lista, const char **fallida)
{
    for (const FuncionesEmbebidas::Registro &r : lista) {
        // Only functions marked deterministic get SQLITE_DETERMINISTIC and SQLITE_INNOCUOUS; the
        // rest are registered with UTF-8 alone.
        const int banderas = SQLITE_UTF8 | (r.determinista ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        const int rc = sqlite3_create_function_v2(db, r.nombre, r.argumentos, banderas, nullptr, r.funcion, nullptr,
                                                  nullptr, nullptr);
        // The function that failed is named, and no later entry of this list is registered.
        if (rc != SQLITE_OK) {
            *fallida = r.nombre;
            return rc;
        }
    }
    return SQLITE_OK;
}

} // namespace

int registraDialectoEmbebido(sqlite3 *db, const char **fallida)
{
    *fallida = "ES_CI";
    int rc = sqlite3_create_collation_v2(db, "ES_CI", SQLITE_UTF8, nullptr, colacionEsCi, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    *fallida = "FECHA";
    rc = sqlite3_create_collation_v2(db, "FECHA", SQLITE_UTF8, nullptr, colacionFecha, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    for (const auto lista : {FuncionesEmbebidas::deTexto(), FuncionesEmbebidas::deFecha(),
                             FuncionesEmbebidas::deConversion()}) {
        rc = registraFunciones(db, lista, fallida);
        if (rc != SQLITE_OK)
            return rc;
    }
    *fallida = nullptr;
    return SQLITE_OK;
}
