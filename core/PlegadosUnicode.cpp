#include "PlegadosUnicode.h"

#include <QChar>
#include <QtGlobal>

#include <cstring>

namespace {
#include "PlegadosUnicode.inc"
} // namespace

namespace PlegadosUnicode {

bool listaVigente()
{
    // Another Qt may have other Unicode data: the list would then be stale.
    return std::strcmp(qVersion(), VersionQtPlegados) == 0;
}

QList<char32_t> recorridos(char32_t ultimo)
{
    QList<char32_t> r;
    for (char32_t cp = 0; cp <= ultimo; ++cp)
        if (sePliega(cp))
            r.append(cp);
    return r;
}

QList<char32_t> hasta(char32_t ultimo)
{
    if (!listaVigente())
        return recorridos(ultimo);
    QList<char32_t> r;
    for (const char32_t cp : Plegados)
        if (cp <= ultimo)
            r.append(cp);
    return r;
}

} // namespace PlegadosUnicode
