#pragma once
#include "Dialecto.h"

// Oracle: queries rewritten by its dictionary (TraduccionOracle); scripts
// run piece by piece, their transaction words as transaction calls
// (LoteOracle).
class DialectoOracle : public Dialecto {
public:
    Ado::Dialecto tipo() const override { return Ado::Dialecto::Oracle; }
    std::optional<QString> textoOdbc(const QString &connString) const override;
    QStringList consulta(const QString &sql, bool traducir) const override;
    QList<PasoDeLote> lote(const QString &sql, bool traducir) const override;
    Aislamiento aislamientoDeGrabacion() const override;
    QString literalDeFecha(const QDateTime &fecha) const override;
    QString nombreCitado(const QString &nombre) const override;
    // Its INSERT takes one row of VALUES.
    int filasPorInsercion(int) const override { return 1; }
};
