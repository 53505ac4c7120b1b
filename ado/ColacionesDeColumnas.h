#pragma once
#include "EsquemaEmbebido.h"
#include "FiltroPorClave.h"
#include "TramoSql.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

// Gives the references to text and date columns of one statement the
// collations the server's columns have (ES_CI, FECHA): the embedded file
// declares neither, so that every SQLite tool can open it, and the program
// asks for them in each statement instead.
//
// A reference gets " COLLATE ES_CI" (or FECHA) where it stands in an
// expression, a WHERE, ON, HAVING, GROUP BY or ORDER BY; an ORDER BY or
// GROUP BY term that names a select item by alias or position gets the
// item's. A select item that is a bare column keeps it as it is (its
// declared type reaches the result set), as does an unnamed expression (its
// name is its text); a SELECT DISTINCT of bare columns groups them by their
// collations. Names after FROM, INTO and UPDATE, SET targets and column
// lists are left alone; so is a statement that is no query or change of rows.
//
// An equality of a text column, or of LTRIM/RTRIM/TRIM of one, with a
// literal also asks the lookup index (FiltroPorClave).
class ColacionesDeColumnas : public TramoSql {
public:
    // `claves`: where the lookup-key conditions note their literals (FiltroPorClave).
    ColacionesDeColumnas(QStringView s, std::vector<PiezaSql> &t, int ini, int fin, const EsquemaEmbebido &esquema,
                         QStringList &literales, std::vector<PlantillaSql::Claves> *claves = nullptr);
    void aplica();

private:
    using Tipo = EsquemaEmbebido::Tipo;
    enum class Clausula : quint8 { Nada, Lista, ExpresionDeLista, Origen, Expresion, Orden, Asignacion, Destino, Columnas };

    struct Item {
        bool simple = false;   // a bare (qualified) column, maybe with an alias
        bool conAlias = false;
        QString alias;         // lower case; a bare column's own name when it has none
        int columna = -1;      // the column's token, for a bare column
        int inicioCadena = -1; // first token of its qualified name
        std::optional<Tipo> tipo;
    };
    struct Seleccion {
        int select = -1;
        int nivel = 0;
        bool distinct = false;
        bool agrupada = false;
        int corte = -1; // where its GROUP BY would go: ORDER, LIMIT, UNION..., a closing parenthesis or the end
        int primerItem = 0;
        int items = 0;
    };

    bool esClave(int i) const;
    bool esIdentificador(int i) const;
    QString nombre(int i) const;
    void leeTablas();
    void leeSelecciones();
    Item leeItem(int a, int b) const;
    std::optional<Tipo> resuelve(int inicioCadena, int columna) const;
    int inicioDeCadena(int columna) const;
    bool contextoDeColumna(int antes) const;
    int seleccionEn(int i, int nivel) const;

    void recorre();
    void cambiaClausula(int i, std::vector<Clausula> &pila, std::vector<bool> &enOrigen);
    void referencia(int i, Clausula c);
    bool terminoDeOrden(int i);
    void ordenPorPosicion(int i);
    void ponColacion(int i, Tipo tipo);
    void agrupaDistinct();


    const EsquemaEmbebido &esquema_;
    FiltroPorClave filtro_;
    QSet<QString> tablas_;
    QHash<QString, QString> alias_;
    std::vector<Seleccion> selecciones_;
    std::vector<Item> items_;
    std::vector<int> itemDe_;
};
