#pragma once
// Reading the UTF-8 texts SQLite hands to collations and functions, which
// may hold any bytes at all.
#include <QtGlobal>

namespace TextoUtf8 {

// The code point starting at p[i]; advances i. A byte that starts no valid
// sequence reads as a value beyond Unicode, so any byte string has one reading.
inline char32_t leeCodigo(const unsigned char *p, int n, int &i)
{
    const unsigned char c = p[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int largo;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        largo = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        largo = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        largo = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return 0x110000 + c;
    }
    if (i + largo > n) {
        ++i;
        return 0x110000 + c;
    }
    for (int k = 1; k < largo; ++k) {
        const unsigned char d = p[i + k];
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += largo;
    return cp;
}

// Length without trailing blanks (the server ignores them in comparisons).
inline int sinBlancosFinales(const unsigned char *p, int n)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return n;
}

// Characters (code points) in the text.
inline int cuentaCaracteres(const unsigned char *p, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            ++k;
    return k;
}

// Byte offset of character number `c` (0-based); n when past the end.
inline int desplazamiento(const unsigned char *p, int n, qint64 c)
{
    int i = 0;
    while (i < n && c > 0) {
        ++i;
        while (i < n && (p[i] & 0xC0) == 0x80)
            ++i;
        --c;
    }
    return i;
}

} // namespace TextoUtf8
