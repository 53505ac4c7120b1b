/*
 * Checks sustituyeSinonimos, which rewrites SQL text for the reader. With false, for a user who is
 * not an administrator, it swaps each listed table name for its SS_ synonym; with true it leaves
 * table names alone. In both modes it strips the @Admin_ marker, in any letter case, leaving the
 * bare name. Every CasoSinonimo row runs twice, once per mode, through two parameterised tests
 * named after the row. Literals and comments are copied untouched, and a literal left open is
 * refused with InvalidArgument in either mode.
 */
#include "AppError.h"
#include "Sinonimos.h"

#include <gtest/gtest.h>

namespace {

// One input and its two expected rewrites; a row with nothing to rewrite repeats the input in all
// three fields.
struct CasoSinonimo {
    // Also the test name suffix. The generator at the end of INSTANTIATE returns it unchanged, so
    // it must be unique and made of letters, digits and underscores.
    const char *nombre;
    // SQL as the program writes it. Names inside literals, as in 'ver MA_CUENTAS y
    // @Admin_MV_ASIENTOS.', and names in curly braces such as {MA_CUENTAS.D} are left exactly as
    // written.
    QString entrada;
    // Where a marked and an unmarked use of a table meet, only the unmarked one gets the synonym:
    // @Admin_MA_CUENTAS A, MA_CUENTAS B gives MA_CUENTAS A, SS_MA_CUENTAS B. A qualifier of a
    // table reached through the marker keeps its name, and no alias is added.
    QString operador; // what a user who is not an administrator reads
    // The input with only the markers removed, plus the blanks their removal needs.
    // @Admin_@Admin_B becomes B; -@Admin_- becomes "- -" so no comment mark forms; ''@Admin_''
    // becomes '' '' so two empty literals do not join into one holding an apostrophe.
    QString admin;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoSinonimo &c) { return os << c.nombre; }

// Empty fixture: it only gives both TEST_P tests the parameter type.
class Sinonimos : public ::testing::TestWithParam<CasoSinonimo> {};

TEST_P(Sinonimos, ParaOperador)
{
    // false selects the rewrite for a user who is not an administrator; comparing std::string
    // prints both texts on a mismatch.
    EXPECT_EQ(sustituyeSinonimos(GetParam().entrada, false).toStdString(), GetParam().operador.toStdString());
}

TEST_P(Sinonimos, ParaAdministrador)
{
    // true: table names stay as written, and only markers go.
    EXPECT_EQ(sustituyeSinonimos(GetParam().entrada, true).toStdString(), GetParam().admin.toStdString());
}

// Traced rules: in FROM or JOIN, a name also used as a qualifier gets the synonym with the old
// name after it as alias, even before WITH (NOLOCK) or inside brackets, as in [SS_MA_CUENTAS]
// [MA_CUENTAS]. A table with its own alias, such as MA_CUENTAS C, gets no second one. After
// UPDATE, DELETE or INSERT INTO, the qualifiers of that table become the synonym instead. Only
// whole names match, so MA_CUENTAS_AUX and dbo.MA_CUENTAS stay. The synonym is not always SS_ plus
// the name: AC_CUENTASDIARIO_CCOSTO becomes SS_AC_CUENTAS_DIARIO_CCOSTO.
INSTANTIATE_TEST_SUITE_P(
    Casos, Sinonimos,
    ::testing::Values(
        CasoSinonimo{"EntreBlancos", "SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'",
                     "SELECT * FROM SS_MA_CUENTAS WHERE CUENTA = '1'", "SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'"},
        CasoSinonimo{"IgnoraMayusculas", "select * from ma_cuentas where 1=1", "select * from SS_MA_CUENTAS where 1=1",
                     "select * from ma_cuentas where 1=1"},
        // A column qualified by the table's name goes on naming it: the synonym takes the
        // name as its alias (without AS, which Oracle refuses before an alias of a table).
        CasoSinonimo{"CalificadasPorLaTabla",
                     "SELECT MA_CUENTAS.A,MA_CUENTAS.B FROM (MA_CUENTAS INNER JOIN X ON (MA_CUENTAS.C = X.C)) "
                     "WHERE {MA_CUENTAS.D} > 0",
                     "SELECT MA_CUENTAS.A,MA_CUENTAS.B FROM (SS_MA_CUENTAS MA_CUENTAS INNER JOIN X ON (MA_CUENTAS.C = X.C)) "
                     "WHERE {MA_CUENTAS.D} > 0",
                     "SELECT MA_CUENTAS.A,MA_CUENTAS.B FROM (MA_CUENTAS INNER JOIN X ON (MA_CUENTAS.C = X.C)) "
                     "WHERE {MA_CUENTAS.D} > 0"},
        CasoSinonimo{"ListadoDeModelos",
                     "SELECT MA_MODELOS.CUENTA, MA_CUENTAS.DESCRIPCION,MA_CUENTAS.DV FROM MA_MODELOS,MA_CUENTAS WHERE "
                     "LTRIM(RTRIM(MA_MODELOS.CUENTA)) = LTRIM(RTRIM(MA_CUENTAS.CODIGO)) ORDER BY MA_MODELOS.NOMBRE",
                     "SELECT MA_MODELOS.CUENTA, MA_CUENTAS.DESCRIPCION,MA_CUENTAS.DV FROM MA_MODELOS,SS_MA_CUENTAS "
                     "MA_CUENTAS WHERE LTRIM(RTRIM(MA_MODELOS.CUENTA)) = LTRIM(RTRIM(MA_CUENTAS.CODIGO)) ORDER BY "
                     "MA_MODELOS.NOMBRE",
                     "SELECT MA_MODELOS.CUENTA, MA_CUENTAS.DESCRIPCION,MA_CUENTAS.DV FROM MA_MODELOS,MA_CUENTAS WHERE "
                     "LTRIM(RTRIM(MA_MODELOS.CUENTA)) = LTRIM(RTRIM(MA_CUENTAS.CODIGO)) ORDER BY MA_MODELOS.NOMBRE"},
        CasoSinonimo{"AliasPropio", "SELECT C.CODIGO FROM MA_CUENTAS C, MV_ASIENTOS AS A WHERE A.CUENTA = C.CODIGO",
                     "SELECT C.CODIGO FROM SS_MA_CUENTAS C, SS_MV_ASIENTOS AS A WHERE A.CUENTA = C.CODIGO",
                     "SELECT C.CODIGO FROM MA_CUENTAS C, MV_ASIENTOS AS A WHERE A.CUENTA = C.CODIGO"},
        CasoSinonimo{"AliasEntreCorchetes", "SELECT [c].CODIGO FROM MA_CUENTAS [c]",
                     "SELECT [c].CODIGO FROM SS_MA_CUENTAS [c]", "SELECT [c].CODIGO FROM MA_CUENTAS [c]"},
        CasoSinonimo{"JoinYOrden",
                     "SELECT MA_CUENTAS.CODIGO FROM MA_MODELOS LEFT JOIN MA_CUENTAS ON MA_MODELOS.CUENTA = "
                     "MA_CUENTAS.CODIGO ORDER BY MA_CUENTAS.CODIGO",
                     "SELECT MA_CUENTAS.CODIGO FROM MA_MODELOS LEFT JOIN SS_MA_CUENTAS MA_CUENTAS ON MA_MODELOS.CUENTA = "
                     "MA_CUENTAS.CODIGO ORDER BY MA_CUENTAS.CODIGO",
                     "SELECT MA_CUENTAS.CODIGO FROM MA_MODELOS LEFT JOIN MA_CUENTAS ON MA_MODELOS.CUENTA = "
                     "MA_CUENTAS.CODIGO ORDER BY MA_CUENTAS.CODIGO"},
        CasoSinonimo{"SubconsultaCorrelacionada",
                     "SELECT NOMBRE FROM MA_MODELOS WHERE EXISTS (SELECT 1 FROM MA_CUENTAS WHERE MA_CUENTAS.CODIGO = "
                     "MA_MODELOS.CUENTA)",
                     "SELECT NOMBRE FROM MA_MODELOS WHERE EXISTS (SELECT 1 FROM SS_MA_CUENTAS MA_CUENTAS WHERE "
                     "MA_CUENTAS.CODIGO = MA_MODELOS.CUENTA)",
                     "SELECT NOMBRE FROM MA_MODELOS WHERE EXISTS (SELECT 1 FROM MA_CUENTAS WHERE MA_CUENTAS.CODIGO = "
                     "MA_MODELOS.CUENTA)"},
        CasoSinonimo{"ConSugerenciaDeTabla", "SELECT ma_cuentas.DV FROM ma_cuentas WITH (NOLOCK) WHERE ma_cuentas.NIVEL = 6",
                     "SELECT ma_cuentas.DV FROM SS_MA_CUENTAS ma_cuentas WITH (NOLOCK) WHERE ma_cuentas.NIVEL = 6",
                     "SELECT ma_cuentas.DV FROM ma_cuentas WITH (NOLOCK) WHERE ma_cuentas.NIVEL = 6"},
        CasoSinonimo{"EntreCorchetes", "SELECT [MA_CUENTAS].CODIGO FROM [MA_CUENTAS]",
                     "SELECT [MA_CUENTAS].CODIGO FROM [SS_MA_CUENTAS] [MA_CUENTAS]",
                     "SELECT [MA_CUENTAS].CODIGO FROM [MA_CUENTAS]"},
        CasoSinonimo{"InsercionDesdeLaTabla", "INSERT INTO COPIA (CODIGO) SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS",
                     "INSERT INTO COPIA (CODIGO) SELECT MA_CUENTAS.CODIGO FROM SS_MA_CUENTAS MA_CUENTAS",
                     "INSERT INTO COPIA (CODIGO) SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS"},
        // The table written: SQL Server takes no alias after UPDATE, DELETE or INSERT INTO,
        // so the qualifiers name the synonym, in the whole text.
        CasoSinonimo{"ActualizacionCalificada", "UPDATE MA_CUENTAS SET DV = '1' WHERE MA_CUENTAS.CODIGO = '1'",
                     "UPDATE SS_MA_CUENTAS SET DV = '1' WHERE SS_MA_CUENTAS.CODIGO = '1'",
                     "UPDATE MA_CUENTAS SET DV = '1' WHERE MA_CUENTAS.CODIGO = '1'"},
        CasoSinonimo{"BorradoConSubconsulta",
                     "DELETE FROM MV_ASIENTOS WHERE MV_ASIENTOS.CUENTA IN (SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS "
                     "WHERE MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO)",
                     "DELETE FROM SS_MV_ASIENTOS WHERE SS_MV_ASIENTOS.CUENTA IN (SELECT MA_CUENTAS.CODIGO FROM "
                     "SS_MA_CUENTAS MA_CUENTAS WHERE SS_MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO)",
                     "DELETE FROM MV_ASIENTOS WHERE MV_ASIENTOS.CUENTA IN (SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS "
                     "WHERE MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO)"},
        CasoSinonimo{"BorradoSinFrom", "DELETE MA_CUENTAS WHERE MA_CUENTAS.NIVEL = 0",
                     "DELETE SS_MA_CUENTAS WHERE SS_MA_CUENTAS.NIVEL = 0", "DELETE MA_CUENTAS WHERE MA_CUENTAS.NIVEL = 0"},
        CasoSinonimo{"InsercionConColumnas", "INSERT INTO MA_CUENTAS(CODIGO) SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS",
                     "INSERT INTO SS_MA_CUENTAS(CODIGO) SELECT SS_MA_CUENTAS.CODIGO FROM SS_MA_CUENTAS",
                     "INSERT INTO MA_CUENTAS(CODIGO) SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS"},
        // A name with its owner is left as written; so is a qualifier of a table reached by its
        // own name.
        CasoSinonimo{"ConPropietario", "SELECT dbo.MA_CUENTAS.CODIGO FROM dbo.MA_CUENTAS",
                     "SELECT dbo.MA_CUENTAS.CODIGO FROM dbo.MA_CUENTAS", "SELECT dbo.MA_CUENTAS.CODIGO FROM dbo.MA_CUENTAS"},
        CasoSinonimo{"CalificadaConMarca", "SELECT MA_CUENTAS.CODIGO FROM @Admin_MA_CUENTAS WHERE MA_CUENTAS.NIVEL = 6",
                     "SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS WHERE MA_CUENTAS.NIVEL = 6",
                     "SELECT MA_CUENTAS.CODIGO FROM MA_CUENTAS WHERE MA_CUENTAS.NIVEL = 6"},
        CasoSinonimo{"LlaveSoloParaMaCuentas", "SELECT {MV_ASIENTOS.A} FROM T", "SELECT {MV_ASIENTOS.A} FROM T",
                     "SELECT {MV_ASIENTOS.A} FROM T"},
        CasoSinonimo{"CadaTabla",
                     "SELECT * FROM V_TA_DEPOSITO , MV_ASIENTOS , V_TA_FAMILIAS , V_TA_CAJAS , AC_CUENTASDIARIO , "
                     "AC_CUENTASDIARIO_CCOSTO WHERE 1=1",
                     "SELECT * FROM SS_V_TA_DEPOSITO , SS_MV_ASIENTOS , SS_V_TA_FAMILIAS , SS_V_TA_CAJAS , "
                     "SS_AC_CUENTASDIARIO , SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1",
                     "SELECT * FROM V_TA_DEPOSITO , MV_ASIENTOS , V_TA_FAMILIAS , V_TA_CAJAS , AC_CUENTASDIARIO , "
                     "AC_CUENTASDIARIO_CCOSTO WHERE 1=1"},
        CasoSinonimo{"ParentesisYOtrasTablas",
                     "SELECT (MV_ASIENTOS.A),MV_ASIENTOS.B FROM (MV_ASIENTOS ), (AC_CUENTASDIARIO_CCOSTO )",
                     "SELECT (MV_ASIENTOS.A),MV_ASIENTOS.B FROM (SS_MV_ASIENTOS MV_ASIENTOS ), "
                     "(SS_AC_CUENTAS_DIARIO_CCOSTO )",
                     "SELECT (MV_ASIENTOS.A),MV_ASIENTOS.B FROM (MV_ASIENTOS ), (AC_CUENTASDIARIO_CCOSTO )"},
        CasoSinonimo{"MarcaAdminMaCuentas", "SELECT * FROM @Admin_MA_CUENTAS WHERE 1=1",
                     "SELECT * FROM MA_CUENTAS WHERE 1=1", "SELECT * FROM MA_CUENTAS WHERE 1=1"},
        // Comments are not rewritten; where a marker's going would make a comment or join
        // two literals, a blank stays.
        CasoSinonimo{"ComentariosYMarcasSueltas",
                     "SELECT * FROM T -- MA_CUENTAS @Admin_X\nWHERE A = 1 -@Admin_- 2 AND @Admin_@Admin_B = ''@Admin_''",
                     "SELECT * FROM T -- MA_CUENTAS @Admin_X\nWHERE A = 1 - - 2 AND B = '' ''",
                     "SELECT * FROM T -- MA_CUENTAS @Admin_X\nWHERE A = 1 - - 2 AND B = '' ''"},
        CasoSinonimo{"MarcaAdminOtraTabla", "DELETE FROM @ADMIN_mv_asientos WHERE 1=1",
                     "DELETE FROM mv_asientos WHERE 1=1", "DELETE FROM mv_asientos WHERE 1=1"},
        CasoSinonimo{"MarcaYSinMarcaJuntas", "SELECT * FROM @Admin_MA_CUENTAS A, MA_CUENTAS B",
                     "SELECT * FROM MA_CUENTAS A, SS_MA_CUENTAS B", "SELECT * FROM MA_CUENTAS A, MA_CUENTAS B"},
        // Whatever stands around the name, the user reads the synonym.
        CasoSinonimo{"AlFinalDelTexto", "SELECT * FROM MA_CUENTAS", "SELECT * FROM SS_MA_CUENTAS",
                     "SELECT * FROM MA_CUENTAS"},
        CasoSinonimo{"AlPrincipioDelTexto", "MA_CUENTAS WHERE", "SS_MA_CUENTAS WHERE", "MA_CUENTAS WHERE"},
        CasoSinonimo{"AntesDeSaltoDeLinea", "SELECT * FROM MA_CUENTAS\nWHERE 1=1", "SELECT * FROM SS_MA_CUENTAS\nWHERE 1=1",
                     "SELECT * FROM MA_CUENTAS\nWHERE 1=1"},
        CasoSinonimo{"AntesDeComaOParentesis", "SELECT * FROM (MA_CUENTAS), MV_ASIENTOS, X",
                     "SELECT * FROM (SS_MA_CUENTAS), SS_MV_ASIENTOS, X", "SELECT * FROM (MA_CUENTAS), MV_ASIENTOS, X"},
        CasoSinonimo{"NombreMasLargo", "SELECT * FROM MA_CUENTAS_AUX WHERE 1=1", "SELECT * FROM MA_CUENTAS_AUX WHERE 1=1",
                     "SELECT * FROM MA_CUENTAS_AUX WHERE 1=1"},
        // What a value says is never taken for a table or a marker.
        CasoSinonimo{"NombresDentroDeUnValor",
                     "UPDATE MA_MODELOS SET DESCRIPCION = 'ver MA_CUENTAS y @Admin_MV_ASIENTOS.' WHERE NOMBRE = 'x'",
                     "UPDATE MA_MODELOS SET DESCRIPCION = 'ver MA_CUENTAS y @Admin_MV_ASIENTOS.' WHERE NOMBRE = 'x'",
                     "UPDATE MA_MODELOS SET DESCRIPCION = 'ver MA_CUENTAS y @Admin_MV_ASIENTOS.' WHERE NOMBRE = 'x'"},
        CasoSinonimo{"ValorConApostrofoDoble",
                     "SELECT * FROM MA_CUENTAS WHERE DESCRIPCION = 'O''Brien (MA_CUENTAS )' AND DV = ''",
                     "SELECT * FROM SS_MA_CUENTAS WHERE DESCRIPCION = 'O''Brien (MA_CUENTAS )' AND DV = ''",
                     "SELECT * FROM MA_CUENTAS WHERE DESCRIPCION = 'O''Brien (MA_CUENTAS )' AND DV = ''"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A literal opened at 'x and never closed is refused instead of rewritten, in both modes.
TEST(SinonimosFallos, ApostrofoSinPareja)
{
    // Both modes meet the same bad input, so neither path can skip the check.
    for (bool esAdmin : {false, true}) {
        try {
            sustituyeSinonimos("SELECT * FROM MA_CUENTAS WHERE A = 'x", esAdmin);
            // ADD_FAILURE, unlike FAIL, does not return, so the loop still tries the other mode.
            ADD_FAILURE() << "no error for an unbalanced apostrophe, esAdmin=" << esAdmin;
        } catch (const AppError &e) {
            // Only AppError is caught; any other exception fails the test as an error.
            EXPECT_EQ(e.Number, AppError::InvalidArgument);
        }
    }
}

} // namespace
