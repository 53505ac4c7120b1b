#include "TramoSql.h"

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
            r += p.reemplazo.isNull() ? s_.mid(p.ini, p.largo) : QStringView(p.reemplazo);
        }
        r += p.despues;
    }
    return r.trimmed();
}

void TramoSql::borra(int a, int b)
{
    for (int k = a; k <= b; ++k)
        t_[size_t(k)].borrada = true;
    if (a - 1 >= ini_ && t_[size_t(a - 1)].clase == Clase::Blanco
        && (b + 1 >= fin_ || t_[size_t(b + 1)].clase == Clase::Blanco || signo(b + 1, u')') || signo(b + 1, u',')))
        t_[size_t(a - 1)].borrada = true;
}

bool TramoSql::esFuncion(int i) const
{
    if (i < ini_ || i >= fin_ || t_[size_t(i)].clase != Clase::Palabra || !signo(sig(i), u'('))
        return false;
    for (QLatin1StringView p : NoFunciones)
        if (es(i, p))
            return false;
    return true;
}
