#pragma once
#include "PlantillaSql.h"
#include "TramoSql.h"

#include <QStringList>

#include <optional>
#include <vector>

// An equality of a text column (or of LTRIM/RTRIM/TRIM of one) with a
// literal, or its IN list of literals, given also the condition of ClaveDeBusqueda on
// trim(column) COLLATE NOCASE, which the schema's lookup indexes answer:
// "(c = 'v' AND trim(c) COLLATE NOCASE IN ('v'))". Both sides mean the same
// rows; the second lets SQLite find them without reading the table. Only
// where the parentheses change nothing around the comparison.
//
// With `claves`, each condition's literals are noted there (and written
// even when empty), for a statement prepared once (PlantillaSql).
class FiltroPorClave : public TramoSql {
public:
    FiltroPorClave(QStringView s, std::vector<PiezaSql> &t, int ini, int fin, QStringList &literales,
                   std::vector<PlantillaSql::Claves> *claves = nullptr)
        : TramoSql(s, t, ini, fin), literales_(literales), claves_(claves)
    {
    }

    // The literals a condition writes for these values (an IN list's, or
    // an equality's one), in order; `rangos` tells pairs [desde, hasta)
    // from keys. Nothing when no condition narrows the search.
    static std::optional<QStringList> derivados(bool lista, const QStringList &valores, bool &rangos);

    // `inicio` opens the left side (the column or the trimming function),
    // the column's name runs from `cadenaIni` to `columna`, `operador`
    // ("=", "==" or IN) follows the left side.
    void aplica(int inicio, int cadenaIni, int columna, int operador);

private:
    void aplicaAIgualdad(int inicio, const QString &campo, int literal);
    void aplicaALista(int inicio, const QString &campo, int abre);
    bool delimitaComparacion(int antes, int despues) const;
    // The literal's value, and its entry in the list (-1 for '').
    std::optional<QString> valorDe(int literal, qsizetype *indice = nullptr) const;
    QString enLista(const QString &campo, const QStringList &claves);
    QString literalNuevo(const QString &valor);
    void anota(bool lista, std::vector<qsizetype> origen, bool rangos, qsizetype primera);

    QStringList &literales_;
    std::vector<PlantillaSql::Claves> *claves_;
};
