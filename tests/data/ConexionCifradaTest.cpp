// The connection to a PostgreSQL server that accepts encrypted sessions
// only (scripts/servidor-pg-tls.sh, started with the tests' server): each
// TLS mode reaches it encrypted, or is refused in one Spanish sentence.
#include "DB_Dll.h"
#include "Recordset.h"
#include "ScriptedDialogs.h"
#include "ServidorDePrueba.h"
#include <stdexcept>
#include <gtest/gtest.h>

namespace {
// Reads a setting of the encrypted server's script. A missing one throws std::runtime_error naming
// the variable, so the test fails with that message instead of connecting with blank values.
QString entorno(const char *nombre)
{
    const QString v = qEnvironmentVariable(nombre);
    if (v.isEmpty())
        throw std::runtime_error(std::string("falta la variable ") + nombre + " (scripts/servidor-pg-tls.sh iniciar)");
    return v;
}

// One TLS mode to try, with the certificate authority given and the refusal expected.
struct CasoCifrado {
    const char *nombre;
    const char *modo;       // empty: the settings' (prefer)
    const char *autoridad;  // "CA", "OTRA" (signed nothing) or empty
    const char *rechazo;    // the refusal's sentence; empty when it connects
};

// Lets gtest print a case by its name.
std::ostream &operator<<(std::ostream &os, const CasoCifrado &c) { return os << c.nombre; }

class ConexionCifrada : public ::testing::TestWithParam<CasoCifrado> {};

TEST_P(ConexionCifrada, LlegaCifradaORechazaEnCastellano)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo con el servidor de pruebas";
    // The test command starts it with the other (scripts/pruebas.sh); a
    // server started by hand alone leaves these out, saying so.
    if (qEnvironmentVariableIsEmpty("ASIENTOS_PG_TLS_SERVIDOR"))
        GTEST_SKIP() << "sin el servidor que sólo acepta conexiones cifradas (scripts/servidor-pg-tls.sh iniciar)";
    const CasoCifrado &c = GetParam();
    // "CA" reads the authority that the verify-full case connects with, "OTRA" the one its refused
    // case gives; any other value leaves the root certificate empty.
    const QString autoridad = QLatin1String(c.autoridad) == QLatin1String("CA")     ? entorno("ASIENTOS_PG_TLS_CA")
                              : QLatin1String(c.autoridad) == QLatin1String("OTRA") ? entorno("ASIENTOS_PG_TLS_OTRA_CA")
                                                                                    : QString();
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    // The prefix makes the class take the server for a PostgreSQL one.
    db.gServidor = DB_Dll::prefijoPostgres + entorno("ASIENTOS_PG_TLS_SERVIDOR");
    db.gDBName = "postgres";
    db.gUsuario = "asientos";
    db.gUserPassWord = entorno("ASIENTOS_PG_TLS_CLAVE");
    // An empty mode leaves the settings' default in place.
    db.gSslMode = QString::fromLatin1(c.modo);
    db.gSslRootCert = autoridad;
    // One No declines the "try again" question after a failure, so the opening returns instead of
    // retrying.
    dialogs.respuestas = {Msg::No};
    db.OpenServerADODB(false, 3, "", false);

    // A non-empty refusal marks a case that must not connect.
    if (*c.rechazo) {
        ASSERT_EQ(dialogs.preguntas.size(), 1);
        const QString texto = dialogs.preguntas[0].prompt;
        EXPECT_EQ(dialogs.preguntas[0].title, " Error de Conexion a Base de Datos");
        // The state 08001 and the number -2147467259 are the same for each refused mode; only the
        // description tells them apart.
        EXPECT_TRUE(texto.startsWith(" Estado de Sql: 08001\rNumero de Error: -2147467259\rDescripcion: "))
            << texto.toStdString();
        QString rechazo = QString::fromUtf8(c.rechazo);
        // The sentence for another authority names the file that was given, so %1 is filled with
        // that path before comparing.
        if (rechazo.contains("%1"))
            rechazo = rechazo.arg(autoridad);
        // Compares exactly the text between "Descripcion: " and the next carriage return.
        EXPECT_EQ(texto.section("Descripcion: ", 1).section('\r', 0, 0), rechazo);
        EXPECT_FALSE(db.gOpenFlag);
        EXPECT_EQ(db.gCnn.State(), Ado::StateClosed);
        return;
    }
    // If a question appeared, its prompt is printed to show why the connection failed.
    ASSERT_TRUE(dialogs.preguntas.isEmpty()) << dialogs.preguntas[0].prompt.toStdString();
    ASSERT_EQ(db.gCnn.State(), Ado::StateOpen);
    Recordset rs;
    // pg_stat_ssl has one row for this session's backend; its ssl column is true only when the
    // session is encrypted.
    rs.Open("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()", db.gCnn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Fields(0).Value().toBool());
}

// Each instance is named after its case, as in
// "Modos/ConexionCifrada.LlegaCifradaORechazaEnCastellano/Exigido".
INSTANTIATE_TEST_SUITE_P(
    Modos, ConexionCifrada,
    ::testing::Values(
        CasoCifrado{"PorOmision", "", "", ""}, CasoCifrado{"Exigido", "require", "", ""},
        CasoCifrado{"Verificado", "verify-full", "CA", ""},
        CasoCifrado{"VerificadoConOtraAutoridad", "verify-full", "OTRA",
                    "El certificado del servidor no está firmado por la autoridad de certificación «%1»: no se "
                    "estableció la conexión cifrada."},
        CasoCifrado{"SinCifrar", "disable", "",
                    "El servidor sólo acepta conexiones cifradas, y esta conexión no lo es: elija el cifrado "
                    "«prefer» o uno más estricto."}),
    [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
