#pragma once
#include <QList>

// The characters that fold into another (QChar::toCaseFolded): the only
// ones past the Latin letters that ES_CI may take for another.
namespace PlegadosUnicode {

// Those up to `ultimo`, in order: from the list written at build time when
// the Qt at run time is the one it was written with, else by a walk.
QList<char32_t> hasta(char32_t ultimo);
// The same by a walk over Unicode (what the list must say).
QList<char32_t> recorridos(char32_t ultimo);
// Whether hasta() answers from the list written at build time.
bool listaVigente();

} // namespace PlegadosUnicode
