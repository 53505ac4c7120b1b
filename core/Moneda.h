#pragma once
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

// An exact amount in ten-thousandths (the currency of the database: fixed
// point with four decimals). Never a double in between.
class Moneda {
public:
    constexpr Moneda() = default;
    static constexpr Moneda deDiezmilesimos(int64_t d) { Moneda m; m.d_ = d; return m; }
    static Moneda deEntero(int64_t unidades) { return deDiezmilesimos(unidades * 10000); }
    // Rounds to the nearest ten-thousandth, halves away from zero.
    static Moneda deDouble(double v);
    // Plain decimal text: optional sign, digits, '.' or ',' and decimals
    // (beyond four they are rounded). Nothing else may follow.
    static std::optional<Moneda> deTexto(const QString &texto);

    int64_t diezmilesimos() const { return d_; }
    double aDouble() const { return double(d_) / 10000.0; }
    bool esCero() const { return d_ == 0; }
    // The whole number nearest, halves to the even neighbour.
    int64_t enteroAlPar() const;

    // "-1234.5" style: point as separator, no trailing zeros, no grouping.
    QString aTextoPlano() const;
    // The given number of decimals (rounded), with the separator given.
    QString aTexto(int decimales, QChar separador) const;
    // The same with the user's decimal separator, as amounts are shown.
    QString aTextoLocal(int decimales) const;

    Moneda operator+(Moneda o) const { return deDiezmilesimos(d_ + o.d_); }
    Moneda operator-(Moneda o) const { return deDiezmilesimos(d_ - o.d_); }
    Moneda &operator+=(Moneda o) { d_ += o.d_; return *this; }
    Moneda &operator-=(Moneda o) { d_ -= o.d_; return *this; }
    auto operator<=>(const Moneda &) const = default;

private:
    int64_t d_ = 0;
};
Q_DECLARE_METATYPE(Moneda)
