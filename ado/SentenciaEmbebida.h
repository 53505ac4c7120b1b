#pragma once
#include "PlantillaSql.h"
#include "TramoSql.h"

#include <QStringList>

#include <utility>
#include <vector>

class EsquemaEmbebido;

// One statement written for the server, rewritten token by token into
// what SQLite accepts: row limits, DELETE forms, function names, server-only
// syntax, the server's collation where SQLite would lose it. With the
// schema, column references get the collation of their column's kind.
class SentenciaEmbebida : public TramoSql {
public:
    // `claves`: where the lookup-key conditions note their literals (FiltroPorClave).
    SentenciaEmbebida(QStringView s, std::vector<PiezaSql> &t, int ini, int fin, const EsquemaEmbebido *esquema,
                      QStringList &literales, std::vector<PlantillaSql::Claves> *claves = nullptr)
        : TramoSql(s, t, ini, fin), esquema_(esquema), literales_(literales), claves_(claves)
    {
    }

    void traduce();

private:
    void palabra(int i);
    void comparacion(int op);

    const EsquemaEmbebido *esquema_;
    QStringList &literales_;
    std::vector<PlantillaSql::Claves> *claves_;
    std::vector<std::pair<int, QString>> limites_;
};
