#pragma once
#include "ApiSqlite.h"

// Registers on `db` what the embedded dialect needs: the collations ES_CI
// and FECHA, the server's LIKE (overriding the built-in), Unicode upper and
// lower, and the server's functions. SQLITE_OK, or SQLite's code with the
// name of what failed in `fallida`. Shared by the program and the loadable
// extension that gives the same comparisons to other tools.
int registraDialectoEmbebido(sqlite3 *db, const char **fallida);
