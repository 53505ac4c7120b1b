#include "Sinonimos.h"
#include "BuscaSinCaso.h"
#include "EditorSentencia.h"
#include "SqlLiteral.h"

#include <algorithm>
#include <iterator>

namespace {
using L1 = QLatin1String;

struct Sinonimo {
    L1 tabla;
    const char16_t *sinonimo;
};

// The restricted tables and views, each with the synonym that reads it.
constexpr Sinonimo Sinonimos[] = {
    {L1("MA_CUENTAS"), u"SS_MA_CUENTAS"},
    {L1("V_TA_DEPOSITO"), u"SS_V_TA_DEPOSITO"},
    {L1("MV_ASIENTOS"), u"SS_MV_ASIENTOS"},
    {L1("V_TA_FAMILIAS"), u"SS_V_TA_FAMILIAS"},
    {L1("V_TA_CAJAS"), u"SS_V_TA_CAJAS"},
    {L1("AC_CUENTASDIARIO"), u"SS_AC_CUENTASDIARIO"},
    {L1("AC_CUENTASDIARIO_CCOSTO"), u"SS_AC_CUENTAS_DIARIO_CCOSTO"},
};

// Every table of the list that the statement names becomes its synonym,
// wherever it stands (also at the end of the text or before a comma), and
// the columns qualified by the table's name still name it: the synonym
// takes that name as its alias, or, where the table is written and some
// servers take no alias, the qualifiers follow the synonym's name.
QString conSinonimos(const QString &sql)
{
    // Most statements name none of them: one look, and no reading.
    const BuscaSinCaso hay(sql);
    if (std::none_of(std::begin(Sinonimos), std::end(Sinonimos),
                     [&](const Sinonimo &s) { return hay.contains(s.tabla); }))
        return sql;
    EditorSentencia e(sql);
    for (const Sinonimo &s : Sinonimos) {
        const QString tabla = s.tabla;
        if (e.nombra(tabla))
            e.cambiaTabla(tabla, QString::fromUtf16(s.sinonimo));
    }
    return e.texto();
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
    // A table written "@Admin_" + name is one word to the rewrite, never the
    // table itself: once the marker goes it names the table.
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(esAdmin ? sql : conSinonimos(sql));
    // Comments keep their markers: taking one out could end them early.
    SqlLiteral::apartaComentarios(m);
    QString &c = m.codigo;
    if (BuscaSinCaso(c).contains(L1("@ADMIN_")))
        quitaMarcasAdmin(c);
    return m.literales.isEmpty() ? c : SqlLiteral::restaura(c, m.literales);
}
