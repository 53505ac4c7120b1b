/*
 * Holds a table of SQL statements and the exact text DialectoEmbebido::traduce must produce for
 * each over a small schema. Columns get the ES_CI or FECHA collation by their declared type in
 * comparisons, order, grouping and distinct lists. Equality and IN against literals also get a
 * trim(...) COLLATE NOCASE IN filter of candidate keys that an index can answer. Whatever the
 * rewriter cannot place without changing meaning is left as written. Each Caso runs as its own
 * parameterized test named after nombre, and a separate test checks how long keys turn into prefix
 * ranges.
 */
#include "DialectoEmbebido.h"
#include "EsquemaEmbebido.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A few columns of each kind; NIVEL is a number in one table and a text in
// another, so an unqualified NIVEL over both is ambiguous.
EsquemaEmbebido esquema()
{
    // Built afresh for each test, so no case can see another's schema.
    EsquemaEmbebido e;
    for (const auto &[tabla, columna, tipo] :
         {std::tuple{"MA_CUENTAS", "CODIGO", "VARCHAR(15)"}, {"MA_CUENTAS", "DESCRIPCION", "VARCHAR(50)"},
          {"MA_CUENTAS", "NIVEL", "SMALLINT"}, {"MA_CUENTAS", "ALTA", "DATETIME"},
          {"MA_MODELOS", "TIPO_REG", "VARCHAR(10)"}, {"MA_MODELOS", "NOMBRE", "VARCHAR(50)"},
          {"MA_MODELOS", "CUENTA", "VARCHAR(15)"}, {"MA_MODELOS", "SECUENCIA", "SMALLINT"},
          {"MA_MODELOS", "DEBE-HABER", "CHAR(1)"}, {"NIVELES", "NIVEL", "CHAR(2)"},
          {"V_CUENTAS", "CODIGO", "VARCHAR(15)"}})
        e.agrega(tabla, columna, tipo);
    return e;
}

// nombre names the test instance, entrada is the statement given, and salida is the exact single
// statement expected.
struct Caso {
    const char *nombre;
    const char *entrada;
    const char *salida;
};

// gtest prints the parameter through this on failure; only the name is shown, not the SQL.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

class ColacionesDeColumnasTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ColacionesDeColumnasTest, DaLaColacionDelServidorSinCambiarLoDemas)
{
    const EsquemaEmbebido e = esquema();
    const QStringList r = DialectoEmbebido::traduce(QString::fromUtf8(GetParam().entrada), &e);
    // Every case here expects translation to give exactly one statement.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].toStdString(), GetParam().salida);
}

// Keys are trimmed and listed in every case form that SQLite's ASCII-only NOCASE would not fold:
// 'Ñu' needs both Ñu and ñu, while 'ks' needs the four k/Kelvin × s/ſ spellings but not K. The N
// prefix of N'Ñu' is dropped, TOP n becomes LIMIT n, and a <>, NOT IN or non-literal IN gets the
// collation but no key filter.
const Caso Casos[] = {
    // Lookups by code: the comparison as the server makes it, and the key the index answers.
    {"igualdad_con_clave", "SELECT * FROM MA_CUENTAS WHERE CODIGO = '1.1'",
     "SELECT * FROM MA_CUENTAS WHERE (CODIGO COLLATE ES_CI = '1.1' AND trim(CODIGO) COLLATE NOCASE IN ('1.1'))"},
    {"recortada_con_top", "SELECT TOP 1  * FROM MA_CUENTAS WHERE LTRIM(RTRIM(Codigo)) ='Ab '",
     "SELECT  * FROM MA_CUENTAS WHERE (LTRIM(RTRIM(Codigo COLLATE ES_CI)) ='Ab ' COLLATE ES_CI AND trim(Codigo) "
     "COLLATE NOCASE IN ('ab')) LIMIT 1"},
    {"rtrim_ltrim_y_calificada", "SELECT * FROM MA_MODELOS M WHERE RTRIM(LTRIM(M.TIPO_REG)) = N'Ñu' AND X = 1",
     "SELECT * FROM MA_MODELOS M WHERE (RTRIM(LTRIM(M.TIPO_REG COLLATE ES_CI)) = 'Ñu' COLLATE ES_CI AND "
     "trim(M.TIPO_REG) COLLATE NOCASE IN ('Ñu', 'ñu')) AND X = 1"},
    // Every character ES_CI takes for another is a candidate: k, the Kelvin sign; s, the long s.
    {"kelvin_y_s_larga", "SELECT * FROM MA_CUENTAS WHERE CODIGO = 'ks'",
     "SELECT * FROM MA_CUENTAS WHERE (CODIGO COLLATE ES_CI = 'ks' AND trim(CODIGO) COLLATE NOCASE IN "
     "('ks', 'kſ', '\u212As', '\u212Aſ'))"},
    // A list of literals: the keys of all its values, each once.
    {"lista", "SELECT * FROM MA_CUENTAS WHERE CODIGO IN ('1.1', 'Ñ', '1.1 ') AND X = 1",
     "SELECT * FROM MA_CUENTAS WHERE (CODIGO COLLATE ES_CI IN ('1.1', 'Ñ', '1.1 ') AND trim(CODIGO) COLLATE NOCASE "
     "IN ('1.1', 'Ñ', 'ñ')) AND X = 1"},
    {"lista_con_expresion_no_filtra", "SELECT * FROM MA_CUENTAS WHERE CODIGO IN ('a', X)",
     "SELECT * FROM MA_CUENTAS WHERE CODIGO COLLATE ES_CI IN ('a', X)"},
    {"vacio", "SELECT * FROM MA_CUENTAS WHERE CODIGO = ''",
     "SELECT * FROM MA_CUENTAS WHERE (CODIGO COLLATE ES_CI = '' AND trim(CODIGO) COLLATE NOCASE IN (''))"},
    // No key where parentheses could change what the statement means.
    {"between_and", "SELECT * FROM MA_CUENTAS WHERE DESCRIPCION BETWEEN 'a' AND CODIGO = 'x'",
     "SELECT * FROM MA_CUENTAS WHERE DESCRIPCION COLLATE ES_CI BETWEEN 'a' AND CODIGO COLLATE ES_CI = 'x'"},
    {"concatenado_despues", "SELECT * FROM MA_CUENTAS WHERE CODIGO = 'a' || 'b'",
     "SELECT * FROM MA_CUENTAS WHERE CODIGO COLLATE ES_CI = 'a' || 'b'"},
    {"colacion_escrita", "SELECT * FROM MA_CUENTAS WHERE CODIGO COLLATE BINARY = 'a' OR CODIGO = 'b' COLLATE NOCASE",
     "SELECT * FROM MA_CUENTAS WHERE CODIGO COLLATE BINARY = 'a' OR CODIGO COLLATE ES_CI = 'b' COLLATE NOCASE"},
    {"distinto_no_filtra", "SELECT * FROM MA_CUENTAS WHERE CODIGO <> 'a' AND CODIGO NOT IN ('b')",
     "SELECT * FROM MA_CUENTAS WHERE CODIGO COLLATE ES_CI <> 'a' AND CODIGO COLLATE ES_CI NOT IN ('b')"},
    // Order, grouping and distinct rows as the server's.
    {"orden_y_grupo", "SELECT NOMBRE FROM MA_MODELOS GROUP BY NOMBRE ORDER BY NOMBRE DESC, SECUENCIA",
     "SELECT NOMBRE FROM MA_MODELOS GROUP BY NOMBRE COLLATE ES_CI ORDER BY NOMBRE COLLATE ES_CI DESC, SECUENCIA"},
    {"orden_por_alias_y_posicion", "SELECT CODIGO AS C, NIVEL N, DESCRIPCION FROM MA_CUENTAS ORDER BY C, N, 3",
     "SELECT CODIGO AS C, NIVEL N, DESCRIPCION FROM MA_CUENTAS ORDER BY C COLLATE ES_CI, N, 3 COLLATE ES_CI"},
    {"alias_de_expresion_no_se_adivina", "SELECT LEFT(CODIGO, 1) AS CODIGO FROM MA_CUENTAS ORDER BY CODIGO",
     "SELECT SQL_LEFT(CODIGO COLLATE ES_CI, 1) AS CODIGO FROM MA_CUENTAS ORDER BY CODIGO"},
    {"distinct_agrupa", "SELECT DISTINCT TOP 5 M.TIPO_REG, NOMBRE, SECUENCIA FROM MA_MODELOS M ORDER BY 2",
     "SELECT DISTINCT M.TIPO_REG, NOMBRE, SECUENCIA FROM MA_MODELOS M GROUP BY M.TIPO_REG COLLATE ES_CI, "
     "NOMBRE COLLATE ES_CI, SECUENCIA ORDER BY 2 COLLATE ES_CI LIMIT 5"},
    {"distinct_de_expresiones_queda", "SELECT DISTINCT UPPER(NOMBRE) FROM MA_MODELOS",
     "SELECT DISTINCT UPPER(NOMBRE) FROM MA_MODELOS"},
    // Items: a bare column keeps its declared type, an unnamed expression its name.
    {"lista_de_seleccion", "SELECT CODIGO, MAX(DESCRIPCION), MIN(DESCRIPCION) AS M, ALTA FROM MA_CUENTAS",
     "SELECT CODIGO, MAX(DESCRIPCION), MIN(DESCRIPCION COLLATE ES_CI) AS M, ALTA FROM MA_CUENTAS"},
    {"subconsulta_en_la_lista",
     "SELECT (SELECT COUNT(*) FROM MA_MODELOS WHERE CUENTA = C.CODIGO) AS N FROM MA_CUENTAS C",
     "SELECT (SELECT COUNT(*) FROM MA_MODELOS WHERE CUENTA COLLATE ES_CI = C.CODIGO COLLATE ES_CI) AS N "
     "FROM MA_CUENTAS C"},
    // Dates compare as dates.
    {"fecha", "SELECT * FROM MA_CUENTAS WHERE ALTA >= '01/02/2026' ORDER BY ALTA",
     "SELECT * FROM MA_CUENTAS WHERE ALTA COLLATE FECHA >= '01/02/2026' ORDER BY ALTA COLLATE FECHA"},
    // Names that are no column references stay.
    {"actualizacion", "UPDATE MA_MODELOS SET NOMBRE = 'x', CUENTA = NOMBRE WHERE [DEBE-HABER] = 'D'",
     "UPDATE MA_MODELOS SET NOMBRE = 'x', CUENTA = NOMBRE COLLATE ES_CI WHERE ([DEBE-HABER] COLLATE ES_CI = 'D' "
     "AND trim([DEBE-HABER]) COLLATE NOCASE IN ('d'))"},
    {"insercion", "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE) SELECT TIPO_REG, NOMBRE FROM MA_MODELOS",
     "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE) SELECT TIPO_REG, NOMBRE FROM MA_MODELOS"},
    {"definiciones", "CREATE INDEX X ON MA_CUENTAS (CODIGO)", "CREATE INDEX X ON MA_CUENTAS (CODIGO)"},
    {"tabla_desconocida", "SELECT * FROM OTRA WHERE CODIGO = 'a'", "SELECT * FROM OTRA WHERE CODIGO = 'a'"},
    {"ambigua_sin_calificar", "SELECT * FROM MA_CUENTAS C, NIVELES N WHERE NIVEL = '1' AND N.NIVEL = '2'",
     "SELECT * FROM MA_CUENTAS C, NIVELES N WHERE NIVEL = '1' AND (N.NIVEL COLLATE ES_CI = '2' AND "
     "trim(N.NIVEL) COLLATE NOCASE IN ('2'))"},
    // A statement cut short is left as it came.
    {"distinct_con_nombre_abierto", "SELECT DISTINCT \"codigo FROM MA_CUENTAS", "SELECT DISTINCT \"codigo FROM MA_CUENTAS"},
    {"recortada_sin_cerrar", "SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(", "SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM("},
    {"join_on", "SELECT * FROM MA_MODELOS M INNER JOIN V_CUENTAS V ON V.CODIGO = M.CUENTA, MA_CUENTAS",
     "SELECT * FROM MA_MODELOS M INNER JOIN V_CUENTAS V ON V.CODIGO COLLATE ES_CI = M.CUENTA COLLATE ES_CI, "
     "MA_CUENTAS"},
};

// Past 64 combinations the key narrows by the longest prefix that stays
// under them, each combination of it as a range of keys.
TEST(ColacionesDeColumnasRangos, ClaveLargaPorPrefijos)
{
    // 'ssssssss' has two spellings per letter, 2^8 = 256 combinations; the longest prefix staying
    // within 64 is six letters, 2^6 = 64 ranges joined by 63 ORs.
    const EsquemaEmbebido e = esquema();
    const QString r = DialectoEmbebido::traduce("SELECT * FROM MA_CUENTAS WHERE CODIGO = 'ssssssss'", &e).value(0);
    EXPECT_EQ(r.count(" OR "), 63) << r.toStdString();
    // Each range runs from the prefix up to the prefix with its last character raised by one:
    // 'ssssss' to 'ssssst', and 'sssssſ' to 'sssssƀ'.
    EXPECT_TRUE(r.contains("(trim(CODIGO) COLLATE NOCASE >= 'ssssss' AND trim(CODIGO) COLLATE NOCASE < 'ssssst')"));
    EXPECT_TRUE(r.contains("(trim(CODIGO) COLLATE NOCASE >= 'sssssſ' AND trim(CODIGO) COLLATE NOCASE < 'sssssƀ')"));
    EXPECT_TRUE(r.startsWith("SELECT * FROM MA_CUENTAS WHERE (CODIGO COLLATE ES_CI = 'ssssssss' AND ((trim("));
}

// Test names come from nombre, so every nombre must be a valid gtest name and unique within Casos.
INSTANTIATE_TEST_SUITE_P(Casos, ColacionesDeColumnasTest, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
