/*
 * Checks DB_Dll against a database built from kTablas, either an embedded file or the tests'
 * server as BaseDePrueba decides; tests that need the file alone skip on the server.
 * ScriptedDialogs hands out the answers in respuestas in order and records every question shown in
 * preguntas, so each test checks both the results and what the user was asked. Most tests first
 * log in through the fixture's conecta, which also points the error log at a temporary folder that
 * lineasLog reads back. The cases cover opening and retrying connections, the rewriting of table
 * names for non-administrators, error dialogs and the log, lookups by value, and the name and
 * schema helpers.
 */
#include "BaseDePrueba.h"
#include "DB_Dll.h"
#include "Utilidades.h"
#include "OtroUsuario.h"
#include "ScriptedDialogs.h"
#include "SoloEmbebida.h"
#include "SqlLiteral.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// '1' and '1.0' in Administrador count as an administrator, 'si' and the empty text do not. '
// 1110  ' is stored with blanks around it. The view keeps only the NIVEL 6 accounts, 1110 and
// 1120, and non-administrators read it in place of MA_CUENTAS.
const char *kTablas = R"(
CREATE TABLE ta_usuarios (nombre VARCHAR(30) COLLATE ES_CI, Administrador VARCHAR(5) COLLATE ES_CI,
                          UNegocio VARCHAR(4) COLLATE ES_CI);
INSERT INTO ta_usuarios VALUES ('admin', '1', '   1');
INSERT INTO ta_usuarios VALUES ('operador', '0', '   2');
INSERT INTO ta_usuarios VALUES ('texto', 'si', NULL);
INSERT INTO ta_usuarios VALUES ('vacio', '', NULL);
INSERT INTO ta_usuarios VALUES ('  numero  ', '1.0', NULL);
CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(15) COLLATE ES_CI, DESCRIPCION VARCHAR(60) COLLATE ES_CI,
                         DV VARCHAR(3) COLLATE ES_CI, ALTA DATETIME COLLATE FECHA, NIVEL INTEGER);
INSERT INTO MA_CUENTAS VALUES ('  1110  ', 'Caja', '5', '2026-03-25', 6);
INSERT INTO MA_CUENTAS VALUES ('1120', 'Bancos', NULL, '2026-01-02', 6);
INSERT INTO MA_CUENTAS VALUES ('2110', 'Proveedores', '1', '2025-12-31', 5);
INSERT INTO MA_CUENTAS VALUES ('10.2.003', 'Código con puntos', '1', NULL, 4);
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE NIVEL >= 6;
CREATE TABLE VACIA (CODIGO VARCHAR(5) COLLATE ES_CI, N INTEGER);
)";

// Members are built in declaration order, so dialogs exists before db is given it, and the base
// exists before anything points at it.
struct DbDllTest : ::testing::Test {
    BaseDePrueba base{QString::fromUtf8(kTablas)};
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    QTemporaryDir carpetaLog;

    // As the tests' own login, which these tests of the access class make an
    // administrator or not as they need (who logs in is not their subject).
    void conecta(BaseDePrueba::Rol rol = BaseDePrueba::Rol::Administrador)
    {
        // The login is registered with its role before opening, so the opening sees that role.
        base.registraUsuarioDeLasPruebas(rol);
        db.gUsuario = BaseDePrueba::usuarioDeLasPruebas();
        db.gUserPassWord = "s3creto";
        base.apunta(db);
        // A log of its own in the temporary folder, so lineasLog reads only this test's lines.
        db.gLogErr = carpetaLog.filePath("ZQERR.LOG");
        // With the final true the role comes from the users' table; with false, as in the first
        // test below, even operador is an administrator.
        db.OpenServerADODB(false, 3, "", true);
        ASSERT_TRUE(db.gOpenFlag);
        ASSERT_EQ(db.gCnn.State(), Ado::StateOpen);
    }
    // An empty list when no log was written; lines are split on CRLF and empty ones dropped.
    QStringList lineasLog() const
    {
        QFile f(carpetaLog.filePath("ZQERR.LOG"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    int filas(const QString &sql)
    {
        Recordset rs;
        rs.Open(sql, db.gCnn);
        return int(rs.RecordCount());
    }
};
} // namespace

TEST_F(DbDllTest, AdministratorFlagComesFromTheUsersTable)
{
    // In the embedded file any name opens, so each row's flag can be tried.
    SOLO_EMBEBIDA("el servidor sólo deja entrar a los usuarios que tienen rol en él, no a los de esta tabla");
    const struct {
        const char *usuario;
        bool admin;
    } casos[] = {{"admin", true}, {"ADMIN", true}, {"operador", false}, {"texto", false},
                 {"vacio", false}, {"numero", true}, {"nadie", false}};
    for (const auto &c : casos) {
        DB_Dll otro(dialogs);
        // The platform name is matched in lower case too.
        otro.gServidor = "sqlite";
        otro.gDBName = base.archivo();
        otro.gUsuario = c.usuario;
        otro.OpenServerADODB();
        EXPECT_EQ(otro.gEsAdmin, c.admin) << c.usuario;
    }
    DB_Dll sinValidar(dialogs);
    sinValidar.gServidor = "SQLITE";
    sinValidar.gDBName = base.archivo();
    sinValidar.gUsuario = "operador";
    // Without validation the user is taken as an administrator, and nothing is asked.
    sinValidar.OpenServerADODB(false, 3, "", false);
    EXPECT_TRUE(sinValidar.gEsAdmin);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(DbDllTest, ConnectionTextsForEachPlatform)
{
    SOLO_EMBEBIDA("el texto de conexión de un archivo");
    db.gServidor = "SQLITE";
    db.gDBName = base.archivo();
    db.OpenServerADODB();
    // Built from the file name alone, with no user or password in it.
    EXPECT_EQ(db.gConnString, "Provider=SQLITE;Data Source=" + base.archivo() + ";");

    // An explicit connection text is used as given.
    DB_Dll otro(dialogs);
    // No server or file name is set: the given text alone opens it.
    otro.OpenServerADODB(false, 3, "Provider=SQLITE;Data Source=" + base.archivo() + ";", false);
    EXPECT_EQ(otro.gCnn.State(), Ado::StateOpen);
}

TEST_F(DbDllTest, MissingDatabaseFileAsksAndRetriesWithTheDialog)
{
    SOLO_EMBEBIDA("un archivo que falta");
    db.gServidor = "SQLITE";
    db.gDBName = base.carpeta() + "/otra.db";
    db.gUsuario = "admin";
    db.gUserPassWord = "clave";
    QList<ValoresAcceso> mostrados;
    // The dialog is shown the values that failed; the test records them and answers with the real
    // file and platform 2, which then opens.
    db.PideAcceso = [&](ValoresAcceso &v) {
        mostrados.append(v);
        v.dbName = base.archivo();
        v.plataforma = 2;
        return true;
    };
    // Yes accepts the retry that the connection error offers, which leads to the access dialog.
    dialogs.respuestas = {Msg::Yes};
    db.OpenServerADODB();
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    const auto &p = dialogs.preguntas.first();
    EXPECT_EQ(p.title, " Error de Conexion a Base de Datos");
    EXPECT_EQ(p.botones, Msg::YesNo | Msg::Critical);
    EXPECT_TRUE(p.prompt.startsWith(" Estado de Sql: 08001\rNumero de Error: -2147467259\rDescripcion: "));
    EXPECT_TRUE(p.prompt.contains("otra.db"));
    EXPECT_TRUE(p.prompt.endsWith("\r - Desea Intentarlo Nuevamente??? "));
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_EQ(mostrados.first().dbName, base.carpeta() + "/otra.db");
    EXPECT_EQ(mostrados.first().password, "clave");
    // The SQLITE server shows up in the dialog as platform 0.
    EXPECT_EQ(mostrados.first().plataforma, 0);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), Ado::StateOpen);
    // The retried opening still reads the user's flag: admin is an administrator.
    EXPECT_TRUE(db.gEsAdmin);
}

TEST_F(DbDllTest, DecliningTheRetryOrCancellingTheDialogLeavesItClosed)
{
    SOLO_EMBEBIDA("un archivo que falta");
    db.gServidor = "SQLITE";
    db.gDBName = base.carpeta() + "/otra.db";
    dialogs.respuestas = {Msg::No};
    db.OpenServerADODB();
    EXPECT_FALSE(db.gOpenFlag);

    DB_Dll otro(dialogs);
    otro.gServidor = "SQLITE";
    otro.gDBName = base.carpeta() + "/otra.db";
    int veces = 0;
    // The comma operator counts the call and then returns false, as a cancelled dialog does.
    otro.PideAcceso = [&](ValoresAcceso &) { return ++veces, false; };
    dialogs.respuestas = {Msg::Yes};
    otro.OpenServerADODB();
    EXPECT_EQ(veces, 1);
    EXPECT_FALSE(otro.gOpenFlag);
    EXPECT_EQ(otro.gCnn.State(), Ado::StateClosed);
}

TEST_F(DbDllTest, ChoosingOracleMarksTheServerOnce)
{
    // With or without the marker, the server ends with exactly one #.
    for (const QString servidor : {"srv", "srv#"}) {
        DB_Dll otro(dialogs);
        otro.PideAcceso = [&](ValoresAcceso &v) {
            v.servidor = servidor;
            v.plataforma = 1;
            return true;
        };
        otro.gDBName = "XE";
        otro.gUsuario = "u";
        otro.gUserPassWord = "p";
        dialogs.respuestas = {Msg::No};
        // With true the access dialog runs first and supplies the server and platform; No declines
        // a retry if no Oracle server answers.
        otro.OpenServerADODB(true);
        EXPECT_EQ(otro.gServidor, "srv#");
        EXPECT_EQ(otro.gProveedor, DB_Dll::pORACLE);
        // The text is built from gDBName, gUsuario and gUserPassWord.
        EXPECT_EQ(otro.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;");
    }
}

TEST_F(DbDllTest, ActionStatementsDropTheAdminMarkerAndTellFailures)
{
    conecta(BaseDePrueba::Rol::Usuario);
    // The statement is passed by reference: the marker is removed in the caller's own text, and n
    // receives the count of affected rows.
    QString sql = "DELETE FROM @Admin_MA_CUENTAS WHERE CODIGO = '2110'";
    long n = -1;
    EXPECT_TRUE(db.EjecutaConsultaSQL(sql, n));
    EXPECT_EQ(sql, "DELETE FROM MA_CUENTAS WHERE CODIGO = '2110'");
    EXPECT_EQ(n, 1);

    // Failures the rules keep quiet: the caller still learns of them.
    EXPECT_FALSE(db.EjecutaConsultaSQL("DELETE FROM NO_EXISTE"));
    // A missing table is not shown, but the result, the connection's errors and
    // FalloUltimaOperacion all report it.
    EXPECT_FALSE(db.gCnn.Errors().isEmpty());
    EXPECT_TRUE(db.FalloUltimaOperacion());
    EXPECT_TRUE(dialogs.preguntas.isEmpty());

    // Others are shown.
    EXPECT_FALSE(db.EjecutaConsultaSQL("UPDATE MA_CUENTAS SET DESCRIPCION = 'O'Brien'"));
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    EXPECT_EQ(dialogs.preguntas.first().title, "Aviso al operador!!!");
    EXPECT_EQ(dialogs.preguntas.first().botones, Msg::OkOnly | Msg::Critical);
    // The failed update changed no row.
    EXPECT_EQ(filas("SELECT * FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'O%'"), 0);
}

TEST_F(DbDllTest, AWriteToAFileAnotherUserHoldsWaitsThenSaysSo)
{
    SOLO_EMBEBIDA("otro proceso que tiene el archivo tomado para escribir");
    conecta();
    // With a timeout of 1 the wait lasts one second, which is the number the message gives.
    db.gCnn.CommandTimeout = 1;
    OtroUsuario otro(base.connString());
    // The other process starts a transaction and deletes from VACIA, which holds the file for
    // writing.
    ASSERT_EQ(otro.ordena("inicia"), "ok");
    ASSERT_EQ(otro.ordena("ejecuta DELETE FROM VACIA"), "ok");
    EXPECT_FALSE(db.EjecutaConsultaSQL("INSERT INTO VACIA (CODIGO, N) VALUES ('x', 1)"));
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    EXPECT_EQ(dialogs.preguntas.first().title, "Aviso al operador!!!");
    EXPECT_EQ(dialogs.preguntas.first().prompt,
              "La base de datos está en uso por otro usuario: tras esperar 1 segundos no se pudo completar la "
              "operación. Intente nuevamente.");
    // Once the other process commits, the same insert succeeds.
    ASSERT_EQ(otro.ordena("confirma"), "ok");
    EXPECT_TRUE(db.EjecutaConsultaSQL("INSERT INTO VACIA (CODIGO, N) VALUES ('x', 1)"));
    EXPECT_EQ(filas("SELECT * FROM VACIA"), 1);
}

TEST_F(DbDllTest, AFailedRemovalCanBeRolledBack)
{
    conecta();
    db.gCnn.BeginTrans();
    // DELETE without FROM is accepted, and the trimmed comparison matches the blank-padded code.
    EXPECT_TRUE(db.EjecutaConsultaSQL("DELETE MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = '1110'"));
    // The failure of the second statement does not stop the transaction from being rolled back.
    EXPECT_FALSE(db.EjecutaConsultaSQL("DELETE FROM MA_MODELOS_NO WHERE 1=1"));
    db.gCnn.RollbackTrans();
    // The rollback brings back all four rows.
    EXPECT_EQ(filas("SELECT * FROM MA_CUENTAS"), 4);
}

TEST_F(DbDllTest, ColumnsQualifiedByARestrictedTableStillNameItThroughItsSynonym)
{
    // For a user, MA_CUENTAS is rewritten to its view while columns qualified with MA_CUENTAS.
    // must still resolve. In the last case the @Admin_ table keeps every row for C, but the
    // subquery's MA_CUENTAS is the view for a user. The user therefore gets the NIVEL 4 and 5
    // accounts, and the administrator, whose subquery sees every row, gets none.
    const struct Caso {
        const char *sql;
        QStringList operador, admin;
    } casos[] = {
        {"SELECT MA_CUENTAS.DESCRIPCION FROM MA_CUENTAS ORDER BY MA_CUENTAS.DESCRIPCION",
         {"Bancos", "Caja"},
         {"Bancos", "Caja", "Código con puntos", "Proveedores"}},
        {"SELECT U.nombre, MA_CUENTAS.DESCRIPCION FROM ta_usuarios U,MA_CUENTAS WHERE U.UNegocio = '   2' AND "
         "LTRIM(RTRIM(MA_CUENTAS.CODIGO)) = '1110'",
         {"operador|Caja"},
         {"operador|Caja"}},
        {"SELECT MA_CUENTAS.DESCRIPCION FROM ta_usuarios INNER JOIN MA_CUENTAS ON ta_usuarios.nombre = 'vacio' "
         "WHERE MA_CUENTAS.NIVEL < 6 OR MA_CUENTAS.DV IS NULL ORDER BY MA_CUENTAS.DESCRIPCION",
         {"Bancos"},
         {"Bancos", "Código con puntos", "Proveedores"}},
        {"SELECT C.DESCRIPCION FROM @Admin_MA_CUENTAS C WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE "
         "MA_CUENTAS.CODIGO = C.CODIGO) ORDER BY C.DESCRIPCION",
         {"Código con puntos", "Proveedores"},
         {}},
    };
    // The tests' own login, made a user and then an administrator: on the
    // server it keeps the owner's rights, so the rewrite alone decides what
    // each one reads.
    for (const BaseDePrueba::Rol rol : {BaseDePrueba::Rol::Usuario, BaseDePrueba::Rol::Administrador}) {
        const std::string usuario = rol == BaseDePrueba::Rol::Usuario ? "usuario" : "administrador";
        base.registraUsuarioDeLasPruebas(rol);
        // A connection of its own for each role, shadowing the fixture's.
        DB_Dll db(dialogs);
        db.gUsuario = BaseDePrueba::usuarioDeLasPruebas();
        db.gUserPassWord = "s3creto";
        base.apunta(db);
        db.gLogErr = carpetaLog.filePath("ZQERR.LOG");
        db.OpenServerADODB(false, 3, "", true);
        ASSERT_TRUE(db.gOpenFlag);
        ASSERT_EQ(db.gEsAdmin, rol == BaseDePrueba::Rol::Administrador);
        for (const Caso &c : casos) {
            SCOPED_TRACE(usuario + ": " + c.sql);
            Recordset rs;
            ASSERT_TRUE(db.AbrirRecordset(c.sql, rs));
            QStringList filas;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    campos << Utilidades::ValorTexto(rs.Fields(i).Value()).trimmed();
                filas << campos.join('|');
            }
            db.CierraRecordset(rs);
            EXPECT_EQ(filas, db.gEsAdmin ? c.admin : c.operador);
        }
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
    // None of these rewritten queries failed, so nothing was logged.
    EXPECT_TRUE(lineasLog().isEmpty());
}

TEST_F(DbDllTest, OpeningUsesTheSynonymsOfNonAdministrators)
{
    conecta(BaseDePrueba::Rol::Usuario);
    QString sql = "SELECT * FROM MA_CUENTAS ORDER BY CODIGO";
    Recordset rs;
    ASSERT_TRUE(db.AbrirRecordset(sql, rs));
    // The caller's text is rewritten in place to the user's view.
    EXPECT_EQ(sql, "SELECT * FROM SS_MA_CUENTAS ORDER BY CODIGO");
    // Only the two NIVEL 6 accounts pass through the view.
    EXPECT_EQ(rs.RecordCount(), 2);
    ASSERT_TRUE(db.AbrirRecordset("SELECT * FROM @Admin_MA_CUENTAS ", rs)); // reopening closes it first
    EXPECT_EQ(rs.RecordCount(), 4);
    db.CierraRecordset(rs);
    // Closing an already closed recordset is allowed.
    db.CierraRecordset(rs); // already closed: nothing happens
    EXPECT_EQ(rs.State(), Ado::StateClosed);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(DbDllTest, ARejectedQueryIsShownLoggedAndTold)
{
    conecta();
    // Retry makes the query run again, and Abort ends it after the second failure.
    dialogs.respuestas = {Msg::Retry, Msg::Abort};
    Recordset rs;
    EXPECT_FALSE(db.AbrirRecordset("SELECT * FROM NO_EXISTE", rs));
    EXPECT_EQ(rs.State(), Ado::StateClosed);
    ASSERT_EQ(dialogs.preguntas.size(), 2); // retried once
    const auto &p = dialogs.preguntas.first();
    EXPECT_EQ(p.botones, Msg::AbortRetryIgnore | Msg::Critical);
    EXPECT_TRUE(p.title.endsWith(" - AbrirRecordset Aviso al operador!!! "));
    EXPECT_TRUE(p.prompt.startsWith("Ha ocurrido el Siguiente Error (-2147217865) "));
    const QStringList lineas = lineasLog();
    // One log line for each answer, ending with the answer in Spanish.
    ASSERT_EQ(lineas.size(), 2);
    static const QRegularExpression forma(
        R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error \(-2147217865\) .+ Respondió : (Reintentar|Abortar)$)");
    EXPECT_TRUE(forma.match(lineas[0]).hasMatch()) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith("Reintentar"));
    EXPECT_TRUE(lineas[1].endsWith("Abortar"));
}

TEST_F(DbDllTest, ErrorLogWordsRoutinesPathsAndSecrets)
{
    conecta();
    const struct {
        int respuesta;
        const char *palabra;
    } casos[] = {{Msg::Retry, "Reintentar"}, {Msg::Ignore, "Ignorar"}, {Msg::Abort, "Abortar"},
                 {Msg::Cancel, "Cancelar"}, {Msg::Yes, "Sí"}, {Msg::No, "No"}, {Msg::Ok, ""}};
    for (const auto &c : casos) {
        dialogs.respuestas = {c.respuesta};
        // The handler returns the answer given. The logged message has its surrounding blanks
        // trimmed and the password after Pwd= masked.
        EXPECT_EQ(db.TratamientoErrores(AppError(17, "  falla con Pwd=s3creto;  "), std::nullopt, std::nullopt),
                  c.respuesta);
    }
    const QStringList lineas = lineasLog();
    ASSERT_EQ(lineas.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // With no routine given, "Rutina:" is followed by two spaces.
        EXPECT_TRUE(lineas[i].contains(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (17) falla con Pwd=****; Respondió : "));
        EXPECT_TRUE(lineas[i].endsWith(QString::fromUtf8(casos[i].palabra)));
        EXPECT_FALSE(lineas[i].contains("s3creto"));
    }
    EXPECT_FALSE(dialogs.preguntas.first().prompt.contains("s3creto"));
    // Error number 0 is not handled: it returns 0 and writes nothing, so the log stays at seven
    // lines.
    EXPECT_EQ(db.TratamientoErrores(AppError(0, "nada")), 0);
    EXPECT_EQ(lineasLog().size(), 7);

    // An empty path falls back to a ZQERR.LOG in a folder, joined with a single separator.
    db.setArchivoErrores(QString());
    EXPECT_TRUE(db.RutaLogErrores().endsWith(QDir::separator() + QString("ZQERR.LOG")));
    EXPECT_FALSE(db.RutaLogErrores().contains(QString(QDir::separator()) + QDir::separator()));

    // The folder does not exist, so the log cannot be written, yet the answer is still returned.
    db.setArchivoErrores(carpetaLog.filePath("no/hay/carpeta/ZQERR.LOG"));
    dialogs.respuestas = {Msg::Ignore};
    EXPECT_EQ(db.TratamientoErrores(AppError(3, "sin log")), Msg::Ignore);
}

TEST_F(DbDllTest, AFailurePassedOverInTheErrorDialogLeavesALineInTheLog)
{
    conecta();
    // Only "Omitir" leaves a failure behind unseen; the others are the
    // user's to see (retried, or the procedure ends), unless asked for.
    dialogs.respuestas = {Msg::Retry, Msg::Abort, Msg::Ignore, Msg::Abort};
    for (int i = 0; i < 3; ++i)
        db.utilidades().MuestraError(AppError(-2147467259, "archivo ocupado"), "Generar");
    db.utilidades().MuestraError(AppError(-2147467259, "falla al grabar"), "ActualizaDatos",
                                 Utilidades::Anotar::Siempre);
    const QStringList lineas = lineasLog();
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].endsWith(" Rutina: - Generar Mensaje Ha ocurrido el Siguiente Error (-2147467259) archivo "
                                   "ocupado Respondió : Ignorar"))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].endsWith("(-2147467259) falla al grabar Respondió : Abortar"));
}

TEST_F(DbDllTest, ANewErrorLogIsTheUsersAloneAndAnOldOneKeepsItsPermissions)
{
    conecta();
    // A 022 mask would let a plain creation give read access to group and others; the check shows
    // the new log is the owner's alone.
    const mode_t antes = ::umask(022);
    dialogs.respuestas = {Msg::Abort, Msg::Abort};
    db.TratamientoErrores(AppError(17, "primera"));
    const QString log = carpetaLog.filePath("ZQERR.LOG");
    EXPECT_EQ(QFile::permissions(log) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // One the suite's folder shares is written as its owner left it.
    const QFile::Permissions compartido = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    // Permissions set by hand on an existing log are kept by the next write.
    ASSERT_TRUE(QFile::setPermissions(log, compartido));
    db.TratamientoErrores(AppError(17, "segunda"));
    EXPECT_EQ(QFile::permissions(log) & 0x7077, compartido);
    EXPECT_EQ(lineasLog().size(), 2);
    ::umask(antes);
}

TEST_F(DbDllTest, DatosTablaFindsTrimmedKeysDatesAndNumbers)
{
    conecta();
    // The trimmed key " 1110 " matches the stored '  1110  '.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", " 1110 ", "DESCRIPCION", "CODIGO").toString(), "Caja");
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "1120", "DV", "CODIGO").toString(), ""); // null value
    // A key with no row gives an empty value and is not a failure.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "9999", "DV", "CODIGO").toString(), "");
    EXPECT_FALSE(db.FalloUltimaOperacion());
    // The final false turns trimming off, so "1110" no longer matches the blank-padded key.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "1110", "DV", "CODIGO", 8, "", false).toString(), ""); // stored with blanks
    // Type 7 reads the day-first date and finds the account created on it.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "25/03/2026", "CODIGO", "ALTA", 7).toString().trimmed(), "1110");
    // Type 3 reads the leading number, so "5abc" finds NIVEL 5, account 2110.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "5abc", "CODIGO", "NIVEL", 3).toString(), "2110");
    // The extra condition narrows the two NIVEL 6 accounts to 1120.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "6", "DESCRIPCION", "NIVEL", 3, "CODIGO = '1120'").toString(), "Bancos");
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(DbDllTest, DatosTablaReportsAMissingColumnOnce)
{
    conecta();
    dialogs.respuestas = {Msg::Abort};
    // A missing column gives an empty value, sets the failure flag and asks once.
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "2110", "NO_HAY").toString(), "");
    EXPECT_TRUE(db.FalloUltimaOperacion());
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    EXPECT_EQ(dialogs.preguntas.first().title, "Aviso al Operador");
    EXPECT_EQ(dialogs.preguntas.first().botones, Msg::AbortRetryIgnore | Msg::Critical);
}

TEST_F(DbDllTest, HostileValuesAreStoredAndFoundAsTyped)
{
    conecta();
    const QString valores[] = {"O'Brien", "a'';--", "x' OR '1'='1", "[MA_CUENTAS]", "100% = ''",
                               "25/03/2026", "Ñandú Ärger ĳ 日本語 Ελλάδα", QString(500, u'z'), " MA_CUENTAS ",
                               "TOP 5", "DELETE * FROM"};
    int i = 0;
    int refusados = 0;
    for (const QString &v : valores) {
        // Each value gets its own code, H0 through H10.
        const QString codigo = QString("H%1").arg(i++);
        const QString alta = "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('" + codigo + "', '" +
                             SqlLiteral::escapa(v) + "')";
        // The server keeps the column's length (60); the embedded file stores any.
        if (base.enServidor() && v.size() > 60) {
            EXPECT_FALSE(db.EjecutaConsultaSQL(alta)) << v.toStdString();
            ++refusados;
            continue;
        }
        ASSERT_TRUE(db.EjecutaConsultaSQL(alta)) << v.toStdString();
        EXPECT_EQ(db.DatosTabla("MA_CUENTAS", codigo, "DESCRIPCION", "CODIGO").toString(), v);
        // Found back both ways, by code and by the hostile value itself.
        EXPECT_EQ(db.DatosTabla("MA_CUENTAS", v, "CODIGO", "DESCRIPCION").toString(), codigo) << v.toStdString();
        EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", v, "DESCRIPCION"));
    }
    // The four starting rows plus the eleven tried, less those the server refused.
    EXPECT_EQ(filas("SELECT * FROM MA_CUENTAS"), 4 + i - refusados);
    // Only the 500-letter value is longer than 60.
    EXPECT_EQ(refusados, base.enServidor() ? 1 : 0);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(DbDllTest, ValuesWithOtherWhiteSpaceAtAnEdgeAreFoundAgain)
{
    conecta();
    // The statement trims blanks only, so the searched value keeps every
    // other kind of white space.
    const QString valores[] = {"\tTAB", "SALTO\n", "\r\nCRLF", QString(QChar(0xA0)) + "NBSP" + QChar(0x2003)};
    int i = 0;
    for (const QString &v : valores) {
        SCOPED_TRACE(i);
        const QString descripcion = QString("W%1").arg(i++);
        ASSERT_TRUE(db.EjecutaConsultaSQL("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('" +
                                          SqlLiteral::escapa(v) + "', '" + descripcion + "')"));
        EXPECT_EQ(db.DatosTabla("MA_CUENTAS", v, "DESCRIPCION", "CODIGO").toString(), descripcion);
        // Blanks added around the value are trimmed before comparing.
        EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "  " + v + " ", "DESCRIPCION", "CODIGO").toString(), descripcion);
        EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", " " + v, "CODIGO"));
        // QString::trimmed also removes tabs, line breaks and the other spaces, so the trimmed
        // text is not the stored one.
        EXPECT_FALSE(db.ExisteEnTabla("MA_CUENTAS", v.trimmed(), "CODIGO")) << "other white space counts";
    }
}

TEST_F(DbDllTest, ExistenceChecks)
{
    conecta();
    EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", "1110", "CODIGO"));
    EXPECT_FALSE(db.ExisteEnTabla("MA_CUENTAS", "1111", "CODIGO"));
    // A condition replaces the searched value.
    EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", "no importa", "NADA", nullptr, 8, "DV = '1'"));
    EXPECT_FALSE(db.ExisteEnTabla("MA_CUENTAS", "1110", "CODIGO", nullptr, 8, "DV = '9'"));
    // A condition that starts with WHERE is sent as written, with the table's alias.
    EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS M", "", "", nullptr, 8, " WHERE M.NIVEL = 5"));
    // Type 3 compares NIVEL as a number.
    EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", "5", "NIVEL", nullptr, 3));

    Recordset rs;
    rs.CursorType = Ado::OpenDynamic;
    // Given a recordset, the lookup leaves it open on the row found and keeps the cursor type set
    // by the caller.
    EXPECT_TRUE(db.ExisteEnTabla("MA_CUENTAS", "2110", "CODIGO", &rs));
    ASSERT_EQ(rs.State(), Ado::StateOpen); // left open for the caller
    EXPECT_EQ(rs.Fields("DESCRIPCION").Value().toString(), "Proveedores");
    EXPECT_EQ(rs.CursorType, Ado::OpenDynamic);

    // Without trimming, the stored blanks count.
    EXPECT_FALSE(db.ExisteEnTablaST("MA_CUENTAS", "1110", "CODIGO"));
    // After this call with a final true, the recordset is read-only.
    EXPECT_TRUE(db.ExisteEnTablaST("MA_CUENTAS", "1120", "CODIGO", &rs, 8, "", true));
    EXPECT_EQ(rs.LockType, Ado::LockReadOnly);
}

// A condition keeps its own WHERE only when the WHERE is its own: not one
// of a subquery, nor a word inside a literal.
TEST_F(DbDllTest, AConditionWithAWhereOfItsOwn)
{
    // The subquery's WHERE and the literal ' WHERE ' do not count as the condition's own. No
    // description is the text " WHERE ", so = finds nothing and <> finds rows.
    conecta();
    const struct {
        const char *condicion;
        bool existe;
    } casos[] = {
        {" WHERE NIVEL = 5", true},
        {"where NIVEL = 4", true},
        {"NIVEL = 9", false},
        {"CODIGO IN (SELECT CODIGO FROM MA_CUENTAS WHERE NIVEL = 5)", true},
        {"DESCRIPCION = ' WHERE '", false},
        {"DESCRIPCION <> ' WHERE '", true},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(db.ExisteEnTabla("MA_CUENTAS", "", "", nullptr, 8, c.condicion), c.existe) << c.condicion;
        EXPECT_EQ(db.ExisteEnTablaST("MA_CUENTAS", "", "", nullptr, 8, c.condicion), c.existe) << c.condicion;
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
    // One it cannot read is told as any other failure of the lookup.
    EXPECT_FALSE(db.ExisteEnTabla("MA_CUENTAS", "", "", nullptr, 8, "DESCRIPCION = 'x"));
    EXPECT_FALSE(db.ExisteEnTablaST("MA_CUENTAS", "", "", nullptr, 8, "DESCRIPCION = 'x"));
    ASSERT_EQ(dialogs.preguntas.size(), 2);
    EXPECT_EQ(dialogs.preguntas[0].botones, Msg::AbortRetryIgnore | Msg::Critical);
    EXPECT_EQ(dialogs.preguntas[1].botones, Msg::AbortRetryIgnore | Msg::Critical);
}

// A failed statement is left to its caller when its code speaks of a
// transaction; the word in a literal or a comment does not count.
TEST_F(DbDllTest, AFailureIsQuietOnlyWhenTheCodeSpeaksOfATransaction)
{
    SOLO_EMBEBIDA("otro proceso que tiene el archivo tomado para escribir");
    conecta();
    db.gCnn.CommandTimeout = 1;
    OtroUsuario otro(base.connString());
    // The other process holds the file, so each insert below fails after the one-second wait.
    ASSERT_EQ(otro.ordena("inicia"), "ok");
    ASSERT_EQ(otro.ordena("ejecuta DELETE FROM VACIA"), "ok");
    const struct {
        const char *sentencia;
        // The first statement names a transaction in its code and fails without a dialog. In the
        // others TRANS is only inside a literal or a comment, so their failure is shown.
        bool dicho;
    } casos[] = {
        {"BEGIN TRANSACTION\nINSERT INTO VACIA (CODIGO, N) VALUES ('x', 1)\nCOMMIT TRANSACTION", false},
        {"INSERT INTO VACIA (CODIGO, N) VALUES ('TRANS', 1)", true},
        {"INSERT INTO VACIA (CODIGO, N) VALUES ('x', 1) -- TRANS", true},
    };
    for (const auto &c : casos) {
        dialogs.preguntas.clear();
        EXPECT_FALSE(db.EjecutaConsultaSQL(c.sentencia)) << c.sentencia;
        EXPECT_EQ(dialogs.preguntas.size(), c.dicho ? 1 : 0) << c.sentencia;
    }
    // The other process rolls back; since none of the inserts went through, VACIA is left empty.
    ASSERT_EQ(otro.ordena("deshace"), "ok");
    EXPECT_EQ(filas("SELECT * FROM VACIA"), 0);
}

TEST_F(DbDllTest, MaximaAndMinima)
{
    conecta();
    // An empty table gives 0 for both the maximum and the last code.
    EXPECT_EQ(db.BuscaMaximo("VACIA", "N").toDouble(), 0.0);
    EXPECT_EQ(db.BuscaUltimoCodigo("VACIA", "CODIGO").toDouble(), 0.0);
    EXPECT_EQ(db.BuscaMaximo("MA_CUENTAS", "NIVEL").toDouble(), 6.0);
    // Of the levels greater than 4, the smallest is 5.
    EXPECT_EQ(db.BuscaMinimo("MA_CUENTAS", "NIVEL", {}, QString(" NIVEL > 4 ")).toDouble(), 5.0);
    // Sent as written: on the server, in the server's own words (a pattern
    // under the column's case-blind collation is refused there).
    const QString conPuntos = base.enServidor() ? "CODIGO COLLATE \"C\" LIKE '1%.%'" : "CODIGO LIKE '1%.%'";
    // The only code that matches is '10.2.003', which comes back read as the number 10.2.
    EXPECT_DOUBLE_EQ(db.BuscaMaximo("MA_CUENTAS", "CODIGO", {}, conPuntos).toDouble(), 10.2);
    // A missing table throws instead of asking.
    EXPECT_THROW(db.BuscaMaximo("NO_EXISTE", "N"), AppError);
}

TEST(DbDllHelpersTest, ValueAndNameHelpers)
{
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    // A null value becomes NULL, or 0 with the "@" type.
    EXPECT_EQ(db.SQLValue(QVariant()).toString(), "NULL");
    EXPECT_EQ(db.SQLValue(QVariant(), "@").toString(), "0");
    // Text is quoted with its apostrophes doubled; with "@" it is written unquoted, and an empty
    // type leaves it as it is.
    EXPECT_EQ(db.SQLValue("O'Brien").toString(), "'O''Brien'");
    EXPECT_EQ(db.SQLValue("1234.5", "@").toString(), "1234.5");
    EXPECT_EQ(db.SQLValue("abc", "").toString(), "abc");
    EXPECT_TRUE(DB_Dll::adodate(135));
    EXPECT_FALSE(DB_Dll::ADOText(129));
    EXPECT_TRUE(DB_Dll::ADONumeric(131));
    EXPECT_TRUE(DB_Dll::ADOCurrency(6));
    EXPECT_TRUE(DB_Dll::ADOBoolean(11));
    EXPECT_FALSE(DB_Dll::ADOBoolean(6));

    QString n = "tabla.columna";
    // Part 1 is what follows the dot and part 0 what precedes it.
    EXPECT_EQ(DB_Dll::stSTF(n, 1), "columna");
    EXPECT_EQ(DB_Dll::stSTF(n, 0), "tabla");
    n = "dbo.tabla.columna";
    // With three parts, part 0 drops the owner from the caller's text in place and returns the
    // rest.
    EXPECT_EQ(DB_Dll::stSTF(n, 0), "tabla.columna");
    EXPECT_EQ(n, "tabla.columna");
    n = "sinpunto";
    EXPECT_EQ(DB_Dll::stSTF(n, 1), "sinpunto");
    // A name without a dot returns itself for part 1 and throws for part 0.
    EXPECT_THROW(DB_Dll::stSTF(n, 0), AppError);

    // Brackets are added only to a name with a blank that does not already start with one.
    EXPECT_EQ(DB_Dll::AddBrackets("mi tabla"), "[mi tabla]");
    EXPECT_EQ(DB_Dll::AddBrackets("[mi tabla"), "[mi tabla");
    EXPECT_EQ(DB_Dll::AddBrackets("tabla"), "tabla");
    // The " ->" suffix and what follows it are removed.
    EXPECT_EQ(DB_Dll::StripConnect("Clientes ->ODBC"), "Clientes");
    EXPECT_EQ(DB_Dll::StripConnect("Clientes"), "Clientes");
    EXPECT_EQ(DB_Dll::StripBrackets("[mi tabla]"), "mi tabla");
    QString t = "dbo.MA_CUENTAS";
    EXPECT_EQ(DB_Dll::StripOwner(t), "MA_CUENTAS");
    EXPECT_EQ(t, "MA_CUENTAS");
    // The folder part of a path, without its final separator; a bare file name gives the empty
    // text.
    EXPECT_EQ(DB_Dll::StripFileName("C:\\suite\\datos\\"), "C:\\suite\\datos");
    EXPECT_EQ(DB_Dll::StripFileName("/opt/suite/ZQERR.LOG"), "/opt/suite");
    EXPECT_EQ(DB_Dll::StripFileName("ZQERR.LOG"), "");
}

TEST_F(DbDllTest, SchemaHelpers)
{
    conecta();
    // Table and column names are found trimmed and in any case.
    EXPECT_TRUE(db.ExisteTablaDB(" ma_cuentas "));
    EXPECT_FALSE(db.ExisteTablaDB("MA_NADA"));
    EXPECT_TRUE(db.ExisteCampoDB("MA_CUENTAS", " descripcion "));
    EXPECT_FALSE(db.ExisteCampoDB("MA_CUENTAS", "NUEVA"));

    // The new column is created with its default, which the existing rows take, as 2110 shows.
    EXPECT_TRUE(db.VerCampoDB("MA_CUENTAS", "NUEVA", true, "VARCHAR(10)", true, QVariant("'sin dato'")));
    EXPECT_TRUE(db.ExisteCampoDB("MA_CUENTAS", "NUEVA"));
    EXPECT_EQ(db.DatosTabla("MA_CUENTAS", "2110", "NUEVA", "CODIGO").toString(), "sin dato");
    // A missing table gives true without being created.
    EXPECT_TRUE(db.VerCampoDB("MA_NADA", "X", true, "INTEGER"));
    EXPECT_FALSE(db.ExisteTablaDB("MA_NADA"));
    EXPECT_TRUE(dialogs.preguntas.isEmpty());

    db.gProveedor = DB_Dll::pORACLE;
    // With the Oracle provider, any table and column are reported as existing.
    EXPECT_TRUE(db.ExisteCampoDB("CUALQUIERA", "OTRA"));
}
