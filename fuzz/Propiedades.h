#pragma once
// What the fuzz targets check of every output, besides not crashing.
#include "AppError.h"
#include "SqlLiteral.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace Propiedades {

// A broken property ends the run with a report, as a crash would.
inline void exige(bool condicion, const char *que, const QString &detalle = {})
{
    if (condicion)
        return;
    std::fprintf(stderr, "PROPIEDAD ROTA: %s\n%s\n", que, qUtf8Printable(detalle.left(2000)));
    std::abort();
}

// The quoted literals of a statement, as written (apostrophes doubled).
inline QStringList literales(const QString &sql)
{
    return SqlLiteral::enmascara(sql).literales;
}

// Whether every entry of `parte` occurs in `todo`, in the same order.
inline bool esSubsecuencia(const QStringList &parte, const QStringList &todo)
{
    qsizetype j = 0;
    for (const QString &p : parte) {
        while (j < todo.size() && todo[j] != p)
            ++j;
        if (j == todo.size())
            return false;
        ++j;
    }
    return true;
}

// The input as text: UTF-8 most of the time; with a first byte of 0xFF,
// the rest as UTF-16, so unpaired surrogates come too.
inline QString texto(const uint8_t *datos, size_t n)
{
    if (n > 0 && datos[0] == 0xFF)
        return QString(reinterpret_cast<const QChar *>(datos + 1), qsizetype((n - 1) / 2));
    return QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(n));
}

} // namespace Propiedades
