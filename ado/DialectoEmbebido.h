#pragma once
#include "Dialecto.h"
#include "EsquemaEmbebido.h"
#include <QString>
#include <QStringList>

struct sqlite3;

// The embedded database (SQLite): the statements the program writes for the
// server translated into what SQLite accepts, with the collations and SQL
// functions they rely on registered on each connection.
class DialectoEmbebido : public Dialecto {
public:
    // `cn` gives the schema the translation reads; without it (or while it
    // is closed) the translation knows no columns.
    explicit DialectoEmbebido(const Connection *cn) : cn_(cn) {}

    // Registers on `db` the collations ES_CI and FECHA, the server's LIKE
    // (overriding the built-in), Unicode upper/lower and the server functions
    // the statements use. Throws AppError when SQLite refuses one.
    //
    // ES_CI: letter case ignored (Ñ=ñ, Á=á), accents significant, trailing
    // blanks ignored. Order: blanks, signs and digits, then letters with ñ
    // between n and o; accents only break ties between texts that differ in
    // nothing else, so "árbol" sorts before "arco" and right after "arbol".
    // FECHA: texts that are dates ('yyyy-mm-dd[ hh:mm[:ss[.fff]]]' or
    // 'dd/mm/yyyy[ hh:mm[:ss]]') compare as dates; other texts after them, by ES_CI.
    static void registra(sqlite3 *db);

    // The statement(s) as SQLite must receive them, one per entry. Quoted
    // literals are never changed. Throws AppError for an unbalanced
    // apostrophe or an unpaired surrogate. With the database's schema, the
    // references to text and date columns compare as ES_CI and FECHA, and an
    // equality of a (trimmed) text column with a literal is also answered
    // from the column's lookup index (see ColacionesDeColumnas).
    static QStringList traduce(const QString &sql, const EsquemaEmbebido *esquema = nullptr);
    // The same translation of a query that is one statement, its literals
    // as parameters (PlantillaSql); nothing for several statements or code
    // the masked form keeps aside.
    static std::optional<PlantillaSql> plantillaDe(const QString &sql, const EsquemaEmbebido *esquema);

    Ado::Dialecto tipo() const override { return Ado::Dialecto::Embebido; }
    std::optional<QString> textoOdbc(const QString &) const override { return std::nullopt; }
    // SQLite reads no other dialect: translated whatever `traducir` says.
    QStringList consulta(const QString &sql, bool traducir) const override;
    QList<PasoDeLote> lote(const QString &sql, bool traducir) const override;
    std::optional<PlantillaSql> plantilla(const QString &sql) const override;
    // A transaction takes the file for writing as it begins (BEGIN
    // IMMEDIATE): already as serialisable as SQLite gets.
    Aislamiento aislamientoDeGrabacion() const override { return {}; }
    // SQLite undoes the failed statement alone.
    bool fallaDeshaceLaTransaccion() const override { return false; }
    QString literalDeFecha(const QDateTime &fecha) const override;
    QString nombreCitado(const QString &nombre) const override;
    QVariant valorEnlazado(const QVariant &valor) const override;

private:
    // What the translation knows of the schema, read again when the schema
    // changed (on this connection or another one).
    const EsquemaEmbebido *esquemaVigente() const;

    const Connection *cn_;
    mutable EsquemaEmbebido esquema_;
    mutable int versionEsquema_ = -1;
};
