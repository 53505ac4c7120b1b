/*
 * Moneda converts amounts counted in ten-thousandths to and from doubles and decimal text using
 * integer arithmetic, apart from the one multiplication in deDouble. Parsing and formatting round
 * half away from zero, while enteroAlPar rounds halves to even.
 */
#include "Moneda.h"
#include <QLocale>
#include <iterator>
#include <cmath>

Moneda Moneda::deDouble(double v)
{
    // llround rounds halves away from zero: 1.23456 becomes 12345.6, then 12346 ten-thousandths.
    return deDiezmilesimos(static_cast<int64_t>(std::llround(v * 10000.0)));
}

std::optional<Moneda> Moneda::deTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    int64_t entero = 0;
    int digitos = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
        if (entero > (INT64_MAX / 10 - 9) / 10000)
            return std::nullopt;
        entero = entero * 10 + t[i].digitValue();
    }
    int64_t fraccion = 0;
    int decimales = 0;
    bool redondeaArriba = false;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
            // Four decimals are kept and the fifth only decides whether to round up; later digits
            // are read but ignored, so "0.00005" gives 1 and "0.000049" gives 0.
            if (decimales < 4) {
                fraccion = fraccion * 10 + t[i].digitValue();
                ++decimales;
            } else if (decimales == 4) {
                redondeaArriba = t[i].digitValue() >= 5;
                ++decimales;
            }
        }
    }
    // digitos counts digits on both sides of the point, so ".5" and "5." parse but a bare sign or
    // point does not.
    if (digitos == 0 || i != t.size())
        return std::nullopt;
    // This pads a short fraction: "1.5" keeps 5 at one decimal, which becomes 5000, for a total of
    // 15000.
    for (int k = std::min(decimales, 4); k < 4; ++k)
        fraccion *= 10;
    int64_t total = entero * 10000 + fraccion + (redondeaArriba ? 1 : 0);
    // The sign is applied after rounding, so negatives also round away from zero.
    return deDiezmilesimos(negativo ? -total : total);
}

int64_t Moneda::enteroAlPar() const
{
    // Division truncates toward zero and resto takes d_'s sign: 25000 gives 2, 35000 gives 4, and
    // -35000 gives -4.
    int64_t entero = d_ / 10000;
    const int64_t resto = d_ % 10000;
    if (resto > 5000 || (resto == 5000 && entero % 2 != 0))
        ++entero;
    else if (resto < -5000 || (resto == -5000 && entero % 2 != 0))
        --entero;
    return entero;
}

QString Moneda::aTextoPlano() const
{
    QString s = aTexto(4, u'.');
    // Four decimals always include a point, so chopping stops there at worst: "12.5000" becomes
    // "12.5" and "3.0000" becomes "3".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

QString Moneda::aTexto(int decimales, QChar separador) const
{
    decimales = std::clamp(decimales, 0, 4);
    // escala is 10^(4-decimales): -12345 at two decimals gives (12345+50)/100 = 123, written as
    // "-1.23".
    int64_t escala = 1;
    for (int k = decimales; k < 4; ++k)
        escala *= 10;
    const bool negativo = d_ < 0;
    // The negation goes through d_+1 so that the most negative int64 does not overflow.
    uint64_t absoluto = negativo ? uint64_t(-(d_ + 1)) + 1 : uint64_t(d_);
    absoluto = (absoluto + uint64_t(escala / 2)) / uint64_t(escala); // halves away from zero
    // Written from the last digit back: every amount of a template is
    // written so on each save.
    const bool cero = absoluto == 0;
    char16_t texto[32];
    char16_t *p = std::end(texto);
    for (int k = 0; k < decimales; ++k) {
        *--p = char16_t(u'0' + absoluto % 10);
        absoluto /= 10;
    }
    if (decimales > 0)
        *--p = separador.unicode();
    do {
        *--p = char16_t(u'0' + absoluto % 10);
        absoluto /= 10;
    } while (absoluto != 0);
    // An amount that rounds to zero is printed without a minus sign, so -0.0001 with no decimals
    // is "0".
    if (negativo && !cero)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), std::end(texto) - p);
}

QString Moneda::aTextoLocal(int decimales) const
{
    return aTexto(decimales, QLocale().decimalPoint().at(0));
}
