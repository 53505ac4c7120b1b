/*
 * Maps a type name as the other server writes it to its PostgreSQL name and family. It first
 * normalises the text (upper case, no blanks or tabs) and splits it at "(" into a base and its
 * arguments, then tests the base against each known name in turn. Most names are accepted only
 * without parentheses; text types and DECIMAL/NUMERIC read their arguments.
 */
#include "TipoPostgres.h"

#include <QRegularExpression>

namespace {
using L1 = QLatin1StringView;

// The length the other server gives a text type written without one.
constexpr int LargoSinIndicar = 30;
} // namespace

std::optional<TipoPostgres> TipoPostgres::de(QStringView escrito)
{
    QString t = escrito.toString().toUpper();
    t.remove(u' ');
    t.remove(u'\t');
    const qsizetype abre = t.indexOf(u'(');
    const QString base = abre < 0 ? t : t.left(abre);
    // These are the arguments without the closing ")". A "(" without a final ")" is refused on the
    // next line, so "VARCHAR(10" gives nothing.
    const QString argumentos = abre < 0 ? QString() : t.mid(abre + 1).chopped(t.endsWith(u')') ? 1 : 0);
    if (abre >= 0 && !t.endsWith(u')'))
        return std::nullopt;

    using F = Familia;
    if (base == L1("NVARCHAR") || base == L1("VARCHAR") || base == L1("NCHAR") || base == L1("CHAR")) {
        const bool fijo = base.endsWith(L1("CHAR")) && !base.contains(L1("VAR"));
        if (argumentos == L1("MAX"))
            return TipoPostgres{QStringLiteral("TEXT"), F::Texto, -1};
        // Without parentheses no number is read, so ok starts true and the length is 30: "nchar"
        // becomes CHAR(30). "VARCHAR(0)" or "VARCHAR(x)" gives nothing.
        bool ok = abre < 0;
        const int largo = abre < 0 ? LargoSinIndicar : argumentos.toInt(&ok);
        if (!ok || largo < 1)
            return std::nullopt;
        return TipoPostgres{QStringLiteral("%1(%2)").arg(fijo ? L1("CHAR") : L1("VARCHAR")).arg(largo), F::Texto,
                            largo};
    }
    if (abre < 0 && (base == L1("TEXT") || base == L1("NTEXT")))
        return TipoPostgres{QStringLiteral("TEXT"), F::Texto, -1};
    if (abre < 0 && (base == L1("INT") || base == L1("INTEGER")))
        return TipoPostgres{QStringLiteral("INTEGER"), F::Entero};
    if (abre < 0 && base == L1("BIGINT"))
        return TipoPostgres{QStringLiteral("BIGINT"), F::Entero};
    if (abre < 0 && (base == L1("SMALLINT") || base == L1("TINYINT")))
        return TipoPostgres{QStringLiteral("SMALLINT"), F::Entero};
    if (abre < 0 && (base == L1("DATETIME") || base == L1("SMALLDATETIME") || base == L1("DATETIME2")))
        return TipoPostgres{QStringLiteral("TIMESTAMP(3)"), F::Fecha};
    if (abre < 0 && base == L1("DATE"))
        return TipoPostgres{QStringLiteral("DATE"), F::Fecha};
    if (abre < 0 && (base == L1("MONEY") || base == L1("SMALLMONEY")))
        return TipoPostgres{QStringLiteral("NUMERIC(19,4)"), F::Otro};
    // Precision and scale may have one or two digits each, with blanks already gone: "decimal(10,
    // 2)" becomes NUMERIC(10,2), "DECIMAL" becomes NUMERIC(18,0), and "DECIMAL(100)" gives
    // nothing.
    if ((base == L1("DECIMAL") || base == L1("NUMERIC"))
        && (abre < 0 || QRegularExpression(QStringLiteral("^\\d{1,2}(,\\d{1,2})?$")).match(argumentos).hasMatch()))
        return TipoPostgres{QStringLiteral("NUMERIC(%1)").arg(abre < 0 ? QStringLiteral("18,0") : argumentos), F::Otro};
    if (abre < 0 && base == L1("FLOAT"))
        return TipoPostgres{QStringLiteral("DOUBLE PRECISION"), F::Otro};
    if (abre < 0 && base == L1("REAL"))
        return TipoPostgres{QStringLiteral("REAL"), F::Otro};
    return std::nullopt;
}
