#pragma once
#include "ApiSqlite.h"

#include <span>

// The server's SQL functions the statements use, as SQLite functions.
namespace FuncionesEmbebidas {

using Funcion = void (*)(sqlite3_context *, int, sqlite3_value **);

struct Registro {
    const char *nombre;
    int argumentos;
    Funcion funcion;
    bool determinista;
};

// like (the server's LIKE), upper, lower, VAL, LEN, CHARINDEX, SPACE,
// REPLICATE, STR, SQL_LEFT, SQL_RIGHT.
std::span<const Registro> deTexto();
// MONTH, YEAR, DAY, DATEPART, DATEADD, DATEDIFF, GETDATE.
std::span<const Registro> deFecha();
// CONVERT.
std::span<const Registro> deConversion();

} // namespace FuncionesEmbebidas
