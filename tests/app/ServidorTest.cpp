// Two users of one server at one template.
#include "PantallaDePrueba.h"
#include "ServidorDePrueba.h"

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
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
    t.tecla(Qt::Key_Return);
    t.escribe("1000");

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
