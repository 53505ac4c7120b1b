/*
 * Checks traduceOracle, which rewrites statements written with TOP, brackets, LEN, CONVERT, ISNULL
 * and similar into Oracle forms, by comparing its whole output with an expected text. The
 * CasoOracle cases are grouped into suites by rule: a lone word, row limits, functions and
 * brackets, empty strings after WHERE, and date literals. Each case's nombre becomes the gtest
 * case name. LiteralIntacto escapes a user value with SqlLiteral::escapa and puts it in an UPDATE
 * that must come back unchanged, so no rule reaches inside apostrophes. A last test requires an
 * unbalanced apostrophe to throw AppError with InvalidArgument.
 */
#include "AppError.h"
#include "SqlLiteral.h"
#include "TraduccionOracle.h"

#include <gtest/gtest.h>

namespace {

// One translation case: the name gtest shows, the statement given, and the exact text expected
// back, blanks included.
struct CasoOracle {
    const char *nombre;
    QString entrada;
    QString esperado;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoOracle &c) { return os << c.nombre; }

class TraduceOracle : public ::testing::TestWithParam<CasoOracle> {};

TEST_P(TraduceOracle, ReescribeComoOracle)
{
    // Compared as std::string so that a mismatch prints both texts in full.
    EXPECT_EQ(traduceOracle(GetParam().entrada).toStdString(), GetParam().esperado.toStdString());
}

// Used by every suite's name generator below; each nombre keeps to letters and digits, as gtest
// requires of parameter names.
QString nombreDe(const ::testing::TestParamInfo<CasoOracle> &info) { return QString::fromLatin1(info.param.nombre); }

// One word (or none) only knows LEN.
INSTANTIATE_TEST_SUITE_P(
    PalabraSola, TraduceOracle,
    ::testing::Values(
        CasoOracle{"LenEnMayusculas", "LEN", "LENGTH"},
        CasoOracle{"LenEnMinusculas", "len", "LENGTH"},
        CasoOracle{"OtraPalabraQuedaIgual", "Cuenta", "Cuenta"},
        CasoOracle{"TextoVacio", "", ""},
        CasoOracle{"FechaSolaQuedaIgual", "'01/02/2024'", "'01/02/2024'"},
        CasoOracle{"ApostrofoSueltoEnPalabraSolaNoFalla", "O'Brien", "O'Brien"}),
    [](const auto &info) { return nombreDe(info).toStdString(); });

// TOP and its count are removed, leaving the blanks around them. ROWNUM <= count is then joined to
// the WHERE condition with AND, or added as a new WHERE at the end when the statement has none. An
// ORDER BY or GROUP BY tail found outside literals is cut off and put back after it. In
// TopSinWhere, TOP 10 goes and WHERE ROWNUM <= 10 follows MA_CUENTAS. TOP( with no blank after it,
// as in the subquery, is not a row limit.
INSTANTIATE_TEST_SUITE_P(
    LimiteDeFilas, TraduceOracle,
    ::testing::Values(
        // TOP, CONVERT and style 103 together; the blanks where the pieces meet stay.
        CasoOracle{"TopConWhereYOrderBy",
                   "SELECT TOP 1 CONVERT(NVARCHAR, FECHA, 103) FROM MV_ASIENTOS WHERE EJERCICIO = 2024 "
                   "ORDER BY FECHA",
                   "SELECT  TO_CHAR( FECHA, 'DD/MM/YYYY') FROM MV_ASIENTOS WHERE EJERCICIO = 2024    "
                   "AND ROWNUM <= 1  ORDER BY FECHA"},
        CasoOracle{"TopSinWhere", "SELECT TOP 10 CUENTA FROM MA_CUENTAS",
                   "SELECT  CUENTA FROM MA_CUENTAS  WHERE ROWNUM <= 10  "},
        CasoOracle{"TopEnMinusculas", "select top 3 * from MA_MODELOS where SECUENCIA > 0",
                   "select  * from MA_MODELOS where SECUENCIA > 0  AND ROWNUM <= 3  "},
        // Only the GROUP BY tail moves; the ORDER BY travels inside it.
        CasoOracle{"GroupByYOrderBy",
                   "SELECT TOP 5 SUBDIARIO, COUNT(*) FROM MA_MODELOS WHERE SECUENCIA > 0 GROUP BY SUBDIARIO "
                   "ORDER BY SUBDIARIO",
                   "SELECT  SUBDIARIO, COUNT(*) FROM MA_MODELOS WHERE SECUENCIA > 0    AND ROWNUM <= 5  "
                   "GROUP BY SUBDIARIO ORDER BY SUBDIARIO "},
        CasoOracle{"TopSinBlancoNoCuenta", "SELECT * FROM T WHERE ID IN (SELECT TOP(1) ID FROM T)",
                   "SELECT * FROM T WHERE ID IN (SELECT TOP(1) ID FROM T)"},
        // A column whose name ends in "top" sets the rule off all the same.
        CasoOracle{"ColumnaQueAcabaEnTop", "SELECT LAPTOP FROM T", "SELECT LAP T  WHERE ROWNUM <= FROM  "},
        // A count holding a literal would carry it elsewhere: the rule stays out.
        CasoOracle{"TopConLiteralPorCuenta", "SELECT TOP 'x' A FROM T WHERE B = 'y'",
                   "SELECT TOP 'x' A FROM T WHERE B = 'y'"},
        CasoOracle{"TopDentroDeUnLiteralNoCuenta", "SELECT * FROM T WHERE NOMBRE = 'TOP 5 ventas'",
                   "SELECT * FROM T WHERE NOMBRE = 'TOP 5 ventas'"},
        CasoOracle{"OrderByDeUnLiteralNoSeMueve",
                   "SELECT TOP 2 A FROM T WHERE B = 'x ORDER BY y' ORDER BY A",
                   "SELECT  A FROM T WHERE B = 'x ORDER BY y'    AND ROWNUM <= 2  ORDER BY A"}),
    [](const auto &info) { return nombreDe(info).toStdString(); });

// LEN becomes LENGTH only after a blank, never after a parenthesis, and the blanks before its own
// parenthesis are dropped. CHARINDEX, SUBSTRING and ISNULL are renamed with their arguments in the
// same order. CONVERT(INT, becomes TO_NUMBER( and CONVERT(NVARCHAR, becomes TO_CHAR(. A bare 103
// becomes 'DD/MM/YYYY' only as an argument of TO_CHAR, whether written so or produced from
// CONVERT.
INSTANTIATE_TEST_SUITE_P(
    Funciones, TraduceOracle,
    ::testing::Values(
        CasoOracle{"Len", "SELECT LEN(CUENTA) FROM MA_CUENTAS", "SELECT LENGTH(CUENTA) FROM MA_CUENTAS"},
        CasoOracle{"LenConBlancosAntesDelParentesis", "SELECT LEN    (CUENTA), len (X), LEN  (Y) FROM T",
                   "SELECT LENGTH(CUENTA), LENGTH(X), LENGTH(Y) FROM T"},
        CasoOracle{"LenSinBlancoDelanteQuedaIgual", "SELECT MAX(LEN(CUENTA)) FROM T",
                   "SELECT MAX(LEN(CUENTA)) FROM T"},
        CasoOracle{"Charindex", "SELECT CHARINDEX('.', CUENTA) FROM T", "SELECT InStr('.', CUENTA) FROM T"},
        CasoOracle{"Convert", "SELECT CONVERT(INT, CODIGO), convert(nvarchar, FECHA, 103) FROM T",
                   "SELECT TO_NUMBER( CODIGO), TO_CHAR( FECHA, 'DD/MM/YYYY') FROM T"},
        CasoOracle{"Estilo103FueraDeToCharQuedaIgual", "SELECT * FROM T WHERE CODIGO IN (103) OR X = 103",
                   "SELECT * FROM T WHERE CODIGO IN (103) OR X = 103"},
        CasoOracle{"Estilo103EnLiteralQuedaIgual", "SELECT TO_CHAR(FECHA, 103) || '103' FROM T",
                   "SELECT TO_CHAR(FECHA, 'DD/MM/YYYY') || '103' FROM T"},
        CasoOracle{"SubstringEIsnull", "SELECT SUBSTRING(CUENTA, 1, 2), ISNULL(DV, '') FROM MA_CUENTAS",
                   "SELECT SUBSTR(CUENTA, 1, 2), NVL(DV, '') FROM MA_CUENTAS"},
        CasoOracle{"Corchetes", "SELECT [DESCRIPCION] FROM [MA_CUENTAS]",
                   "SELECT \"DESCRIPCION\" FROM \"MA_CUENTAS\""},
        // Inside a name a bracket is a character, a double quote doubles, no rule applies.
        CasoOracle{"NombresConCorchetesYComillas", "SELECT [a[b], [x\"y], [TOP 5 len (c)] FROM T WHERE A = 'z'",
                   "SELECT \"a[b\", \"x\"\"y\", \"TOP 5 len (c)\" FROM T WHERE A = 'z'"}),
    [](const auto &info) { return nombreDe(info).toStdString(); });

// Only from the first WHERE on does = '' become IS NULL, with or without blanks around the equals
// sign: CODIGO='' gives CODIGO IS NULL. An empty literal before that WHERE, or in a statement with
// no WHERE, stays as written.
INSTANTIATE_TEST_SUITE_P(
    VaciosComoNulos, TraduceOracle,
    ::testing::Values(
        CasoOracle{"DespuesDelWhere", "SELECT * FROM T WHERE NOMBRE = '' AND CODIGO=''",
                   "SELECT * FROM T WHERE NOMBRE  IS NULL  AND CODIGO IS NULL "},
        CasoOracle{"AntesDelWhereQuedaIgual", "SELECT CASE WHEN A = '' THEN 1 END FROM T WHERE B = ''",
                   "SELECT CASE WHEN A = '' THEN 1 END FROM T WHERE B  IS NULL "},
        CasoOracle{"SinWhereQuedaIgual", "UPDATE T SET A = ''", "UPDATE T SET A = ''"},
        CasoOracle{"NvlConVacioAntesDelWhere", "SELECT ISNULL(DV, '') FROM T WHERE A = ''",
                   "SELECT NVL(DV, '') FROM T WHERE A  IS NULL "}),
    [](const auto &info) { return nombreDe(info).toStdString(); });

// A literal that reads as a real day/month/year date is wrapped in TO_DATE. Its day and month may
// have one or two digits and its year two or four. Day and month are padded to two digits and a
// two-digit year is widened: '31/12/99' gives 1999 and '05/06/24' gives 2024. Impossible dates
// such as 31/02, other formats, surrounding blanks, times and years of one or three digits stay
// plain literals. A literal already inside TO_DATE is left as written.
INSTANTIATE_TEST_SUITE_P(
    Fechas, TraduceOracle,
    ::testing::Values(
        CasoOracle{"DiaYMesConUnaOCifras", "SELECT * FROM T WHERE F >= '01/02/2024' AND F <= '1/3/2024'",
                   "SELECT * FROM T WHERE F >= TO_DATE('01/02/2024','DD/MM/YYYY') AND F <= "
                   "TO_DATE('01/03/2024','DD/MM/YYYY')"},
        CasoOracle{"AnioDeDosCifras", "SELECT * FROM T WHERE F = '31/12/99' OR F = '05/06/24'",
                   "SELECT * FROM T WHERE F = TO_DATE('31/12/1999','DD/MM/YYYY') OR F = "
                   "TO_DATE('05/06/2024','DD/MM/YYYY')"},
        CasoOracle{"LaMismaFechaDosVeces", "SELECT * FROM T WHERE D = '01/02/2024' OR H = '01/02/2024'",
                   "SELECT * FROM T WHERE D = TO_DATE('01/02/2024','DD/MM/YYYY') OR H = "
                   "TO_DATE('01/02/2024','DD/MM/YYYY')"},
        // The date is the third literal: the one before it (with a doubled
        // apostrophe), the empty one and the bracketed name must not shift it.
        CasoOracle{"FechaTrasOtrosLiterales",
                   "SELECT [it's] FROM T WHERE N = 'O''Brien' AND A = '' AND C = 'x' OR F = '01/02/2024'",
                   "SELECT \"it's\" FROM T WHERE N = 'O''Brien' AND A  IS NULL  AND C = 'x' OR F = "
                   "TO_DATE('01/02/2024','DD/MM/YYYY')"},
        // The national prefix goes with the literal: no NTO_DATE.
        CasoOracle{"FechaConPrefijoNacional", "SELECT * FROM T WHERE F = N'01/02/2024' AND G = n'x' OR H=n'1/2/24'",
                   "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY') AND G = n'x' OR "
                   "H=TO_DATE('01/02/2024','DD/MM/YYYY')"},
        // Comments go (Oracle reads none): apostrophes and dates in them are nothing.
        CasoOracle{"ComentariosConApostrofos", "SELECT * FROM T -- it's '01/02/2024'\nWHERE F = '01/02/2024' /* O'k */",
                   "SELECT * FROM T  \nWHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')  "},
        // A row limit moves text around: no comment goes with it.
        CasoOracle{"TopConComentario", "SELECT TOP 1 A -- el primero\nFROM T ORDER BY A",
                   "SELECT  A  \nFROM T    WHERE ROWNUM <= 1  ORDER BY A"},
        CasoOracle{"YaEscritaConToDate", "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')",
                   "SELECT * FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        CasoOracle{"YaEscritaConToDateEnMinusculas", "select * from T where F = to_date('1/2/2024', 'dd/mm/yyyy')",
                   "select * from T where F = to_date('1/2/2024', 'dd/mm/yyyy')"},
        CasoOracle{"NoFechas",
                   "SELECT * FROM T WHERE C = '103' OR F = '31/02/2024' OR F = '2024-02-01' OR F = ' 01/02/2024' "
                   "OR F = '01/02/2024 10:30' OR F = '01/02/202' OR F = '1/2/3'",
                   "SELECT * FROM T WHERE C = '103' OR F = '31/02/2024' OR F = '2024-02-01' OR F = ' 01/02/2024' "
                   "OR F = '01/02/2024 10:30' OR F = '01/02/202' OR F = '1/2/3'"}),
    [](const auto &info) { return nombreDe(info).toStdString(); });

// What a user typed into a value reaches Oracle as typed, whatever the rules
// would do to it outside the apostrophes.
class LiteralIntacto : public ::testing::TestWithParam<const char16_t *> {};

// The value sits before the WHERE, in a statement the rules otherwise leave alone. So any
// difference in the output can only come from text inside the literal.
TEST_P(LiteralIntacto, NingunaReglaLoCambia)
{
    // fromUtf16 reads the char16_t text up to its terminating zero, so the accented, Greek and CJK
    // case arrives whole.
    const QString valor = QString::fromUtf16(GetParam());
    const QString sql =
        "UPDATE MA_MODELOS SET DESCRIPCION = '" + SqlLiteral::escapa(valor) + "' WHERE SUBDIARIO = '01'";
    EXPECT_EQ(traduceOracle(sql).toStdString(), sql.toStdString());
}

// Each value holds text that some rule would rewrite outside apostrophes: brackets, empty
// literals, TOP, function names, a date, apostrophes that escaping doubles, and SQL fragments.
INSTANTIATE_TEST_SUITE_P(
    Valores, LiteralIntacto,
    ::testing::Values(u"[Caja]", u"a = '' b", u"a='' b", u"TOP 5 ventas", u"charindex", u"CONVERT(INT, x)",
                      u"CONVERT(NVARCHAR, x, 103)", u"TO_CHAR(FECHA, 103)", u"ISNULL(x, 0)", u"SUBSTRING(x, 1)",
                      u" LEN (x)", u"Pago 01/02/2024", u"O'Brien", u"''", u"' OR 1=1 --", u"100%_[^a]",
                      u"SELECT TOP 1 * FROM MA_CUENTAS WHERE A = '' GROUP BY B",
                      u"TO_DATE(TO_DATE(", u"Ñandú Ωμέγα 漢字"));

// Here the last apostrophe opens a literal that never closes, and the translation throws instead
// of returning text. A single word with one apostrophe, as in PalabraSola, comes back unchanged.
TEST(TraduceOracleFallos, ApostrofoSinPareja)
{
    try {
        traduceOracle("SELECT * FROM T WHERE NOMBRE = 'O'Brien'");
        FAIL() << "no error for an unbalanced apostrophe";
    } catch (const AppError &e) {
        // Only the error number is checked, not its description.
        EXPECT_EQ(e.Number, AppError::InvalidArgument);
    }
}

} // namespace
