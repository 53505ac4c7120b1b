// Two users of one server at one template.
#include "PantallaDePrueba.h"
#include "ServidorDePrueba.h"
#include "TecleaAlquiler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
const QString Alquiler = "SELECT SECUENCIA, IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' "
                         "AND TIPO_REG = 'CJ' ORDER BY SECUENCIA";
} // namespace

// The server refuses a save that crossed another user's writing of the
// same rows; the program writes it again, unasked, finds the other user's
// version stored, and asks as it does for any template saved meanwhile:
// the two never merge, and the refusal is never shown as a fault.
TEST(ServidorTest, ASaveCrossedByAnotherIsWrittenAgainAndNeverMerges)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo en el servidor: la base embebida no deja que dos escrituras se crucen";
    PantallaDePrueba t;
    tecleaAlquiler(t);

    std::atomic<bool> escribio{false};
    std::thread otro([&, conexion = t.conexion()] {
        Connection cn;
        cn.Open(conexion);
        cn.BeginTrans();
        long n = 0;
        cn.Execute("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", n);
        cn.Execute("UPDATE MA_MODELOS SET IMPORTE = 2000 WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1", n);
        escribio = true;
        // Long enough for the screen's save to reach these rows and wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        cn.CommitTrans();
        cn.Close();
    });
    while (!escribio)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    t.dialogs.respuestas = {Msg::Cancel};
    t.tecla(Qt::Key_F5);
    otro.join();

    const QStringList preguntas = t.mensajes();
    ASSERT_EQ(preguntas.size(), 1) << preguntas.join("\n---\n").toStdString();
    EXPECT_TRUE(preguntas[0].startsWith("Otro usuario grabó el modelo")) << preguntas[0].toStdString();
    EXPECT_TRUE(t.lineasDelLog().isEmpty());
    EXPECT_EQ(t.filas(Alquiler), QStringList({"1|2000", "2|450000"}));
    // Cancel keeps the user's lines on the screen.
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "1000,00");
}

namespace {
// The save's own session ended by the server as line 2 is written, while
// CORTE says so: as an administrator ending it, or a server restarted,
// would end it.
const QString CorteEnLaLinea2 =
    "CREATE TABLE CORTE (ACTIVO INTEGER);\n"
    "INSERT INTO CORTE VALUES (1);\n"
    "CREATE FUNCTION CORTA_F() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS 'BEGIN IF NEW.SECUENCIA = 2 AND "
    "(SELECT ACTIVO FROM CORTE) = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END;';\n"
    "CREATE TRIGGER CORTA BEFORE INSERT ON MA_MODELOS FOR EACH ROW EXECUTE FUNCTION CORTA_F();\n";
} // namespace

// A connection lost in the middle of a save is told as any failed step of
// it, naming the template; the server undoes what the save had written, and
// once it is back the save writes the template whole on a new connection:
// at once with Retry, or when saved again after Abort (with no question:
// the loss was told).
TEST(ServidorTest, AConnectionLostInTheMiddleOfASaveLeavesTheStoredTemplateWholeAndTheSaveWorksOnceItIsBack)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo en el servidor: la base embebida no tiene una sesión que el servidor pueda cortar";
    const QString Guardado = "SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS "
                             "WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";
    const QStringList Anterior = {"1|5302010010001|D|450000", "2|1101010010001|H|450000"};
    const QStringList Nuevo = {"1|5302010010001|D|1000", "2|1101010010001|H|450000"};
    for (int respuesta : {Msg::Retry, Msg::Abort}) {
        SCOPED_TRACE(respuesta == Msg::Retry ? "Reintentar" : "Abortar");
        PantallaDePrueba t;
        tecleaAlquiler(t);
        t.ejecuta(CorteEnLaLinea2);
        t.dialogs.respuestas = {respuesta};
        // The server is back before the user retries.
        const auto vuelve = [&t] { t.ejecuta("UPDATE CORTE SET ACTIVO = 0"); };
        t.dialogs.antesDeReintentar = [&] {
            if (respuesta == Msg::Retry)
                vuelve();
        };
        t.tecla(Qt::Key_F5);

        const QStringList preguntas = t.mensajes();
        ASSERT_EQ(preguntas.size(), respuesta == Msg::Retry ? 1 : 2) << preguntas.join("\n---\n").toStdString();
        // The driver's diagnostics, the template and the routine.
        EXPECT_TRUE(preguntas[0].startsWith("Se ha producido el error N° ")) << preguntas[0].toStdString();
        EXPECT_TRUE(preguntas[0].contains("terminating connection due to administrator command"))
            << preguntas[0].toStdString();
        EXPECT_TRUE(preguntas[0].contains("(modelo \"PAGO ALQUILER\" del subdiario \"CJ\")"));
        EXPECT_TRUE(preguntas[0].endsWith("Rutina: ActualizaDatos"));
        const QStringList log = t.lineasDelLog();
        ASSERT_EQ(log.size(), 1) << log.join("\n").toStdString();
        EXPECT_TRUE(log[0].endsWith(respuesta == Msg::Retry ? "Respondió : Reintentar" : "Respondió : Abortar"));
        if (respuesta == Msg::Retry) {
            EXPECT_EQ(t.filas(Guardado), Nuevo);
            EXPECT_TRUE(t.nombre->isEnabled()); // saved: the screen is reset
            continue;
        }
        // Nothing of the save stayed: the stored template is the one before, whole.
        EXPECT_EQ(preguntas[1], "El modelo no se grabó: sus líneas siguen en pantalla.");
        EXPECT_EQ(t.filas(Guardado), Anterior);
        EXPECT_EQ(t.grilla->TextMatrix(1, 4), "1000,00");
        // Saved again once the server is back: the lost connection was told
        // once; the save opens a new one by itself and writes the template.
        vuelve();
        t.tecla(Qt::Key_F5);
        const QStringList despues = t.mensajes();
        EXPECT_TRUE(despues.isEmpty()) << despues.join("\n---\n").toStdString();
        EXPECT_EQ(t.filas(Guardado), Nuevo);
        EXPECT_TRUE(t.nombre->isEnabled());
    }
}
