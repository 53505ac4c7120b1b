#pragma once
#include "Dialecto.h"

// PostgreSQL, reached through its ODBC driver as an office's SQL Server is:
// each statement rewritten token by token (SentenciaPostgres), scripts run
// piece by piece with their transaction words as transaction calls. Letter
// case, Spanish order and dates are the database's own (its schema gives
// the text columns a case-blind collation), so nothing of the program's
// needs to be loaded into it.
class DialectoPostgres : public Dialecto {
public:
    // The statement(s) as PostgreSQL must receive them, one per entry.
    // Throws AppError for an unbalanced apostrophe.
    static QStringList traduce(const QString &sql);

    Ado::Dialecto tipo() const override { return Ado::Dialecto::Postgres; }
    std::optional<QString> textoOdbc(const QString &connString) const override;
    QStringList consulta(const QString &sql, bool traducir) const override;
    QList<PasoDeLote> lote(const QString &sql, bool traducir) const override;
    // The level is the transaction's own: its first statement.
    Aislamiento aislamientoDeGrabacion() const override;
    QString literalDeFecha(const QDateTime &fecha) const override;
    QString nombreCitado(const QString &nombre) const override;
    QVariant valorEnlazado(const QVariant &valor) const override;
    // Unquoted names come back in small letters: as the schema writes them.
    QString nombreDeColumna(const QString &nombre) const override;
    QStringList alConectar() const override;
};
