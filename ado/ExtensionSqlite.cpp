// The program's comparisons for any SQLite tool: a loadable extension that
// registers the same collations (ES_CI, FECHA) and functions the program
// registers on its own connections.
//   sqlite3 asientos.db -cmd ".load build/lib/asientos"
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "RegistroEmbebido.h"

extern "C" int sqlite3_asientos_init(sqlite3 *db, char **error, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    const char *fallida = nullptr;
    const int rc = registraDialectoEmbebido(db, &fallida);
    if (rc != SQLITE_OK && error)
        *error = sqlite3_mprintf("no se pudo registrar %s", fallida ? fallida : "?");
    return rc;
}
