// The embedded database's SQL functions and collations, called with
// whatever a row or a statement may hold: any bytes, huge counts and
// positions, extreme numbers, invalid dates, empty and long texts. Each
// answer stays within the server's limits; the collations are orders.
#include "BaseDeFuzz.h"
#include "Propiedades.h"

#include <cstring>
#include <vector>

using namespace Propiedades;

namespace {

// Each statement's index is its case number in compruebaFila, so adding or reordering entries
// means renumbering those cases. Where a second column is length(CAST(x AS BLOB)), it gives the
// argument's byte length, the bound the function's answer is held to.
const char *const Sentencias[] = {
    "SELECT LEN(?1), length(CAST(?1 AS BLOB))",
    "SELECT CHARINDEX(?1, ?2), length(CAST(?2 AS BLOB))",
    "SELECT CHARINDEX(?1, ?2, ?3), length(CAST(?2 AS BLOB))",
    "SELECT length(SPACE(?1))",
    "SELECT length(CAST(REPLICATE(?1, ?2) AS BLOB))",
    "SELECT length(STR(?1))",
    "SELECT length(STR(?1, ?2))",
    "SELECT length(STR(?1, ?2, ?3))",
    "SELECT VAL(?1)",
    "SELECT length(CAST(SQL_LEFT(?1, ?2) AS BLOB)), length(CAST(?1 AS BLOB))",
    "SELECT length(CAST(SQL_RIGHT(?1, ?2) AS BLOB)), length(CAST(?1 AS BLOB))",
    "SELECT upper(?1), lower(?1)",
    "SELECT ?1 LIKE ?2",
    "SELECT like(?2, ?1, ?3)",
    "SELECT MONTH(?1), YEAR(?1), DAY(?1)",
    "SELECT DATEPART(?1, ?2)",
    "SELECT DATEADD(?1, ?2, ?3)",
    "SELECT DATEDIFF(?1, ?2, ?3)",
    "SELECT length(CONVERT(?1, ?2))",
    "SELECT length(CONVERT(?1, ?2, ?3))",
    // Orders: a < b, a = b, b < a, b = a.
    "SELECT (?1 COLLATE ES_CI) < ?2, (?1 COLLATE ES_CI) = ?2, (?2 COLLATE ES_CI) < ?1, (?2 COLLATE ES_CI) = ?1",
    "SELECT (?1 COLLATE FECHA) < ?2, (?1 COLLATE FECHA) = ?2, (?2 COLLATE FECHA) < ?1, (?2 COLLATE FECHA) = ?1",
    // a <= b and b <= c imply a <= c.
    "SELECT (?1 COLLATE ES_CI) <= ?2, (?2 COLLATE ES_CI) <= ?3, (?1 COLLATE ES_CI) <= ?3",
    "SELECT (?1 COLLATE FECHA) <= ?2, (?2 COLLATE FECHA) <= ?3, (?1 COLLATE FECHA) <= ?3",
};
// There are 24 statements, so a selector byte of 50 picks index 2, the three-argument CHARINDEX.
constexpr int Cuantas = int(sizeof Sentencias / sizeof *Sentencias);

// Lector hands out the input's bytes in order and yields zeros once they run out, so a short input
// still binds every parameter.
class Lector {
public:
    Lector(const uint8_t *d, size_t n) : d_(d), n_(n) {}
    bool queda() const { return i_ < n_; }
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    // Reads eight bytes big-endian. With only 01 02 left, the result is 0x0102000000000000.
    int64_t entero()
    {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k)
            v = (v << 8) | byte();
        return int64_t(v);
    }
    // Binds the next value: null, integer (small or any), real, text or blob.
    void enlaza(sqlite3_stmt *st, int posicion)
    {
        // Cases 4 and 5 both fall to the default, so text or blob comes up twice as often as each
        // other kind.
        switch (byte() % 6) {
        case 0: sqlite3_bind_null(st, posicion); break;
        case 1: sqlite3_bind_int64(st, posicion, entero()); break;
        // A signed byte gives small values from -128 to 127, such as counts and positions near
        // zero.
        case 2: sqlite3_bind_int64(st, posicion, int8_t(byte())); break;
        case 3: {
            // The raw bits become the double, so NaN, infinities and subnormals all reach the
            // functions.
            const int64_t bits = entero();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            sqlite3_bind_double(st, posicion, v);
            break;
        }
        default: {
            // The length is two little-endian bytes, capped at what is left. Bytes 10 00 with five
            // bytes remaining give 5. The inner min keeps the subtraction from wrapping once i_
            // has passed n_.
            const size_t largo = std::min<size_t>(byte() | (size_t(byte()) << 8), n_ - std::min(i_, n_));
            const char *p = reinterpret_cast<const char *>(d_ + i_);
            i_ += largo;
            // The byte after the payload chooses text or blob. SQLITE_TRANSIENT makes SQLite keep
            // its own copy, and text may be invalid UTF-8.
            if (byte() & 1)
                sqlite3_bind_text(st, posicion, p, int(largo), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(st, posicion, p, int(largo), SQLITE_TRANSIENT);
        }
        }
    }

private:
    const uint8_t *d_;
    size_t n_;
    size_t i_ = 0;
};

// Each statement is prepared on first use and kept for the whole process. Callers reset it after
// each step.
sqlite3_stmt *preparada(int k)
{
    static std::vector<sqlite3_stmt *> cache(Cuantas, nullptr);
    if (!cache[size_t(k)])
        sqlite3_prepare_v2(BaseDeFuzz::una().db(), Sentencias[k], -1, &cache[size_t(k)], nullptr);
    return cache[size_t(k)];
}

// A NULL first column passes every check. Columns are read as 64-bit integers.
void compruebaFila(int k, sqlite3_stmt *st)
{
    auto i = [&](int c) { return sqlite3_column_int64(st, c); };
    auto nulo = [&](int c) { return sqlite3_column_type(st, c) == SQLITE_NULL; };
    const QString sql = QString::fromLatin1(Sentencias[k]);
    switch (k) {
    // A character count can never exceed the byte count.
    case 0: exige(nulo(0) || (i(0) >= 0 && i(0) <= i(1)), "LEN fuera del texto", sql); break;
    case 1:
    case 2: exige(nulo(0) || (i(0) >= 0 && i(0) <= i(1)), "CHARINDEX fuera del texto", sql); break;
    case 3:
    case 18:
    case 19: exige(nulo(0) || i(0) <= 8000, "texto más largo que el del servidor", sql); break;
    // Measured in bytes, so four per character of the server's length are allowed.
    case 4: exige(nulo(0) || i(0) <= 4 * 8000, "REPLICATE más largo que el del servidor", sql); break;
    case 5:
    case 6:
    case 7: exige(nulo(0) || i(0) <= 8000, "STR más largo que el del servidor", sql); break;
    case 9:
    case 10: exige(nulo(0) || i(0) <= i(1), "LEFT o RIGHT más largo que el texto", sql); break;
    case 20:
    case 21:
        if (!nulo(0) && !nulo(2)) {
            // Exactly one of a<b, a=b, b<a holds. For a<b the columns read 1, 0, 0.
            exige(i(0) + i(1) + i(2) == 1, "orden que no es total", sql);
            // Column 1 is a=b and column 3 is b=a, so they must agree.
            exige(i(1) == i(3), "igualdad que no es simétrica", sql);
        }
        break;
    case 22:
    case 23:
        if (!nulo(0) && !nulo(1) && !nulo(2))
            exige(!(i(0) && i(1)) || i(2), "orden que no es transitivo", sql);
        break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    Lector lector(datos, n);
    while (lector.queda()) {
        // Each round starts with a selector byte. The loop ends when the bytes run out.
        const int k = lector.byte() % Cuantas;
        sqlite3_stmt *st = preparada(k);
        for (int p = 1; p <= sqlite3_bind_parameter_count(st); ++p)
            lector.enlaza(st, p);
        // Only a returned row is checked. A step that fails, such as a function refusing its
        // argument, is allowed.
        if (sqlite3_step(st) == SQLITE_ROW)
            compruebaFila(k, st);
        // The cached statement must be reset before its next step, and clearing its bindings
        // leaves no value from this round.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    return 0;
}
