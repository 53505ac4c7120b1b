#pragma once
#include "TramoSql.h"

#include <QStringList>

// An equality of a text column (or of LTRIM/RTRIM/TRIM of one) with a
// literal, given also the condition of ClaveDeBusqueda on
// trim(column) COLLATE NOCASE, which the schema's lookup indexes answer:
// "(c = 'v' AND trim(c) COLLATE NOCASE IN ('v'))". Both sides mean the same
// rows; the second lets SQLite find them without reading the table. Only
// where the parentheses change nothing around the comparison.
class FiltroPorClave : public TramoSql {
public:
    FiltroPorClave(QStringView s, std::vector<PiezaSql> &t, int ini, int fin, QStringList &literales)
        : TramoSql(s, t, ini, fin), literales_(literales)
    {
    }

    // `inicio` opens the left side (the column or the trimming function),
    // the column's name runs from `cadenaIni` to `columna`, `operador`
    // follows the left side.
    void aplica(int inicio, int cadenaIni, int columna, int operador);

private:
    bool delimitaComparacion(int antes, int despues) const;
    QString literalNuevo(const QString &valor);

    QStringList &literales_;
};
