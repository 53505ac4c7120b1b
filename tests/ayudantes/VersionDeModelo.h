#pragma once
// What a version of a shared template is, in the many-users test: all its
// lines carry one amount, the version, on the first 1 + version mod 4 of
// these accounts (all allowed in the demo's sub-journal CJ), debit on odd
// lines and credit on even ones.
#include <QtGlobal>
#include <utility>

namespace VersionDeModelo {
// Each account with its check digit.
constexpr std::pair<const char *, const char *> Cuentas[] = {
    {"1101010010001", "8"}, {"1101010010002", "6"}, {"1101010010003", "4"}, {"1101020010001", "5"}};

constexpr int lineasDe(qint64 version) { return 1 + int(version % 4); }
constexpr const char *ladoDe(int linea) { return linea % 2 ? "D" : "H"; }
} // namespace VersionDeModelo
