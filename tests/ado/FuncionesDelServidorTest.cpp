// The functions of the suite's first server that a statement may call,
// written as the program writes them, answered alike by every database.
#include "AppError.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "ServidorDePrueba.h"
#include "Recordset.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

struct FuncionesDelServidor : ::testing::Test {
    // Each test gets a fresh BaseDePrueba, and SetUp opens cn on it, so valor always has an open
    // connection.
    BaseDePrueba base{QString(), true};
    Connection cn;
    void SetUp() override { cn.Open(base.connString()); }

    // The value as text; a date as the embedded database writes one.
    QString valor(const QString &expresion)
    {
        Recordset rs;
        // Each expression becomes a one-column SELECT aliased V, so field 0 holds its value.
        rs.Open(QStringLiteral("SELECT ") + expresion + QStringLiteral(" AS V"), cn);
        const QVariant v = rs.Fields(0).Value();
        // NULL becomes the marker <NULL> so it can be told apart from an empty string.
        if (v.isNull())
            return QStringLiteral("<NULL>");
        // Formatting a date explicitly to whole seconds gives the expected strings a single shape,
        // whichever database returned the value.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v.toString();
    }
};

// DATEADD(month, 1, '2024-01-31') lands on 29 February in a leap year. Both dd/mm/yyyy and
// yyyy-mm-dd texts are read as dates, so DATEDIFF(day, '2024-01-01', '01/03/2024') counts 31 + 29
// = 60. Conversion to INT truncates toward zero, giving 12.7 → 12 and -12.7 → -12. CHARINDEX is
// 1-based and returns 0 for no match or for a start past the end, even the largest 64-bit start.
// VAL reads a leading number and gives 0 when there is none.
TEST_F(FuncionesDelServidor, Responden)
{
    const std::pair<const char *, const char *> casos[] = {
        {"CHARINDEX('b', 'abc')", "2"},
        {"CHARINDEX('B', 'abcb', 3)", "4"},
        {"CHARINDEX('z', 'abc')", "0"},
        {"CHARINDEX('Ñ', 'añb')", "2"},
        {"CHARINDEX('a', 'á')", "0"},
        {"CHARINDEX(NULL, 'a')", "<NULL>"},
        {"CHARINDEX('b', 'abc', 9223372036854775807)", "0"},
        {"DATEADD(day, 1, '31/12/2024')", "2025-01-01 00:00:00"},
        {"DATEADD(month, 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"DATEADD(hour, -9, '2024-03-01 08:00:00')", "2024-02-29 23:00:00"},
        {"DATEDIFF(day, '2024-01-01', '01/03/2024')", "60"},
        {"DATEDIFF(month, '31/12/2023', '2024-01-01')", "1"},
        {"DATEDIFF(day, '2024-01-10', '2024-01-01')", "-9"},
        {"DATEPART(month, '04/07/2024')", "7"},
        {"DATEPART(dw, '2024-07-07')", "1"}, // a Sunday
        {"CONVERT(NVARCHAR(10), CONVERT(DATETIME, '05/03/2024', 103), 103)", "05/03/2024"},
        {"CONVERT(VARCHAR(3), 'abcdef')", "abc"},
        {"CONVERT(INT, '42')", "42"},
        {"CONVERT(INT, 12.7)", "12"},
        {"CAST(-12.7 AS INT)", "-12"},
        {"CONVERT(INT, NULL)", "<NULL>"},
        {"LEN('abc  ')", "3"},
        {"ISNULL(NULL, 'x')", "x"},
        {"VAL('  12abc')", "12"},
        {"VAL('-3.5x')", "-3.5"},
        {"VAL('1e3')", "1000"},
        {"VAL('abc')", "0"},
        {"VAL(7)", "7"},
    };
    for (const auto &[expresion, esperado] : casos) {
        // One loop runs every case, so the trace names the expression that failed.
        SCOPED_TRACE(expresion);
        EXPECT_EQ(valor(QString::fromUtf8(expresion)).toStdString(), esperado);
    }
}

TEST_F(FuncionesDelServidor, RechazanUnaParteDeFechaQueNoConocen)
{
    // A date part not in the known set raises AppError instead of yielding a value.
    EXPECT_THROW(valor(QStringLiteral("DATEADD(fortnight, 1, '2024-01-01')")), AppError);
}

} // namespace

namespace {
TEST_F(FuncionesDelServidor, MasUneTextosEnElServidor)
{
    // This check runs only when ServidorDePrueba reports a server in use.
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "la base embebida suma con + lo que lee como números; allí los textos se unen con ||";
    EXPECT_EQ(valor(QStringLiteral("'ab' + 'cd'")).toStdString(), "abcd");
    EXPECT_EQ(valor(QStringLiteral("NULL + 'x'")).toStdString(), "<NULL>");
    // A number-looking text added to a number still adds, giving 2 rather than joining to "11".
    EXPECT_EQ(valor(QStringLiteral("'1' + 1")).toStdString(), "2");
}
} // namespace

namespace {
// LIKE as the suite's first server reads it: letter case ignored, and its
// classes of characters.
TEST_F(FuncionesDelServidor, LikeConClasesDeCaracteres)
{
    // Case is ignored for plain letters and for Ñ against ñ, [^...] excludes a range, and [%]
    // matches a literal percent sign.
    const std::pair<const char *, const char *> casos[] = {
        {"'Bxy' LIKE '[a-c]%'", "1"},
        {"'dxy' LIKE '[a-c]%'", "0"},
        {"'x5' LIKE 'X[^0-9]'", "0"},
        {"'xz' LIKE 'X[^0-9]'", "1"},
        {"'50%' LIKE '5[0-9][%]'", "1"},
        {"'a(1)' LIKE '[a]([0-9])'", "1"},
        {"'AÑO' LIKE '[a]ñ_'", "1"},
        {"'b' NOT LIKE '[a-c]'", "0"},
    };
    for (const auto &[condicion, esperado] : casos) {
        SCOPED_TRACE(condicion);
        // Wrapping each condition in CASE makes every database return a number, which valor turns
        // into "1" or "0".
        EXPECT_EQ(valor(QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(QString::fromUtf8(condicion))).toStdString(),
                  esperado);
    }
}
} // namespace
