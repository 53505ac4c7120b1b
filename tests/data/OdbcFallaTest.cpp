/*
 * Tests for turning OLE DB style connection texts into ODBC texts, choosing TLS options for
 * PostgreSQL, hiding passwords in shown texts, and reporting failed connections. The last two
 * tests drive DB_Dll::OpenServerADODB against a loopback port where nothing listens.
 * ScriptedDialogs records every question asked and replays the scripted answers, and a counter
 * records each call to PideAcceso. The missing-driver test runs this executable again as a child
 * process, because a driver list read from an empty folder must be set before the process starts.
 */
#include "AppError.h"
#include "DB_Dll.h"
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include "OdbcConfig.h"
#include "ScriptedDialogs.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {
// A loopback port where nothing listens: taken and let go again.
quint16 puertoCerrado()
{
    // Binding to port 0 lets the kernel pick a free loopback port, and getsockname reads back
    // which one it chose. Closing the socket frees the port, so a later connect to it is refused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t largo = sizeof a;
    bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &largo);
    close(s);
    return ntohs(a.sin_port);
}
} // namespace

TEST(OdbcTest, ConnectionTextsBecomeOdbcTexts)
{
    OdbcConfig::Controladores c;
    // The space in "Database =" still maps to DATABASE, and "srv,1433" is split into SERVER and
    // PORT. The unquoted "p;w}d" ends at its first ';', so only PWD={p} is kept and "w}d" is
    // dropped.
    EXPECT_EQ(OdbcConfig::aTextoOdbc("PROVIDER=SQLOLEDB;Server=srv,1433;Database =conta;UId=ana;Pwd=p;w}d;", c),
              "DRIVER={FreeTDS};SERVER={srv};PORT={1433};DATABASE={conta};UID={ana};PWD={p};");
    // A quoted value keeps its ';'. Inside braces each '}' is doubled, so a;b} becomes {a;b}}}.
    EXPECT_EQ(OdbcConfig::aTextoOdbc("PROVIDER=SQLOLEDB;Server=srv;Database =conta;UId=ana;Pwd=\"a;b}\";", c),
              "DRIVER={FreeTDS};SERVER={srv};DATABASE={conta};UID={ana};PWD={a;b}}};");
    // Oracle's Data Source becomes DBQ, and no port is split out.
    EXPECT_EQ(OdbcConfig::aTextoOdbc("Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;", c),
              "DRIVER={Oracle};DBQ={XE};UID={u};PWD={p};");
    // The PostgreSQL driver keeps braces as part of a host or a port: only a
    // value that needs them gets them.
    // A PostgreSQL one also says how it is encrypted (the driver's own
    // default is not at all).
    EXPECT_EQ(OdbcConfig::aTextoOdbc("Provider=POSTGRES;Server=127.0.0.1,5433;Database=conta;UId=ana;Pwd=\"a;b}\";", c),
              "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=5433;DATABASE=conta;UID=ana;PWD={a;b}}};"
              "SSLmode=prefer;");
    // valorConexion quotes a value only when it needs quoting, doubling any inner quote. valorDe
    // finds a key regardless of case ("pwd" finds "Pwd") and undoes that quoting.
    EXPECT_EQ(OdbcConfig::valorConexion("simple"), "simple");
    EXPECT_EQ(OdbcConfig::valorConexion("a;\"b"), "\"a;\"\"b\"");
    EXPECT_EQ(OdbcConfig::valorDe("Pwd=\"a;\"\"b\";UId=x;", "pwd"), "a;\"b");
}

TEST(OdbcTest, ThePostgresConnectionAsksForTlsAsItsTextOrTheSettingsSay)
{
    const QString base = "Provider=POSTGRES;Server=srv;Database=conta;UId=ana;Pwd=p;";
    const QString odbc = "DRIVER={PostgreSQL Unicode};SERVER=srv;DATABASE=conta;UID=ana;PWD=p;";
    OdbcConfig::Controladores ajustes;
    ajustes.sslMode = "require";
    ajustes.sslRootCert = "/etc/ssl/oficina.crt";
    // Precedence runs from the text's own SslMode, then the settings, then prefer. The mode is
    // lowercased. In the root cert path the apostrophe gets a backslash and '}' is doubled inside
    // the pqopt braces. With disable and no cert, no pqopt is written.
    const struct {
        const char *caso;
        QString texto;
        OdbcConfig::Controladores c;
        QString atributos;
    } casos[] = {
        {"por omisión", base, {}, "SSLmode=prefer;"},
        {"el de los ajustes", base, ajustes, "SSLmode=require;pqopt={sslrootcert='/etc/ssl/oficina.crt'};"},
        {"el del texto antes que los ajustes", base + "SslMode=VERIFY-FULL;SslRootCert=\"/mis cert/o'ca}.crt\";",
         ajustes, "SSLmode=verify-full;pqopt={sslrootcert='/mis cert/o\\'ca}}.crt'};"},
        {"sin autoridad", base + "SslMode=disable;", {}, "SSLmode=disable;"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OdbcConfig::aTextoOdbc(c.texto, c.c), odbc + c.atributos) << c.caso;
    // SQL Server's and Oracle's texts carry none.
    EXPECT_FALSE(OdbcConfig::aTextoOdbc("PROVIDER=SQLOLEDB;Server=srv;Database =conta;UId=ana;Pwd=p;", ajustes)
                     .contains("SSL", Qt::CaseInsensitive));
    // An unknown mode must throw AppError. ADD_FAILURE is reached only if nothing was thrown.
    try {
        OdbcConfig::aTextoOdbc(base + "SslMode=siempre;", ajustes);
        ADD_FAILURE() << "aceptó un cifrado que no existe";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Description, "El cifrado «siempre» de la conexión no existe: use prefer, require o verify-full.");
    }
}

TEST(OdbcTest, ShownConnectionTextsAreBuiltWithoutThePassword)
{
    // Only the Pwd pair is removed, so "password" as a database name stays. The space before '='
    // is also dropped.
    EXPECT_EQ(OdbcConfig::sinClave("PROVIDER=SQLOLEDB;Server=x;Database =password;UId=x;Pwd=x;"),
              "PROVIDER=SQLOLEDB;Server=x;Database=password;UId=x;");
    EXPECT_EQ(OdbcConfig::sinClave("Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=\"a;b\";"),
              "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;");
    // A ';' inside a quoted SQLite path does not split the value, so the text comes back
    // unchanged.
    EXPECT_EQ(OdbcConfig::sinClave("Provider=SQLITE;Data Source=\"/datos/x; y.db\";"),
              "Provider=SQLITE;Data Source=\"/datos/x; y.db\";");
}

TEST(OdbcTest, ADriverNotInstalledIsToldWithItsPackageAndNoRetry)
{
    // A machine where no ODBC driver is installed yet: the driver manager
    // reads its list from an empty folder. It asks where the list lives
    // once per process, so that machine is a process of its own: this test
    // again, told so.
    if (qEnvironmentVariableIsEmpty("ASIENTOS_PRUEBA_SIN_CONTROLADORES")) {
        QTemporaryDir vacia;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("ODBCSYSINI", vacia.path());
        entorno.insert("ASIENTOS_PRUEBA_SIN_CONTROLADORES", "1");
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The filter runs just this test in the child. The empty folder stays alive until the
        // child has finished.
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=OdbcTest.ADriverNotInstalledIsToldWithItsPackageAndNoRetry"});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString salida = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
        // Requiring exactly one passed test means a child that ran nothing does not count as
        // success.
        EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test.")) << salida.toStdString();
        return;
    }
    const QString puerto = QString::number(puertoCerrado());
    // A "postgres:" prefix on the server selects PostgreSQL. When the driver is named through
    // ASIENTOS_ODBC_SQLSERVER, the message points to the settings file's [ODBC] section instead of
    // a package.
    const struct {
        QString servidor;
        const char *controlador; // the settings' name, when not the default
        QString mensaje;
    } casos[] = {
        {"127.0.0.1," + puerto, nullptr,
         "No está instalado el controlador ODBC de SQL Server («FreeTDS»): instale el paquete tdsodbc "
         "(sudo apt install tdsodbc) y vuelva a conectarse."},
        {"postgres:127.0.0.1," + puerto, nullptr,
         "No está instalado el controlador ODBC de PostgreSQL («PostgreSQL Unicode»): instale el paquete "
         "odbc-postgresql (sudo apt install odbc-postgresql) y vuelva a conectarse."},
        {"127.0.0.1," + puerto, "ODBC Driver 18 for SQL Server",
         "No está instalado el controlador ODBC de SQL Server («ODBC Driver 18 for SQL Server»): instálelo, o "
         "nombre el que esté instalado en la sección [ODBC] de QL000p.INI, y vuelva a conectarse."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        // The variable is set or unset on every pass, so one case's driver name never leaks into
        // the next.
        if (c.controlador)
            qputenv("ASIENTOS_ODBC_SQLSERVER", c.controlador);
        else
            qunsetenv("ASIENTOS_ODBC_SQLSERVER");
        ScriptedDialogs dialogs;
        DB_Dll db(dialogs);
        db.gServidor = c.servidor;
        db.gDBName = "conta";
        db.gUsuario = "ana";
        int dialogo = 0;
        // The comma expression counts the call and still answers false, as Cancel does.
        db.PideAcceso = [&](ValoresAcceso &) { return ++dialogo, false; };
        db.OpenServerADODB();
        ASSERT_EQ(dialogs.preguntas.size(), 1);
        EXPECT_EQ(dialogs.preguntas[0].prompt, c.mensaje);
        EXPECT_EQ(dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Critical);
        EXPECT_EQ(dialogs.preguntas[0].title, " Error de Conexion a Base de Datos");
        // Zero calls means a missing driver ends with the single critical message and never offers
        // the retry prompt for credentials.
        EXPECT_EQ(dialogo, 0);
        EXPECT_FALSE(db.gOpenFlag);
        EXPECT_EQ(db.gCnn.State(), Ado::StateClosed);
    }
    // Unset again so that later tests get the default SQL Server driver.
    qunsetenv("ASIENTOS_ODBC_SQLSERVER");
}

TEST(OdbcTest, SqlServerOnAClosedPortReachesTheRetryQuestion)
{
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    db.gServidor = QStringLiteral("127.0.0.1,%1").arg(puertoCerrado());
    db.gDBName = "conta";
    db.gUsuario = "ana";
    db.gUserPassWord = "clave-secreta";
    int dialogo = 0;
    db.PideAcceso = [&](ValoresAcceso &v) {
        ++dialogo;
        EXPECT_EQ(v.servidor, db.gServidor);
        return false; // Cancelar
    };
    // Answering Yes to the retry question leads to PideAcceso, and its false ends the attempt.
    dialogs.respuestas = {Msg::Yes};
    db.OpenServerADODB();

    // gConnString keeps the OLE DB style text, password included. Only the shown message must hide
    // it.
    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=" + db.gServidor + ";Database =conta;UId=ana;Pwd=clave-secreta;");
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    const QString texto = dialogs.preguntas.first().prompt;
    EXPECT_EQ(dialogs.preguntas.first().title, " Error de Conexion a Base de Datos");
    // The message starts with the ODBC SQL state, which must be of class 08.
    EXPECT_TRUE(texto.startsWith(" Estado de Sql: 08")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\rNumero de Error: -2147467259\rDescripcion: "));
    EXPECT_TRUE(texto.contains("\rCodigo Nativo: "));
    EXPECT_FALSE(texto.contains("clave-secreta"));
    // After the Yes answer the connection's error list must be empty.
    ASSERT_EQ(db.gCnn.Errors().size(), 0); // cleared on Yes
    EXPECT_EQ(dialogo, 1);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), Ado::StateClosed);
}
