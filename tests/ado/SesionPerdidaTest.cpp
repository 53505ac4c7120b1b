// A session the server ends: the failure is told once, and the connection
// opens a new session before its next statement, but never in the middle of
// a transaction, whose rest would then be written on its own.
#include "AppError.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Recordset.h"
#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

namespace {

struct SesionPerdida : ::testing::Test {
    BaseDePrueba base{QString(), true};
    Connection cn;

    void SetUp() override
    {
        if (!ServidorDePrueba::enUso())
            GTEST_SKIP() << "sólo en el servidor: la base embebida no tiene una sesión que el servidor pueda cortar";
        cn.Open(base.connString());
    }
    qlonglong sesionDelServidor()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT pg_backend_pid() AS P"), cn);
        return rs.Fields(0).Value().toLongLong();
    }
    // As an administrator ending it, or a server restarted, would.
    void cortaLaSesion()
    {
        Recordset rs;
        try {
            rs.Open(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid()) AS C"), cn);
            ADD_FAILURE() << "la sesión siguió";
        } catch (const AppError &e) {
            EXPECT_TRUE(Connection::conexionPerdida(e)) << e.SQLState.toStdString() << " "
                                                        << e.Description.toStdString();
        }
    }
    void agrega(Recordset &rs, const QString &clave)
    {
        rs.AddNew();
        rs.Fields(QStringLiteral("CLAVE")).setValue(clave);
        rs.Update();
    }
    QStringList claves()
    {
        QStringList r;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'PRUEBA%' ORDER BY CLAVE"), cn);
        for (; !rs.Eof(); rs.MoveNext())
            r.append(rs.Fields(0).Value().toString());
        return r;
    }
};

TEST_F(SesionPerdida, LaSiguienteSentenciaAbreOtraSesionYLoPreparadoSePreparaDeNuevo)
{
    const qlonglong antes = sesionDelServidor();
    Recordset altas;
    altas.Open(QStringLiteral("SELECT TOP 1 * FROM TA_CONFIGURACION"), cn, Ado::OpenDynamic, Ado::LockOptimistic);
    agrega(altas, QStringLiteral("PRUEBA1")); // its INSERT prepared in the first session
    cortaLaSesion();

    EXPECT_NE(sesionDelServidor(), antes);
    agrega(altas, QStringLiteral("PRUEBA2"));
    EXPECT_EQ(claves(), QStringList({"PRUEBA1", "PRUEBA2"}));
}

TEST_F(SesionPerdida, DentroDeUnaTransaccionNadaSigueEnOtraSesion)
{
    Recordset altas;
    altas.Open(QStringLiteral("SELECT TOP 1 * FROM TA_CONFIGURACION"), cn, Ado::OpenDynamic, Ado::LockOptimistic);
    cn.BeginTrans();
    agrega(altas, QStringLiteral("PRUEBA1"));
    cortaLaSesion();
    EXPECT_THROW(agrega(altas, QStringLiteral("PRUEBA2")), AppError);
    long n = 0;
    EXPECT_THROW(cn.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE) VALUES ('PRUEBA3')"), n), AppError);
    // The server undid the transaction with its session: nothing to undo.
    EXPECT_NO_THROW(cn.RollbackTrans());

    EXPECT_TRUE(claves().isEmpty());
    cn.BeginTrans();
    agrega(altas, QStringLiteral("PRUEBA4"));
    cn.CommitTrans();
    EXPECT_EQ(claves(), QStringList({"PRUEBA4"}));
}

} // namespace
