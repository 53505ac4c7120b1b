#include "DB_Dll.h"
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
    EXPECT_EQ(OdbcConfig::aTextoOdbc("PROVIDER=SQLOLEDB;Server=srv,1433;Database =conta;UId=ana;Pwd=p;w}d;", c),
              "DRIVER={FreeTDS};SERVER={srv};PORT={1433};DATABASE={conta};UID={ana};PWD={p};");
    EXPECT_EQ(OdbcConfig::aTextoOdbc("PROVIDER=SQLOLEDB;Server=srv;Database =conta;UId=ana;Pwd=\"a;b}\";", c),
              "DRIVER={FreeTDS};SERVER={srv};DATABASE={conta};UID={ana};PWD={a;b}}};");
    EXPECT_EQ(OdbcConfig::aTextoOdbc("Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=u;Password=p;", c),
              "DRIVER={Oracle};DBQ={XE};UID={u};PWD={p};");
    // The PostgreSQL driver keeps braces as part of a host or a port: only a
    // value that needs them gets them.
    EXPECT_EQ(OdbcConfig::aTextoOdbc("Provider=POSTGRES;Server=127.0.0.1,5433;Database=conta;UId=ana;Pwd=\"a;b}\";", c),
              "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=5433;DATABASE=conta;UID=ana;PWD={a;b}}};");
    EXPECT_EQ(OdbcConfig::valorConexion("simple"), "simple");
    EXPECT_EQ(OdbcConfig::valorConexion("a;\"b"), "\"a;\"\"b\"");
    EXPECT_EQ(OdbcConfig::valorDe("Pwd=\"a;\"\"b\";UId=x;", "pwd"), "a;\"b");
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
    dialogs.respuestas = {Msg::Yes};
    db.OpenServerADODB();

    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=" + db.gServidor + ";Database =conta;UId=ana;Pwd=clave-secreta;");
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    const QString texto = dialogs.preguntas.first().prompt;
    EXPECT_EQ(dialogs.preguntas.first().title, " Error de Conexion a Base de Datos");
    EXPECT_TRUE(texto.startsWith(" Estado de Sql: 08")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\rNumero de Error: -2147467259\rDescripcion: "));
    EXPECT_TRUE(texto.contains("\rCodigo Nativo: "));
    EXPECT_FALSE(texto.contains("clave-secreta"));
    ASSERT_EQ(db.gCnn.Errors().size(), 0); // cleared on Yes
    EXPECT_EQ(dialogo, 1);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), Ado::StateClosed);
}
