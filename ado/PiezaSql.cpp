/*
 * Cuts a statement whose literals are already masked into tokens, in one left-to-right pass. Each
 * step looks at the current character, extends j over that token's class, and records its start,
 * length, class and parenthesis depth. A stack of open '(' indices pairs each ')' with its opener
 * and sets pareja on both; an unmatched parenthesis keeps pareja -1. Every step advances past at
 * least one character and the next starts where it ended, so the tokens cover the whole text
 * without gaps.
 */
#include "PiezaSql.h"

#include <algorithm>

namespace {

using Clase = PiezaSql::Clase;


bool empiezaPalabra(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool siguePalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::vector<PiezaSql> PiezaSql::divide(QStringView s)
{
    std::vector<PiezaSql> r;
    // This is a guess of one token per three characters plus slack; it only reserves space and
    // sets no limit.
    r.reserve(size_t(s.size() / 3 + 8));
    const qsizetype n = s.size();
    std::vector<int> abiertos;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Clase clase = Clase::Signo;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            clase = Clase::Blanco;
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            clase = Clase::Comentario;
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const qsizetype fin = s.indexOf(u"*/", j + 1);
            j = fin < 0 ? n : fin + 2;
            clase = Clase::Comentario;
        } else if (c == u'\'' || c == u'[' || c == u'"') {
            // Masked literals hold no apostrophe; names run to their closing mark.
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            while (j < n && s[j] != cierre)
                ++j;
            // Steps past the closing mark; when there was none, min keeps j at n, so the token
            // takes the rest of the text.
            j = std::min(j + 1, n);
            clase = c == u'\'' ? Clase::Literal : Clase::Nombre;
        } else if (empiezaPalabra(c)) {
            while (j < n && siguePalabra(s[j]))
                ++j;
            clase = Clase::Palabra;
        } else if (esDigito(c) || (c == u'.' && j < n && esDigito(s[j]))) {
            while (j < n && (esDigito(s[j]) || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && esDigito(s[k])) {
                    j = k;
                    while (j < n && esDigito(s[j]))
                        ++j;
                }
            }
            clase = Clase::Numero;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            const QChar d = j < n ? s[j] : QChar();
            if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=')
                || (c == u'!' && (d == u'=' || d == u'<' || d == u'>')) || (c == u'=' && d == u'='))
                ++j;
            clase = (c == u'!' && j == i + 1) ? Clase::Signo : Clase::Operador;
        }
        PiezaSql p;
        p.clase = clase;
        p.ini = i;
        p.largo = j - i;
        const int indice = int(r.size());
        // A '(' takes the depth outside it, then pushes itself; a ')' pops first and takes the
        // outer depth, so both of a pair share one nivel. Example: in f(a), '(' and ')' are at
        // level 0 and a is at level 1.
        p.nivel = int(abiertos.size());
        if (clase == Clase::Signo && c == u'(') {
            abiertos.push_back(indice);
        } else if (clase == Clase::Signo && c == u')' && !abiertos.empty()) {
            p.pareja = abiertos.back();
            r[size_t(p.pareja)].pareja = indice;
            abiertos.pop_back();
            p.nivel = int(abiertos.size());
        }
        r.push_back(std::move(p));
        i = j;
    }
    return r;
}
