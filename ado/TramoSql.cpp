/*
 * Rewrites one statement's tokens in place, kept as PiezaSql entries in a vector shared with the
 * caller: the rewrites only mark pieces deleted, give them a replacement or add text before or
 * after them, and texto() then builds the text from those marks. Navigation through sig and ant
 * skips blanks, comments and pieces already deleted, and stays within ini..fin. So a rewrite sees
 * the result of the ones that ran before it. top does not place its LIMIT itself: it leaves the
 * token and text in `limites` for the caller to append after all the other rewrites.
 */
#include "TramoSql.h"
#include "SqlLiteral.h"

namespace {

// Words that open or join clauses: a parenthesis after them is no function call.
constexpr QLatin1StringView NoFunciones[] = {
    QLatin1StringView("AND"),    QLatin1StringView("OR"),     QLatin1StringView("NOT"),
    QLatin1StringView("IN"),     QLatin1StringView("EXISTS"), QLatin1StringView("WHERE"),
    QLatin1StringView("ON"),     QLatin1StringView("SELECT"), QLatin1StringView("VALUES"),
    QLatin1StringView("AS"),     QLatin1StringView("WHEN"),   QLatin1StringView("THEN"),
    QLatin1StringView("ELSE"),   QLatin1StringView("HAVING"), QLatin1StringView("BY"),
    QLatin1StringView("JOIN"),   QLatin1StringView("FROM"),   QLatin1StringView("SET"),
    QLatin1StringView("INTO"),   QLatin1StringView("ALL"),    QLatin1StringView("ANY"),
    QLatin1StringView("SOME"),   QLatin1StringView("UNION"),  QLatin1StringView("IS"),
    QLatin1StringView("LIKE"),   QLatin1StringView("BETWEEN"), QLatin1StringView("CASE"),
    QLatin1StringView("RETURN"), QLatin1StringView("USING"),  QLatin1StringView("TABLE"),
};

} // namespace

QString TramoSql::texto() const
{
    QString r;
    // The space reserved runs from the first token's start to the last token's end, plus 32 for
    // added text; this reads t_[fin_-1], so the range must hold at least one token.
    r.reserve(t_[size_t(fin_ - 1)].ini + t_[size_t(fin_ - 1)].largo - t_[size_t(ini_)].ini + 32);
    for (int i = ini_; i < fin_; ++i) {
        const PiezaSql &p = t_[size_t(i)];
        r += p.antes;
        if (!p.borrada) {
            // Two literals never meet in a statement as written ('a''b' is
            // one): when a rule took away what stood between them, a blank
            // keeps them two.
            if (p.clase == Clase::Literal && p.antes.isEmpty() && r.endsWith(u'\''))
                r += u' ';
            // A null replacement means the source text; an empty but non-null one writes nothing.
            r += p.reemplazo.isNull() ? s_.mid(p.ini, p.largo) : QStringView(p.reemplazo);
        }
        r += p.despues;
    }
    // Trimming drops the blanks that deleted pieces leave at either end.
    return r.trimmed();
}

void TramoSql::borra(int a, int b)
{
    for (int k = a; k <= b; ++k)
        t_[size_t(k)].borrada = true;
    // The blank in front goes only when a blank, the end, ')' or ',' follows the run. In "t WITH
    // (NOLOCK) WHERE", borra marks WITH through ')', then drops the blank before WITH and keeps
    // the one after, giving "t WHERE".
    if (a - 1 >= ini_ && t_[size_t(a - 1)].clase == Clase::Blanco
        && (b + 1 >= fin_ || t_[size_t(b + 1)].clase == Clase::Blanco || signo(b + 1, u')') || signo(b + 1, u',')))
        t_[size_t(a - 1)].borrada = true;
}

bool TramoSql::esFuncion(int i) const
{
    // sig skips blanks, so "COUNT (x)" is a call too.
    if (i < ini_ || i >= fin_ || t_[size_t(i)].clase != Clase::Palabra || !signo(sig(i), u'('))
        return false;
    for (QLatin1StringView p : NoFunciones)
        if (es(i, p))
            return false;
    return true;
}

void TramoSql::top(int i, std::vector<std::pair<int, QString>> &limites, QLatin1StringView cierre)
{
    int j = sig(i);
    if (esAlguna(j, {QLatin1StringView("DISTINCT"), QLatin1StringView("ALL")}))
        j = sig(j);
    if (!es(j, QLatin1StringView("TOP")))
        return;
    int k = sig(j);
    int finTop;
    QStringView cuenta;
    if (k < fin_ && t_[size_t(k)].clase == Clase::Numero) {
        cuenta = txt(k);
        finTop = k;
    } else if (signo(k, u'(')) {
        const int m = sig(k);
        // The parenthesis must hold one number and nothing else: "TOP (5)" gives 5, while "TOP
        // (5+1)" is left as it is.
        if (m >= fin_ || t_[size_t(m)].clase != Clase::Numero || t_[size_t(k)].pareja != sig(m))
            return;
        cuenta = txt(m);
        finTop = sig(m);
    } else {
        return;
    }
    if (es(sig(finTop), QLatin1StringView("PERCENT")))
        return; // no row-count equivalent: left for SQLite to refuse

    // The SELECT runs to the parenthesis that closes its sub-query, to a
    // UNION at its level, or to the end. One member of a compound gets
    // its own sub-query, since a LIMIT there would bound the whole.
    const int nivel = t_[size_t(i)].nivel;
    const int previa = ant(i);
    const bool despuesDeUnion =
        esAlguna(previa, {QLatin1StringView("UNION"), QLatin1StringView("EXCEPT"),
                          QLatin1StringView("INTERSECT")})
        || (es(previa, QLatin1StringView("ALL")) && es(ant(previa), QLatin1StringView("UNION")));
    bool antesDeUnion = false;
    // The scan stops at a ')' below the SELECT's level, at UNION, EXCEPT or INTERSECT on its
    // level, or, for a member after a union, at ORDER on its level, since that ORDER sorts the
    // whole compound.
    int m = finTop + 1;
    for (; m < fin_; ++m) {
        const PiezaSql &p = t_[size_t(m)];
        if (p.clase == Clase::Signo && s_[p.ini] == u')' && p.nivel < nivel)
            break;
        if (p.nivel == nivel && p.clase == Clase::Palabra) {
            if (esAlguna(m, {QLatin1StringView("UNION"), QLatin1StringView("EXCEPT"),
                             QLatin1StringView("INTERSECT")})) {
                antesDeUnion = true;
                break;
            }
            if (despuesDeUnion && es(m, QLatin1StringView("ORDER")))
                break;
        }
    }
    // LIMIT is noted on the last significant token before the stop. When nothing comes after the
    // count, nothing is rewritten.
    const int ultima = ant(m);
    if (ultima <= finTop)
        return;
    // TOP and its count are deleted only once the rewrite is sure to happen.
    borra(j, finTop);
    QString limite = QStringLiteral(" LIMIT ");
    limite += cuenta;
    if (despuesDeUnion || antesDeUnion) {
        // For example, in "SELECT a FROM t UNION SELECT TOP 2 b FROM u", the second member becomes
        // "SELECT * FROM (SELECT b FROM u LIMIT 2" followed by `cierre`.
        t_[size_t(i)].antes += QLatin1StringView("SELECT * FROM (");
        limite += cierre;
    }
    limites.emplace_back(ultima, limite);
}

void TramoSql::borrar(int i)
{
    const int a = ant(i);
    if (signo(a, u'.') || signo(a, u',')
        || esAlguna(a, {QLatin1StringView("ON"), QLatin1StringView("OF"), QLatin1StringView("AFTER"),
                        QLatin1StringView("BEFORE"), QLatin1StringView("FOR"),
                        QLatin1StringView("INSTEAD"), QLatin1StringView("GRANT"),
                        QLatin1StringView("REVOKE"), QLatin1StringView("DENY")}))
        return; // a trigger event, a foreign-key action or a permission
    const int j = sig(i);
    if (j >= fin_)
        return;
    // The star goes only when FROM follows it.
    if (signo(j, u'*')) {
        if (es(sig(j), QLatin1StringView("FROM")))
            borra(j, j);
        return;
    }
    const Clase c = t_[size_t(j)].clase;
    // A word or name right after DELETE that is not FROM, TOP or ON is taken as the table.
    if ((c == Clase::Palabra || c == Clase::Nombre)
        && !esAlguna(j, {QLatin1StringView("FROM"), QLatin1StringView("TOP"), QLatin1StringView("ON")})) {
        // Before a deleted "dbo." too, so the words stay in order.
        int k = i + 1;
        while (k < j && t_[size_t(k)].clase == Clase::Blanco)
            ++k;
        // antes is written even for a deleted piece, so FROM still shows.
        t_[size_t(k)].antes += QLatin1StringView("FROM ");
    }
}

void TramoSql::borrados(int i)
{
    // N'..': the prefix goes, the literal stays.
    if (es(i, QLatin1StringView("N")) && i + 1 < fin_ && t_[size_t(i + 1)].clase == Clase::Literal) {
        t_[size_t(i)].borrada = true;
        return;
    }
    // dbo.TABLE
    if (es(i, QLatin1StringView("dbo")) && signo(i + 1, u'.') && !signo(i - 1, u'.')) {
        t_[size_t(i)].borrada = t_[size_t(i + 1)].borrada = true;
        return;
    }
    // [WITH] (NOLOCK)
    if (es(i, QLatin1StringView("NOLOCK"))) {
        const int a = ant(i), b = sig(i);
        // The two parentheses must pair with each other and hold only NOLOCK.
        if (signo(a, u'(') && signo(b, u')') && t_[size_t(a)].pareja == b) {
            const int w = ant(a);
            borra(es(w, QLatin1StringView("WITH")) ? w : a, b);
        }
    }
}

int TramoSql::comaSiguiente(int abre, int desde) const
{
    const int cierra = t_[size_t(abre)].pareja;
    const int nivel = t_[size_t(abre)].nivel + 1;
    int coma = desde;
    // Only commas at the level just inside the call count. In CONVERT(DECIMAL(10,2), x), the comma
    // in (10,2) is deeper, so the one after ')' is found.
    while (coma < cierra && !(signo(coma, u',') && t_[size_t(coma)].nivel == nivel))
        ++coma;
    return coma;
}

void TramoSql::primerArgumentoTexto(int abre)
{
    // A parenthesis with no partner is left untouched.
    if (t_[size_t(abre)].pareja < 0)
        return;
    const int coma = comaSiguiente(abre, abre + 1);
    const int primera = sig(abre);
    const int ultima = ant(coma);
    // An empty first argument is left as it is.
    if (primera >= coma || ultima < primera)
        return;
    // A first argument that already holds a literal is left as it is.
    for (int k = primera; k <= ultima; ++k)
        if (t_[size_t(k)].clase == Clase::Literal)
            return;
    const qsizetype desde = t_[size_t(primera)].ini;
    // The source text runs from the first token to the last, inner blanks included. It becomes one
    // escaped literal on the first token, and the tokens after it are deleted.
    const QStringView tipo = s_.mid(desde, t_[size_t(ultima)].ini + t_[size_t(ultima)].largo - desde);
    t_[size_t(primera)].reemplazo = u'\'' + SqlLiteral::escapa(tipo.toString()) + u'\'';
    for (int k = primera + 1; k <= ultima; ++k)
        t_[size_t(k)].borrada = true;
}
