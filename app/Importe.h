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
// The two marks an amount's text may carry: the decimal separator and the
// one that groups thousands.
struct Marcas {
    QChar decimal;
    QChar grupo; // null: thousands are never grouped
};
// The user's locale's (QLocale()), as the screen reads what is typed.
Marcas marcasDelLocale();
// A file's, from its decimal separator: the other of point and comma
// groups thousands.
Marcas marcasDe(QChar decimal);

// An amount as the user writes it, with the locale's marks. The rule, the
// same on the screen and in an imported file (with the file's marks):
// - blanks around it are ignored; a sign may lead it;
// - with the decimal separator: at most two decimals after it, and before
//   it plain digits or thousands grouped (1 to 3 digits, not starting with
//   0, then groups of the group mark and exactly three digits);
// - without it: thousands grouped so are a whole amount (12.000 where the
//   point groups); else one point or comma, whichever is not the decimal
//   separator (the numeric keypad's decimal key), is a decimal point, with
//   plain digits before it;
// - anything else is not an amount.
// Refusals: Invalido for what is not an amount, Decimales for more than
// two decimals, Negativo, Maximo beyond maximo().
Error lee(const QString &texto, Moneda &importe);
Error lee(const QString &texto, Marcas marcas, Moneda &importe);
// a + b, or AppError 6 (overflow) beyond the range of amounts.
Moneda suma(Moneda a, Moneda b);
} // namespace Importe
