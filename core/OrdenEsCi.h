#pragma once
#include <QLatin1StringView>
#include <QList>
#include <QStringView>
#include <cstdint>

// The order of texts of collation ES_CI: letter case ignored (Ñ=ñ, Á=á),
// accents significant, trailing blanks ignored. Blanks, signs and digits
// come before letters, ñ between n and o; accents only break ties between
// texts that differ in nothing else.
namespace OrdenEsCi {

// -1, 0 or 1 as the UTF-8 texts a and b compare.
int compara(const unsigned char *a, int na, const unsigned char *b, int nb);
// The same order for texts in memory (UTF-16, or Latin-1).
int compara(QStringView a, QStringView b);
int compara(QLatin1StringView a, QLatin1StringView b);

// One number per character that orders as ES_CI does (for LIKE sets and searches).
uint64_t clave(char32_t cp);

// Every code point that ES_CI takes for `cp` (itself included).
QList<char32_t> equivalentes(char32_t cp);
// The last code point that has a letter case (the equivalents are sought up to it).
char32_t ultimoConCaso();

} // namespace OrdenEsCi
