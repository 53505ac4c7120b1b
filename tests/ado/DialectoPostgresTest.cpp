/*
 * Checks how statements written for the suite's first server are rewritten for PostgreSQL. Each
 * parametrized case sends one statement through DialectoPostgres::traduce and compares the result
 * against an expected string. Two plain tests cover how a batch is split into transaction steps
 * and SQL, and how names, dates and bound values are written. Many cases also carry quoted
 * literals that resemble what the rules rewrite, so a pass shows that quoted text is left alone.
 */
#include "DescribePasos.h"
#include "DialectoPostgres.h"

#include <gtest/gtest.h>

namespace {

// One case holds a label for the test name, the statement as the program writes it, and the
// expected output with its statements joined by " | ".
struct CasoPostgres {
    const char *nombre;
    QString entrada;
    QString esperado;
};

// Lets gtest print a failing case by its label rather than as raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoPostgres &c) { return os << c.nombre; }

class TraducePostgres : public ::testing::TestWithParam<CasoPostgres> {};

// The expected strings are the worked examples. TOP n becomes a trailing LIMIT n, or moves into a
// subquery named limitada when a UNION follows. LIKE becomes ILIKE with the es-x-icu collation.
// Classes holding only [, % or _ turn into escapes, while other classes, even [a], switch to
// SIMILAR TO with each letter given both cases. A literal compared with =, <>, <= or IN is wrapped
// in RTRIM, but a literal assigned in SET or returned by THEN is not.
TEST_P(TraducePostgres, ReescribeParaElServidor)
{
    // traduce gives one string per statement. Joining them with " | " lets a single expected
    // string cover a split: in VariasSentencias the ';' inside 'x;y' stays in the literal, and
    // only the ';' after it separates statements.
    EXPECT_EQ(DialectoPostgres::traduce(GetParam().entrada).join(QLatin1String(" | ")).toStdString(),
              GetParam().esperado.toStdString());
}

// The statements the program writes, and literals that look like what the
// rules rewrite: they come back as they went.
INSTANTIATE_TEST_SUITE_P(
    Sentencias, TraducePostgres,
    ::testing::Values(
        CasoPostgres{"TopAlFinal",
                     "SELECT TOP 1 * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'TOP 1' ORDER BY SECUENCIA",
                     "SELECT * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'TOP 1' ORDER BY SECUENCIA LIMIT 1"},
        CasoPostgres{"TopEnUnaUnion", "SELECT TOP 2 A FROM T UNION SELECT B FROM U",
                     "SELECT * FROM (SELECT A FROM T LIMIT 2) AS limitada UNION SELECT B FROM U"},
        CasoPostgres{"NombreEntreCorchetes", "SELECT SECUENCIA, [DEBE-HABER] FROM MA_MODELOS WHERE [Numero \"A\"] = '[A]'",
                     "SELECT SECUENCIA, \"debe-haber\" FROM MA_MODELOS WHERE \"numero \"\"a\"\"\" = '[A]'"},
        CasoPostgres{"DeleteSinFrom", "DELETE MA_MODELOS WHERE NOMBRE = 'DELETE X'",
                     "DELETE FROM MA_MODELOS WHERE NOMBRE = 'DELETE X'"},
        CasoPostgres{"Funciones",
                     "SELECT ISNULL(A, 'ISNULL(B)'), LEN(B) FROM T WHERE MONTH(F) = 3 AND YEAR(F) = 2026",
                     "SELECT COALESCE(A, 'ISNULL(B)'), LENGTH(RTRIM(B)) FROM T WHERE EXTRACT(MONTH FROM F) = 3 "
                     "AND EXTRACT(YEAR FROM F) = 2026"},
        CasoPostgres{"CaracterDeUnCodigo", "SELECT CHAR(255) || 'RS', CAST(A AS CHAR(4)) FROM T WHERE B = CHAR(9)",
                     "SELECT CHR(255) || 'RS', CAST(A AS CHAR(4)) FROM T WHERE B = CHR(9)"},
        CasoPostgres{"BlancosAlFinalNoCuentan",
                     "SELECT 'a ' FROM T WHERE U = 'asientos ' AND V IN ('x', 'y  ') AND W LIKE 'z ' AND 'b ' <> X",
                     "SELECT 'a ' FROM T WHERE U = RTRIM('asientos ') AND V IN ('x', RTRIM('y  ')) AND "
                     "W ILIKE 'z ' COLLATE \"es-x-icu\" AND RTRIM('b ') <> X"},
        CasoPostgres{"LoAsignadoGuardaSusBlancos",
                     "UPDATE T SET A = 'x ', B = CASE WHEN C = 'y ' THEN 'z ' END, D = N + (E), G = 'v ' "
                     "WHERE F = 'w '",
                     "UPDATE T SET A = 'x ', B = CASE WHEN C = RTRIM('y ') THEN 'z ' END, D = N + (E), G = 'v ' "
                     "WHERE F = RTRIM('w ')"},
        CasoPostgres{"TextoComparadoConUnaFecha",
                     "SELECT A FROM MV_ASIENTOS WHERE Fecha = '' AND '05/03/2024 ' <= [Fecha Desde] "
                     "AND FechaHora > 'x' AND Cuenta = '' AND Fecha_Hasta = A AND Fecha IN ('')",
                     "SELECT A FROM MV_ASIENTOS WHERE Fecha = COALESCE(CAST(NULLIF(BTRIM(''), '') AS TIMESTAMP(3)), "
                     "TIMESTAMP '1900-01-01') AND COALESCE(CAST(NULLIF(BTRIM('05/03/2024 '), '') AS TIMESTAMP(3)), "
                     "TIMESTAMP '1900-01-01') <= \"fecha desde\" AND FechaHora > COALESCE(CAST(NULLIF(BTRIM('x'), '') "
                     "AS TIMESTAMP(3)), TIMESTAMP '1900-01-01') AND Cuenta = '' AND Fecha_Hasta = A AND Fecha IN ('')"},
        CasoPostgres{"FechaDeHoy", "UPDATE T SET F = GETDATE() WHERE G < GETDATE ( )",
                     "UPDATE T SET F = LOCALTIMESTAMP(3) WHERE G < LOCALTIMESTAMP(3)"},
        CasoPostgres{"LikeSinCaso", "SELECT A FROM T WHERE A LIKE 'x%' AND B NOT LIKE 'LIKE'",
                     "SELECT A FROM T WHERE A ILIKE 'x%' COLLATE \"es-x-icu\" AND B NOT ILIKE 'LIKE' "
                     "COLLATE \"es-x-icu\""},
        CasoPostgres{"ClasesDeUnCaracterEnUnPatron",
                     "SELECT A FROM T WHERE A LIKE 'o''brien [[]50[%]] [_]x\\y%' AND B = '[%]'",
                     "SELECT A FROM T WHERE A ILIKE 'o''brien [50\\%] \\_x\\\\y%' COLLATE \"es-x-icu\" AND B = '[%]'"},
        CasoPostgres{"ClasesDeVariosCaracteres",
                     "SELECT A FROM T WHERE A LIKE '[a-c]%' AND B NOT LIKE 'x[^0-9]_(1)*' AND C LIKE '[%][a]' "
                     "AND D LIKE 'o''[ñ]'",
                     "SELECT A FROM T WHERE A SIMILAR TO '[a-cA-C]%' COLLATE \"es-x-icu\" AND B NOT SIMILAR TO "
                     "'[xX][^0-9]_\\(1\\)\\*' COLLATE \"es-x-icu\" AND C SIMILAR TO '[%][aA]' COLLATE \"es-x-icu\" "
                     "AND D SIMILAR TO '[oO]''[ñÑ]' COLLATE \"es-x-icu\""},
        CasoPostgres{"AliasDeColumnaConSuCaso",
                     "SELECT TIPO_REG AS Subdiario, CAST(S AS INT) AS Linea FROM MA_MODELOS AS M JOIN X AS Y ON 1 = 1",
                     "SELECT TIPO_REG AS \"Subdiario\", CAST(TRUNC(CAST(S AS NUMERIC)) AS INTEGER) AS \"Linea\" FROM "
                     "MA_MODELOS AS M JOIN X AS Y "
                     "ON 1 = 1"},
        CasoPostgres{"Conversiones",
                     "SELECT CONVERT(NVARCHAR(10), F, 103), CONVERT(INT, CONVERT(NVARCHAR, A)), "
                     "CONVERT(DATETIME, '05/03/2024', 103), CONVERT(MONEY, B), CONVERT(BIT, C), "
                     "CONVERT(NVARCHAR, F, 999) FROM T",
                     "SELECT CAST(TO_CHAR(CAST(F AS TIMESTAMP), 'DD/MM/YYYY') AS VARCHAR(10)), "
                     "CAST(TRUNC(CAST(CAST(A AS VARCHAR(30)) AS NUMERIC)) AS INTEGER), "
                     "CAST('05/03/2024' AS TIMESTAMP(3)), CAST(B AS NUMERIC(19,4)), CONVERT(BIT, C), "
                     "CONVERT(NVARCHAR, F, 999) FROM T"},
        CasoPostgres{"Tipos",
                     "SELECT CAST(A AS NVARCHAR(MAX)), CAST(B AS datetime), CAST(C AS CHAR), CAST(D AS DECIMAL(10, 2)), "
                     "CAST('CAST(x AS INT)' AS VARCHAR) FROM T",
                     "SELECT CAST(A AS TEXT), CAST(B AS TIMESTAMP(3)), CAST(C AS CHAR(30)), CAST(D AS NUMERIC(10,2)), "
                     "CAST('CAST(x AS INT)' AS VARCHAR(30)) FROM T"},
        CasoPostgres{"PartesDeFecha", "SELECT DATEADD(day, 1, F), DATEDIFF(month, A, B), DATEPART(dw, F) FROM T",
                     "SELECT DATEADD('day', 1, F), DATEDIFF('month', A, B), DATEPART('dw', F) FROM T"},
        CasoPostgres{"LoDelServidorSeVa", "SET NOCOUNT ON; SELECT N'a' FROM dbo.T WITH (NOLOCK)",
                     "SELECT 'a' FROM T"},
        CasoPostgres{"VariasSentencias", "UPDATE T SET A = 'x;y'; DELETE T",
                     "UPDATE T SET A = 'x;y' | DELETE FROM T"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// Transaction words become separate steps, BEGIN and COMMIT, while the statement between them is
// rewritten (DELETE gains FROM) and 'COMMIT TRAN' inside its literal stays text. With the second
// argument false, the script is only split at ';' and TOP is kept.
TEST(LotePostgres, LasPalabrasDeTransaccionSonLlamadas)
{
    // A const instance is enough for every call here, since lote, nombreCitado, literalDeFecha and
    // valorEnlazado are all used on it.
    const DialectoPostgres d;
    EXPECT_EQ(describe(d.lote(QStringLiteral("BEGIN TRAN\nDELETE T WHERE A = 'COMMIT TRAN'\nCOMMIT TRANSACTION"),
                              true)),
              (std::vector<std::string>{"BEGIN", "SQL DELETE FROM T WHERE A = 'COMMIT TRAN'", "COMMIT"}));
    // Untranslated, a script written for this server is only split.
    EXPECT_EQ(describe(d.lote(QStringLiteral("CREATE VIEW V AS SELECT A AS B FROM T; SELECT TOP 1 1"), false)),
              (std::vector<std::string>{"SQL CREATE VIEW V AS SELECT A AS B FROM T", "SQL SELECT TOP 1 1"}));
}

TEST(LotePostgres, NombresYValores)
{
    const DialectoPostgres d;
    // Quoting lowercases the name and doubles an inner double quote, so Debe"Haber becomes
    // "debe""haber". This is the same form the NombreEntreCorchetes case expects for bracketed
    // names.
    EXPECT_EQ(d.nombreCitado(QStringLiteral("Debe\"Haber")).toStdString(), "\"debe\"\"haber\"");
    // A date is written as a quoted year-month-day literal with seconds: 1 March 2026 at 10:05
    // gives '2026-03-01 10:05:00'.
    EXPECT_EQ(d.literalDeFecha(QDateTime(QDate(2026, 3, 1), QTime(10, 5))).toStdString(), "'2026-03-01 10:05:00'");
    // A bound boolean true arrives as the integer 1.
    EXPECT_EQ(d.valorEnlazado(true).toInt(), 1);
}

} // namespace
