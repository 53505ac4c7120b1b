// The server's date functions over the date texts the statements write.
#include "ArgumentoSqlite.h"
#include "FuncionesEmbebidas.h"

#include <QDateTime>

using namespace ArgumentoSqlite;

namespace {

enum class Parte { Anio, Mes, Dia, Hora, Minuto, Segundo, DiaSemana, Ninguna };

// Trims the part name and lowers its case before comparing, so " YYYY " and "yy" both give Anio.
// "m" gives Mes and "n" gives Minuto. An argument that `texto` cannot read gives Ninguna, and so
// does any unknown name.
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
qint64 parteDeFecha(const FechaTexto &f, Parte p)
{
    switch (p) {
    case Parte::Anio: return f.anio;
    case Parte::Mes: return f.mes;
    case Parte::Dia: return f.dia;
    case Parte::Hora: return f.hora;
    case Parte::Minuto: return f.minuto;
    case Parte::Segundo: return f.segundo;
    // Qt numbers Monday 1 through Sunday 7. Sunday gives 7 % 7 + 1 = 1 and Saturday gives 6 % 7 +
    // 1 = 7.
    case Parte::DiaSemana: return f.fecha().dayOfWeek() % 7 + 1; // Sunday first
    case Parte::Ninguna: break;
    }
    return 0;
}

// One instance per fixed part (MONTH, YEAR, DAY in the table). A date that `fechaDe` cannot read
// gives NULL, not an error.
template <Parte P>
void fnParteFecha(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    FechaTexto f;
    if (!fechaDe(argv[0], f))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, parteDeFecha(f, P));
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULLs are checked first, so a NULL argument gives NULL even when the part name is unknown.
    if (algunNulo(2, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    if (p == Parte::Ninguna)
        return error(ctx, "DATEPART: unsupported date part");
    FechaTexto f;
    if (!fechaDe(argv[1], f))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, parteDeFecha(f, p));
}

// Amounts beyond these cross the whole calendar (years 1 to 9999): the
// answer is the server's overflow, and no sum can overflow on the way.
constexpr qint64 MaxAnios = 10000;
constexpr qint64 MaxMeses = MaxAnios * 12;
constexpr qint64 MaxDias = MaxAnios * 366;
// 10000 × 366 × 86,400,000 = 316,224,000,000,000. This is far below the qint64 limit, so `n *
// unidad` in the time branch cannot overflow once `n` passes its bound.
constexpr qint64 MaxMilisegundos = MaxDias * 86400000;

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (algunNulo(3, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    FechaTexto f;
    // An unreadable date gives NULL before the part is checked, so an unknown part with a bad date
    // raises no error.
    if (!fechaDe(argv[2], f))
        return sqlite3_result_null(ctx);
    const char *desborde = "DATEADD: date out of range";
    QDate d = f.fecha();
    switch (p) {
    case Parte::Anio:
        // The bound is checked before the cast, so `int(n)` never truncates. `addYears` moves Feb
        // 29 to Feb 28 in a year that is not a leap year.
        if (n > MaxAnios || n < -MaxAnios)
            return error(ctx, desborde);
        d = d.addYears(int(n));
        break;
    case Parte::Mes:
        if (n > MaxMeses || n < -MaxMeses)
            return error(ctx, desborde);
        d = d.addMonths(int(n));
        break;
    case Parte::Dia:
        if (n > MaxDias || n < -MaxDias)
            return error(ctx, desborde);
        d = d.addDays(n);
        break;
    case Parte::Hora:
    case Parte::Minuto:
    case Parte::Segundo: {
        const qint64 unidad = p == Parte::Hora ? 3600000 : (p == Parte::Minuto ? 60000 : 1000);
        if (n > MaxMilisegundos / unidad || n < -MaxMilisegundos / unidad)
            return error(ctx, desborde);
        const qint64 msDia = 86400000;
        // Adds the offset to the time of day in milliseconds, then splits the sum into whole days
        // and a remainder in [0, msDia). For example, 00:30 minus one hour gives −1,800,000.
        // Division yields 0 days and a remainder of −1,800,000, so the correction makes it
        // 84,600,000 and the day count −1, which is 23:30 on the previous day.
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
    // Every branch is checked against years 1 to 9999. DATEADD(year, 1, '9999-06-01') ends here
    // with the overflow error.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return error(ctx, desborde);
    f.anio = d.year();
    f.mes = d.month();
    f.dia = d.day();
    resultado(ctx, f.textoIso());
}

// The number of part boundaries crossed from the first date to the second.
void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The part name is read before the dates, but an unknown part only raises its error once both
    // dates have been read.
    if (algunNulo(3, argv))
        return sqlite3_result_null(ctx);
    const Parte p = parteDe(argv[0]);
    FechaTexto a, b;
    if (!fechaDe(argv[1], a) || !fechaDe(argv[2], b))
        return sqlite3_result_null(ctx);
    // Counts days between the calendar dates, negative when the second date is earlier. The time
    // fields are then added as signed differences, and milliseconds are ignored. From 10:59 to
    // 11:00 in hours gives 0 × 24 + 1 = 1. From 2020-12-31 to 2021-01-01 in years gives 1.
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

// Gives the local current time to the second, without milliseconds. It is registered with
// `determinista` false, because each call may answer differently.
void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultado(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
}

// Each entry holds the SQL name, the number of arguments, the function and whether it is
// deterministic.
constexpr FuncionesEmbebidas::Registro Funciones[] = {
    {"MONTH", 1, fnParteFecha<Parte::Mes>, true},
    {"YEAR", 1, fnParteFecha<Parte::Anio>, true},
    {"DAY", 1, fnParteFecha<Parte::Dia>, true},
    {"DATEPART", 2, fnDatePart, true},
    {"DATEADD", 3, fnDateAdd, true},
    {"DATEDIFF", 3, fnDateDiff, true},
    {"GETDATE", 0, fnGetDate, false},
};

} // namespace

std::span<const FuncionesEmbebidas::Registro> FuncionesEmbebidas::deFecha()
{
    return Funciones;
}
