#include "SentenciaEmbebida.h"
#include "ColacionesDeColumnas.h"
#include "SqlLiteral.h"

void SentenciaEmbebida::traduce()
{
    // Deletions first, so the later rules look past them.
    for (int i = ini_; i < fin_; ++i)
        if (t_[size_t(i)].clase == Clase::Palabra)
            borrados(i);
    for (int i = ini_; i < fin_; ++i) {
        const PiezaSql &p = t_[size_t(i)];
        if (p.borrada)
            continue;
        if (p.clase == Clase::Palabra)
            palabra(i);
        else if (p.clase == Clase::Operador)
            comparacion(i);
    }
    if (esquema_)
        ColacionesDeColumnas(s_, t_, ini_, fin_, *esquema_, literales_, claves_).aplica();
    // Row limits go last, after any COLLATE or condition given to the same operand.
    for (const auto &[pieza, texto] : limites_)
        t_[size_t(pieza)].despues += texto;
}

void SentenciaEmbebida::borrados(int i)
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
        if (signo(a, u'(') && signo(b, u')') && t_[size_t(a)].pareja == b) {
            const int w = ant(a);
            borra(es(w, QLatin1StringView("WITH")) ? w : a, b);
        }
    }
}

void SentenciaEmbebida::palabra(int i)
{
    if (es(i, QLatin1StringView("SELECT")))
        top(i);
    else if (es(i, QLatin1StringView("DELETE")))
        borrar(i);
    else if (es(i, QLatin1StringView("ISNULL")) && signo(sig(i), u'('))
        t_[size_t(i)].reemplazo = QStringLiteral("IFNULL");
    else if (esAlguna(i, {QLatin1StringView("LEFT"), QLatin1StringView("RIGHT")})
             && signo(sig(i), u'(') && !signo(ant(i), u'.'))
        t_[size_t(i)].reemplazo = es(i, QLatin1StringView("LEFT")) ? QStringLiteral("SQL_LEFT")
                                                                    : QStringLiteral("SQL_RIGHT");
    else if (esAlguna(i, {QLatin1StringView("CONVERT"), QLatin1StringView("DATEADD"),
                          QLatin1StringView("DATEDIFF"), QLatin1StringView("DATEPART")})
             && signo(sig(i), u'('))
        primerArgumentoTexto(sig(i));
    else if (esAlguna(i, {QLatin1StringView("BEGIN"), QLatin1StringView("COMMIT"),
                          QLatin1StringView("ROLLBACK")})) {
        // A transaction takes the file for writing at once, so that two
        // users never wait for each other with no way out.
        const int j = sig(i);
        if (!esAlguna(j, {QLatin1StringView("TRAN"), QLatin1StringView("TRANSACTION")}))
            return;
        if (es(i, QLatin1StringView("BEGIN")))
            t_[size_t(j)].reemplazo = QStringLiteral("IMMEDIATE");
        else
            borra(i + 1, j);
    }
}

// SELECT [DISTINCT|ALL] TOP n | TOP (n): a LIMIT at the end of that SELECT.
void SentenciaEmbebida::top(int i)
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
    const int ultima = ant(m);
    if (ultima <= finTop)
        return;
    borra(j, finTop);
    QString limite = QStringLiteral(" LIMIT ");
    limite += cuenta;
    if (despuesDeUnion || antesDeUnion) {
        t_[size_t(i)].antes += QLatin1StringView("SELECT * FROM (");
        limite += u')';
    }
    limites_.emplace_back(ultima, limite);
}

// DELETE * FROM t -> DELETE FROM t;  DELETE t WHERE -> DELETE FROM t WHERE.
void SentenciaEmbebida::borrar(int i)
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
    if (signo(j, u'*')) {
        if (es(sig(j), QLatin1StringView("FROM")))
            borra(j, j);
        return;
    }
    const Clase c = t_[size_t(j)].clase;
    if ((c == Clase::Palabra || c == Clase::Nombre)
        && !esAlguna(j, {QLatin1StringView("FROM"), QLatin1StringView("TOP"), QLatin1StringView("ON")})) {
        // Before a deleted "dbo." too, so the words stay in order.
        int k = i + 1;
        while (k < j && t_[size_t(k)].clase == Clase::Blanco)
            ++k;
        t_[size_t(k)].antes += QLatin1StringView("FROM ");
    }
}

// CONVERT(NVARCHAR(10), ...) -> CONVERT('NVARCHAR(10)', ...): the type or
// date part reaches the registered function as a text.
void SentenciaEmbebida::primerArgumentoTexto(int abre)
{
    const int cierra = t_[size_t(abre)].pareja;
    if (cierra < 0)
        return;
    const int nivel = t_[size_t(abre)].nivel + 1;
    int coma = abre + 1;
    while (coma < cierra && !(signo(coma, u',') && t_[size_t(coma)].nivel == nivel))
        ++coma;
    const int primera = sig(abre);
    const int ultima = ant(coma);
    if (primera >= coma || ultima < primera)
        return;
    for (int k = primera; k <= ultima; ++k)
        if (t_[size_t(k)].clase == Clase::Literal)
            return;
    const qsizetype desde = t_[size_t(primera)].ini;
    const QStringView tipo = s_.mid(desde, t_[size_t(ultima)].ini + t_[size_t(ultima)].largo - desde);
    t_[size_t(primera)].reemplazo = u'\'' + SqlLiteral::escapa(tipo.toString()) + u'\'';
    for (int k = primera + 1; k <= ultima; ++k)
        t_[size_t(k)].borrada = true;
}

// f(x) = 'a' or f(x) = g(y): a function result carries no collation in
// SQLite, so the comparison is told to use the server's.
void SentenciaEmbebida::comparacion(int op)
{
    const int a = ant(op);
    if (!signo(a, u')') || t_[size_t(a)].pareja < 0 || !esFuncion(ant(t_[size_t(a)].pareja)))
        return;
    const int b = sig(op);
    if (b >= fin_)
        return;
    int fin;
    if (t_[size_t(b)].clase == Clase::Literal) {
        fin = b;
    } else if (esFuncion(b)) {
        fin = t_[size_t(sig(b))].pareja;
        if (fin < 0)
            return;
    } else {
        return;
    }
    if (es(sig(fin), QLatin1StringView("COLLATE")))
        return;
    t_[size_t(fin)].despues += QLatin1StringView(" COLLATE ES_CI");
}
