// Collations and SQL functions that make the embedded database answer the
// program's statements as the server does.
#include "DialectoEmbebido.h"
#include "AppError.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// ---------------------------------------------------------------- UTF-8

// The code point starting at p[i]; advances i. A byte that starts no valid
// sequence reads as a value beyond Unicode, so any byte string has one reading.
inline char32_t leeCodigo(const unsigned char *p, int n, int &i)
{
    const unsigned char c = p[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int largo;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        largo = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        largo = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        largo = 4;
        cp = c & 0x07;
    } else {
        ++i;
        return 0x110000 + c;
    }
    if (i + largo > n) {
        ++i;
        return 0x110000 + c;
    }
    for (int k = 1; k < largo; ++k) {
        const unsigned char d = p[i + k];
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + c;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += largo;
    return cp;
}

// Length without trailing blanks (the server ignores them in comparisons).
inline int sinBlancosFinales(const unsigned char *p, int n)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return n;
}

// ------------------------------------------------------ collation weights

// A character's place in the ES_CI order: `primario` decides, `secundario`
// (the accents) only breaks ties between otherwise equal texts.
struct Peso {
    uint32_t primario;
    uint32_t secundario;
};

constexpr char32_t FinTabla = 0x250;        // Latin letters up to Latin Extended-B
constexpr uint32_t BaseLetras = 0x300;      // a..z two apart, ñ in the gap after n
constexpr uint32_t BaseOtrasLatinas = 0x400; // æ, ø, ß, ł...: after z
constexpr uint32_t BaseResto = 0x1000;      // any other character: code point order

uint32_t claseMarca(char32_t m)
{
    switch (m) {
    case 0x301: return 1; // acute
    case 0x300: return 2; // grave
    case 0x302: return 3; // circumflex
    case 0x308: return 4; // diaeresis
    case 0x303: return 5; // tilde
    case 0x30A: return 6; // ring
    case 0x327: return 7; // cedilla
    case 0x30C: return 8; // caron
    default: return 9 + (m & 0x7F);
    }
}

struct TablaPesos {
    Peso pesos[FinTabla];

    TablaPesos()
    {
        for (char32_t cp = 0; cp < FinTabla; ++cp)
            pesos[cp] = calcula(cp);
    }

    static Peso calcula(char32_t cp)
    {
        const char32_t plegado = QChar::toCaseFolded(cp);
        if (plegado >= FinTabla)
            return {BaseResto + plegado, 0};
        if (plegado == 0xF1) // ñ is a letter of its own
            return {BaseLetras + 13 * 2 + 1, 0};
        // Base letter and accents through the canonical decomposition.
        char32_t base = plegado;
        uint32_t secundario = 0;
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            if (QChar::decompositionTag(base) != QChar::Canonical)
                break;
            const QString d = QChar::decomposition(base);
            if (d.isEmpty() || d[0].isSurrogate())
                break;
            uint32_t marcas = 0;
            for (qsizetype k = 1; k < d.size(); ++k)
                marcas = marcas * 128 + claseMarca(d[k].unicode());
            secundario = marcas * (secundario ? 128 : 1) + secundario;
            base = QChar::toCaseFolded(char32_t(d[0].unicode()));
        }
        if (base >= u'a' && base <= u'z')
            return {BaseLetras + (base - u'a') * 2, secundario};
        if (QChar::isLetter(base))
            return {BaseOtrasLatinas + base, secundario};
        return {plegado, 0};
    }
};

const Peso *tablaPesos()
{
    static const TablaPesos tabla;
    return tabla.pesos;
}

inline Peso pesoDe(const Peso *t, char32_t cp)
{
    if (cp < FinTabla)
        return t[cp];
    if (cp > 0x10FFFF)
        return {BaseResto + cp, 0};
    const char32_t plegado = QChar::toCaseFolded(cp);
    if (plegado < FinTabla)
        return t[plegado];
    return {BaseResto + plegado, 0};
}

// One number per character that orders as ES_CI does (for LIKE sets and searches).
inline uint64_t claveDe(const Peso *t, char32_t cp)
{
    const Peso p = pesoDe(t, cp);
    return (uint64_t(p.primario) << 24) | p.secundario;
}

int comparaEsCi(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    na = sinBlancosFinales(a, na);
    nb = sinBlancosFinales(b, nb);
    // Equal bytes weigh the same: skip the common prefix, back to the start
    // of the character it may end inside.
    const int m = std::min(na, nb);
    int i = 0;
    while (i < m && a[i] == b[i])
        ++i;
    if (i == na && i == nb)
        return 0;
    while (i > 0 && (a[i - 1] & 0x80)) {
        --i;
        if ((a[i] & 0xC0) == 0xC0)
            break;
    }
    const Peso *t = tablaPesos();
    int ia = i, ib = i;
    int desempate = 0;
    while (ia < na && ib < nb) {
        const unsigned char ca = a[ia], cb = b[ib];
        Peso pa, pb;
        if (ca < 0x80) {
            pa = t[ca];
            ++ia;
        } else {
            pa = pesoDe(t, leeCodigo(a, na, ia));
        }
        if (cb < 0x80) {
            pb = t[cb];
            ++ib;
        } else {
            pb = pesoDe(t, leeCodigo(b, nb, ib));
        }
        if (pa.primario != pb.primario)
            return pa.primario < pb.primario ? -1 : 1;
        if (!desempate && pa.secundario != pb.secundario)
            desempate = pa.secundario < pb.secundario ? -1 : 1;
    }
    if (ia < na)
        return 1;
    if (ib < nb)
        return -1;
    return desempate;
}

int colacionEsCi(void *, int na, const void *a, int nb, const void *b)
{
    return comparaEsCi(static_cast<const unsigned char *>(a), na,
                       static_cast<const unsigned char *>(b), nb);
}

// ------------------------------------------------------------------ dates

struct Fecha {
    int anio = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0, milis = 0;

    qint64 clave() const
    {
        return ((((qint64(anio) * 13 + mes) * 32 + dia) * 24 + hora) * 60 + minuto) * 60000
            + segundo * 1000 + milis;
    }
    QDate fecha() const { return QDate(anio, mes, dia); }
};

// Reads between `min` and `max` digits at p[i].
bool leeNumero(const unsigned char *p, int n, int &i, int min, int max, int &valor)
{
    int k = 0;
    valor = 0;
    while (i < n && k < max && p[i] >= '0' && p[i] <= '9') {
        valor = valor * 10 + (p[i] - '0');
        ++i;
        ++k;
    }
    return k >= min && !(i < n && p[i] >= '0' && p[i] <= '9');
}

bool esperaSigno(const unsigned char *p, int n, int &i, char signo)
{
    if (i < n && p[i] == signo) {
        ++i;
        return true;
    }
    return false;
}

// 'yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]' or 'dd/mm/yyyy[ hh:mm[:ss[.fff]]]',
// blanks around ignored. Only real calendar dates count.
bool leeFecha(const unsigned char *p, int n, Fecha &f)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    n = sinBlancosFinales(p, n);
    if (n - i < 8)
        return false;
    f = Fecha();
    int a, b, c;
    const int inicio = i;
    if (!leeNumero(p, n, i, 1, 4, a))
        return false;
    const int digitos = i - inicio;
    if (digitos == 4 && i < n && p[i] == '-') {
        ++i;
        if (!leeNumero(p, n, i, 1, 2, b) || !esperaSigno(p, n, i, '-') || !leeNumero(p, n, i, 1, 2, c))
            return false;
        f.anio = a;
        f.mes = b;
        f.dia = c;
    } else if (digitos <= 2 && i < n && p[i] == '/') {
        ++i;
        if (!leeNumero(p, n, i, 1, 2, b) || !esperaSigno(p, n, i, '/') || !leeNumero(p, n, i, 4, 4, c))
            return false;
        f.dia = a;
        f.mes = b;
        f.anio = c;
    } else {
        return false;
    }
    if (f.anio < 1 || !QDate::isValid(f.anio, f.mes, f.dia))
        return false;
    if (i == n)
        return true;
    if (p[i] != ' ' && p[i] != 'T')
        return false;
    ++i;
    while (i < n && p[i] == ' ')
        ++i;
    if (!leeNumero(p, n, i, 1, 2, f.hora) || !esperaSigno(p, n, i, ':')
        || !leeNumero(p, n, i, 2, 2, f.minuto))
        return false;
    if (esperaSigno(p, n, i, ':')) {
        if (!leeNumero(p, n, i, 2, 2, f.segundo))
            return false;
        if (esperaSigno(p, n, i, '.')) {
            int k = 0;
            while (i < n && p[i] >= '0' && p[i] <= '9') {
                if (k < 3)
                    f.milis = f.milis * 10 + (p[i] - '0');
                ++k;
                ++i;
            }
            if (k == 0)
                return false;
            for (; k < 3; ++k)
                f.milis *= 10;
        }
    }
    return i == n && f.hora < 24 && f.minuto < 60 && f.segundo < 60;
}

int colacionFecha(void *, int na, const void *a, int nb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    Fecha fa, fb;
    const bool esA = leeFecha(pa, na, fa);
    const bool esB = leeFecha(pb, nb, fb);
    if (esA && esB) {
        const qint64 ka = fa.clave(), kb = fb.clave();
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    if (esA != esB)
        return esA ? -1 : 1;
    return comparaEsCi(pa, na, pb, nb);
}

QByteArray textoIso(const Fecha &f)
{
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia,
                          f.hora, f.minuto, f.segundo);
    if (f.milis)
        n += std::snprintf(buf + n, sizeof buf - n, ".%03d", f.milis);
    return QByteArray(buf, n);
}

// -------------------------------------------------------- function helpers

struct Texto {
    const unsigned char *p = nullptr;
    int n = 0;
};

// The argument as UTF-8 text; false for NULL.
bool texto(sqlite3_value *v, Texto &t)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    t.p = sqlite3_value_text(v);
    t.n = sqlite3_value_bytes(v);
    if (!t.p)
        t.p = reinterpret_cast<const unsigned char *>("");
    return true;
}

bool algunNulo(int argc, sqlite3_value **argv)
{
    for (int k = 0; k < argc; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return true;
    return false;
}

void resultado(sqlite3_context *ctx, const QByteArray &utf8)
{
    sqlite3_result_text64(ctx, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

void error(sqlite3_context *ctx, const char *mensaje)
{
    sqlite3_result_error(ctx, mensaje, -1);
}

int cuentaCaracteres(const unsigned char *p, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            ++k;
    return k;
}

// Byte offset of character number `c` (0-based); n when past the end.
int desplazamiento(const unsigned char *p, int n, qint64 c)
{
    int i = 0;
    while (i < n && c > 0) {
        ++i;
        while (i < n && (p[i] & 0xC0) == 0x80)
            ++i;
        --c;
    }
    return i;
}

bool fechaDe(sqlite3_value *v, Fecha &f)
{
    Texto t;
    return texto(v, t) && leeFecha(t.p, t.n, f);
}

// ------------------------------------------------------------------- LIKE

struct ElementoPatron {
    enum Clase : uint8_t { Literal, Uno, Varios, Conjunto } clase;
    bool negado = false;
    uint64_t clave = 0;      // Literal
    int desde = 0, hasta = 0; // Conjunto: its ranges in Patron::rangos
};

struct Patron {
    QByteArray fuente;
    int escape = -1;
    std::vector<ElementoPatron> elementos;
    std::vector<std::pair<uint64_t, uint64_t>> rangos;

    bool acepta(const ElementoPatron &e, uint64_t c) const
    {
        switch (e.clase) {
        case ElementoPatron::Literal: return e.clave == c;
        case ElementoPatron::Uno: return true;
        case ElementoPatron::Conjunto: {
            bool dentro = false;
            for (int k = e.desde; k < e.hasta && !dentro; ++k)
                dentro = rangos[k].first <= c && c <= rangos[k].second;
            return dentro != e.negado;
        }
        case ElementoPatron::Varios: break;
        }
        return false;
    }
};

void compilaPatron(const unsigned char *p, int n, int escape, Patron &r)
{
    const Peso *t = tablaPesos();
    r.fuente = QByteArray(reinterpret_cast<const char *>(p), n);
    r.escape = escape;
    r.elementos.clear();
    r.rangos.clear();
    QVarLengthArray<char32_t, 128> cps;
    n = sinBlancosFinales(p, n);
    for (int i = 0; i < n;)
        cps.append(leeCodigo(p, n, i));
    const qsizetype m = cps.size();
    for (qsizetype i = 0; i < m; ++i) {
        const char32_t c = cps[i];
        ElementoPatron e{ElementoPatron::Literal};
        if (escape >= 0 && c == char32_t(escape) && i + 1 < m) {
            e.clave = claveDe(t, cps[++i]);
        } else if (c == u'%') {
            if (!r.elementos.empty() && r.elementos.back().clase == ElementoPatron::Varios)
                continue;
            e.clase = ElementoPatron::Varios;
        } else if (c == u'_') {
            e.clase = ElementoPatron::Uno;
        } else if (c == u'[') {
            qsizetype cierre = i + 1;
            if (cierre < m && cps[cierre] == u'^')
                ++cierre;
            if (cierre < m) // a ']' right after '[' or '[^' is a member
                ++cierre;
            while (cierre < m && cps[cierre] != u']')
                ++cierre;
            if (cierre >= m) {
                e.clave = claveDe(t, c);
            } else {
                e.clase = ElementoPatron::Conjunto;
                qsizetype k = i + 1;
                if (cps[k] == u'^' && k + 1 < cierre) {
                    e.negado = true;
                    ++k;
                }
                e.desde = int(r.rangos.size());
                for (; k < cierre; ++k) {
                    const uint64_t a = claveDe(t, cps[k]);
                    if (k + 2 < cierre && cps[k + 1] == u'-') {
                        r.rangos.emplace_back(a, claveDe(t, cps[k + 2]));
                        k += 2;
                    } else {
                        r.rangos.emplace_back(a, a);
                    }
                }
                e.hasta = int(r.rangos.size());
                i = cierre;
            }
        } else {
            e.clave = claveDe(t, c);
        }
        r.elementos.push_back(e);
    }
}

void borraPatron(void *p)
{
    delete static_cast<Patron *>(p);
}

bool coincide(const Patron &patron, const unsigned char *v, int n)
{
    const Peso *t = tablaPesos();
    QVarLengthArray<uint64_t, 256> valor;
    n = sinBlancosFinales(v, n);
    for (int i = 0; i < n;)
        valor.append(v[i] < 0x80 ? (uint64_t(t[v[i++]].primario) << 24) : claveDe(t, leeCodigo(v, n, i)));
    const auto &el = patron.elementos;
    const qsizetype np = qsizetype(el.size()), nv = valor.size();
    qsizetype ip = 0, iv = 0, comodin = -1, desdeComodin = 0;
    while (iv < nv) {
        if (ip < np && el[ip].clase == ElementoPatron::Varios) {
            comodin = ip++;
            desdeComodin = iv;
        } else if (ip < np && patron.acepta(el[ip], valor[iv])) {
            ++ip;
            ++iv;
        } else if (comodin >= 0) {
            ip = comodin + 1;
            iv = ++desdeComodin;
        } else {
            return false;
        }
    }
    while (ip < np && el[ip].clase == ElementoPatron::Varios)
        ++ip;
    return ip == np;
}

// like(pattern, value[, escape]): what `value LIKE pattern [ESCAPE e]` calls.
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    Texto patron, valor;
    if (!texto(argv[0], patron) || !texto(argv[1], valor))
        return sqlite3_result_null(ctx);
    int escape = -1;
    if (argc == 3) {
        Texto e;
        if (!texto(argv[2], e))
            return sqlite3_result_null(ctx);
        int i = 0;
        if (e.n > 0)
            escape = int(leeCodigo(e.p, e.n, i));
        if (e.n == 0 || i != e.n)
            return error(ctx, "ESCAPE expression must be a single character");
    }
    const auto *guardado = static_cast<const Patron *>(sqlite3_get_auxdata(ctx, 0));
    if (guardado && guardado->escape == escape && guardado->fuente == QByteArrayView(patron.p, patron.n))
        return sqlite3_result_int(ctx, coincide(*guardado, valor.p, valor.n));
    // A constant pattern is compiled once per statement. SQLite may free it
    // inside set_auxdata, so it is handed over last.
    auto *nuevo = new Patron;
    compilaPatron(patron.p, patron.n, escape, *nuevo);
    sqlite3_result_int(ctx, coincide(*nuevo, valor.p, valor.n));
    sqlite3_set_auxdata(ctx, 0, nuevo, borraPatron);
}

// ----------------------------------------------------------- upper, lower

template <bool Mayusculas>
void fnCaja(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Texto t;
    if (!texto(argv[0], t))
        return sqlite3_result_null(ctx);
    bool ascii = true;
    for (int i = 0; i < t.n && ascii; ++i)
        ascii = t.p[i] < 0x80;
    if (ascii) {
        QByteArray r(reinterpret_cast<const char *>(t.p), t.n);
        return resultado(ctx, Mayusculas ? r.toUpper() : r.toLower());
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(t.p), t.n);
    resultado(ctx, (Mayusculas ? s.toUpper() : s.toLower()).toUtf8());
}

// ---------------------------------------------------- the server's functions

enum class Parte { Anio, Mes, Dia, Hora, Minuto, Segundo, DiaSemana, Ninguna };

Parte parteDe(sqlite3_value *v)
{
    Texto t;
    if (!texto(v, t))
        return Parte::Ninguna;
    const QByteArray s = QByteArray(reinterpret_cast<const char *>(t.p), t.n).trimmed().toLower();
    if (s == "year" || s == "yy" || s == "yyyy")
        return Parte::Anio;
    if (s == "month" || s == "mm" || s == "m")
        return Parte::Mes;
    if (s == "day" || s == "dd" || s == "d")
        return Parte::Dia;
    if (s == "hour" || s == "hh")
        return Parte::Hora;
    if (s == "minute" || s == "mi" || s == "n")
        return Parte::Minuto;
    if (s == "second" || s == "ss" || s == "s")
        return Parte::Segundo;
    if (s == "weekday" || s == "dw")
        return Parte::DiaSemana;
    return Parte::Ninguna;
}

// MONTH, YEAR, DAY and DATEPART: a part of a date text in either form.
qint64 parteDeFecha(const Fecha &f, Parte p)
{
    switch (p) {
    case Parte::Anio: return f.anio;
    case Parte::Mes: return f.mes;
    case Parte::Dia: return f.dia;
    case Parte::Hora: return f.hora;
    case Parte::Minuto: return f.minuto;
    case Parte::Segundo: return f.segundo;
    case Parte::DiaSemana: return f.fecha().dayOfWeek() % 7 + 1; // Sunday first
    case Parte::Ninguna: break;
    }
    return 0;
}

template <Parte P>
void fnParteFecha(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Fecha f;
    if (!fechaDe(argv[0], f))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, parteDeFecha(f, P));
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(2, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    if (p == Parte::Ninguna)
        return error(ctx, "DATEPART: unsupported date part");
    Fecha f;
    if (!fechaDe(argv[1], f))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, parteDeFecha(f, p));
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(3, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    Fecha f;
    if (!fechaDe(argv[2], f))
        return sqlite3_result_null(ctx);
    QDate d = f.fecha();
    switch (p) {
    case Parte::Anio: d = d.addYears(int(n)); break;
    case Parte::Mes: d = d.addMonths(int(n)); break;
    case Parte::Dia: d = d.addDays(n); break;
    case Parte::Hora:
    case Parte::Minuto:
    case Parte::Segundo: {
        const qint64 unidad = p == Parte::Hora ? 3600000 : (p == Parte::Minuto ? 60000 : 1000);
        const qint64 msDia = 86400000;
        qint64 ms = ((f.hora * 60 + f.minuto) * 60 + f.segundo) * 1000LL + f.milis + n * unidad;
        qint64 dias = ms / msDia;
        ms %= msDia;
        if (ms < 0) {
            ms += msDia;
            --dias;
        }
        d = d.addDays(dias);
        f.hora = int(ms / 3600000);
        f.minuto = int(ms / 60000 % 60);
        f.segundo = int(ms / 1000 % 60);
        f.milis = int(ms % 1000);
        break;
    }
    default: return error(ctx, "DATEADD: unsupported date part");
    }
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return error(ctx, "DATEADD: date out of range");
    f.anio = d.year();
    f.mes = d.month();
    f.dia = d.day();
    resultado(ctx, textoIso(f));
}

// The number of part boundaries crossed from the first date to the second.
void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(3, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    Fecha a, b;
    if (!fechaDe(argv[1], a) || !fechaDe(argv[2], b))
        return sqlite3_result_null(ctx);
    const qint64 dias = a.fecha().daysTo(b.fecha());
    qint64 r;
    switch (p) {
    case Parte::Anio: r = b.anio - a.anio; break;
    case Parte::Mes: r = (b.anio * 12 + b.mes) - (a.anio * 12 + a.mes); break;
    case Parte::Dia: r = dias; break;
    case Parte::Hora: r = dias * 24 + (b.hora - a.hora); break;
    case Parte::Minuto: r = (dias * 24 + (b.hora - a.hora)) * 60 + (b.minuto - a.minuto); break;
    case Parte::Segundo:
        r = ((dias * 24 + (b.hora - a.hora)) * 60 + (b.minuto - a.minuto)) * 60 + (b.segundo - a.segundo);
        break;
    default: return error(ctx, "DATEDIFF: unsupported date part");
    }
    sqlite3_result_int64(ctx, r);
}

// VAL: the number a text starts with (after leading blanks); 0 when none.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, argv[0]);
    Texto t;
    texto(argv[0], t);
    int i = 0;
    while (i < t.n && (t.p[i] == ' ' || t.p[i] == '\t' || t.p[i] == '\n' || t.p[i] == '\r'))
        ++i;
    const int ini = i;
    if (i < t.n && (t.p[i] == '+' || t.p[i] == '-'))
        ++i;
    int digitos = 0;
    bool entero = true;
    while (i < t.n && t.p[i] >= '0' && t.p[i] <= '9') {
        ++i;
        ++digitos;
    }
    if (i < t.n && t.p[i] == '.') {
        entero = false;
        ++i;
        while (i < t.n && t.p[i] >= '0' && t.p[i] <= '9') {
            ++i;
            ++digitos;
        }
    }
    if (digitos == 0)
        return sqlite3_result_int(ctx, 0);
    QByteArray numero(reinterpret_cast<const char *>(t.p) + ini, i - ini);
    if (i < t.n && (t.p[i] == 'e' || t.p[i] == 'E' || t.p[i] == 'd' || t.p[i] == 'D')) {
        int j = i + 1;
        if (j < t.n && (t.p[j] == '+' || t.p[j] == '-'))
            ++j;
        const int inicioExponente = j;
        while (j < t.n && t.p[j] >= '0' && t.p[j] <= '9')
            ++j;
        if (j > inicioExponente) {
            entero = false;
            numero += 'e';
            numero += QByteArrayView(t.p + i + 1, j - i - 1);
        }
    }
    if (entero) {
        bool ok = false;
        const qlonglong v = numero.toLongLong(&ok);
        if (ok)
            return sqlite3_result_int64(ctx, v);
    }
    sqlite3_result_double(ctx, numero.toDouble());
}

// LEN: characters without the trailing blanks.
void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Texto t;
    if (!texto(argv[0], t))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, cuentaCaracteres(t.p, sinBlancosFinales(t.p, t.n)));
}

// CHARINDEX(find, in[, start]): 1-based position, 0 when absent; case as ES_CI.
void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (algunNulo(argc, argv))
        return sqlite3_result_null(ctx);
    Texto buscado, en;
    texto(argv[0], buscado);
    texto(argv[1], en);
    const Peso *t = tablaPesos();
    QVarLengthArray<uint64_t, 64> b;
    QVarLengthArray<uint64_t, 256> e;
    for (int i = 0; i < buscado.n;)
        b.append(claveDe(t, leeCodigo(buscado.p, buscado.n, i)));
    for (int i = 0; i < en.n;)
        e.append(claveDe(t, leeCodigo(en.p, en.n, i)));
    qint64 desde = argc == 3 ? sqlite3_value_int64(argv[2]) - 1 : 0;
    if (desde < 0)
        desde = 0;
    if (b.isEmpty())
        return sqlite3_result_int(ctx, 0);
    for (qint64 k = desde; k + b.size() <= e.size(); ++k) {
        if (std::equal(b.begin(), b.end(), e.begin() + k))
            return sqlite3_result_int64(ctx, k + 1);
    }
    sqlite3_result_int(ctx, 0);
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(1, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (n < 0 || n > std::numeric_limits<int>::max() / 2)
        return sqlite3_result_null(ctx);
    resultado(ctx, QByteArray(qsizetype(n), ' '));
}

void fnReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(2, argv))
        return sqlite3_result_null(ctx);
    Texto t;
    texto(argv[0], t);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    if (t.n > 0 && n > std::numeric_limits<int>::max() / t.n)
        return sqlite3_result_error_toobig(ctx);
    resultado(ctx, QByteArray(reinterpret_cast<const char *>(t.p), t.n).repeated(qsizetype(n)));
}

// Fixed decimals, halves rounded away from zero as the server does.
QByteArray redondeado(double v, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    if (std::isfinite(v) && std::fabs(v) * escala < 1e15)
        v = std::round(v * escala) / escala;
    return QByteArray::number(v, 'f', decimales);
}

// STR(number[, length = 10[, decimals = 0]]): right-aligned; fewer decimals
// when it does not fit, asterisks when not even the whole part does.
void fnStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (algunNulo(argc, argv))
        return sqlite3_result_null(ctx);
    const double v = sqlite3_value_double(argv[0]);
    const qint64 largo = argc >= 2 ? sqlite3_value_int64(argv[1]) : 10;
    qint64 decimales = argc >= 3 ? sqlite3_value_int64(argv[2]) : 0;
    if (largo <= 0 || largo > 8000 || decimales < 0)
        return sqlite3_result_null(ctx);
    decimales = std::min<qint64>(decimales, 16);
    QByteArray r = redondeado(v, int(decimales));
    if (r.size() > largo) {
        const QByteArray entero = redondeado(v, 0);
        if (entero.size() > largo)
            r = QByteArray(qsizetype(largo), '*');
        else if (entero.size() >= largo - 1)
            r = entero;
        else
            r = redondeado(v, int(largo - entero.size() - 1));
    }
    resultado(ctx, QByteArray(qsizetype(largo - r.size()), ' ') + r);
}

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultado(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
}

// SQL_LEFT / SQL_RIGHT: the first or last n characters.
template <bool Izquierda>
void fnLado(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(2, argv))
        return sqlite3_result_null(ctx);
    Texto t;
    texto(argv[0], t);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return error(ctx, Izquierda ? "Invalid length parameter passed to the LEFT function"
                                    : "Invalid length parameter passed to the RIGHT function");
    int ini = 0, fin = t.n;
    if (Izquierda)
        fin = desplazamiento(t.p, t.n, n);
    else
        ini = desplazamiento(t.p, t.n, std::max<qint64>(0, cuentaCaracteres(t.p, t.n) - n));
    sqlite3_result_text(ctx, reinterpret_cast<const char *>(t.p) + ini, fin - ini, SQLITE_TRANSIENT);
}

// CONVERT(type, value[, style]).
void fnConvert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    Texto tipoTexto;
    if (!texto(argv[0], tipoTexto))
        return error(ctx, "CONVERT: missing data type");
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QByteArray tipo = QByteArray(reinterpret_cast<const char *>(tipoTexto.p), tipoTexto.n).toUpper();
    tipo.replace(' ', "");
    qint64 largo = -1; // -1: no limit
    const qsizetype parentesis = tipo.indexOf('(');
    QByteArray base = parentesis < 0 ? tipo : tipo.left(parentesis);
    if (parentesis >= 0) {
        const QByteArray dentro = tipo.mid(parentesis + 1).split(')').value(0).split(',').value(0);
        if (dentro != "MAX")
            largo = dentro.toLongLong();
    }
    const int estilo = argc >= 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL
        ? sqlite3_value_int(argv[2])
        : -1;

    if (base == "NVARCHAR" || base == "VARCHAR" || base == "CHAR" || base == "NCHAR"
        || base == "TEXT" || base == "NTEXT") {
        if (parentesis < 0 && base != "TEXT" && base != "NTEXT")
            largo = 30; // the server's length when none is written
        Texto t;
        texto(argv[1], t);
        QByteArray r(reinterpret_cast<const char *>(t.p), t.n);
        Fecha f;
        if (estilo >= 0 && leeFecha(t.p, t.n, f)) {
            char buf[40];
            switch (estilo) {
            case 103: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", f.dia, f.mes, f.anio); break;
            case 104: std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", f.dia, f.mes, f.anio); break;
            case 105: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", f.dia, f.mes, f.anio); break;
            case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", f.anio, f.mes, f.dia); break;
            case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", f.anio, f.mes, f.dia); break;
            case 108: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", f.hora, f.minuto, f.segundo); break;
            case 120:
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia,
                              f.hora, f.minuto, f.segundo);
                break;
            case 121:
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", f.anio, f.mes,
                              f.dia, f.hora, f.minuto, f.segundo, f.milis);
                break;
            default: return error(ctx, "CONVERT: unsupported date style");
            }
            r = buf;
        }
        if (largo >= 0) {
            const int n = cuentaCaracteres(reinterpret_cast<const unsigned char *>(r.constData()), int(r.size()));
            if (n > largo)
                r.truncate(desplazamiento(reinterpret_cast<const unsigned char *>(r.constData()),
                                          int(r.size()), largo));
            else if ((base == "CHAR" || base == "NCHAR") && n < largo)
                r += QByteArray(qsizetype(largo - n), ' ');
        }
        return resultado(ctx, r);
    }
    if (base == "INT" || base == "INTEGER" || base == "BIGINT" || base == "SMALLINT"
        || base == "TINYINT" || base == "BIT") {
        const int t = sqlite3_value_type(argv[1]);
        if (t == SQLITE_INTEGER)
            return sqlite3_result_value(ctx, argv[1]);
        if (t == SQLITE_FLOAT)
            return sqlite3_result_int64(ctx, qint64(std::trunc(sqlite3_value_double(argv[1]))));
        Texto v;
        texto(argv[1], v);
        bool ok = false;
        const QByteArray s = QByteArray(reinterpret_cast<const char *>(v.p), v.n).trimmed();
        const qlonglong entero = s.toLongLong(&ok);
        if (ok)
            return sqlite3_result_int64(ctx, entero);
        const double d = s.toDouble(&ok);
        if (ok && std::isfinite(d))
            return sqlite3_result_int64(ctx, qint64(std::trunc(d)));
        return error(ctx, "CONVERT: the value is not a number");
    }
    if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATETIME2" || base == "DATE") {
        Fecha f;
        if (!fechaDe(argv[1], f))
            return error(ctx, "CONVERT: the value is not a date");
        QByteArray r = textoIso(f);
        if (base == "DATE")
            r.truncate(10);
        return resultado(ctx, r);
    }
    if (base == "FLOAT" || base == "REAL" || base == "DECIMAL" || base == "NUMERIC"
        || base == "MONEY" || base == "SMALLMONEY") {
        const int t = sqlite3_value_type(argv[1]);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            return sqlite3_result_value(ctx, argv[1]);
        Texto v;
        texto(argv[1], v);
        bool ok = false;
        const double d = QByteArray(reinterpret_cast<const char *>(v.p), v.n).trimmed().toDouble(&ok);
        if (!ok)
            return error(ctx, "CONVERT: the value is not a number");
        return sqlite3_result_double(ctx, d);
    }
    error(ctx, "CONVERT: unsupported data type");
}

// ----------------------------------------------------------- registration

using Funcion = void (*)(sqlite3_context *, int, sqlite3_value **);

struct Registro {
    const char *nombre;
    int argumentos;
    Funcion funcion;
    bool determinista;
};

const Registro Funciones[] = {
    {"like", 2, fnLike, true},
    {"like", 3, fnLike, true},
    {"upper", 1, fnCaja<true>, true},
    {"lower", 1, fnCaja<false>, true},
    {"MONTH", 1, fnParteFecha<Parte::Mes>, true},
    {"YEAR", 1, fnParteFecha<Parte::Anio>, true},
    {"DAY", 1, fnParteFecha<Parte::Dia>, true},
    {"DATEPART", 2, fnDatePart, true},
    {"DATEADD", 3, fnDateAdd, true},
    {"DATEDIFF", 3, fnDateDiff, true},
    {"VAL", 1, fnVal, true},
    {"LEN", 1, fnLen, true},
    {"CHARINDEX", 2, fnCharIndex, true},
    {"CHARINDEX", 3, fnCharIndex, true},
    {"SPACE", 1, fnSpace, true},
    {"REPLICATE", 2, fnReplicate, true},
    {"STR", 1, fnStr, true},
    {"STR", 2, fnStr, true},
    {"STR", 3, fnStr, true},
    {"GETDATE", 0, fnGetDate, false},
    {"SQL_LEFT", 2, fnLado<true>, true},
    {"SQL_RIGHT", 2, fnLado<false>, true},
    {"CONVERT", 2, fnConvert, true},
    {"CONVERT", 3, fnConvert, true},
};

[[noreturn]] void falla(sqlite3 *db, const char *que)
{
    throw AppError(AppError::ProviderFailure,
                   QStringLiteral("No se pudo registrar %1 en la base embebida: %2")
                       .arg(QString::fromUtf8(que), QString::fromUtf8(sqlite3_errmsg(db))),
                   QStringLiteral("DialectoEmbebido"));
}

} // namespace

void DialectoEmbebido::registra(sqlite3 *db)
{
    if (!db)
        throw AppError(AppError::InvalidArgument, QStringLiteral("Sin conexión SQLite que preparar"),
                       QStringLiteral("DialectoEmbebido"));
    tablaPesos();
    if (sqlite3_create_collation_v2(db, "ES_CI", SQLITE_UTF8, nullptr, colacionEsCi, nullptr) != SQLITE_OK)
        falla(db, "ES_CI");
    if (sqlite3_create_collation_v2(db, "FECHA", SQLITE_UTF8, nullptr, colacionFecha, nullptr) != SQLITE_OK)
        falla(db, "FECHA");
    for (const Registro &r : Funciones) {
        const int banderas = SQLITE_UTF8 | (r.determinista ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        if (sqlite3_create_function_v2(db, r.nombre, r.argumentos, banderas, nullptr, r.funcion,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            falla(db, r.nombre);
    }
}
