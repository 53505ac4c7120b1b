#pragma once
#include "Moneda.h"
#include <QString>
#include <QVariant>

// Amounts as the entry grid shows and reads them: two decimals with the
// locale's decimal separator, at least one integer digit.
namespace Importe {
// What is wrong with an amount the user typed.
enum class Error { Ninguno, Invalido, Decimales, Negativo, Maximo };

// The largest amount a line takes: ten integer digits, as the grid shows
// them; a thousand such lines still add up exactly.
Moneda maximo();

QString formato(Moneda m);
// A text of the grid formatted again; an empty text stays empty.
QString formato(const QString &texto);
// The amount a text of the grid holds (its numeric prefix; 0 when none).
Moneda valor(const QString &texto);
// A stored amount, as the database hands it (a text, a number or an
// amount); null reads as zero.
Moneda deVariante(const QVariant &v);
// Holds an amount other than zero.
bool conValor(const QString &texto);
// An amount typed by the user: digits with at most one decimal separator
// (the locale's, or a point) and two decimals; nothing else.
Error lee(const QString &texto, Moneda &importe);
// a + b, or AppError 6 (overflow) beyond the range of amounts.
Moneda suma(Moneda a, Moneda b);
} // namespace Importe
