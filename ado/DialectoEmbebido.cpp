// Rewrites a statement written for the server into what SQLite accepts.
// It works on the statement with its literals masked, cut into tokens, and
// changes tokens only; the literals come back untouched at the end.
#include "DialectoEmbebido.h"
#include "AppError.h"
#include "SqlLiteral.h"

#include <QStringView>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

enum class Clase : quint8 { Blanco, Comentario, Palabra, Numero, Literal, Nombre, Operador, Signo };

struct Pieza {
    Clase clase = Clase::Blanco;
    qsizetype ini = 0;
    qsizetype largo = 0;
    int pareja = -1; // the matching parenthesis
    int nivel = 0;   // parentheses open around it (a parenthesis counts as outside itself)
    bool borrada = false;
    QString reemplazo; // null: the text as written
    QString antes;
    QString despues;
};

bool empiezaPalabra(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool siguePalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::vector<Pieza> tokeniza(QStringView s)
{
    std::vector<Pieza> r;
    r.reserve(size_t(s.size() / 3 + 8));
    const qsizetype n = s.size();
    std::vector<int> abiertos;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Clase clase = Clase::Signo;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            clase = Clase::Blanco;
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            clase = Clase::Comentario;
        } else if (c == u'/' && j < n && s[j] == u'*') {
            const qsizetype fin = s.indexOf(u"*/", j + 1);
            j = fin < 0 ? n : fin + 2;
            clase = Clase::Comentario;
        } else if (c == u'\'' || c == u'[' || c == u'"') {
            // Masked literals hold no apostrophe; names run to their closing mark.
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            while (j < n && s[j] != cierre)
                ++j;
            j = std::min(j + 1, n);
            clase = c == u'\'' ? Clase::Literal : Clase::Nombre;
        } else if (empiezaPalabra(c)) {
            while (j < n && siguePalabra(s[j]))
                ++j;
            clase = Clase::Palabra;
        } else if (esDigito(c) || (c == u'.' && j < n && esDigito(s[j]))) {
            while (j < n && (esDigito(s[j]) || s[j] == u'.'))
                ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && esDigito(s[k])) {
                    j = k;
                    while (j < n && esDigito(s[j]))
                        ++j;
                }
            }
            clase = Clase::Numero;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            const QChar d = j < n ? s[j] : QChar();
            if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=')
                || (c == u'!' && (d == u'=' || d == u'<' || d == u'>')) || (c == u'=' && d == u'='))
                ++j;
            clase = (c == u'!' && j == i + 1) ? Clase::Signo : Clase::Operador;
        }
        Pieza p;
        p.clase = clase;
        p.ini = i;
        p.largo = j - i;
        const int indice = int(r.size());
        p.nivel = int(abiertos.size());
        if (clase == Clase::Signo && c == u'(') {
            abiertos.push_back(indice);
        } else if (clase == Clase::Signo && c == u')' && !abiertos.empty()) {
            p.pareja = abiertos.back();
            r[size_t(p.pareja)].pareja = indice;
            abiertos.pop_back();
            p.nivel = int(abiertos.size());
        }
        r.push_back(std::move(p));
        i = j;
    }
    return r;
}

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

class Sentencia {
public:
    Sentencia(QStringView s, std::vector<Pieza> &t, int ini, int fin) : s_(s), t_(t), ini_(ini), fin_(fin) {}

    void traduce()
    {
        // Deletions first, so the later rules look past them.
        for (int i = ini_; i < fin_; ++i)
            if (t_[size_t(i)].clase == Clase::Palabra)
                borrados(i);
        for (int i = ini_; i < fin_; ++i) {
            const Pieza &p = t_[size_t(i)];
            if (p.borrada)
                continue;
            if (p.clase == Clase::Palabra)
                palabra(i);
            else if (p.clase == Clase::Operador)
                comparacion(i);
        }
        // Row limits go last, after any COLLATE given to the same operand.
        for (const auto &[pieza, texto] : limites_)
            t_[size_t(pieza)].despues += texto;
    }

    QString texto() const
    {
        QString r;
        r.reserve(t_[size_t(fin_ - 1)].ini + t_[size_t(fin_ - 1)].largo - t_[size_t(ini_)].ini + 32);
        for (int i = ini_; i < fin_; ++i) {
            const Pieza &p = t_[size_t(i)];
            r += p.antes;
            if (!p.borrada)
                r += p.reemplazo.isNull() ? s_.mid(p.ini, p.largo) : QStringView(p.reemplazo);
            r += p.despues;
        }
        return r.trimmed();
    }

private:
    QStringView txt(int i) const { return s_.mid(t_[size_t(i)].ini, t_[size_t(i)].largo); }

    bool es(int i, QLatin1StringView palabra) const
    {
        return i >= ini_ && i < fin_ && t_[size_t(i)].clase == Clase::Palabra
            && txt(i).compare(palabra, Qt::CaseInsensitive) == 0;
    }
    bool esAlguna(int i, std::initializer_list<QLatin1StringView> palabras) const
    {
        for (QLatin1StringView p : palabras)
            if (es(i, p))
                return true;
        return false;
    }
    bool signo(int i, char16_t c) const
    {
        return i >= ini_ && i < fin_ && t_[size_t(i)].clase == Clase::Signo && s_[t_[size_t(i)].ini] == c;
    }
    bool significativa(int i) const
    {
        const Pieza &p = t_[size_t(i)];
        return !p.borrada && p.clase != Clase::Blanco && p.clase != Clase::Comentario;
    }
    int sig(int i) const
    {
        for (++i; i < fin_; ++i)
            if (significativa(i))
                return i;
        return fin_;
    }
    int ant(int i) const
    {
        for (--i; i >= ini_; --i)
            if (significativa(i))
                return i;
        return ini_ - 1;
    }

    // Deletes tokens a..b, and a blank left doubled by it.
    void borra(int a, int b)
    {
        for (int k = a; k <= b; ++k)
            t_[size_t(k)].borrada = true;
        if (a - 1 >= ini_ && t_[size_t(a - 1)].clase == Clase::Blanco
            && (b + 1 >= fin_ || t_[size_t(b + 1)].clase == Clase::Blanco || signo(b + 1, u')')
                || signo(b + 1, u',')))
            t_[size_t(a - 1)].borrada = true;
    }

    bool esFuncion(int i) const
    {
        if (i < ini_ || i >= fin_ || t_[size_t(i)].clase != Clase::Palabra || !signo(sig(i), u'('))
            return false;
        for (QLatin1StringView p : NoFunciones)
            if (es(i, p))
                return false;
        return true;
    }

    void borrados(int i)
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

    void palabra(int i)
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
            const int j = sig(i);
            if (esAlguna(j, {QLatin1StringView("TRAN"), QLatin1StringView("TRANSACTION")}))
                borra(i + 1, j);
        }
    }

    // SELECT [DISTINCT|ALL] TOP n | TOP (n): a LIMIT at the end of that SELECT.
    void top(int i)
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
            const Pieza &p = t_[size_t(m)];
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
    void borrar(int i)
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
    void primerArgumentoTexto(int abre)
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
    void comparacion(int op)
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

    QStringView s_;
    std::vector<Pieza> &t_;
    int ini_;
    int fin_;
    std::vector<std::pair<int, QString>> limites_;
};

struct Tramo {
    int ini;
    int fin;
};

bool esPalabra(QStringView s, const Pieza &p, QLatin1StringView palabra)
{
    return p.clase == Clase::Palabra && s.mid(p.ini, p.largo).compare(palabra, Qt::CaseInsensitive) == 0;
}

// Where one statement ends and the next begins: ";" (not inside a trigger's
// body), a line holding only GO, and around the transaction statements.
// SET NOCOUNT ON/OFF is dropped.
std::vector<Tramo> separa(QStringView s, const std::vector<Pieza> &t)
{
    std::vector<Tramo> r;
    const int n = int(t.size());
    auto significativa = [&](int i) {
        return t[size_t(i)].clase != Clase::Blanco && t[size_t(i)].clase != Clase::Comentario;
    };
    auto sig = [&](int i) {
        for (++i; i < n; ++i)
            if (significativa(i))
                return i;
        return n;
    };
    auto es = [&](int i, const char *palabra) {
        return i < n && esPalabra(s, t[size_t(i)], QLatin1StringView(palabra));
    };
    auto conSaltoDeLinea = [&](int i) {
        return i < 0 || i >= n
            || (t[size_t(i)].clase == Clase::Blanco && s.mid(t[size_t(i)].ini, t[size_t(i)].largo).contains(u'\n'));
    };

    int inicio = 0;
    int primera = -1;        // first significant token of the current statement
    bool disparador = false; // CREATE TRIGGER: its body holds ";"
    int bloque = 0;
    auto cierra = [&](int fin, int siguiente) {
        if (primera >= 0)
            r.push_back({inicio, fin});
        inicio = siguiente;
        primera = -1;
        disparador = false;
        bloque = 0;
    };

    for (int i = 0; i < n; ++i) {
        const Pieza &p = t[size_t(i)];
        if (!significativa(i))
            continue;
        if (p.clase == Clase::Signo && s[p.ini] == u';' && bloque == 0) {
            cierra(i, i + 1);
            continue;
        }
        if (p.clase == Clase::Palabra) {
            if (es(i, "GO") && conSaltoDeLinea(i - 1) && conSaltoDeLinea(i + 1)
                && (i == 0 || t[size_t(i - 1)].clase == Clase::Blanco)) {
                cierra(i, i + 1);
                continue;
            }
            if (bloque == 0 && (es(i, "BEGIN") || es(i, "COMMIT") || es(i, "ROLLBACK"))) {
                const int j = sig(i);
                if (es(j, "TRAN") || es(j, "TRANSACTION")) {
                    cierra(i, i);
                    primera = i;
                    cierra(j + 1, j + 1);
                    i = j;
                    continue;
                }
            }
            if (es(i, "SET") && es(sig(i), "NOCOUNT")) {
                const int j = sig(sig(i));
                if (es(j, "ON") || es(j, "OFF")) {
                    cierra(i, j + 1);
                    i = j;
                    continue;
                }
            }
            if (primera < 0 && es(i, "CREATE")) {
                int j = sig(i);
                if (es(j, "TEMP") || es(j, "TEMPORARY"))
                    j = sig(j);
                disparador = es(j, "TRIGGER");
            } else if (disparador) {
                if (es(i, "BEGIN") || (bloque > 0 && es(i, "CASE")))
                    ++bloque;
                else if (bloque > 0 && es(i, "END"))
                    --bloque;
            }
        }
        if (primera < 0)
            primera = i;
    }
    cierra(n, n);
    return r;
}

} // namespace

QStringList DialectoEmbebido::traduce(const QString &sql)
{
    // SQLite reads an unpaired surrogate together with the character after
    // it, an apostrophe included: the literals would end elsewhere.
    if (!QStringView(sql).isValidUtf16())
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("La sentencia tiene un carácter Unicode incompleto: %1").arg(sql.left(200)));
    const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    const QStringView codigo(m.codigo);
    std::vector<Pieza> piezas = tokeniza(codigo);
    QStringList r;
    for (const Tramo &tramo : separa(codigo, piezas)) {
        Sentencia sentencia(codigo, piezas, tramo.ini, tramo.fin);
        sentencia.traduce();
        const QString texto = sentencia.texto();
        if (!texto.isEmpty())
            r.append(m.literales.isEmpty() ? texto : SqlLiteral::restaura(texto, m.literales));
    }
    return r;
}
