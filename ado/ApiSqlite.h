#pragma once
// The SQLite API as the embedded dialect's code calls it: directly in the
// program, through the host's table of routines when the same code is
// built as a loadable extension (a tool may carry its own SQLite).
#ifdef ASIENTOS_EXTENSION_SQLITE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
