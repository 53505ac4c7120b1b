#pragma once
// Reading the arguments of the embedded dialect's SQL functions and giving
// their results.
#include "ApiSqlite.h"
#include "FechaTexto.h"

#include <QByteArray>

namespace ArgumentoSqlite {

struct Texto {
    const unsigned char *p = nullptr;
    int n = 0;
};

// The argument as UTF-8 text; false for NULL.
inline bool texto(sqlite3_value *v, Texto &t)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    t.p = sqlite3_value_text(v);
    t.n = sqlite3_value_bytes(v);
    if (!t.p)
        t.p = reinterpret_cast<const unsigned char *>("");
    return true;
}

inline bool algunNulo(int argc, sqlite3_value **argv)
{
    for (int k = 0; k < argc; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return true;
    return false;
}

inline bool fechaDe(sqlite3_value *v, FechaTexto &f)
{
    Texto t;
    return texto(v, t) && FechaTexto::lee(t.p, t.n, f);
}

inline void resultado(sqlite3_context *ctx, const QByteArray &utf8)
{
    sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

inline void error(sqlite3_context *ctx, const char *mensaje)
{
    sqlite3_result_error(ctx, mensaje, -1);
}

// The server's longest text of a type that is not "(max)", and the most
// bytes its characters take in UTF-8.
constexpr int MaxCaracteres = 8000;
constexpr int MaxBytes = 4 * MaxCaracteres;

} // namespace ArgumentoSqlite
