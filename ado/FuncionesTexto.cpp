// The server's text functions, and LIKE, upper and lower as it reads them.
#include "ArgumentoSqlite.h"
#include "FuncionesEmbebidas.h"
#include "OrdenEsCi.h"
#include "PatronLike.h"
#include "TextoUtf8.h"

#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

using namespace ArgumentoSqlite;
using TextoUtf8::cuentaCaracteres;
using TextoUtf8::desplazamiento;
using TextoUtf8::leeCodigo;
using TextoUtf8::sinBlancosFinales;

namespace {

// The destructor for auxdata slot 0. The pattern was made with `new` in `fnLike`, so `delete`
// matches it.
void borraPatron(void *p)
{
    delete static_cast<PatronLike *>(p);
}

// like(pattern, value[, escape]): what `value LIKE pattern [ESCAPE e]` calls.
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    Texto patron, valor;
    if (!texto(argv[0], patron) || !texto(argv[1], valor))
        return sqlite3_result_null(ctx);
    // An escape of −1 means the pattern has none.
    int escape = -1;
    if (argc == 3) {
        Texto e;
        if (!texto(argv[2], e))
            return sqlite3_result_null(ctx);
        // The escape must be exactly one UTF-8 character. `leeCodigo` moves `i` past one code
        // point, so "\" is accepted, while "ab" (bytes left over) and "" (no character) raise the
        // error.
        int i = 0;
        if (e.n > 0)
            escape = int(leeCodigo(e.p, e.n, i));
        if (e.n == 0 || i != e.n)
            return error(ctx, "ESCAPE expression must be a single character");
    }
    // The slot keeps the pattern compiled for an earlier row. It is reused only when `es` confirms
    // the same pattern text and escape, because a pattern taken from a column changes from row to
    // row.
    const auto *guardado = static_cast<const PatronLike *>(sqlite3_get_auxdata(ctx, 0));
    if (guardado && guardado->es(patron.p, patron.n, escape))
        return sqlite3_result_int(ctx, guardado->coincide(valor.p, valor.n));
    // A constant pattern is compiled once per statement. SQLite may free it
    // inside set_auxdata, so it is handed over last.
    auto *nuevo = new PatronLike(patron.p, patron.n, escape);
    sqlite3_result_int(ctx, nuevo->coincide(valor.p, valor.n));
    sqlite3_set_auxdata(ctx, 0, nuevo, borraPatron);
}

template <bool Mayusculas>
void fnCaja(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Texto t;
    if (!texto(argv[0], t))
        return sqlite3_result_null(ctx);
    // A text made only of bytes below 0x80 goes through QByteArray's byte mapping. Anything else
    // is decoded to QString for full Unicode mapping, so "ñ" becomes "Ñ".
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

// VAL: the number a text starts with (after leading blanks); 0 when none.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Numbers are returned unchanged. Only texts are scanned.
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
    // Counts digits on both sides of the point, so ".5" and "5." are numbers, while "-" or "."
    // alone give 0.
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
    // An exponent marker is `e` or `D`, and it is kept only when digits follow. "1.5D3" becomes
    // "1.5e3", which is 1500.0, while "12e" gives 12.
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
    // Stays an integer only when there is no point or exponent and `toLongLong` succeeds.
    // "99999999999999999999" overflows and so comes back as a double.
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
    // Counts characters, not bytes. Only the trailing blanks are dropped: "  ab  " gives 4.
    sqlite3_result_int(ctx, cuentaCaracteres(t.p, sinBlancosFinales(t.p, t.n)));
}

// CHARINDEX(find, in[, start]): 1-based position, 0 when absent; case as ES_CI.
void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL start also gives NULL.
    if (algunNulo(argc, argv))
        return sqlite3_result_null(ctx);
    Texto buscado, en;
    texto(argv[0], buscado);
    texto(argv[1], en);
    QVarLengthArray<uint64_t, 64> b;
    QVarLengthArray<uint64_t, 256> e;
    // Each character becomes its `OrdenEsCi::clave` key, so matching compares keys, and positions
    // count characters rather than bytes.
    for (int i = 0; i < buscado.n;)
        b.append(OrdenEsCi::clave(leeCodigo(buscado.p, buscado.n, i)));
    for (int i = 0; i < en.n;)
        e.append(OrdenEsCi::clave(leeCodigo(en.p, en.n, i)));
    // A start below 1 counts as 1; no position is subtracted from first,
    // so no start overflows.
    const qint64 inicio = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
    const qint64 desde = inicio > 1 ? inicio - 1 : 0;
    // An empty search text gives 0.
    if (b.isEmpty())
        return sqlite3_result_int(ctx, 0);
    // When the search text is longer than the text searched, `ultimo` is negative, the loop never
    // runs and the answer is 0. CHARINDEX('b', 'abc') matches at k = 1 and gives 2. With start 3,
    // `desde` is 2 and the answer is 0.
    const qint64 ultimo = qint64(e.size()) - qint64(b.size());
    for (qint64 k = desde; k <= ultimo; ++k) {
        if (std::equal(b.begin(), b.end(), e.begin() + k))
            return sqlite3_result_int64(ctx, k + 1);
    }
    sqlite3_result_int(ctx, 0);
}

// SPACE and REPLICATE answer at most the server's longest text that is not
// "(max)": a count near two billion costs no memory.
void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(1, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[0]);
    // A negative count gives NULL.
    if (n < 0)
        return sqlite3_result_null(ctx);
    resultado(ctx, QByteArray(qsizetype(std::min<qint64>(n, MaxCaracteres)), ' '));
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
    // An empty text gives an empty result. This also keeps both divisions below away from zero.
    const int caracteres = cuentaCaracteres(t.p, t.n);
    if (caracteres == 0)
        return resultado(ctx, QByteArray());
    // Bounded by characters and by bytes: a text of stray continuation
    // bytes counts few characters.
    const qint64 veces = std::min({n, qint64(MaxCaracteres / caracteres + 1), qint64(MaxBytes / t.n + 1)});
    QByteArray r = QByteArray(reinterpret_cast<const char *>(t.p), t.n).repeated(qsizetype(veces));
    const unsigned char *p = reinterpret_cast<const unsigned char *>(r.constData());
    // `desplazamiento` gives the byte offset of that many characters, so the cut falls on a
    // character boundary.
    if (cuentaCaracteres(p, int(r.size())) > MaxCaracteres)
        r.truncate(desplazamiento(p, int(r.size()), MaxCaracteres));
    if (r.size() > MaxBytes) {
        p = reinterpret_cast<const unsigned char *>(r.constData());
        int fin = MaxBytes;
        // Steps back over continuation bytes (10xxxxxx) so the byte cut does not split a
        // character. `p[fin]` exists because `r` is longer than MaxBytes.
        while (fin > 0 && (p[fin] & 0xC0) == 0x80)
            --fin;
        r.truncate(fin);
    }
    resultado(ctx, r);
}

// Fixed decimals, halves rounded away from zero as the server does.
QByteArray redondeado(double v, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    // `std::round` takes halves away from zero, so 2.5 gives 3 and −2.5 gives −3. The step is
    // skipped when v × escala reaches 1e15, and the formatting below rounds by itself.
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
    // A length outside 1 to 8000 or a negative decimal count gives NULL. Decimals are then capped
    // at 16.
    if (largo <= 0 || largo > 8000 || decimales < 0)
        return sqlite3_result_null(ctx);
    decimales = std::min<qint64>(decimales, 16);
    QByteArray r = redondeado(v, int(decimales));
    // STR(123.456, 5, 2): "123.46" has 6 bytes and does not fit. The whole part "123" has 3, which
    // is less than 4, so one decimal is kept, giving "123.5". STR(12345, 3) gives "***". When the
    // whole part fills the length or leaves just one place, the whole part is used with no point.
    if (r.size() > largo) {
        const QByteArray entero = redondeado(v, 0);
        if (entero.size() > largo)
            r = QByteArray(qsizetype(largo), '*');
        else if (entero.size() >= largo - 1)
            r = entero;
        else
            r = redondeado(v, int(largo - entero.size() - 1));
    }
    // Pads on the left with blanks up to `largo` bytes.
    resultado(ctx, QByteArray(qsizetype(largo - r.size()), ' ') + r);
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

// like, CHARINDEX and STR appear once per arity with the same function, which reads `argc`.
constexpr FuncionesEmbebidas::Registro Funciones[] = {
    {"like", 2, fnLike, true},
    {"like", 3, fnLike, true},
    {"upper", 1, fnCaja<true>, true},
    {"lower", 1, fnCaja<false>, true},
    {"VAL", 1, fnVal, true},
    {"LEN", 1, fnLen, true},
    {"CHARINDEX", 2, fnCharIndex, true},
    {"CHARINDEX", 3, fnCharIndex, true},
    {"SPACE", 1, fnSpace, true},
    {"REPLICATE", 2, fnReplicate, true},
    {"STR", 1, fnStr, true},
    {"STR", 2, fnStr, true},
    {"STR", 3, fnStr, true},
    {"SQL_LEFT", 2, fnLado<true>, true},
    {"SQL_RIGHT", 2, fnLado<false>, true},
};

} // namespace

std::span<const FuncionesEmbebidas::Registro> FuncionesEmbebidas::deTexto()
{
    return Funciones;
}
