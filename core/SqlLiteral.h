#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The one way values enter quoted SQL literals, and the one way statement
// rewrites keep away from them.
namespace SqlLiteral {

// The value ready to stand between apostrophes: made valid Unicode (an
// unpaired UTF-16 surrogate, which a database would read together with the
// next character, becomes U+FFFD) and every apostrophe doubled.
QString escapa(const QString &valor);

// The text with every unpaired surrogate replaced by U+FFFD.
QString unicodeValido(const QString &texto);

// A statement whose non-empty quoted literals were replaced by placeholders
// ("'" + private-use characters + "'") that no rewrite rule can match.
// Empty literals ('') stay as they are. Bracketed and double-quoted names
// and comments ("--" to the end of the line, "/* */") are code: an
// apostrophe inside them starts no literal. A run of the placeholders' own
// characters written in the statement is kept aside too, under a
// placeholder of another mark (never between apostrophes), so the code
// holds no such character that is not a placeholder.
struct Enmascarado {
    QString codigo;
    QStringList literales; // each literal's text as written, apostrophes still doubled
};

// Throws AppError (invalid argument) for an apostrophe without its partner.
Enmascarado enmascara(const QString &sql);

// Puts back what each placeholder stands for. Two literals that a rewrite
// left side by side get a blank between them: 'a''b' would read as one.
QString restaura(const QString &codigo, const QStringList &literales);

// The comments, or the bracketed and double-quoted names, of masked code
// kept aside as well, for a rewrite that must not read them; restaura puts
// them back (a name as `comoQueda` writes it, when given).
void apartaComentarios(Enmascarado &m);
void apartaNombres(Enmascarado &m, const std::function<QString(QStringView nombre)> &comoQueda = {});
// Masked code without its comments (each becomes a blank), for a rewrite
// that moves text around: the server reads no comment.
QString sinComentarios(const QString &codigo);

// The placeholder of entry k of the list (without apostrophes).
QString marcador(qsizetype indice);

// Position of the opening apostrophe of the next masked literal of `codigo`
// at or after `desde` (-1 when none); `indice` gets its entry in the list.
qsizetype proximoLiteral(const QString &codigo, qsizetype desde, qsizetype &indice);

// A placeholder of masked code: what it keeps aside (a literal's text, a
// run of reserved characters, or code: a comment or a name), where it ends
// (exclusive) and its entry in the list.
struct Apartado {
    enum Tipo { Literal, Reservados, Codigo } tipo;
    qsizetype fin;
    qsizetype indice;
};
// The placeholder that starts at `i` of masked code, if one does.
std::optional<Apartado> apartadoEn(const QString &codigo, qsizetype i);

// The literal's value: its text with doubled apostrophes made single.
QString valorDe(const QString &literal);

// Masked code with each literal's placeholder, apostrophes included, as the
// numbered parameter ?k+1 of entry k; nothing when it holds anything else
// kept aside (reserved characters, comments, names), whose text the code
// alone does not tell.
std::optional<QString> comoParametros(const QString &codigo);

} // namespace SqlLiteral
