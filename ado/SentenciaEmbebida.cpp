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

void SentenciaEmbebida::palabra(int i)
{
    if (es(i, QLatin1StringView("SELECT")))
        top(i, limites_, QLatin1StringView(")"));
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
