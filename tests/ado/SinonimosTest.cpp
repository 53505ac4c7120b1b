#include "AppError.h"
#include "Sinonimos.h"

#include <gtest/gtest.h>

namespace {

struct CasoSinonimo {
    const char *nombre;
    QString entrada;
    QString operador; // what a user who is not an administrator reads
    QString admin;
};

std::ostream &operator<<(std::ostream &os, const CasoSinonimo &c) { return os << c.nombre; }

class Sinonimos : public ::testing::TestWithParam<CasoSinonimo> {};

TEST_P(Sinonimos, ParaOperador)
{
    EXPECT_EQ(sustituyeSinonimos(GetParam().entrada, false).toStdString(), GetParam().operador.toStdString());
}

TEST_P(Sinonimos, ParaAdministrador)
{
    EXPECT_EQ(sustituyeSinonimos(GetParam().entrada, true).toStdString(), GetParam().admin.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Sinonimos,
    ::testing::Values(
        CasoSinonimo{"EntreBlancos", "SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'",
                     "SELECT * FROM SS_MA_CUENTAS WHERE CUENTA = '1'", "SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'"},
        CasoSinonimo{"IgnoraMayusculas", "select * from ma_cuentas where 1=1", "select * from SS_MA_CUENTAS where 1=1",
                     "select * from ma_cuentas where 1=1"},
        CasoSinonimo{"LasSeisFormasDeMaCuentas",
                     "SELECT MA_CUENTAS.A,MA_CUENTAS.B FROM (MA_CUENTAS INNER JOIN X ON (MA_CUENTAS.C = X.C)) "
                     "WHERE {MA_CUENTAS.D} > 0",
                     "SELECT SS_MA_CUENTAS.A,SS_MA_CUENTAS.B FROM (SS_MA_CUENTAS INNER JOIN X ON (SS_MA_CUENTAS.C = X.C)) "
                     "WHERE {SS_MA_CUENTAS.D} > 0",
                     "SELECT MA_CUENTAS.A,MA_CUENTAS.B FROM (MA_CUENTAS INNER JOIN X ON (MA_CUENTAS.C = X.C)) "
                     "WHERE {MA_CUENTAS.D} > 0"},
        CasoSinonimo{"LlaveSoloParaMaCuentas", "SELECT {MV_ASIENTOS.A} FROM T", "SELECT {MV_ASIENTOS.A} FROM T",
                     "SELECT {MV_ASIENTOS.A} FROM T"},
        CasoSinonimo{"CadaTabla",
                     "SELECT * FROM V_TA_DEPOSITO , MV_ASIENTOS , V_TA_FAMILIAS , V_TA_CAJAS , AC_CUENTASDIARIO , "
                     "AC_CUENTASDIARIO_CCOSTO WHERE 1=1",
                     "SELECT * FROM SS_V_TA_DEPOSITO , SS_MV_ASIENTOS , SS_V_TA_FAMILIAS , SS_V_TA_CAJAS , "
                     "SS_AC_CUENTASDIARIO , SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1",
                     "SELECT * FROM V_TA_DEPOSITO , MV_ASIENTOS , V_TA_FAMILIAS , V_TA_CAJAS , AC_CUENTASDIARIO , "
                     "AC_CUENTASDIARIO_CCOSTO WHERE 1=1"},
        CasoSinonimo{"FormasConPuntoYParentesis", "SELECT (MV_ASIENTOS.A),MV_ASIENTOS.B FROM (AC_CUENTASDIARIO_CCOSTO )",
                     "SELECT (SS_MV_ASIENTOS.A),SS_MV_ASIENTOS.B FROM (SS_AC_CUENTAS_DIARIO_CCOSTO )",
                     "SELECT (MV_ASIENTOS.A),MV_ASIENTOS.B FROM (AC_CUENTASDIARIO_CCOSTO )"},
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
        // Where no blank, parenthesis or comma frames the name it stays.
        CasoSinonimo{"AlFinalDelTexto", "SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS",
                     "SELECT * FROM MA_CUENTAS"},
        CasoSinonimo{"AlPrincipioDelTexto", "MA_CUENTAS WHERE", "MA_CUENTAS WHERE", "MA_CUENTAS WHERE"},
        CasoSinonimo{"AntesDeSaltoDeLinea", "SELECT * FROM MA_CUENTAS\nWHERE 1=1", "SELECT * FROM MA_CUENTAS\nWHERE 1=1",
                     "SELECT * FROM MA_CUENTAS\nWHERE 1=1"},
        CasoSinonimo{"AntesDeComaOParentesis", "SELECT * FROM (MA_CUENTAS), MV_ASIENTOS, X",
                     "SELECT * FROM (MA_CUENTAS), MV_ASIENTOS, X", "SELECT * FROM (MA_CUENTAS), MV_ASIENTOS, X"},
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

TEST(SinonimosFallos, ApostrofoSinPareja)
{
    for (bool esAdmin : {false, true}) {
        try {
            sustituyeSinonimos("SELECT * FROM MA_CUENTAS WHERE A = 'x", esAdmin);
            ADD_FAILURE() << "no error for an unbalanced apostrophe, esAdmin=" << esAdmin;
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, AppError::InvalidArgument);
        }
    }
}

} // namespace
