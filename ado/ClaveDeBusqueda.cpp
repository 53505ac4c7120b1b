#include "ClaveDeBusqueda.h"
#include "OrdenEsCi.h"

#include <QSet>

#include <array>

namespace {

// The keys NOCASE gives one character and everything ES_CI takes for it.
QStringList calculaAlternativas(char32_t cp)
{
    QStringList r;
    for (char32_t e : OrdenEsCi::equivalentes(cp)) {
        if (e >= U'A' && e <= U'Z')
            e += U'a' - U'A';
        const QString s = QString::fromUcs4(&e, 1);
        if (!r.contains(s))
            r << s;
    }
    return r;
}

// Codes are mostly ASCII: theirs are worked out once.
const std::array<QStringList, 128> &delAscii()
{
    static const std::array<QStringList, 128> ascii = [] {
        std::array<QStringList, 128> r;
        for (char32_t c = 0; c < 128; ++c)
            r[c] = calculaAlternativas(c);
        return r;
    }();
    return ascii;
}

const QStringList &alternativas(char32_t cp, QStringList &otra)
{
    if (cp < 128)
        return delAscii()[cp];
    otra = calculaAlternativas(cp);
    return otra;
}

// The key of a text of ASCII characters that have one key each (digits
// and most letters: the usual code), written at once; nothing for any
// other text, and for an empty one.
std::optional<QString> claveUnica(QStringView texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    const std::array<QStringList, 128> &ascii = delAscii();
    QString clave;
    clave.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() >= 128 || ascii[c.unicode()].size() != 1)
            return std::nullopt;
        clave += ascii[c.unicode()].front();
    }
    return clave;
}

QStringList combina(const QStringList &prefijos, const QStringList &siguientes)
{
    QStringList r;
    r.reserve(prefijos.size() * siguientes.size());
    for (const QString &p : prefijos)
        for (const QString &s : siguientes)
            r << p + s;
    return r;
}

// The key just past every key that starts with `prefijo` (its last
// character, folded, one code point higher).
std::optional<QString> siguiente(const QString &prefijo)
{
    QList<uint> cps = prefijo.toUcs4();
    while (!cps.isEmpty()) {
        uint &ultimo = cps.last();
        if (ultimo < 0x10FFFF) {
            ultimo = ultimo + 1 == 0xD800 ? 0xE000 : ultimo + 1;
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData()), cps.size());
        }
        cps.removeLast();
    }
    return std::nullopt;
}

} // namespace

std::optional<ClaveDeBusqueda> ClaveDeBusqueda::para(const QString &valor)
{
    // trim() removes blanks only, at both ends; ES_CI ignores trailing ones.
    qsizetype ini = 0, fin = valor.size();
    while (ini < fin && valor[ini] == u' ')
        ++ini;
    while (fin > ini && valor[fin - 1] == u' ')
        --fin;
    ClaveDeBusqueda r;
    if (std::optional<QString> unica = claveUnica(QStringView(valor).mid(ini, fin - ini))) {
        r.iguales = QStringList{std::move(*unica)};
        return r;
    }
    QStringList claves{QString()};
    bool completa = true;
    QStringList otra;
    for (const uint cp : valor.mid(ini, fin - ini).toUcs4()) {
        const QStringList &otras = alternativas(char32_t(cp), otra);
        if (otras.size() == 1) {
            for (QString &c : claves)
                c += otras.front();
            continue;
        }
        if (claves.size() * otras.size() > MaxCombinaciones) {
            completa = false;
            break;
        }
        claves = combina(claves, otras);
    }
    if (completa) {
        r.iguales = claves;
        return r;
    }
    for (const QString &prefijo : std::as_const(claves)) {
        const std::optional<QString> hasta = prefijo.isEmpty() ? std::nullopt : siguiente(prefijo);
        if (!hasta)
            return std::nullopt;
        r.rangos.append({prefijo, *hasta});
    }
    return r;
}
