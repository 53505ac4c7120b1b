#include "SentenciaPostgres.h"
#include "NombresDelEsquema.h"
#include "SqlLiteral.h"

namespace {
using L1 = QLatin1StringView;

// A collation that compares as the text columns do but is deterministic:
// PostgreSQL matches patterns only under such a one.
constexpr L1 ColacionDePatrones(" COLLATE \"es-x-icu\"");

// Whether the pattern's character c opens one of the one-character
// classes LIKE writes a wildcard or a bracket with: [%], [_] or [[].
bool claseDeUnCaracter(const QString &patron, qsizetype c)
{
    return patron[c] == u'[' && c + 2 < patron.size() && patron[c + 2] == u']'
           && (patron[c + 1] == u'%' || patron[c + 1] == u'_' || patron[c + 1] == u'[');
}

// Whether a pattern has a class of several characters ([a-c], [^x]), not
// just one-character ones.
bool tieneClases(const QString &patron)
{
    for (qsizetype c = patron.indexOf(u'['); c >= 0; c = patron.indexOf(u'[', c + 1)) {
        if (claseDeUnCaracter(patron, c))
            c += 2;
        else if (patron.indexOf(u']', c + 1) > c + 1)
            return true;
    }
    return false;
}

// A letter and its other case, the way a pattern of SIMILAR TO (which
// keeps letter case) matches either.
QString ambosCasos(QChar ch)
{
    const QString bajo = QString(ch).toLower();
    const QString alto = QString(ch).toUpper();
    return bajo == alto || bajo.size() != 1 || alto.size() != 1 ? QString(ch) : bajo + alto;
}

// A LIKE pattern with classes as SIMILAR TO reads it, letter case ignored:
// % and _ mean the same; each letter, in or out of a class, is matched in
// both cases (a range too: a-c also as A-C); the operators of SIMILAR TO
// and its escape character are written as themselves.
QString comoSimilar(const QString &patron)
{
    QString r;
    r.reserve(patron.size() * 3);
    for (qsizetype c = 0; c < patron.size(); ++c) {
        const QChar ch = patron[c];
        const qsizetype cierra = ch == u'[' ? patron.indexOf(u']', c + 2) : -1;
        if (cierra > 0) {
            const qsizetype desde = c + 1 + (patron[c + 1] == u'^' ? 1 : 0);
            const QString dentro = patron.mid(desde, cierra - desde);
            QString clase = patron.mid(c, desde - c) + dentro;
            if (dentro.toLower() != dentro)
                clase += dentro.toLower();
            if (dentro.toUpper() != dentro)
                clase += dentro.toUpper();
            r += clase.replace(u'\\', QLatin1StringView("\\\\")) + u']';
            c = cierra;
        } else if (QStringView(u"|*+?{}()[]\\").contains(ch)) {
            r += u'\\';
            r += ch;
        } else if (ch.isLetter()) {
            const QString casos = ambosCasos(ch);
            r += casos.size() > 1 ? u'[' + casos + u']' : casos;
        } else {
            r += ch;
        }
    }
    return r;
}
} // namespace

void SentenciaPostgres::traduce()
{
    for (int i = ini_; i < fin_; ++i)
        if (pieza(i).clase == Clase::Palabra)
            borrados(i);
    for (int i = ini_; i < fin_; ++i) {
        const PiezaSql &p = pieza(i);
        if (p.borrada)
            continue;
        if (p.clase == Clase::Palabra)
            palabra(i);
        else if (p.clase == Clase::Nombre)
            nombre(i);
        else if (p.clase == Clase::Literal)
            literal(i);
    }
    for (const auto &[i, texto] : limites_)
        pieza(i).despues += texto;
}

void SentenciaPostgres::palabra(int i)
{
    if (es(i, L1("SELECT")))
        top(i, limites_, L1(") AS limitada"));
    else if (es(i, L1("DELETE")))
        borrar(i);
    else if (es(i, L1("AS")))
        alias(i);
    else if (es(i, L1("LIKE")))
        como(i);
    else if (!signo(sig(i), u'(') || signo(ant(i), u'.'))
        return;
    else if (es(i, L1("CONVERT")))
        convierte(i);
    else if (es(i, L1("CAST")))
        castea(i);
    else if (esAlguna(i, {L1("DATEADD"), L1("DATEDIFF"), L1("DATEPART")}))
        primerArgumentoTexto(sig(i)); // the schema's functions take the part as a text
    else if (es(i, L1("ISNULL")))
        pieza(i).reemplazo = QStringLiteral("COALESCE");
    else if (es(i, L1("LEN")))
        largo(i);
    else if (es(i, L1("GETDATE"))) {
        const int abre = sig(i);
        const int cierra = pieza(abre).pareja;
        if (cierra == sig(abre)) {
            pieza(i).reemplazo = QStringLiteral("LOCALTIMESTAMP(3)");
            borra(abre, cierra);
        }
    } else if (esAlguna(i, {L1("YEAR"), L1("MONTH"), L1("DAY")}))
        parteDeFecha(i);
    else if (es(i, L1("CHAR")) && esValor(ant(i)))
        pieza(i).reemplazo = QStringLiteral("CHR"); // the character of a code, not the type
}

// Whether what follows token `a` is a value (after a sign or a word that
// opens one), rather than a type after a column's name or AS.
bool SentenciaPostgres::esValor(int a) const
{
    if (a < ini_)
        return true;
    const Clase c = pieza(a).clase;
    if (c == Clase::Signo || c == Clase::Operador)
        return true;
    return esAlguna(a, {L1("SELECT"), L1("VALUES"), L1("WHERE"), L1("AND"), L1("OR"), L1("NOT"), L1("WHEN"),
                        L1("THEN"), L1("ELSE"), L1("SET"), L1("ON"), L1("LIKE"), L1("IN"), L1("RETURN")});
}

// [Debe-Haber] and "Debe-Haber" name the column debe-haber: the schema's
// names are unquoted, so the server keeps them in small letters.
void SentenciaPostgres::nombre(int i)
{
    const QStringView t = txt(i);
    if (t.size() < 2)
        return;
    const bool corchetes = t.front() == u'[';
    QString dentro = t.mid(1, t.size() - 2).toString();
    if (corchetes)
        dentro.replace(u'"', QLatin1StringView("\"\""));
    pieza(i).reemplazo = u'"' + dentro.toLower() + u'"';
}

// A column's alias in a SELECT list keeps its letter case, as the server
// gives it back (a table's alias stays as written: the statement names it
// unquoted elsewhere).
void SentenciaPostgres::alias(int i)
{
    const int j = sig(i);
    if (j >= fin_ || pieza(j).clase != Clase::Palabra)
        return;
    const int nivel = pieza(i).nivel;
    int k = ant(i);
    for (; k >= ini_ && !es(k, L1("SELECT")); k = ant(k)) {
        if (pieza(k).nivel < nivel)
            return; // inside a call: CAST(x AS INT)
        if (pieza(k).nivel == nivel
            && esAlguna(k, {L1("FROM"), L1("JOIN"), L1("WHERE"), L1("CREATE"), L1("ON")}))
            return;
    }
    if (k < ini_ || pieza(k).nivel != nivel)
        return;
    pieza(j).reemplazo = u'"' + txt(j).toString() + u'"';
}

// MONTH(x) -> EXTRACT(MONTH FROM x), and so YEAR and DAY.
void SentenciaPostgres::parteDeFecha(int i)
{
    const int abre = sig(i);
    pieza(abre).despues += txt(i).toString().toUpper() + QLatin1StringView(" FROM ");
    pieza(i).reemplazo = QStringLiteral("EXTRACT");
}

// LEN counts without the trailing blanks.
void SentenciaPostgres::largo(int i)
{
    const int abre = sig(i);
    const int cierra = pieza(abre).pareja;
    if (cierra < 0)
        return;
    pieza(i).reemplazo = QStringLiteral("LENGTH");
    pieza(abre).despues += QLatin1StringView("RTRIM(");
    pieza(cierra).antes += u')';
}

// The server's LIKE ignores letter case; the text columns' collation
// ignores it too but matches no pattern, so the pattern names the
// deterministic one (an explicit collation rules the whole comparison).
void SentenciaPostgres::como(int i)
{
    pieza(i).reemplazo = QStringLiteral("ILIKE");
    const int j = sig(i);
    if (j >= fin_)
        return;
    int fin = j;
    if (signo(j, u'('))
        fin = pieza(j).pareja;
    else if (esFuncion(j))
        fin = pieza(sig(j)).pareja;
    if (fin < 0)
        return;
    if (pieza(j).clase == Clase::Literal && !es(sig(j), L1("ESCAPE")))
        patron(i, j);
    if (es(sig(fin), L1("COLLATE")))
        return;
    pieza(fin).despues += ColacionDePatrones;
}

// The pattern j of the LIKE i as this server matches it. Classes of
// several characters have no ILIKE counterpart: SIMILAR TO has them.
// Otherwise the one-character classes, [%], [_] and [[], as ILIKE writes
// them: \%, \_ and [ (a backslash is its escape character, so one written
// in the pattern is doubled).
void SentenciaPostgres::patron(int i, int j)
{
    const QString *literal = escrito(j);
    if (!literal)
        return;
    if (tieneClases(*literal)) {
        pieza(i).reemplazo = QStringLiteral("SIMILAR TO");
        pieza(j).reemplazo = u'\'' + comoSimilar(*literal) + u'\'';
        return;
    }
    const QString &escrito = *literal;
    if (!escrito.contains(u'[') && !escrito.contains(u'\\'))
        return;
    QString r;
    r.reserve(escrito.size() + 4);
    for (qsizetype c = 0; c < escrito.size(); ++c) {
        const QChar ch = escrito[c];
        if (claseDeUnCaracter(escrito, c)) {
            if (escrito[c + 1] != u'[')
                r += u'\\';
            r += escrito[c + 1];
            c += 2;
        } else if (ch == u'\\') {
            r += QLatin1StringView("\\\\");
        } else {
            r += ch;
        }
    }
    if (r != escrito)
        pieza(j).reemplazo = u'\'' + r + u'\'';
}

// The literal that the masked token i stands for, as written (apostrophes
// doubled); none when the token is no placeholder of one.
const QString *SentenciaPostgres::escrito(int i) const
{
    qsizetype k = -1;
    if (SqlLiteral::proximoLiteral(txt(i).toString(), 0, k) != 0 || k < 0 || k >= literales_.size())
        return nullptr;
    return &literales_.at(k);
}

// A text compared with a date column is read as a date, as the suite's
// first server reads it: blanks around it ignored, an empty one is
// 1 January 1900 (this server refuses ''). The server compares texts
// without their trailing blanks; the text columns' collation keeps them. A
// compared literal that ends in blanks is compared without them (the
// literal itself stays as written). What is stored keeps its blanks: the
// program trims what it writes.
void SentenciaPostgres::literal(int i)
{
    if (!comparado(i))
        return;
    if (esColumnaDeFecha(columnaEnfrentada(i))) {
        pieza(i).antes += QLatin1StringView("COALESCE(CAST(NULLIF(BTRIM(");
        pieza(i).despues += QLatin1StringView("), '') AS TIMESTAMP(3)), TIMESTAMP '1900-01-01')");
        return;
    }
    const QString *literal = escrito(i);
    if (!literal || !literal->endsWith(u' '))
        return;
    pieza(i).antes += QLatin1StringView("RTRIM(");
    pieza(i).despues += u')';
}

// The name across the comparison a literal is one side of ("F = 'x'",
// "'x' < [F]"), without its brackets or quotes; empty when that side is no
// plain name.
QString SentenciaPostgres::columnaEnfrentada(int i) const
{
    int j = -1;
    if (esComparacion(ant(i)))
        j = ant(ant(i));
    else if (esComparacion(sig(i)))
        j = sig(sig(i));
    if (j < ini_ || j >= fin_)
        return {};
    const QStringView t = txt(j);
    if (pieza(j).clase == Clase::Palabra)
        return t.toString();
    if (pieza(j).clase == Clase::Nombre && t.size() >= 2)
        return t.mid(1, t.size() - 2).toString();
    return {};
}

bool SentenciaPostgres::esComparacion(int j) const
{
    if (j < ini_ || j >= fin_ || pieza(j).clase != Clase::Operador)
        return false;
    const QStringView op = txt(j);
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
}

// Whether a literal is the value a SET list gives a column: it is stored as
// written, blanks and all. Back from its "=", over the earlier values, the
// SET at the same depth with no clause or condition in between.
bool SentenciaPostgres::asignado(int i) const
{
    const int igual = ant(i);
    if (igual < ini_ || pieza(igual).clase != Clase::Operador || txt(igual) != u"=")
        return false;
    for (int k = ant(ant(igual)); k >= ini_; k = ant(k)) {
        if (signo(k, u')')) {
            k = pieza(k).pareja;
            if (k < ini_)
                return false;
            continue;
        }
        if (es(k, L1("END"))) { // an earlier value's CASE, whole
            for (int nivel = 1; nivel > 0 && (k = ant(k)) >= ini_;)
                nivel += es(k, L1("END")) ? 1 : es(k, L1("CASE")) ? -1 : 0;
            if (k < ini_)
                return false;
            continue;
        }
        if (signo(k, u'('))
            return false;
        if (es(k, L1("SET")))
            return true;
        if (esAlguna(k, {L1("WHERE"), L1("WHEN"), L1("AND"), L1("OR"), L1("ON"), L1("SELECT"), L1("FROM"),
                         L1("CASE"), L1("THEN"), L1("ELSE"), L1("HAVING")}))
            return false;
    }
    return false;
}

// Whether a literal is one side of a comparison or an entry of an IN list.
bool SentenciaPostgres::comparado(int i) const
{
    if (asignado(i))
        return false;
    if (esComparacion(ant(i)) || esComparacion(sig(i)))
        return true;
    int a = ant(i);
    while (signo(a, u','))
        a = ant(ant(a));
    return signo(a, u'(') && es(ant(a), L1("IN"));
}
