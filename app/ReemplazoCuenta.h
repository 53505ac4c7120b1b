#pragma once
#include "AlmacenModelos.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Contable;

// What replacing one account by another in every template changes: each
// stored line that uses the account, and whether its template's
// sub-journal takes the new one. A line whose sub-journal does not is
// refused and keeps the account it has.
class ReemplazoCuenta {
public:
    struct Cambio {
        AlmacenModelos::Uso uso;
        bool admitido = false;
    };

    // Reads the lines that use `actual` and checks `nueva` against each
    // sub-journal's ranges. Nothing when the lines could not be read (the
    // failure was reported); a range that cannot be read throws.
    static std::optional<ReemplazoCuenta> prepara(AlmacenModelos &almacen, Contable &contable,
                                                  const QString &actual, const QString &nueva);

    const QString &actual() const { return actual_; }
    const QString &nueva() const { return nueva_; }
    const QVector<Cambio> &cambios() const { return cambios_; }
    // A template that takes the new account, and its lines that change.
    struct Modelo {
        AlmacenModelos::Clave clave;
        QStringList lineas;
    };
    // The templates that take the new account, each once, in the order read.
    QVector<Modelo> modelosAdmitidos() const;
    // Lines ordered by template, gathered per template.
    static QVector<Modelo> porModelo(const QVector<AlmacenModelos::Uso> &usos);
    static QVector<AlmacenModelos::Clave> claves(const QVector<Modelo> &modelos);
    int lineasAdmitidas() const;
    int lineasRechazadas() const;
    // Whether the template is among those that change.
    bool cambia(const AlmacenModelos::Clave &clave) const;

private:
    QString actual_;
    QString nueva_;
    QVector<Cambio> cambios_;
};
