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
const QStringList &alternativas(char32_t cp, QStringList &otra)
{
    static const std::array<QStringList, 128> ascii = [] {
        std::array<QStringList, 128> r;
        for (char32_t c = 0; c < 128; ++c)
            r[c] = calculaAlternativas(c);
        return r;
    }();
    if (cp < 128)
        return ascii[cp];
    otra = calculaAlternativas(cp);
    return otra;
}

// The one key of each ASCII character that has only one; 0 for the rest.
const std::array<char16_t, 128> &unicaAscii()
{
    static const std::array<char16_t, 128> r = [] {
        std::array<char16_t, 128> u{};
        QStringList otra;
        for (char32_t c = 0; c < 128; ++c) {
            const QStringList &otras = alternativas(c, otra);
            if (otras.size() == 1 && otras.front().size() == 1)
                u[c] = otras.front().front().unicode();
        }
        return u;
    }();
    return r;
}

// The key of a text whose every character has one key of its own (most
// codes and names): none when one has more.
std::optional<QString> claveUnica(QStringView texto)
{
    if (texto.isEmpty())
        return std::nullopt; // the general way's key of nothing stays as it is
    const std::array<char16_t, 128> &unica = unicaAscii();
    QString r(texto.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    for (const QChar c : texto) {
        const char16_t k = c.unicode() < 128 ? unica[c.unicode()] : 0;
        if (!k)
            return std::nullopt;
        *d++ = k;
    }
    return r;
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
    if (std::optional<QString> unica = claveUnica(QStringView(valor).sliced(ini, fin - ini))) {
        ClaveDeBusqueda r;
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
    ClaveDeBusqueda r;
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
