/*
 * Turns what SQLite reports about a statement's columns into Ado type codes, and stored values
 * into the types those codes call for. columnasDe reads each column's declared type through
 * tipoDeclarado and its identity from the table metadata. convierte later takes each raw value
 * with that code; for dates held as text it uses fechaDeTexto, which parses with leeFecha and
 * keeps the last result per thread. The es* helpers group type codes into dates, texts and
 * numbers.
 */
#include "TiposColumna.h"
#include "Ado.h"
#include "Moneda.h"
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace TiposColumna {

int tipoDeclarado(const QString &declarado, long *tamano)
{
    const QString d = declarado.trimmed().toUpper();
    if (tamano) {
        *tamano = 0;
        const qsizetype abre = d.indexOf(u'(');
        // The size is the first number inside the parentheses: "DECIMAL(10,2)" gives 10 and
        // "VARCHAR(15)" gives 15. A type without "(" leaves 0.
        if (abre > 0)
            *tamano = d.mid(abre + 1, d.indexOf(u')', abre) - abre - 1).section(u',', 0, 0).toLong();
    }
    const QString base = d.section(u'(', 0, 0).trimmed();
    // A computed column has no declared type and arrives here as an empty text.
    if (base.isEmpty())
        return Ado::Empty;
    if (base.contains(QLatin1String("MONEY")))
        return Ado::Currency;
    // The exact integer names come before the INT substring test, which would otherwise catch
    // them. MONEY is tested first, so "SMALLMONEY" is Currency.
    if (base == QLatin1String("SMALLINT"))
        return Ado::SmallInt;
    if (base == QLatin1String("TINYINT"))
        return Ado::TinyInt;
    if (base == QLatin1String("BIGINT"))
        return Ado::BigInt;
    if (base == QLatin1String("BIT") || base == QLatin1String("BOOLEAN"))
        return Ado::Boolean;
    if (base.contains(QLatin1String("INT")))
        return Ado::Integer;
    // DATE is compared whole, so that DATETIME falls through to the next test.
    if (base == QLatin1String("DATE"))
        return Ado::DBDate;
    if (base.contains(QLatin1String("DATETIME")) || base.contains(QLatin1String("TIMESTAMP")))
        return Ado::DBTimeStamp;
    if (base == QLatin1String("TIME"))
        return Ado::DBTime;
    if (base == QLatin1String("REAL") || base.contains(QLatin1String("FLOAT")) ||
        base.contains(QLatin1String("DOUBLE")))
        return Ado::Double;
    if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC"))
        return Ado::Numeric;
    if (base == QLatin1String("NCHAR"))
        return Ado::WChar;
    if (base == QLatin1String("CHAR"))
        return Ado::Char;
    if (base == QLatin1String("NVARCHAR"))
        return Ado::VarWChar;
    if (base == QLatin1String("VARCHAR"))
        return Ado::VarChar;
    if (base.contains(QLatin1String("TEXT")) || base.contains(QLatin1String("CLOB")))
        return Ado::LongVarWChar;
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("BINARY")))
        return Ado::VarBinary;
    // Any other declared type reads as variable wide text.
    return Ado::VarWChar;
}

bool esFecha(int t) { return t == Ado::Date || t == Ado::DBDate || t == Ado::DBTimeStamp || t == Ado::DBTime; }

bool esTexto(int t)
{
    return t == Ado::Char || t == Ado::WChar || t == Ado::VarChar || t == Ado::VarWChar ||
           t == Ado::LongVarChar || t == Ado::LongVarWChar;
}

bool esNumero(int t)
{
    return t == Ado::SmallInt || t == Ado::Integer || t == Ado::TinyInt || t == Ado::BigInt ||
           t == Ado::Single || t == Ado::Double || t == Ado::Numeric || t == Ado::Currency;
}

namespace {
std::optional<QDateTime> leeFecha(const QString &texto)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    static const QRegularExpression dma(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = texto.trimmed();
    int a, m, d;
    QRegularExpressionMatch r = iso.match(t);
    // Both patterns put the hour in capture 4. The short form has no capture 7, and a missing
    // capture reads as 0, so a date without a time is midnight.
    int primeraHora = 4;
    if (r.hasMatch()) {
        a = r.captured(1).toInt(), m = r.captured(2).toInt(), d = r.captured(3).toInt();
    } else {
        r = dma.match(t);
        if (!r.hasMatch())
            return std::nullopt;
        d = r.captured(1).toInt(), m = r.captured(2).toInt(), a = r.captured(3).toInt();
    }
    const QDate fecha(a, m, d);
    if (!fecha.isValid())
        return std::nullopt;
    // Fractions keep at most three digits, and the rest match \d* unread. An hour of 24 or a
    // minute of 60 gives nothing.
    const QTime hora(r.captured(primeraHora).toInt(), r.captured(primeraHora + 1).toInt(),
                     r.captured(primeraHora + 2).toInt(), r.captured(primeraHora + 3).toInt());
    if (!hora.isValid())
        return std::nullopt;
    return QDateTime(fecha, hora);
}
} // namespace

std::optional<QDateTime> fechaDeTexto(const QString &texto)
{
    // The rows of one template share their time stamps, and a local time
    // costs the C library's zone lookup each time: the last text read is
    // kept with its value.
    thread_local QString ultimoTexto;
    thread_local std::optional<QDateTime> ultimaFecha;
    // A text that fails to read is kept as well, so the same text returns nothing again without a
    // new parse.
    if (texto != ultimoTexto) {
        ultimaFecha = leeFecha(texto);
        ultimoTexto = texto;
    }
    return ultimaFecha;
}

QVariant convierte(const QVariant &crudo, int tipo)
{
    // A null stays null for every type, as an invalid QVariant.
    if (crudo.isNull())
        return QVariant();
    switch (tipo) {
    case Ado::Currency: {
        if (crudo.typeId() == QMetaType::QString || crudo.typeId() == QMetaType::QByteArray) {
            if (auto m = Moneda::deTexto(crudo.toString()))
                return QVariant::fromValue(*m);
            // Text that is no amount comes back unchanged.
            return crudo;
        }
        if (crudo.typeId() == QMetaType::LongLong || crudo.typeId() == QMetaType::Int)
            return QVariant::fromValue(Moneda::deEntero(crudo.toLongLong()));
        return QVariant::fromValue(Moneda::deDouble(crudo.toDouble()));
    }
    case Ado::SmallInt:
    case Ado::Integer:
    case Ado::TinyInt: {
        bool ok = false;
        const int v = crudo.toInt(&ok);
        // A value that reads as no int comes back unchanged rather than as 0.
        return ok ? QVariant(v) : crudo;
    }
    case Ado::BigInt: {
        bool ok = false;
        const qlonglong v = crudo.toLongLong(&ok);
        return ok ? QVariant(v) : crudo;
    }
    // Any value that reads as a non-zero whole number is true; others, including text such as
    // "yes", give false.
    case Ado::Boolean: return QVariant(crudo.toLongLong() != 0);
    case Ado::Double: {
        bool ok = false;
        const double v = crudo.toDouble(&ok);
        return ok ? QVariant(v) : crudo;
    }
    case Ado::DBDate:
    case Ado::DBTimeStamp:
    case Ado::Date: {
        if (crudo.typeId() == QMetaType::QDateTime || crudo.typeId() == QMetaType::QDate)
            return crudo;
        const auto f = fechaDeTexto(crudo.toString());
        if (!f)
            return crudo;
        // A DBDate keeps only the day of the text read. DBTime is not among these cases and falls
        // to the default.
        return tipo == Ado::DBDate ? QVariant(f->date()) : QVariant(*f);
    }
    default: return crudo;
    }
}

QList<Columna> columnasDe(sqlite3_stmt *st)
{
    QList<Columna> cols;
    sqlite3 *db = sqlite3_db_handle(st);
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        Columna c;
        c.nombre = QString::fromUtf8(sqlite3_column_name(st, i)).remove(u'"');
        const char *decl = sqlite3_column_decltype(st, i);
        c.tipo = tipoDeclarado(QString::fromUtf8(decl ? decl : ""), &c.tamano);
        const char *tabla = sqlite3_column_table_name(st, i);
        const char *origen = sqlite3_column_origin_name(st, i);
        int autoinc = 0, pk = 0;
        // Table and origin names are null for a computed column, which then keeps identidad as
        // Columna sets it. A primary key whose type reads as Integer counts as identity even
        // without AUTOINCREMENT.
        if (tabla && origen &&
            sqlite3_table_column_metadata(db, sqlite3_column_database_name(st, i), tabla, origen, nullptr, nullptr,
                                          nullptr, &pk, &autoinc) == SQLITE_OK)
            c.identidad = autoinc != 0 || (pk != 0 && c.tipo == Ado::Integer);
        cols.append(c);
    }
    return cols;
}

} // namespace TiposColumna
