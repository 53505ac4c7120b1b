// The server's CONVERT over the embedded database's values.
#include "ArgumentoSqlite.h"
#include "FuncionesEmbebidas.h"
#include "TextoUtf8.h"

#include <cmath>
#include <cstdio>

using namespace ArgumentoSqlite;
using TextoUtf8::cuentaCaracteres;
using TextoUtf8::desplazamiento;

namespace {

// The whole part of a real as an integer; beyond 64 bits (or not a number)
// the server's overflow, never a conversion C++ leaves undefined.
void enteroTruncado(sqlite3_context *ctx, double d)
{
    // This check is written negated so that it also refuses NaN, whose comparisons are all false.
    // 2^63 itself is out of range, because the largest qint64 is 2^63 - 1.
    const double t = std::trunc(d);
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return error(ctx, "CONVERT: arithmetic overflow converting to an integer");
    sqlite3_result_int64(ctx, qint64(t));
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
    // Blanks are dropped before parsing, so 'varchar ( 10 )' reads as base VARCHAR with length 10.
    tipo.replace(' ', "");
    qint64 largo = -1; // -1: no limit
    const qsizetype parentesis = tipo.indexOf('(');
    QByteArray base = parentesis < 0 ? tipo : tipo.left(parentesis);
    if (parentesis >= 0) {
        // Only the first number inside the parentheses counts, so 'DECIMAL(10,2)' gives 10. MAX
        // leaves the length unlimited, and text that is not a number gives 0.
        const QByteArray dentro = tipo.mid(parentesis + 1).split(')').value(0).split(',').value(0);
        if (dentro != "MAX")
            largo = dentro.toLongLong();
    }
    // A missing or NULL third argument gives -1, which means no date formatting.
    const int estilo = argc >= 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL
        ? sqlite3_value_int(argv[2])
        : -1;

    if (base == "NVARCHAR" || base == "VARCHAR" || base == "CHAR" || base == "NCHAR"
        || base == "TEXT" || base == "NTEXT") {
        // A bare 'VARCHAR' gets a length of 30, while TEXT and NTEXT stay unlimited.
        if (parentesis < 0 && base != "TEXT" && base != "NTEXT")
            largo = 30; // the server's length when none is written
        // As the server: (n) runs from 1 to 8000, or to 4000 for the
        // national types; a padded CHAR of two billion blanks is refused.
        const qint64 tope = base.startsWith('N') ? MaxCaracteres / 2 : MaxCaracteres;
        // Only a length written in the type is checked, so the default of 30 and MAX both pass.
        if (parentesis >= 0 && largo != -1 && (largo < 1 || largo > tope))
            return error(ctx, "CONVERT: the length of the data type is out of range");
        Texto t;
        texto(argv[1], t);
        QByteArray r(reinterpret_cast<const char *>(t.p), t.n);
        FechaTexto f;
        // A style applies only when the value parses as a date; any other text keeps its bytes
        // whatever the style. For example, CONVERT(VARCHAR(10), '2024-03-05 10:00', 103) gives
        // '05/03/2024'.
        if (estilo >= 0 && FechaTexto::lee(t.p, t.n, f)) {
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
            // A date value with a style not listed here is an error; it is not passed through as
            // it stands.
            default: return error(ctx, "CONVERT: unsupported date style");
            }
            r = buf;
        }
        // n is counted with cuentaCaracteres and compared with largo. Longer text is cut at the
        // offset that desplazamiento gives for largo, and only CHAR and NCHAR are padded, so
        // CONVERT(CHAR(5), 'ab') gives 'ab   '.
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
        // Integers pass as they are, and reals are truncated toward zero: 3.9 gives 3 and -3.9
        // gives -3.
        if (t == SQLITE_INTEGER)
            return sqlite3_result_value(ctx, argv[1]);
        if (t == SQLITE_FLOAT)
            return enteroTruncado(ctx, sqlite3_value_double(argv[1]));
        Texto v;
        texto(argv[1], v);
        bool ok = false;
        const QByteArray s = QByteArray(reinterpret_cast<const char *>(v.p), v.n).trimmed();
        // Text is tried as an integer first, so large values keep full precision, and then as a
        // real: ' 12 ' gives 12 and '12.7' gives 12.
        const qlonglong entero = s.toLongLong(&ok);
        if (ok)
            return sqlite3_result_int64(ctx, entero);
        const double d = s.toDouble(&ok);
        if (ok)
            return enteroTruncado(ctx, d);
        return error(ctx, "CONVERT: the value is not a number");
    }
    if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATETIME2" || base == "DATE") {
        FechaTexto f;
        if (!fechaDe(argv[1], f))
            return error(ctx, "CONVERT: the value is not a date");
        // DATE keeps the first ten characters, which are the 'yyyy-mm-dd' part.
        QByteArray r = f.textoIso();
        if (base == "DATE")
            r.truncate(10);
        return resultado(ctx, r);
    }
    if (base == "FLOAT" || base == "REAL" || base == "DECIMAL" || base == "NUMERIC"
        || base == "MONEY" || base == "SMALLMONEY") {
        const int t = sqlite3_value_type(argv[1]);
        // Numbers pass unchanged, with no scale or rounding for DECIMAL or MONEY, and text becomes
        // a real.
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

// CONVERT is registered for two and for three arguments, both handled by fnConvert, which reads
// argv[2] only when argc is at least 3.
constexpr FuncionesEmbebidas::Registro Funciones[] = {
    {"CONVERT", 2, fnConvert, true},
    {"CONVERT", 3, fnConvert, true},
};

} // namespace

// The span views an array with static storage, so it stays valid for the program's whole run.
std::span<const FuncionesEmbebidas::Registro> FuncionesEmbebidas::deConversion()
{
    return Funciones;
}
