#pragma once
#include <QLatin1String>
#include <QString>

#include <string>
#include <string_view>

// Letter-case-ignoring searches of capitalised ASCII keywords in a
// statement, cheaper than QString's own and with the same answers: the text
// is kept as a capitalised byte copy, one byte per QChar so positions match.
// A character that Qt's case folding turns into an ASCII letter (the long s,
// the Kelvin sign) is stored as that letter; any other non-ASCII character
// as a byte that no keyword holds. The rewrites ask it first and run their
// replacements only where a keyword may match. It answers for the text as
// it was when read.
class BuscaSinCaso {
public:
    explicit BuscaSinCaso(const QString &texto) { lee(texto); }

    void lee(const QString &texto)
    {
        mayusculas_.resize(size_t(texto.size()));
        char *destino = mayusculas_.data();
        for (QChar c : texto) {
            char16_t u = c.unicode();
            if (u >= 0x80) {
                const char16_t plegado = c.toCaseFolded().unicode();
                u = plegado < 0x80 ? plegado : 0x80;
            }
            *destino++ = char(u >= u'a' && u <= u'z' ? u - 32 : u);
        }
    }

    // `clave` in capitals; -1 when it does not occur from `desde` on.
    qsizetype indexOf(QLatin1String clave, qsizetype desde = 0) const
    {
        if (desde > qsizetype(mayusculas_.size()))
            return -1;
        const size_t p = std::string_view(mayusculas_).find(std::string_view(clave.data(), size_t(clave.size())),
                                                            size_t(desde));
        return p == std::string_view::npos ? -1 : qsizetype(p);
    }

    bool contains(QLatin1String clave) const { return indexOf(clave) >= 0; }

private:
    std::string mayusculas_;
};

// Every occurrence of `clave` (in capitals) replaced by `por`, left to right
// and ignoring case: what QString::replace(clave, por, Qt::CaseInsensitive)
// does, at a fraction of its cost.
inline void reemplazaSinCaso(QString &texto, QLatin1String clave, QLatin1String por)
{
    const BuscaSinCaso hay(texto);
    qsizetype p = hay.indexOf(clave);
    if (p < 0 || clave.isEmpty())
        return;
    QString r;
    r.reserve(texto.size() + 8 * qMax<qsizetype>(0, por.size() - clave.size()));
    qsizetype desde = 0;
    while (p >= 0) {
        r += QStringView(texto).mid(desde, p - desde);
        r += por;
        desde = p + clave.size();
        p = hay.indexOf(clave, desde);
    }
    r += QStringView(texto).mid(desde);
    texto = std::move(r);
}
