#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The one way values enter quoted SQL literals, and the one way statement
// rewrites keep away from them.
namespace SqlLiteral {

// The value ready to stand between apostrophes: every apostrophe doubled.
QString escapa(const QString &valor);

// A statement whose non-empty quoted literals were replaced by placeholders
// ("'" + private-use characters + "'") that no rewrite rule can match.
// Empty literals ('') stay as they are. Bracketed and double-quoted names
// are skipped, so an apostrophe inside them starts no literal.
struct Enmascarado {
    QString codigo;
    QStringList literales; // each literal's text as written, apostrophes still doubled
};

// Throws AppError (invalid argument) for an apostrophe without its partner.
Enmascarado enmascara(const QString &sql);

// Puts the literals back. `reemplazo`, when given, answers the whole text
// that takes literal k's place (quotes included); an empty answer keeps it.
QString restaura(const QString &codigo, const QStringList &literales,
                 const std::function<QString(const QString &literal)> &reemplazo = {});

// The literal's value: its text with doubled apostrophes made single.
QString valorDe(const QString &literal);

} // namespace SqlLiteral
