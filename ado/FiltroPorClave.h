#pragma once
#include "TramoSql.h"

#include <QStringList>

#include <optional>

// An equality of a text column (or of LTRIM/RTRIM/TRIM of one) with a
// literal, or its IN list of literals, given also the condition of ClaveDeBusqueda on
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
    // ("=", "==" or IN) follows the left side.
    void aplica(int inicio, int cadenaIni, int columna, int operador);

private:
    void aplicaAIgualdad(int inicio, const QString &campo, int literal);
    void aplicaALista(int inicio, const QString &campo, int abre);
    bool delimitaComparacion(int antes, int despues) const;
    std::optional<QString> valorDe(int literal) const;
    QString enLista(const QString &campo, const QStringList &claves);
    QString literalNuevo(const QString &valor);

    QStringList &literales_;
};
