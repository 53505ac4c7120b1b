#pragma once
#include <QString>
#include <QVariant>

// One line of the template on the screen. The account, check digit and
// description are fixed-width fields: a longer value is cut to the width;
// an unset or blank field holds no value. Amounts are the texts shown.
struct Linea {
    static constexpr int AnchoCuenta = 15;
    static constexpr int AnchoDV = 3;
    static constexpr int AnchoDescripcion = 50;

    QString Cuenta;
    QString DV;
    QString Descripcion;
    QString Debe;
    QString Haber;
    // The stored line's detail, which other programs of the suite write:
    // never shown or typed here, but kept by every save (null when none).
    QVariant Detalle;

    void setCuenta(const QString &v) { Cuenta = v.left(AnchoCuenta); }
    void setDV(const QString &v) { DV = v.left(AnchoDV); }
    void setDescripcion(const QString &v) { Descripcion = v.left(AnchoDescripcion); }

    // A fixed-width field with no value: unset, or nothing but blanks.
    static bool enBlanco(const QString &campo) { return campo.trimmed().isEmpty(); }
    bool vacia() const { return enBlanco(Cuenta); }
    bool operator==(const Linea &) const = default;
};
