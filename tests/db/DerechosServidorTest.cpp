// What each of the suite's users may do on the server, asked as that user
// logs in from psql: an office's user can use any SQL tool with the login
// the program is given, so the server itself must refuse what the program
// would never do for that user.
#include "ServidorDePrueba.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {
struct Respuesta {
    bool ok;
    QString error;
};

Respuesta comoUsuario(const QString &base, const QString &usuario, const QString &sql)
{
    const QString servidor = qEnvironmentVariable("ASIENTOS_PG_SERVIDOR");
    QProcess psql;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("PGPASSWORD"), ServidorDePrueba::clave());
    entorno.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("20"));
    psql.setProcessEnvironment(entorno);
    psql.start(QStringLiteral("psql"), {"-h", servidor.section(u',', 0, 0), "-p", servidor.section(u',', 1, 1), "-U",
                                        usuario, "-d", base, "-qtA", "-v", "ON_ERROR_STOP=1", "-c", sql});
    if (!psql.waitForFinished(60000))
        return {false, QStringLiteral("psql no terminó")};
    return {psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0,
            QString::fromUtf8(psql.readAllStandardError()).trimmed()};
}

bool esFaltaDeDerechos(const QString &error)
{
    return error.contains(QLatin1String("permission denied")) ||
           error.contains(QLatin1String("must have admin option")) ||
           error.contains(QLatin1String("must be owner"));
}
} // namespace

TEST(DerechosServidorTest, CadaUsuarioPuedeSoloLoQueElProgramaLeHaceHacer)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo en el servidor: la base embebida no tiene usuarios con derechos propios";
    const QString base = ServidorDePrueba::copiaDeLaDemo();
    const struct {
        const char *usuario;
        const char *sql;
        bool permitido;
    } casos[] = {
        // A user who is not an administrator reads the restricted synonyms,
        // never what they hide.
        {"operador", "SELECT count(*) FROM SS_MA_CUENTAS", true},
        {"operador", "SELECT count(*) FROM SS_MV_ASIENTOS", true},
        {"operador", "SELECT CODIGO FROM MA_CUENTAS WHERE Reservada <> 0", false},
        {"operador", "SELECT CUENTA, IMPORTE FROM MV_ASIENTOS", false},
        {"operador", "SELECT count(*) FROM TA_FAMILIAS", false},
        {"operador", "SELECT count(*) FROM AC_CUENTASDIARIO", false},
        // The next entry's number, which the rules read from the journal.
        {"operador", "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE PERIODO = 2026", true},
        // Nobody makes himself an administrator.
        {"operador", "UPDATE ta_usuarios SET Administrador = 1 WHERE nombre = 'operador'", false},
        {"operador", "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('intruso', 1)", false},
        {"operador", "GRANT asientos_administradores TO operador", false},
        {"operador", "SET ROLE asientos", false},
        {"operador", "SET ROLE asientos_administradores", false},
        // What the program writes for any user: templates and the usage log.
        {"operador", "UPDATE MA_MODELOS SET IMPORTE = IMPORTE WHERE 1 = 0", true},
        {"operador", "DELETE FROM MA_MODELOS WHERE 1 = 0", true},
        {"operador", "INSERT INTO Control_Acceso (Usuario) SELECT 'operador' WHERE 1 = 0", true},
        {"operador", "DELETE FROM Control_Acceso", false},
        // The session reads back its usage row's number, but moves the
        // numbering on by no other way than its row.
        {"operador", "INSERT INTO Control_Acceso (Usuario) VALUES ('operador'); SELECT lastval()", true},
        {"operador", "SELECT nextval(pg_get_serial_sequence('control_acceso', 'id'))", false},
        {"operador", "SELECT setval(pg_get_serial_sequence('control_acceso', 'id'), 1)", false},
        // An article lookup notes a stock shortage for any user.
        {"operador", "INSERT INTO V_MV_FALTANTES (IdArticulo, Usuario) SELECT 'x', 'operador' WHERE 1 = 0", true},
        {"operador", "DELETE FROM V_MV_FALTANTES", false},
        {"operador", "UPDATE MA_CUENTAS SET Reservada = 0", false},
        {"consulta", "SELECT CODIGO FROM MA_CUENTAS", false},
        {"consulta", "UPDATE ta_usuarios SET Administrador = 1", false},
        // An administrator reads everything and writes what the program writes.
        {"admin", "SELECT count(*) FROM MA_CUENTAS WHERE Reservada <> 0", true},
        {"admin", "SELECT count(*) FROM MV_ASIENTOS", true},
        {"admin", "UPDATE MA_MODELOS SET IMPORTE = IMPORTE WHERE 1 = 0", true},
        {"admin", "INSERT INTO Control_Acceso (Usuario) VALUES ('admin'); SELECT lastval()", true},
        {"admin", "INSERT INTO V_MV_FALTANTES (IdArticulo, Usuario) SELECT 'x', 'admin' WHERE 1 = 0", true},
        {"admin", "UPDATE ta_usuarios SET Administrador = 1 WHERE nombre = 'operador'", false},
        {"admin", "DELETE FROM MA_CUENTAS", false},
        {"admin", "DROP TABLE MA_MODELOS", false},
        {"admin", "ALTER TABLE MA_MODELOS ADD COLUMN X INTEGER", false},
    };
    for (const auto &c : casos) {
        const Respuesta r = comoUsuario(base, QString::fromUtf8(c.usuario), QString::fromUtf8(c.sql));
        if (c.permitido) {
            EXPECT_TRUE(r.ok) << c.usuario << ": " << c.sql << "\n" << r.error.toStdString();
        } else {
            EXPECT_FALSE(r.ok) << c.usuario << ": " << c.sql;
            EXPECT_TRUE(esFaltaDeDerechos(r.error)) << c.usuario << ": " << c.sql << "\n" << r.error.toStdString();
        }
    }
    ServidorDePrueba::borra(base);
}
