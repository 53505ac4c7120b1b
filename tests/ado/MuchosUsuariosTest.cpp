/*
 * Runs two users against the same database file: the fixture's own Connection and an OtroUsuario
 * driven by text orders that answer "ok" or "error ...". One side holds an open write transaction
 * while the other tries to write, waits out its CommandTimeout, and fails with TimeoutExpired and
 * a message naming the wait. Committed data stays readable meanwhile, and nothing half-done
 * remains once both sides finish. Table T starts with one row, 'antes'.
 */
#include "AppError.h"
#include "BaseDePrueba.h"
#include "OtroUsuario.h"
#include "Connection.h"
#include "Recordset.h"
#include "SoloEmbebida.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

struct MuchosUsuariosTest : ::testing::Test {
    BaseDePrueba base{QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, QUIEN VARCHAR(10));"
                                     "INSERT INTO T (QUIEN) VALUES ('antes');")};
    Connection cn;
    void SetUp() override
    {
        SOLO_EMBEBIDA("otro proceso que toma el mismo archivo");
        // One second keeps the waits short. The failure message quotes this number, and the first
        // test requires at least 900 ms of elapsed time.
        cn.CommandTimeout = 1;
        cn.Open(base.connString());
    }
    // Counts the rows of T this connection can see under the given condition; the default 1 = 1
    // counts them all.
    long filas(const QString &condicion = QStringLiteral("1 = 1"))
    {
        Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM T WHERE " + condicion, cn);
        return rs.Fields(0).Value().toLongLong();
    }
    // Runs the step; answers the failure it gave, or none.
    template <typename Paso>
    std::optional<AppError> falla(Paso paso)
    {
        try {
            paso();
        } catch (const AppError &e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_F(MuchosUsuariosTest, UnaEscrituraQueEncuentraElArchivoOcupadoEsperaYFallaConClaridad)
{
    OtroUsuario otro(base.connString());
    ASSERT_EQ(otro.ordena("inicia"), "ok");
    ASSERT_EQ(otro.ordena("ejecuta INSERT INTO T (QUIEN) VALUES ('otro')"), "ok");

    long n = 0;
    QElapsedTimer reloj;
    reloj.start();
    // The other user's INSERT is still uncommitted after "inicia", so this INSERT has to wait for
    // the file and then give up.
    const auto e = falla([&] { cn.Execute("INSERT INTO T (QUIEN) VALUES ('yo')", n); });
    ASSERT_TRUE(e);
    EXPECT_GE(reloj.elapsed(), 900) << "it waited for the other user";
    EXPECT_EQ(e->Number, AppError::TimeoutExpired);
    EXPECT_EQ(e->SQLState, "HYT00");
    EXPECT_EQ(e->Description.toStdString(),
              "La base de datos está en uso por otro usuario: tras esperar 1 segundos no se pudo completar la "
              "operación. Intente nuevamente.");
    ASSERT_EQ(cn.Errors().size(), 1);
    // The waiting program goes on reading what was committed.
    EXPECT_EQ(filas(), 1);

    // Once the other user commits, the file is free, so the same INSERT succeeds and T holds
    // antes, otro and yo.
    ASSERT_EQ(otro.ordena("confirma"), "ok");
    cn.Execute("INSERT INTO T (QUIEN) VALUES ('yo')", n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(filas("QUIEN IN ('antes', 'otro', 'yo')"), 3);
}

TEST_F(MuchosUsuariosTest, DosTransaccionesSeEsperanYNadaQuedaAMedias)
{
    OtroUsuario otro(base.connString());
    ASSERT_EQ(otro.ordena("inicia"), "ok");
    ASSERT_EQ(otro.ordena("ejecuta UPDATE T SET QUIEN = 'a medias'"), "ok");
    // The second transaction cannot take the file while the first holds it.
    const auto e = falla([&] { cn.BeginTrans(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number, AppError::TimeoutExpired);

    // A script's own transaction waits the same way.
    const auto guion = falla([&] {
        long n = 0;
        cn.Execute("BEGIN TRANSACTION\nINSERT INTO T (QUIEN) VALUES ('guion')\nCOMMIT TRANSACTION", n);
    });
    ASSERT_TRUE(guion);
    EXPECT_EQ(guion->Number, AppError::TimeoutExpired);

    // Undoing frees the file and turns 'a medias' back into 'antes'.
    ASSERT_EQ(otro.ordena("deshace"), "ok");
    cn.BeginTrans();
    long n = 0;
    cn.Execute("INSERT INTO T (QUIEN) VALUES ('yo')", n);
    // Now the other user waits, and fails, while this one holds the file.
    EXPECT_TRUE(otro.ordena("ejecuta INSERT INTO T (QUIEN) VALUES ('otro')").startsWith("error La base de datos está en uso"));
    cn.CommitTrans();
    // Two rows remain, antes and yo: the undone update, the failed script and the other's refused
    // insert left nothing.
    EXPECT_EQ(filas("QUIEN = 'a medias'"), 0);
    EXPECT_EQ(filas("QUIEN = 'guion'"), 0);
    EXPECT_EQ(filas(), 2);
    Recordset rs;
    // SQLite's integrity check must still answer ok after the waits and failures.
    rs.Open("PRAGMA integrity_check", cn);
    EXPECT_EQ(rs.Fields(0).Value().toString(), "ok");
}

} // namespace
