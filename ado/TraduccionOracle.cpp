#include "TraduccionOracle.h"
#include "BuscaSinCaso.h"
#include "SqlLiteral.h"
#include "Texto.h"

#include <QDate>
#include <optional>

namespace {
using L1 = QLatin1String;
constexpr Qt::CaseSensitivity SinCaso = Qt::CaseInsensitive;

// Trims blanks only; line breaks are part of the text.
QString sinBlancos(QStringView texto)
{
    qsizetype ini = 0, fin = texto.size();
    while (ini < fin && texto[ini] == u' ')
        ++ini;
    while (fin > ini && texto[fin - 1] == u' ')
        --fin;
    return texto.mid(ini, fin - ini).toString();
}

// Reads up to `maxDigitos` ASCII digits; -1 for none, more or anything else.
int leeNumero(QStringView parte, qsizetype maxDigitos)
{
    if (parte.isEmpty() || parte.size() > maxDigitos)
        return -1;
    int n = 0;
    for (QChar c : parte) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The literal as "dd/mm/yyyy" when it is a date in the short form
// (d/m/yyyy, dd/mm/yyyy, dd/mm/yy; two-digit years below 30 are 20xx).
std::optional<QString> fechaCorta(QStringView literal)
{
    if (literal.size() < 6 || literal.size() > 10)
        return std::nullopt;
    const qsizetype b1 = literal.indexOf(u'/');
    const qsizetype b2 = b1 < 0 ? -1 : literal.indexOf(u'/', b1 + 1);
    if (b2 < 0)
        return std::nullopt;
    const int dia = leeNumero(literal.left(b1), 2);
    const int mes = leeNumero(literal.mid(b1 + 1, b2 - b1 - 1), 2);
    const QStringView textoAnio = literal.mid(b2 + 1);
    if (textoAnio.size() != 2 && textoAnio.size() != 4)
        return std::nullopt;
    int anio = leeNumero(textoAnio, 4);
    if (dia < 0 || mes < 0 || anio < 0)
        return std::nullopt;
    if (textoAnio.size() == 2)
        anio += anio < 30 ? 2000 : 1900;
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid())
        return std::nullopt;
    return QStringLiteral("%1/%2/%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(anio, 4, 10, QLatin1Char('0'));
}

// Literals that are whole dates become TO_DATE calls, on the freshly masked
// code. The date stays masked for the other rules. A literal that already is
// TO_DATE's argument is left alone, so a statement written with TO_DATE keeps
// its single call. A national prefix (N'..') goes with the literal: Oracle
// knows no "NTO_DATE".
void fechasComoToDate(SqlLiteral::Enmascarado &m)
{
    const QString &c = m.codigo;
    QString r;
    r.reserve(c.size() + 32);
    qsizetype desde = 0;
    qsizetype k = 0;
    for (qsizetype abre = SqlLiteral::proximoLiteral(c, 0, k); abre >= 0;
         abre = SqlLiteral::proximoLiteral(c, desde, k)) {
        const qsizetype cierra = c.indexOf(u'\'', abre + 1);
        const std::optional<QString> fecha = fechaCorta(m.literales[k]);
        r += QStringView(c).mid(desde, abre - desde);
        desde = cierra + 1;
        if (!fecha || r.endsWith(L1("TO_DATE("), SinCaso)) {
            r += QStringView(c).mid(abre, desde - abre);
            continue;
        }
        const bool prefijoN = r.endsWith(u'N', SinCaso)
            && (r.size() == 1 || !(r[r.size() - 2].isLetterOrNumber() || r[r.size() - 2] == u'_'));
        if (prefijoN)
            r.chop(1);
        m.literales[k] = *fecha;
        r += L1("TO_DATE(");
        r += QStringView(c).mid(abre, desde - abre);
        r += L1(",'DD/MM/YYYY')");
    }
    r += QStringView(c).mid(desde);
    m.codigo = r;
}

// A bracketed name between double quotes, its own doubled; a name already
// between double quotes (or one left open) as it is.
QString nombreOracle(QStringView nombre)
{
    if (!nombre.startsWith(u'['))
        return nombre.toString();
    const bool cerrado = nombre.size() >= 2 && nombre.endsWith(u']');
    QString dentro = nombre.mid(1, nombre.size() - (cerrado ? 2 : 1)).toString();
    dentro.replace(u'"', QLatin1String("\"\""));
    return u'"' + dentro + (cerrado ? QStringLiteral("\"") : QString());
}

// TOP n becomes a ROWNUM condition placed after the WHERE clause and before
// a GROUP BY or ORDER BY tail. `hay` reads `c` as it comes in.
void limiteDeFilas(QString &c, const BuscaSinCaso &hay)
{
    if (!hay.contains(L1("TOP ")))
        return;
    const qsizetype p = hay.indexOf(L1("TOP"));
    const QString antes = c.left(p);
    QString resto = sinBlancos(QStringView(c).mid(p + 3));
    QString cuenta;
    const qsizetype blanco = resto.indexOf(u' ');
    if (blanco < 0) {
        cuenta = resto;
        resto.clear();
    } else {
        cuenta = resto.left(blanco);
        resto = resto.mid(blanco + 1);
    }
    // A count that holds a literal would carry it to another place.
    if (cuenta.contains(u'\''))
        return;
    QString agrupa, ordena;
    if (const qsizetype g = hay.indexOf(L1(" GROUP BY ")); g >= 0)
        agrupa = c.mid(g);
    else if (const qsizetype o = hay.indexOf(L1("ORDER BY ")); o >= 0)
        ordena = c.mid(o);
    const QString condicion =
        (hay.contains(L1(" WHERE ")) ? L1(" AND ROWNUM <= ") : L1(" WHERE ROWNUM <= ")) + cuenta;
    for (const QString &cola : {agrupa, ordena}) {
        const QString recortada = sinBlancos(cola);
        if (!recortada.isEmpty())
            resto.replace(recortada, L1(" "), SinCaso);
    }
    c = antes + u' ' + resto + u' ' + condicion + u' ' + agrupa + u' ' + ordena;
}

// Every "= ''" (then "=''") from the first WHERE on means "is null" to Oracle,
// where an empty text is a null.
void vaciosComoNulos(QString &c)
{
    for (const L1 igualVacio : {L1("= ''"), L1("=''")}) {
        const qsizetype w = BuscaSinCaso(c).indexOf(L1("WHERE "));
        if (w < 0)
            return;
        QString cola = c.mid(w);
        reemplazaSinCaso(cola, igualVacio, L1(" IS NULL "));
        c.truncate(w);
        c += cola;
    }
}

// Style 103 of a conversion to text is the date form DD/MM/YYYY.
void estilo103(QString &c)
{
    const QString formato = QStringLiteral("'DD/MM/YYYY'");
    qsizetype q = c.indexOf(L1("103"));
    while (q >= 0) {
        const qsizetype parentesis = c.lastIndexOf(u'(', q);
        if (parentesis >= 7
            && QStringView(c).mid(parentesis - 7, 8).compare(L1("TO_CHAR("), SinCaso) == 0) {
            c.replace(q, 3, formato);
            q += formato.size();
        } else {
            q += 3;
        }
        q = c.indexOf(L1("103"), q);
    }
}
} // namespace

QString traduceOracle(const QString &sql)
{
    if (Texto::cuentaPalabras(sql) <= 1)
        return sql.compare(L1("LEN"), SinCaso) == 0 ? QStringLiteral("LENGTH") : sql;

    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    // Oracle reads no comment, and the row limit moves text around: a
    // comment moved with it could hide what follows, or its words be read.
    m.codigo = SqlLiteral::sinComentarios(m.codigo);
    // Names as Oracle writes them ([a"b] is "a""b"), and out of the rules' reach.
    SqlLiteral::apartaNombres(m, nombreOracle);
    // Dates first: the walk needs the code as masked; no other rule looks at
    // what this one writes, so doing it early changes no result.
    fechasComoToDate(m);
    QString &c = m.codigo;

    // No rule writes what a later rule is asked about below (the row limit
    // joins its pieces with blanks), so one look at the text tells which
    // rules can change anything.
    const BuscaSinCaso hay(c);
    limiteDeFilas(c, hay);
    if (hay.contains(L1("LEN"))) {
        for (const L1 len : {L1(" LEN("), L1(" LEN ("), L1(" LEN  ("), L1(" LEN   ("), L1(" LEN    (")})
            reemplazaSinCaso(c, len, L1(" LENGTH("));
    }
    c.replace(u'[', u'"');
    c.replace(u']', u'"');
    if (hay.contains(L1("CHARINDEX")))
        reemplazaSinCaso(c, L1("CHARINDEX"), L1("InStr"));
    if (hay.contains(L1("CONVERT("))) {
        reemplazaSinCaso(c, L1("CONVERT(NVARCHAR,"), L1("TO_CHAR("));
        reemplazaSinCaso(c, L1("CONVERT(INT,"), L1("TO_NUMBER("));
    }
    if (hay.contains(L1("''")))
        vaciosComoNulos(c);
    if (hay.contains(L1("103")))
        estilo103(c);
    if (hay.contains(L1("SUBSTRING(")))
        reemplazaSinCaso(c, L1("SUBSTRING("), L1("SUBSTR("));
    if (hay.contains(L1("ISNULL(")))
        reemplazaSinCaso(c, L1("ISNULL("), L1("NVL("));

    return SqlLiteral::restaura(c, m.literales);
}
