/*
 * Plans the replacement of one account by another in stored templates. prepara reads every use of
 * the current account and marks each one admitted when the new account lies within its template's
 * sub-journal ranges. The counts, cambia and the per-template lists of admitted lines then read
 * that list. prepara gives nothing when the uses cannot be read.
 */
#include "ReemplazoCuenta.h"
#include "Contable.h"
#include "Texto.h"
#include <QHash>

namespace {
bool mismoModelo(const AlmacenModelos::Clave &a, const AlmacenModelos::Clave &b)
{
    // Two keys name the same template when both sub-journal and name are equal by Texto::iguales.
    return Texto::iguales(a.subdiario, b.subdiario) && Texto::iguales(a.nombre, b.nombre);
}
} // namespace

std::optional<ReemplazoCuenta> ReemplazoCuenta::prepara(AlmacenModelos &almacen, Contable &contable,
                                                        const QString &actual, const QString &nueva)
{
    const std::optional<QVector<AlmacenModelos::Uso>> usos = almacen.usosDe(actual);
    if (!usos)
        return std::nullopt;
    ReemplazoCuenta r;
    r.actual_ = actual.trimmed();
    r.nueva_ = nueva.trimmed();
    // Each sub-journal's verdict is read once: the templates of one
    // sub-journal all take the new account or all refuse it.
    QHash<QString, bool> admitePorSubdiario;
    r.cambios_.reserve(usos->size());
    for (const AlmacenModelos::Uso &u : *usos) {
        // Case-folded, so sub-journals differing only in case share one verdict and one RangosDe
        // call.
        const QString subdiario = u.clave.subdiario.toCaseFolded();
        auto it = admitePorSubdiario.constFind(subdiario);
        if (it == admitePorSubdiario.constEnd())
            it = admitePorSubdiario.insert(subdiario,
                                           Contable::EnRango(contable.RangosDe(u.clave.subdiario), r.nueva_));
        r.cambios_.append({u, *it});
    }
    return r;
}

QVector<ReemplazoCuenta::Modelo> ReemplazoCuenta::modelosAdmitidos() const
{
    QVector<AlmacenModelos::Uso> usos;
    for (const Cambio &c : cambios_)
        if (c.admitido)
            usos.append(c.uso);
    return porModelo(usos);
}

QVector<ReemplazoCuenta::Modelo> ReemplazoCuenta::porModelo(const QVector<AlmacenModelos::Uso> &usos)
{
    // The lines come ordered by template: a template's lines are together.
    QVector<Modelo> modelos;
    for (const AlmacenModelos::Uso &u : usos) {
        // A new entry starts whenever the key differs from the previous use's. For example, uses
        // A, A, B give two templates, A with two lines and B with one.
        if (modelos.isEmpty() || !mismoModelo(modelos.last().clave, u.clave))
            modelos.append({u.clave, {}});
        modelos.last().lineas.append(QString::number(u.linea));
    }
    return modelos;
}

QVector<AlmacenModelos::Clave> ReemplazoCuenta::claves(const QVector<Modelo> &modelos)
{
    QVector<AlmacenModelos::Clave> r;
    r.reserve(modelos.size());
    for (const Modelo &m : modelos)
        r.append(m.clave);
    return r;
}

int ReemplazoCuenta::lineasAdmitidas() const
{
    int n = 0;
    for (const Cambio &c : cambios_)
        n += c.admitido ? 1 : 0;
    return n;
}

int ReemplazoCuenta::lineasRechazadas() const
{
    // For example, 7 uses with 5 admitted give 2 refused.
    return int(cambios_.size()) - lineasAdmitidas();
}

bool ReemplazoCuenta::cambia(const AlmacenModelos::Clave &clave) const
{
    for (const Cambio &c : cambios_)
        if (c.admitido && mismoModelo(c.uso.clave, clave))
            return true;
    return false;
}
