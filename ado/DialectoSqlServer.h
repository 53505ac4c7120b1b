/*
 * The SQL Server dialect: statements and scripts pass through unchanged, names are quoted in
 * brackets, dates are written unseparated, and the isolation level is set on the session around a
 * save.
 */
#pragma once
#include "Dialecto.h"

// SQL Server: the statements as the program writes them.
class DialectoSqlServer : public Dialecto {
public:
    Ado::Dialecto tipo() const override { return Ado::Dialecto::SqlServer; }
    std::optional<QString> textoOdbc(const QString &connString) const override;
    QStringList consulta(const QString &sql, bool traducir) const override;
    QList<PasoDeLote> lote(const QString &sql, bool traducir) const override;
    Aislamiento aislamientoDeGrabacion() const override;
    QString literalDeFecha(const QDateTime &fecha) const override;
    QString nombreCitado(const QString &nombre) const override;
    // @@IDENTITY is the last identity value the session generated, in any table and any scope.
    QString identidadInsertada() const override;
    QString usaBaseDeDatos(const QString &nombre) const override;
};
