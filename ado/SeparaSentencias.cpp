/*
 * Splits a token list into statements in one forward pass that skips blanks and comments: each
 * significant token either ends the current statement or, if none has begun, becomes its first. A
 * statement is kept only if it has a significant token, so ";;" or a run of comments yields no
 * Tramo. Inside CREATE TRIGGER, a depth count keeps the body's ";" from ending it.
 */
#include "SeparaSentencias.h"

namespace {

using Clase = PiezaSql::Clase;

} // namespace

bool esPalabra(QStringView s, const PiezaSql &p, QLatin1StringView palabra)
{
    return p.clase == Clase::Palabra && s.mid(p.ini, p.largo).compare(palabra, Qt::CaseInsensitive) == 0;
}

std::vector<Tramo> separaSentencias(QStringView s, const std::vector<PiezaSql> &t)
{
    std::vector<Tramo> r;
    const int n = int(t.size());
    auto significativa = [&](int i) {
        return t[size_t(i)].clase != Clase::Blanco && t[size_t(i)].clase != Clase::Comentario;
    };
    auto sig = [&](int i) {
        for (++i; i < n; ++i)
            if (significativa(i))
                return i;
        return n;
    };
    auto es = [&](int i, const char *palabra) {
        return i < n && esPalabra(s, t[size_t(i)], QLatin1StringView(palabra));
    };
    auto conSaltoDeLinea = [&](int i) {
        return i < 0 || i >= n
            || (t[size_t(i)].clase == Clase::Blanco && s.mid(t[size_t(i)].ini, t[size_t(i)].largo).contains(u'\n'));
    };

    int inicio = 0;
    int primera = -1;        // first significant token of the current statement
    bool disparador = false; // CREATE TRIGGER: its body holds ";"
    int bloque = 0;
    // Ends the statement before token fin, which is not part of it, and starts the next at
    // siguiente; tokens between the two, such as SET NOCOUNT ON, belong to neither.
    auto cierra = [&](int fin, int siguiente) {
        if (primera >= 0)
            r.push_back({inicio, fin});
        inicio = siguiente;
        primera = -1;
        disparador = false;
        bloque = 0;
    };

    for (int i = 0; i < n; ++i) {
        const PiezaSql &p = t[size_t(i)];
        if (!significativa(i))
            continue;
        if (p.clase == Clase::Signo && s[p.ini] == u';' && bloque == 0) {
            cierra(i, i + 1);
            continue;
        }
        if (p.clase == Clase::Palabra) {
            // GO ends a statement at any trigger depth, but only with a line break on both sides,
            // so a GO within a line stays a word.
            if (es(i, "GO") && conSaltoDeLinea(i - 1) && conSaltoDeLinea(i + 1)
                && (i == 0 || t[size_t(i - 1)].clase == Clase::Blanco)) {
                cierra(i, i + 1);
                continue;
            }
            if (bloque == 0 && (es(i, "BEGIN") || es(i, "COMMIT") || es(i, "ROLLBACK"))) {
                const int j = sig(i);
                if (es(j, "TRAN") || es(j, "TRANSACTION")) {
                    // Example: in "UPDATE x SET y = 1 BEGIN TRAN", the UPDATE ends before BEGIN,
                    // BEGIN..TRAN is kept as a Tramo of its own, and the next statement starts
                    // after TRAN.
                    cierra(i, i);
                    primera = i;
                    cierra(j + 1, j + 1);
                    i = j;
                    continue;
                }
            }
            if (es(i, "SET") && es(sig(i), "NOCOUNT")) {
                const int j = sig(sig(i));
                if (es(j, "ON") || es(j, "OFF")) {
                    cierra(i, j + 1);
                    i = j;
                    continue;
                }
            }
            if (primera < 0 && es(i, "CREATE")) {
                int j = sig(i);
                if (es(j, "TEMP") || es(j, "TEMPORARY"))
                    j = sig(j);
                disparador = es(j, "TRIGGER");
            } else if (disparador) {
                // CASE counts as a block only inside a BEGIN, because its END also lowers the
                // depth.
                if (es(i, "BEGIN") || (bloque > 0 && es(i, "CASE")))
                    ++bloque;
                else if (bloque > 0 && es(i, "END"))
                    --bloque;
            }
        }
        if (primera < 0)
            primera = i;
    }
    cierra(n, n);
    return r;
}
