#pragma once
#include <QChar>
#include <QList>

// The characters that fold into another (QChar::toCaseFolded): the only
// ones past the Latin letters that ES_CI may take for another.
namespace PlegadosUnicode {

// Whether the code point is a character that folds into another (what the
// list written at build time holds).
inline bool sePliega(char32_t cp)
{
    return (cp < 0xD800 || cp > 0xDFFF) && QChar::toCaseFolded(cp) != cp;
}

// Those up to `ultimo`, in order: from the list written at build time when
// the Qt at run time is the one it was written with, else by a walk.
QList<char32_t> hasta(char32_t ultimo);
// The same by a walk over Unicode (what the list must say).
QList<char32_t> recorridos(char32_t ultimo);
// Whether hasta() answers from the list written at build time.
bool listaVigente();

} // namespace PlegadosUnicode
