#include "Sinonimos.h"
#include "BuscaSinCaso.h"
#include "SqlLiteral.h"

#include <QList>

namespace {
using L1 = QLatin1String;

struct Sustitucion {
    QByteArray de; // in capitals
    QByteArray a;
};

// The rewrites that concern one name; none of them can match when the name
// itself is absent.
struct Grupo {
    L1 nombre; // in capitals
    QList<Sustitucion> sustituciones;
};

// A name is rewritten only where it stands as a table: after a blank, an
// opening parenthesis or a comma (before a column), in the forms and order
// below. The "{" form belongs to MA_CUENTAS alone.
Grupo formasDe(const char *tabla, const char *sinonimo, bool conLlave)
{
    static const QList<QPair<QByteArray, QByteArray>> formas = {
        {" ", " "}, {"(", " "}, {" ", "."}, {"(", "."}, {",", "."}, {"{", "."}};
    Grupo r{L1(tabla), {}};
    for (qsizetype i = 0; i < (conLlave ? 6 : 5); ++i) {
        const auto &[antes, despues] = formas[i];
        r.sustituciones.append(Sustitucion{antes + tabla + despues, antes + sinonimo + despues});
    }
    return r;
}

// In the order they are applied.
const QList<Grupo> &grupos()
{
    static const QList<Grupo> lista = {
        formasDe("MA_CUENTAS", "SS_MA_CUENTAS", true),
        Grupo{L1("@ADMIN_MA_CUENTAS"), {Sustitucion{"@ADMIN_MA_CUENTAS", "MA_CUENTAS"}}},
        formasDe("V_TA_DEPOSITO", "SS_V_TA_DEPOSITO", false),
        formasDe("MV_ASIENTOS", "SS_MV_ASIENTOS", false),
        formasDe("V_TA_FAMILIAS", "SS_V_TA_FAMILIAS", false),
        formasDe("V_TA_CAJAS", "SS_V_TA_CAJAS", false),
        formasDe("AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO", false),
        formasDe("AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO", false),
    };
    return lista;
}
// Every "@Admin_" goes; where taking it away would join what stood around
// it into a comment's mark ("-@Admin_-" into "--") or two literals into one
// ("''@Admin_''"), a blank stays instead.
void quitaMarcasAdmin(QString &c)
{
    const L1 marca("@ADMIN_");
    const BuscaSinCaso hay(c);
    QString r;
    qsizetype desde = 0;
    for (qsizetype p = hay.indexOf(marca); p >= 0; p = hay.indexOf(marca, p + marca.size())) {
        r += QStringView(c).mid(desde, p - desde);
        desde = p + marca.size();
        const QChar antes = r.isEmpty() ? QChar() : r.back();
        const QChar despues = desde < c.size() ? c[desde] : QChar();
        const bool juntaria = (antes == u'-' && despues == u'-') || (antes == u'/' && despues == u'*')
            || (antes == u'*' && despues == u'/') || (antes == u'\'' && despues == u'\'');
        if (juntaria)
            r += u' ';
    }
    r += QStringView(c).mid(desde);
    c = std::move(r);
}

} // namespace

QString sustituyeSinonimos(const QString &sql, bool esAdmin)
{
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    // Comments are not rewritten: a rewrite there could end them early.
    SqlLiteral::apartaComentarios(m);
    QString &c = m.codigo;
    // A rewrite writes only its own group's name (inside the synonym), or
    // MA_CUENTAS once that group has run: a name absent at the start stays
    // absent, and one look at the text tells which groups can match.
    const BuscaSinCaso hay(c);
    if (!esAdmin) {
        for (const Grupo &g : grupos()) {
            if (!hay.contains(g.nombre))
                continue;
            for (const Sustitucion &s : g.sustituciones)
                reemplazaSinCaso(c, L1(s.de), L1(s.a));
        }
    }
    if (hay.contains(L1("@ADMIN_")))
        quitaMarcasAdmin(c);
    return m.literales.isEmpty() ? c : SqlLiteral::restaura(c, m.literales);
}
