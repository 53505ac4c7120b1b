#pragma once
#include "TipoPostgres.h"
#include "TramoSql.h"

#include <QStringList>

#include <optional>

#include <utility>
#include <vector>

// One statement written for the server, rewritten token by token into what
// PostgreSQL accepts: row limits, DELETE forms, function names, names in
// brackets, and LIKE as the server compares (letter case ignored). Literals
// are masked throughout and never touched.
class SentenciaPostgres : public TramoSql {
public:
    // `literales`: the masked statement's literals, which the rules read.
    SentenciaPostgres(QStringView s, std::vector<PiezaSql> &t, int ini, int fin, const QStringList &literales)
        : TramoSql(s, t, ini, fin), literales_(literales)
    {
    }

    void traduce();

private:
    void palabra(int i);
    void nombre(int i);
    void alias(int i);
    void parteDeFecha(int i);
    void largo(int i);
    void como(int i);
    void patron(int i, int j);
    void convierte(int i);
    void castea(int i);
    std::optional<TipoPostgres> tipo(int primera, int ultima) const;
    bool esValor(int a) const;
    void literal(int i);
    const QString *escrito(int i) const;
    bool comparado(int i) const;
    bool esComparacion(int j) const;
    QString columnaEnfrentada(int i) const;
    bool asignado(int i) const;

    const QStringList &literales_;
    std::vector<std::pair<int, QString>> limites_;
};
