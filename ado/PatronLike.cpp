/*
 * Compiles a LIKE pattern once into a list of elements, then matches values against it. The
 * constructor decodes the pattern into UTF-8 code points and turns each into a Literal, Uno,
 * Varios or Conjunto element, folding every character through OrdenEsCi::clave so comparison is by
 * that key. Set members go into the shared rangos_ list, and each set refers to its slice through
 * desde and hasta. coincide folds the value the same way and walks it with a single backtracking
 * point. es lets a caller reuse a compiled pattern when the pattern bytes and the escape are
 * unchanged.
 */
#include "PatronLike.h"
#include "OrdenEsCi.h"
#include "TextoUtf8.h"

#include <QVarLengthArray>

using TextoUtf8::leeCodigo;
using TextoUtf8::sinBlancosFinales;

PatronLike::PatronLike(const unsigned char *p, int n, int escape)
    : fuente_(reinterpret_cast<const char *>(p), n), escape_(escape)
{
    QVarLengthArray<char32_t, 128> cps;
    // fuente_ was already taken from the untrimmed bytes, so es compares the pattern exactly as
    // given.
    n = sinBlancosFinales(p, n);
    for (int i = 0; i < n;)
        cps.append(leeCodigo(p, n, i));
    const qsizetype m = cps.size();
    for (qsizetype i = 0; i < m; ++i) {
        const char32_t c = cps[i];
        Elemento e{Elemento::Literal};
        // An escape makes the next character a literal; an escape that is the pattern's last
        // character is itself a literal. A negative escape means there is none.
        if (escape >= 0 && c == char32_t(escape) && i + 1 < m) {
            e.clave = OrdenEsCi::clave(cps[++i]);
        } else if (c == u'%') {
            // Consecutive % signs collapse into one Varios element, since a run of them matches
            // what one does.
            if (!elementos_.empty() && elementos_.back().clase == Elemento::Varios)
                continue;
            e.clase = Elemento::Varios;
        } else if (c == u'_') {
            e.clase = Elemento::Uno;
        } else if (c == u'[') {
            // The search for ']' skips an optional '^' and then one character, so []] and [^]]
            // hold ']' as a member. With no closing bracket, the '[' becomes an ordinary literal.
            qsizetype cierre = i + 1;
            if (cierre < m && cps[cierre] == u'^')
                ++cierre;
            if (cierre < m) // a ']' right after '[' or '[^' is a member
                ++cierre;
            while (cierre < m && cps[cierre] != u']')
                ++cierre;
            if (cierre >= m) {
                e.clave = OrdenEsCi::clave(c);
            } else {
                e.clase = Elemento::Conjunto;
                qsizetype k = i + 1;
                if (cps[k] == u'^' && k + 1 < cierre) {
                    e.negado = true;
                    ++k;
                }
                e.desde = int(rangos_.size());
                for (; k < cierre; ++k) {
                    const uint64_t a = OrdenEsCi::clave(cps[k]);
                    // A range needs a member on each side inside the set, so a '-' placed first or
                    // last is a plain member. Bounds compare as keys, which means [c-a] covers
                    // nothing.
                    if (k + 2 < cierre && cps[k + 1] == u'-') {
                        rangos_.emplace_back(a, OrdenEsCi::clave(cps[k + 2]));
                        k += 2;
                    } else {
                        rangos_.emplace_back(a, a);
                    }
                }
                e.hasta = int(rangos_.size());
                i = cierre;
            }
        } else {
            e.clave = OrdenEsCi::clave(c);
        }
        elementos_.push_back(e);
    }
}

bool PatronLike::es(const unsigned char *p, int n, int escape) const
{
    return escape_ == escape && fuente_ == QByteArrayView(p, n);
}

bool PatronLike::acepta(const Elemento &e, uint64_t c) const
{
    // Varios never reaches here as a match, because coincide handles it before calling acepta.
    switch (e.clase) {
    case Elemento::Literal: return e.clave == c;
    case Elemento::Uno: return true;
    case Elemento::Conjunto: {
        bool dentro = false;
        for (int k = e.desde; k < e.hasta && !dentro; ++k)
            dentro = rangos_[size_t(k)].first <= c && c <= rangos_[size_t(k)].second;
        return dentro != e.negado;
    }
    case Elemento::Varios: break;
    }
    return false;
}

// One wildcard remembered: on a mismatch the last % takes one more character.
bool PatronLike::coincide(const unsigned char *v, int n) const
{
    QVarLengthArray<uint64_t, 256> valor;
    // The value's trailing blanks are ignored, as the pattern's are.
    n = sinBlancosFinales(v, n);
    for (int i = 0; i < n;)
        valor.append(OrdenEsCi::clave(leeCodigo(v, n, i)));
    const auto &el = elementos_;
    const qsizetype np = qsizetype(el.size()), nv = valor.size();
    qsizetype ip = 0, iv = 0, comodin = -1, desdeComodin = 0;
    // Varios records its own position and the value position where it started. On a mismatch, the
    // pattern resumes right after the % and the value one character further on. Example: %ab
    // against aab matches a, fails a against b, retries from the value's second a, then matches a
    // and b.
    while (iv < nv) {
        if (ip < np && el[size_t(ip)].clase == Elemento::Varios) {
            comodin = ip++;
            desdeComodin = iv;
        } else if (ip < np && acepta(el[size_t(ip)], valor[iv])) {
            ++ip;
            ++iv;
        } else if (comodin >= 0) {
            ip = comodin + 1;
            iv = ++desdeComodin;
        } else {
            return false;
        }
    }
    // Once the value is used up, only trailing % elements may be left, so an empty value matches
    // only an empty pattern or %.
    while (ip < np && el[size_t(ip)].clase == Elemento::Varios)
        ++ip;
    return ip == np;
}
