/*
 * Appends COLLATE ES_CI or COLLATE FECHA after the column references of one tokenized statement,
 * learning each column's kind from the embedded schema. aplica runs the steps in this order.
 * leeTablas gathers the tables and aliases named, since resolution needs them. leeSelecciones
 * splits each SELECT's item list and maps every token to its item. recorre walks the tokens,
 * tracking the clause at each parenthesis level, and decides each name's collation or hands text
 * comparisons to filtro_. agrupaDistinct then adds a GROUP BY to plain DISTINCT lists. Every
 * addition is text appended to a piece's `despues`.
 */
#include "ColacionesDeColumnas.h"

namespace {

// Words that are never a column's name in a statement.
const QSet<QString> &claves()
{
    // esClave compares in lower case against this set, so a word in it is never read as a table or
    // column name, even if the schema has one so named.
    static const QSet<QString> lista = {
        "select", "from",      "where",  "and",     "or",     "not",      "in",      "is",     "null",
        "like",   "glob",      "between", "case",   "when",   "then",     "else",    "end",    "as",
        "on",     "join",      "inner",  "left",    "right",  "outer",    "cross",   "full",   "natural",
        "using",  "group",     "order",  "by",      "having", "limit",    "offset",  "union",  "all",
        "except", "intersect", "distinct", "set",   "values", "into",     "insert",  "update", "delete",
        "replace", "asc",      "desc",   "exists",  "escape", "collate",  "with",    "cast",   "default",
        "top",    "percent",   "isnull", "notnull", "over",   "partition", "window", "filter", "returning",
        "recursive", "indexed", "any",   "some",    "true",   "false",    "regexp",  "match",  "nulls",
        "first",  "last",      "do",     "nothing", "conflict"};
    return lista;
}

// Words after which a name stands where an expression may start.
const QSet<QString> &antesDeColumna()
{
    // Used by contextoDeColumna: a name right after one of these words stands where an expression
    // starts. "WHERE nombre" qualifies; "AS nombre" does not.
    static const QSet<QString> lista = {"where", "and",  "or",    "not",   "on",     "when",   "then",
                                        "else",  "case", "by",    "having", "select", "distinct", "all",
                                        "in",    "is",   "like",  "glob",  "between", "set",   "values",
                                        "limit", "offset", "escape"};
    return lista;
}

const char *colacion(EsquemaEmbebido::Tipo tipo)
{
    // Only Fecha maps to FECHA; every other kind gets ES_CI. Callers filter out Tipo::Otro before
    // calling.
    return tipo == EsquemaEmbebido::Tipo::Fecha ? " COLLATE FECHA" : " COLLATE ES_CI";
}

bool esTrim(QStringView palabra)
{
    return palabra.compare(u"LTRIM", Qt::CaseInsensitive) == 0 || palabra.compare(u"RTRIM", Qt::CaseInsensitive) == 0
        || palabra.compare(u"TRIM", Qt::CaseInsensitive) == 0;
}

} // namespace

ColacionesDeColumnas::ColacionesDeColumnas(QStringView s, std::vector<PiezaSql> &t, int ini, int fin,
                                           const EsquemaEmbebido &esquema, QStringList &literales,
                                           std::vector<PlantillaSql::Claves> *claves)
    : TramoSql(s, t, ini, fin), esquema_(esquema), filtro_(s, t, ini, fin, literales, claves), itemDe_(t.size(), -1)
{
}

void ColacionesDeColumnas::aplica()
{
    // A range that opens with a non-significant piece is judged by the next significant one.
    const int primera = significativa(ini_) ? ini_ : sig(ini_);
    if (!esAlguna(primera, {QLatin1StringView("SELECT"), QLatin1StringView("WITH"), QLatin1StringView("INSERT"),
                            QLatin1StringView("UPDATE"), QLatin1StringView("DELETE"), QLatin1StringView("REPLACE")}))
        return;
    leeTablas();
    // With no known table nothing can be resolved, so the remaining passes are skipped.
    if (tablas_.isEmpty())
        return;
    leeSelecciones();
    recorre();
    agrupaDistinct();
}

// ------------------------------------------------------------ reading

bool ColacionesDeColumnas::esClave(int i) const
{
    return i >= ini_ && i < fin_ && pieza(i).clase == Clase::Palabra && claves().contains(txt(i).toString().toLower());
}

bool ColacionesDeColumnas::esIdentificador(int i) const
{
    if (i < ini_ || i >= fin_ || !significativa(i))
        return false;
    const PiezaSql &p = pieza(i);
    if (p.clase == Clase::Nombre) {
        // A name left open runs to the end: nothing can follow it.
        const QStringView n = txt(i);
        // A bracketed or quoted name counts only when closed by its matching character: [a] and
        // "a" pass, while an unterminated "a does not.
        return n.size() >= 2 && n.back() == (n.front() == u'[' ? u']' : n.front());
    }
    // A word that already carries a replacement is not taken as a name.
    return p.clase == Clase::Palabra && !esClave(i) && p.reemplazo.isNull();
}

// The name without its brackets or quotes, in lower case.
QString ColacionesDeColumnas::nombre(int i) const
{
    QStringView n = txt(i);
    // The first and last characters are dropped: [Fecha] gives fecha.
    if (pieza(i).clase == Clase::Nombre && n.size() >= 2)
        n = n.mid(1, n.size() - 2);
    return n.toString().toLower();
}

// The tables and views the statement names, and the aliases it gives them.
void ColacionesDeColumnas::leeTablas()
{
    for (int i = ini_; i < fin_; ++i) {
        // Qualified names (beside a dot) and function calls (before '(') are not table names. Only
        // names the schema knows as tables are kept.
        if (!esIdentificador(i) || signo(ant(i), u'.') || signo(sig(i), u'.') || signo(sig(i), u'('))
            continue;
        const QString tabla = nombre(i);
        if (!esquema_.esTabla(tabla))
            continue;
        tablas_.insert(tabla);
        // The alias is an optional AS followed by a name that is not itself qualified. In "FROM
        // cuentas c WHERE", c maps to cuentas. A following keyword is rejected by esIdentificador.
        int a = sig(i);
        if (es(a, QLatin1StringView("AS")))
            a = sig(a);
        if (esIdentificador(a) && !signo(sig(a), u'.'))
            alias_.insert(nombre(a), tabla);
    }
}

// Every SELECT's list of items, and where a GROUP BY of it would go.
void ColacionesDeColumnas::leeSelecciones()
{
    for (int i = ini_; i < fin_; ++i) {
        if (!es(i, QLatin1StringView("SELECT")) || !significativa(i))
            continue;
        Seleccion s;
        s.select = i;
        s.nivel = pieza(i).nivel;
        s.primerItem = int(items_.size());
        int j = sig(i);
        if (esAlguna(j, {QLatin1StringView("DISTINCT"), QLatin1StringView("ALL")})) {
            s.distinct = es(j, QLatin1StringView("DISTINCT"));
            j = sig(j);
        }
        int inicioItem = j;
        bool enLista = true;
        // Pieces deeper than the SELECT are skipped, so the comma in f(a, b) does not split an
        // item. A shallower piece is the parenthesis that closes the sub-query.
        for (; j < fin_; j = sig(j)) {
            const PiezaSql &p = pieza(j);
            if (p.nivel < s.nivel)
                break; // the parenthesis that closes the sub-query
            if (p.nivel > s.nivel)
                continue;
            const bool finDeLista = esAlguna(j, {QLatin1StringView("FROM"), QLatin1StringView("WHERE"),
                                                 QLatin1StringView("GROUP"), QLatin1StringView("ORDER"),
                                                 QLatin1StringView("HAVING"), QLatin1StringView("LIMIT"),
                                                 QLatin1StringView("UNION"), QLatin1StringView("EXCEPT"),
                                                 QLatin1StringView("INTERSECT"), QLatin1StringView("WINDOW")});
            // An item ends at a top-level comma or at a clause word. After a clause word, enLista
            // turns false, so the commas of "FROM a, b" are not read as items.
            if (enLista && (signo(j, u',') || finDeLista)) {
                items_.push_back(leeItem(inicioItem, j));
                for (int k = inicioItem; k < j; ++k)
                    itemDe_[size_t(k)] = int(items_.size()) - 1;
                inicioItem = sig(j);
                enLista = !finDeLista;
            }
            if (es(j, QLatin1StringView("GROUP")))
                s.agrupada = true;
            // FROM, WHERE, GROUP and HAVING do not stop the scan, so a GROUP after FROM can still
            // set `agrupada`.
            if (esAlguna(j, {QLatin1StringView("ORDER"), QLatin1StringView("LIMIT"), QLatin1StringView("UNION"),
                             QLatin1StringView("EXCEPT"), QLatin1StringView("INTERSECT"),
                             QLatin1StringView("WINDOW")}))
                break;
        }
        // A list that runs to the end with no clause word after it, as in "SELECT 1, 2", still
        // closes its last item.
        if (enLista && inicioItem < j) {
            items_.push_back(leeItem(inicioItem, j));
            for (int k = inicioItem; k < j; ++k)
                itemDe_[size_t(k)] = int(items_.size()) - 1;
        }
        // corte is where the scan stopped; agrupaDistinct appends its GROUP BY to the piece before
        // it.
        s.corte = j;
        s.items = int(items_.size()) - s.primerItem;
        selecciones_.push_back(s);
    }
}

// A select item, tokens a..b (b excluded).
ColacionesDeColumnas::Item ColacionesDeColumnas::leeItem(int a, int b) const
{
    Item item;
    std::vector<int> sig_;
    for (int k = a; k < b; ++k)
        if (significativa(k))
            sig_.push_back(k);
    if (sig_.empty())
        return item;
    // An alias: the last token, a name after AS or right after a whole expression.
    const int ultimo = sig_.back();
    int finExpresion = int(sig_.size());
    // Alias detection on the significant pieces. "c.nombre AS n" has five pieces; the one before n
    // is AS, so the expression is the first three. "nombre n" leaves one. "c.nombre" has a dot
    // before its last name, so it has no alias.
    if (sig_.size() >= 2 && esIdentificador(ultimo)) {
        const int previo = sig_[sig_.size() - 2];
        const PiezaSql &pp = pieza(previo);
        if (es(previo, QLatin1StringView("AS")))
            finExpresion = int(sig_.size()) - 2;
        else if (esIdentificador(previo) || signo(previo, u')') || pp.clase == Clase::Literal
                 || pp.clase == Clase::Numero)
            finExpresion = int(sig_.size()) - 1;
    }
    if (finExpresion < int(sig_.size())) {
        item.conAlias = true;
        item.alias = nombre(ultimo);
    }
    // A bare column: name ( . name )*
    bool simple = finExpresion >= 1 && finExpresion % 2 == 1;
    for (int k = 0; simple && k < finExpresion; ++k)
        simple = k % 2 == 0 ? esIdentificador(sig_[size_t(k)]) : signo(sig_[size_t(k)], u'.');
    if (simple) {
        item.simple = true;
        item.columna = sig_[size_t(finExpresion - 1)];
        item.inicioCadena = sig_[0];
        item.tipo = resuelve(item.inicioCadena, item.columna);
        // A bare column without an alias is named after its column, so ORDER BY nombre can find it
        // in terminoDeOrden.
        if (!item.conAlias)
            item.alias = nombre(item.columna);
    }
    return item;
}

int ColacionesDeColumnas::inicioDeCadena(int columna) const
{
    int inicio = columna;
    // Walks back over dotted qualifiers: at c in a.b.c it returns a.
    while (signo(ant(inicio), u'.') && esIdentificador(ant(ant(inicio))))
        inicio = ant(ant(inicio));
    return inicio;
}

// The kind of the column a (qualified) name refers to, looked up in the
// tables the statement names; nothing when unknown or ambiguous.
std::optional<EsquemaEmbebido::Tipo> ColacionesDeColumnas::resuelve(int inicioCadena, int columna) const
{
    const QString col = nombre(columna);
    // A qualified name looks up its qualifier through the aliases, or takes it as written. When
    // that names a known table, its answer decides, even when it is no answer. An unknown
    // qualifier falls through to the unqualified search.
    if (inicioCadena != columna) {
        const QString calificador = nombre(ant(ant(columna)));
        const QString tabla = alias_.value(calificador, calificador);
        if (esquema_.esTabla(tabla))
            return esquema_.columna(tabla, col);
    }
    std::optional<Tipo> r;
    // The named tables must agree. A column that is Texto in two tables resolves to Texto; Texto
    // in one and Fecha in another resolves to nothing.
    for (const QString &tabla : tablas_) {
        const std::optional<Tipo> t = esquema_.columna(tabla, col);
        if (!t)
            continue;
        if (r && *r != *t)
            return std::nullopt;
        r = t;
    }
    return r;
}

bool ColacionesDeColumnas::contextoDeColumna(int antes) const
{
    if (antes < ini_)
        return false;
    const PiezaSql &p = pieza(antes);
    // Operators always start an expression. Other punctuation does too, except ')' and '.', so
    // "(col" and ", col" qualify.
    if (p.clase == Clase::Operador)
        return true;
    if (p.clase == Clase::Signo)
        return !signo(antes, u')') && !signo(antes, u'.');
    return p.clase == Clase::Palabra && antesDeColumna().contains(txt(antes).toString().toLower());
}

// The SELECT at `nivel` that token i belongs to (its clauses).
int ColacionesDeColumnas::seleccionEn(int i, int nivel) const
{
    // The last SELECT at that level that begins before i, which is the nearest one before it.
    int r = -1;
    for (int k = 0; k < int(selecciones_.size()); ++k)
        if (selecciones_[size_t(k)].nivel == nivel && selecciones_[size_t(k)].select < i)
            r = k;
    return r;
}

// ------------------------------------------------------------ the walk

void ColacionesDeColumnas::recorre()
{
    // pila[n] holds the clause at parenthesis level n, and enOrigen[n] whether level n is inside a
    // FROM list, so that a comma can bring it back to Origen.
    std::vector<Clausula> pila(1, Clausula::Nada);
    std::vector<bool> enOrigen(1, false);
    for (int i = ini_; i < fin_; ++i) {
        if (!significativa(i))
            continue;
        const int nivel = pieza(i).nivel;
        // The stacks grow to nivel + 2 so a '(' at this level can set up level nivel + 1.
        if (size_t(nivel + 2) > pila.size()) {
            pila.resize(size_t(nivel + 2), Clausula::Nada);
            enOrigen.resize(size_t(nivel + 2), false);
        }
        const Clausula c = pila[size_t(nivel)];
        if (signo(i, u'(')) {
            // Sets the clause for the parenthesis contents. "INTO t(" lists column names; inside a
            // select list it stays a list expression; FROM and Nada pass through to sub-queries
            // and grouped sources. Anything else is an expression.
            Clausula dentro = Clausula::Expresion;
            if (c == Clausula::Destino && esIdentificador(ant(i)))
                dentro = Clausula::Columnas;
            else if (c == Clausula::Lista || c == Clausula::ExpresionDeLista)
                dentro = Clausula::ExpresionDeLista;
            else if (c == Clausula::Origen || c == Clausula::Nada)
                dentro = c;
            pila[size_t(nivel + 1)] = dentro;
            enOrigen[size_t(nivel + 1)] = false;
            continue;
        }
        // After "JOIN b ON x = y", a comma starts another source, so the clause returns to Origen.
        if (signo(i, u',') && enOrigen[size_t(nivel)]) {
            pila[size_t(nivel)] = Clausula::Origen;
            continue;
        }
        // A keyword followed by '(' is a function call, such as REPLACE( or LEFT(, and leaves the
        // clause as it is.
        if (pieza(i).clase == Clase::Palabra && esClave(i) && !signo(sig(i), u'(')) {
            cambiaClausula(i, pila, enOrigen);
            continue;
        }
        if (esAlguna(i, {QLatin1StringView("LTRIM"), QLatin1StringView("RTRIM"), QLatin1StringView("TRIM")})
            && c == Clausula::Expresion && signo(sig(i), u'(')) {
            // LTRIM(RTRIM(col)) = 'v' and the like.
            const int abre = sig(i);
            // Looks for one optional inner trim function, then a dotted column name.
            int dentro = sig(abre);
            int abreInterior = -1;
            if (dentro < fin_ && pieza(dentro).clase == Clase::Palabra && esTrim(txt(dentro))
                && signo(sig(dentro), u'(')) {
                abreInterior = sig(dentro);
                dentro = sig(abreInterior);
            }
            if (esIdentificador(dentro)) {
                int columna = dentro;
                while (signo(sig(columna), u'.') && esIdentificador(sig(sig(columna))))
                    columna = sig(sig(columna));
                int cierra = sig(columna);
                // Every parenthesis must pair exactly with the expected one (via `pareja`), so
                // only a column wrapped in nothing but the trims qualifies. Only Texto columns go
                // to filtro_. The loop continues only past this word; the inner column is still
                // visited later.
                bool pares = signo(cierra, u')');
                if (pares && abreInterior >= 0) {
                    pares = pieza(abreInterior).pareja == cierra;
                    cierra = sig(cierra);
                    pares = pares && signo(cierra, u')');
                }
                pares = pares && pieza(abre).pareja == cierra;
                const std::optional<Tipo> tipo = resuelve(dentro, columna);
                if (pares && tipo == Tipo::Texto)
                    filtro_.aplica(i, dentro, columna, sig(cierra));
            }
            continue;
        }
        // A number right after BY or a comma in ORDER or GROUP BY is a position in the select
        // list.
        if (c == Clausula::Orden && pieza(i).clase == Clase::Numero
            && (es(ant(i), QLatin1StringView("BY")) || signo(ant(i), u',')))
            ordenPorPosicion(i);
        else if (esIdentificador(i) && !signo(sig(i), u'.') && !signo(sig(i), u'('))
            referencia(i, c);
    }
}

void ColacionesDeColumnas::cambiaClausula(int i, std::vector<Clausula> &pila, std::vector<bool> &enOrigen)
{
    // The clause changes at the keyword's own parenthesis level.
    const size_t n = size_t(pieza(i).nivel);
    const QString w = txt(i).toString().toLower();
    Clausula &c = pila[n];
    if (w == "select") {
        c = Clausula::Lista;
        enOrigen[n] = false;
    } else if (w == "from" || w == "join" || w == "inner" || w == "left" || w == "right" || w == "full"
               || w == "cross" || w == "natural" || w == "outer") {
        c = Clausula::Origen;
        enOrigen[n] = true;
    } else if (w == "on") {
        // ON leaves enOrigen set, so the comma after a join condition is still read as another
        // source.
        c = Clausula::Expresion;
    } else if (w == "where" || w == "having" || w == "values" || w == "limit" || w == "offset") {
        c = Clausula::Expresion;
        enOrigen[n] = false;
    } else if (w == "group" || w == "order") {
        c = Clausula::Orden;
        enOrigen[n] = false;
    } else if (w == "union" || w == "except" || w == "intersect" || w == "delete" || w == "with") {
        c = Clausula::Nada;
        enOrigen[n] = false;
    } else if (w == "set") {
        c = Clausula::Asignacion;
    } else if (w == "into" || w == "update") {
        // Names under INTO and UPDATE are tables; referencia ignores Destino.
        c = Clausula::Destino;
    }
}

void ColacionesDeColumnas::referencia(int i, Clausula c)
{
    const int inicio = inicioDeCadena(i);
    switch (c) {
    case Clausula::Lista:
    case Clausula::ExpresionDeLista: {
        // Only inside a named expression: a bare column keeps its declared
        // type, an unnamed expression its name.
        const int item = itemDe_[size_t(i)];
        if (item < 0 || items_[size_t(item)].simple || !items_[size_t(item)].conAlias)
            return;
        break;
    }
    case Clausula::Orden:
        // An ORDER or GROUP BY term that is an item's alias is settled by terminoDeOrden.
        if (inicio == i && terminoDeOrden(i))
            return;
        break;
    case Clausula::Asignacion:
        if (inicio == i && (es(ant(i), QLatin1StringView("SET")) || signo(ant(i), u',')))
            return; // the column being set
        break;
    case Clausula::Expresion: break;
    // Origen, Destino, Columnas and Nada hold no compared columns.
    default: return;
    }
    // The name must start an expression and must not already carry a COLLATE.
    if (!contextoDeColumna(ant(inicio)) || es(sig(i), QLatin1StringView("COLLATE")))
        return;
    const std::optional<Tipo> tipo = resuelve(inicio, i);
    if (!tipo || *tipo == Tipo::Otro)
        return;
    ponColacion(i, *tipo);
    // Only text columns in expression clauses go to filtro_, with the chain's start, the column,
    // and the piece after it.
    if (c == Clausula::Expresion && *tipo == Tipo::Texto)
        filtro_.aplica(inicio, inicio, i, sig(i));
}

// An ORDER BY or GROUP BY term that names a select item by its alias: the
// item decides (and SQLite reads it so). True when it was such a term.
bool ColacionesDeColumnas::terminoDeOrden(int i)
{
    const int s = seleccionEn(i, pieza(i).nivel);
    if (s < 0)
        return false;
    const Seleccion &sel = selecciones_[size_t(s)];
    const QString n = nombre(i);
    for (int k = sel.primerItem; k < sel.primerItem + sel.items; ++k) {
        const Item &item = items_[size_t(k)];
        if (!item.conAlias || item.alias != n)
            continue;
        // An alias is consumed even when it gets no collation: true stops referencia from treating
        // it as a column.
        if (item.simple && item.tipo && *item.tipo != Tipo::Otro && !es(sig(i), QLatin1StringView("COLLATE")))
            ponColacion(i, *item.tipo);
        return true;
    }
    return false;
}

void ColacionesDeColumnas::ponColacion(int i, Tipo tipo)
{
    pieza(i).despues += QLatin1StringView(colacion(tipo));
}

// SELECT DISTINCT a, b: the same rows as grouping them by their collations.
void ColacionesDeColumnas::agrupaDistinct()
{
    for (const Seleccion &s : selecciones_) {
        // A list already grouped, or with no items, is left as it is.
        if (!s.distinct || s.agrupada || s.items == 0)
            continue;
        QStringList terminos;
        bool todas = true;
        for (int k = s.primerItem; k < s.primerItem + s.items && todas; ++k) {
            const Item &item = items_[size_t(k)];
            // Any item that is not a bare column abandons the rewrite: SELECT DISTINCT a, b + 1
            // stays unchanged.
            todas = item.simple;
            if (!todas)
                break;
            const PiezaSql &a = pieza(item.inicioCadena);
            const PiezaSql &b = pieza(item.columna);
            // The term is the item's source text from chain start to column end, for example
            // "c.nombre" plus " COLLATE ES_CI".
            QString termino = s_.mid(a.ini, b.ini + b.largo - a.ini).toString();
            if (item.tipo && *item.tipo != Tipo::Otro)
                termino += QLatin1StringView(colacion(*item.tipo));
            terminos << termino;
        }
        // The GROUP BY goes after the last piece before `corte`, so it lands ahead of any ORDER BY
        // or LIMIT.
        const int ultimo = ant(s.corte);
        if (todas && ultimo > s.select)
            pieza(ultimo).despues += QStringLiteral(" GROUP BY ") + terminos.join(QStringLiteral(", "));
    }
}

// ORDER BY 2, GROUP BY 1: the item's collation.
void ColacionesDeColumnas::ordenPorPosicion(int i)
{
    const int s = seleccionEn(i, pieza(i).nivel);
    bool ok = false;
    const int n = txt(i).toInt(&ok);
    // n counts from 1 within that SELECT's items: ORDER BY 2 reads items_[primerItem + 1].
    // Out-of-range positions and terms that already have a COLLATE are skipped.
    if (s < 0 || !ok || n < 1 || n > selecciones_[size_t(s)].items || es(sig(i), QLatin1StringView("COLLATE")))
        return;
    const Item &item = items_[size_t(selecciones_[size_t(s)].primerItem + n - 1)];
    if (item.simple && item.tipo && *item.tipo != Tipo::Otro)
        ponColacion(i, *item.tipo);
}
