#include "OrdenEsCi.h"
#include "PlegadosUnicode.h"
#include "TextoUtf8.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <vector>

using TextoUtf8::leeCodigo;
using TextoUtf8::sinBlancosFinales;

namespace {

// A character's place in the ES_CI order: `primario` decides, `secundario`
// (the accents) only breaks ties between otherwise equal texts.
struct Peso {
    uint32_t primario;
    uint32_t secundario;
};

constexpr char32_t FinTabla = 0x250;        // Latin letters up to Latin Extended-B
constexpr uint32_t BaseLetras = 0x300;      // a..z two apart, ñ in the gap after n
constexpr uint32_t BaseOtrasLatinas = 0x400; // æ, ø, ß, ł...: after z
constexpr uint32_t BaseResto = 0x1000;      // any other character: code point order
constexpr char32_t UltimoConCaso = 0x1FFFF;  // no character beyond folds into another

uint32_t claseMarca(char32_t m)
{
    switch (m) {
    case 0x301: return 1; // acute
    case 0x300: return 2; // grave
    case 0x302: return 3; // circumflex
    case 0x308: return 4; // diaeresis
    case 0x303: return 5; // tilde
    case 0x30A: return 6; // ring
    case 0x327: return 7; // cedilla
    case 0x30C: return 8; // caron
    default: return 9 + (m & 0x7F);
    }
}

struct TablaPesos {
    Peso pesos[FinTabla];

    TablaPesos()
    {
        for (char32_t cp = 0; cp < FinTabla; ++cp)
            pesos[cp] = calcula(cp);
    }

    static Peso calcula(char32_t cp)
    {
        const char32_t plegado = QChar::toCaseFolded(cp);
        if (plegado >= FinTabla)
            return {BaseResto + plegado, 0};
        if (plegado == 0xF1) // ñ is a letter of its own
            return {BaseLetras + 13 * 2 + 1, 0};
        // Base letter and accents through the canonical decomposition.
        char32_t base = plegado;
        uint32_t secundario = 0;
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            if (QChar::decompositionTag(base) != QChar::Canonical)
                break;
            const QString d = QChar::decomposition(base);
            if (d.isEmpty() || d[0].isSurrogate())
                break;
            uint32_t marcas = 0;
            for (qsizetype k = 1; k < d.size(); ++k)
                marcas = marcas * 128 + claseMarca(d[k].unicode());
            secundario = marcas * (secundario ? 128 : 1) + secundario;
            base = QChar::toCaseFolded(char32_t(d[0].unicode()));
        }
        if (base >= u'a' && base <= u'z')
            return {BaseLetras + (base - u'a') * 2, secundario};
        if (QChar::isLetter(base))
            return {BaseOtrasLatinas + base, secundario};
        return {plegado, 0};
    }
};

const Peso *tablaPesos()
{
    static const TablaPesos tabla;
    return tabla.pesos;
}

inline Peso pesoDe(const Peso *t, char32_t cp)
{
    if (cp < FinTabla)
        return t[cp];
    if (cp > 0x10FFFF)
        return {BaseResto + cp, 0};
    const char32_t plegado = QChar::toCaseFolded(cp);
    if (plegado < FinTabla)
        return t[plegado];
    return {BaseResto + plegado, 0};
}

// One number per character that orders as ES_CI does (for LIKE sets and searches).
inline uint64_t claveDe(const Peso *t, char32_t cp)
{
    const Peso p = pesoDe(t, cp);
    return (uint64_t(p.primario) << 24) | p.secundario;
}

// Compares the texts from ia and ib on, up to na and nb (trailing blanks
// already left out): `peso(texto, i)` weighs the character at i of either
// text and advances i past it.
template <typename Texto, typename Pesa>
int comparaPesos(const Texto &a, qsizetype ia, qsizetype na, const Texto &b, qsizetype ib, qsizetype nb, Pesa peso)
{
    int desempate = 0;
    while (ia < na && ib < nb) {
        const Peso pa = peso(a, na, ia);
        const Peso pb = peso(b, nb, ib);
        if (pa.primario != pb.primario)
            return pa.primario < pb.primario ? -1 : 1;
        if (!desempate && pa.secundario != pb.secundario)
            desempate = pa.secundario < pb.secundario ? -1 : 1;
    }
    if (ia < na)
        return 1;
    if (ib < nb)
        return -1;
    return desempate;
}

int comparaTextos(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    na = sinBlancosFinales(a, na);
    nb = sinBlancosFinales(b, nb);
    // Equal bytes weigh the same: skip the common prefix, back to the start
    // of the character it may end inside.
    const int m = std::min(na, nb);
    int i = 0;
    while (i < m && a[i] == b[i])
        ++i;
    if (i == na && i == nb)
        return 0;
    while (i > 0 && (a[i - 1] & 0x80)) {
        --i;
        if ((a[i] & 0xC0) == 0xC0)
            break;
    }
    const Peso *t = tablaPesos();
    return comparaPesos(a, i, na, b, i, nb, [t](const unsigned char *p, qsizetype n, qsizetype &k) {
        const unsigned char c = p[k];
        if (c < 0x80) {
            ++k;
            return t[c];
        }
        int j = int(k);
        const Peso r = pesoDe(t, leeCodigo(p, int(n), j));
        k = j;
        return r;
    });
}

// The same order over texts in memory, UTF-16 or Latin-1.
template <typename Texto>
int comparaEnMemoria(const Texto &a, const Texto &b)
{
    auto sinBlancos = [](const Texto &t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == u' ')
            --n;
        return n;
    };
    const Peso *t = tablaPesos();
    return comparaPesos(a, 0, sinBlancos(a), b, 0, sinBlancos(b), [t](const Texto &x, qsizetype n, qsizetype &k) {
        const char16_t c = char16_t(x[k].unicode());
        ++k;
        if (QChar::isHighSurrogate(c) && k < n && QChar::isLowSurrogate(x[k].unicode()))
            return pesoDe(t, QChar::surrogateToUcs4(c, x[k++].unicode()));
        return pesoDe(t, c);
    });
}

// The code points that weigh alike, for every weight that more than one
// has. Built once, on first use, from the weights themselves: of the
// characters whose weight may not be simply their own code point (the
// Latin table, and past it those that fold into another) it keeps aside
// those whose weight is not, grouped by weight.
class Equivalencias {
public:
    Equivalencias()
    {
        const Peso *t = tablaPesos();
        auto anota = [&](char32_t cp) {
            const Peso p = pesoDe(t, cp);
            if (!esPropio(p, cp))
                ajenos_.push_back({clavePeso(p), cp});
        };
        for (char32_t cp = 0; cp < FinTabla; ++cp)
            anota(cp);
        // Past the table, one that folds into none other weighs its own
        // code point, and no character past the first two planes folds (a
        // test holds it to that).
        for (const char32_t cp : PlegadosUnicode::hasta(UltimoConCaso))
            if (cp >= FinTabla)
                anota(cp);
        // Stable: each weight's code points stay in their order.
        std::stable_sort(ajenos_.begin(), ajenos_.end(), menor);
    }

    QList<char32_t> de(char32_t cp) const
    {
        const Peso *t = tablaPesos();
        const uint64_t clave = clavePeso(pesoDe(t, cp));
        const auto [ini, fin] = std::equal_range(ajenos_.begin(), ajenos_.end(), Ajeno{clave, 0}, menor);
        if (ini == fin)
            return {cp};
        QList<char32_t> r;
        r.reserve(fin - ini + 1);
        for (auto it = ini; it != fin; ++it)
            r.append(it->cp);
        // A weight past the table's is a code point's own: it weighs alike.
        const char32_t propio = char32_t(clave >> 32) - BaseResto;
        if ((clave >> 32) >= BaseResto && esPropio(pesoDe(t, propio), propio))
            r.append(propio);
        return r.size() > 1 ? r : QList<char32_t>{cp};
    }

private:
    struct Ajeno {
        uint64_t clave;
        char32_t cp;
    };
    static bool menor(const Ajeno &a, const Ajeno &b) { return a.clave < b.clave; }
    static bool esPropio(Peso p, char32_t cp) { return p.primario == BaseResto + cp && p.secundario == 0; }
    static uint64_t clavePeso(Peso p) { return (uint64_t(p.primario) << 32) | p.secundario; }
    std::vector<Ajeno> ajenos_;
};

} // namespace

namespace OrdenEsCi {

char32_t ultimoConCaso()
{
    return UltimoConCaso;
}

QList<char32_t> equivalentes(char32_t cp)
{
    static const Equivalencias equivalencias;
    return equivalencias.de(cp);
}


int compara(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    return comparaTextos(a, na, b, nb);
}

int compara(QStringView a, QStringView b)
{
    return comparaEnMemoria(a, b);
}

int compara(QLatin1StringView a, QLatin1StringView b)
{
    return comparaEnMemoria(a, b);
}

uint64_t clave(char32_t cp)
{
    return claveDe(tablaPesos(), cp);
}

} // namespace OrdenEsCi
