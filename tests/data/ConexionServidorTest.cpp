// Reaching a PostgreSQL server that is not there, with a wrong password or
// for a database it does not hold: the connection error asks whether to
// try again, with the driver's diagnostics and never the password.
#include "DB_Dll.h"
#include "ScriptedDialogs.h"
#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

namespace {

struct CasoConexion {
    const char *nombre;
    QString servidor; // empty: the tests' server (port 1: nobody listens)
    QString base;     // empty: one that exists
    bool claveErrada;
    const char *diagnostico; // what the driver's description says
};

std::ostream &operator<<(std::ostream &os, const CasoConexion &c) { return os << c.nombre; }

class ConexionServidor : public ::testing::TestWithParam<CasoConexion> {};

TEST_P(ConexionServidor, PreguntaSiReintentaConElDiagnosticoYSinLaClave)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo en el servidor";
    const CasoConexion &c = GetParam();
    const QString clave = qEnvironmentVariable("ASIENTOS_PG_CLAVE");
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    db.gServidor = "postgres:" + (c.servidor.isEmpty() ? qEnvironmentVariable("ASIENTOS_PG_SERVIDOR")
                                                        : c.servidor);
    db.gDBName = c.base.isEmpty() ? QStringLiteral("postgres") : c.base;
    db.gUsuario = "asientos";
    db.gUserPassWord = c.claveErrada ? QStringLiteral("otra-%1").arg(clave) : clave;
    dialogs.respuestas = {Msg::No};
    db.OpenServerADODB(false, 3, "", false);

    ASSERT_EQ(dialogs.preguntas.size(), 1);
    const auto &p = dialogs.preguntas.first();
    EXPECT_EQ(p.title, " Error de Conexion a Base de Datos");
    EXPECT_EQ(p.botones, Msg::YesNo | Msg::Critical);
    // The driver gives every failure to connect as 08001, and says which in
    // its description.
    EXPECT_TRUE(p.prompt.startsWith(" Estado de Sql: 08001\rNumero de Error: -2147467259\rDescripcion: "))
        << p.prompt.toStdString();
    EXPECT_TRUE(p.prompt.section(QStringLiteral("Descripcion: "), 1).section(u'\r', 0, 0).contains(
        QLatin1String(c.diagnostico)))
        << p.prompt.toStdString();
    EXPECT_TRUE(p.prompt.endsWith("\r - Desea Intentarlo Nuevamente??? "));
    EXPECT_FALSE(p.prompt.contains(clave));
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), Ado::StateClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Fallas, ConexionServidor,
    ::testing::Values(CasoConexion{"ServidorQueNoEsta", "127.0.0.1,1", {}, false, "port 1 failed"},
                      CasoConexion{"ClaveErrada", {}, {}, true, "password authentication failed"},
                      CasoConexion{"BaseQueNoExiste", {}, "no_existe_esta_base", false,
                                   "database \"no_existe_esta_base\" does not exist"}),
    [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
