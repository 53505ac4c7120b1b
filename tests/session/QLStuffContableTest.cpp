/*
 * Checks how a session starts from the suite's command line of @Key=value entries: it reads the
 * entries, connects, checks the user's right to the task and writes one usage row, and afterwards
 * serves settings, the account structure, account lookups and form setup. Most tests build a
 * Sesion, which copies the demo company, gives DB_Dll a ScriptedDialogs that records each question
 * and answers it from a script, and hands DB_Dll and Contable to a QLStuffContable along with a
 * Proceso. IniciaSesion has to succeed before Cfg, LeeAjustes, BuscaCuenta or Consulta are used.
 * The same tests run on an embedded file or, when the copy is on the server, against that server.
 */
#include "ArgumentosDelProceso.h"
#include "BaseDePrueba.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "Lib_ClsCons3.h"
#include "QLStuffContable.h"
#include "ScriptedDialogs.h"
#include "ServidorDePrueba.h"
#include "Sistema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include "SentenciasEnviadas.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// A session of the program on a copy of the demo company: the test's
// command line names it as "<demo>", on an embedded file (@Server=SQLITE);
// on the server its entries reach the server's copy instead.
struct Sesion {
    BaseDePrueba base{BaseDePrueba::Demo{}};
    // Declared before db because db is constructed from it. Questions the code asks collect in
    // preguntas and take their answers from respuestas.
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    // Built from db.gCnn, so db has to stay declared above it: members are initialised in
    // declaration order.
    Contable contable{db.gCnn};
    // Counts calls of the end callback given in Proceso. A refused or abandoned start is expected
    // to raise it to 1, and a successful one to leave it at 0.
    int terminado = 0;
    // Held by pointer so a test can replace the session with one built on another Proceso while
    // keeping the same db and contable.
    std::unique_ptr<QLStuffContable> sesion;

    // The line passes through enLaBase before the session sees it. The callback captures this, so
    // the Sesion has to stay where it was built for as long as the session may call it.
    explicit Sesion(const QString &linea, const QString &ejecutable = "asientos-modelo")
    {
        sesion = std::make_unique<QLStuffContable>(
            db, contable, QLStuffContable::Proceso{enLaBase(linea), "/opt/suite/bin", ejecutable, [this] { ++terminado; }});
    }
    // On the server, each @Password entry is dropped and each @Server entry becomes the test
    // server followed by its password. A line "@Server=SQLITE;@DbName=<demo>;" thus turns into the
    // server, a @Password entry and then the @DbName entry. On the embedded file the entries stay
    // as written. In both cases each "<demo>" becomes the copy's name.
    QString enLaBase(QString linea) const
    {
        if (base.enServidor()) {
            // Case-insensitive, so a lowercase "@server=" entry is rewritten as well. Being
            // static, each pattern is built once for every Sesion.
            static const QRegularExpression servidor("@Server=[^;]*;", QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression clave("@Password=[^;]*;", QRegularExpression::CaseInsensitiveOption);
            // Removed before the server is rewritten, because the rewrite inserts a @Password
            // entry of its own, and removing afterwards would take that out too.
            linea.remove(clave);
            linea.replace(servidor, "@Server=" + ServidorDePrueba::servidor() + ";@Password=" +
                                        ServidorDePrueba::clave() + ";");
        }
        return linea.replace("<demo>", base.nombre());
    }
    // Counts rows through the copy's own BaseDePrueba rather than through the session's
    // connection.
    int filas(const QString &sql) { return int(base.filas(sql).size()); }
};

// The entries come as a single word wrapped in double quotes, with an empty @ParametroAdicional.
// One user both connects and is the logged user.
const QString Linea = "\"@ParametroAdicional=;@Menu=CONTAB;@Server=SQLITE;@DbName=<demo>;@Usuario=operador;"
                      "@Password=operador;@UsuarioLogeado=operador;@Caja=1;\"";
} // namespace

// ValorDeClave matches the key regardless of case and only as a whole key, so @Usuario is not
// found inside @UsuarioLogeado. The value runs to the next semicolon and is trimmed. Spaces inside
// it are kept.
TEST(LineaDeComandosTest, KeysAreFoundWholeAndTrimmed)
{
    const struct {
        const char *linea, *clave, *valor;
    } casos[] = {
        {"@server=X;", "@Server", "X"},
        {"@Server = X ;", "@Server", "X"},
        {"@Password=a=b=c;", "@Password", "abc"},
        {"@Caja=3", "@Caja", ""},
        {"@Menu=CONTAB;", "@Caja", ""},
        {"@UsuarioLogeado=ana;@Usuario=sa;", "@Usuario", "sa"},
        {"@UsuarioLogeado=ana;@Usuario=sa;", "@UsuarioLogeado", "ana"},
        {"@UsuarioLogeado=ana;", "@Usuario", ""},
        {"basura @Caja =  7 ; más basura", "@CAJA", "7"},
        {"@DbName=/datos/empresa 1.db;", "@DbName", "/datos/empresa 1.db"},
    };
    // For example, "@Server = X ;" gives "X", and "@Password=a=b=c;" gives "abc" with the inner
    // equals signs gone. "@Caja=3", which has no closing semicolon, gives empty text.
    for (const auto &c : casos)
        EXPECT_EQ(QLStuffContable::ValorDeClave(QString::fromUtf8(c.linea), c.clave), c.valor) << c.linea;
}

// A successful start asks nothing and leaves the end callback uncalled. The connection, user,
// menu, till and lookup settings come from the line, and the unit, period and stock settings come
// from the demo's configuration.
TEST(IniciaSesionTest, StartsTheSessionAndWritesOneUsageRow)
{
    Sesion s(Linea);
    ASSERT_TRUE(s.sesion->IniciaSesion());
    EXPECT_EQ(s.terminado, 0);
    EXPECT_TRUE(s.dialogs.preguntas.isEmpty());
    EXPECT_EQ(s.db.gServidor, s.base.enServidor() ? ServidorDePrueba::servidor() : "SQLITE");
    EXPECT_EQ(s.db.gUsuario, "operador");
    EXPECT_FALSE(s.db.gEsAdmin);
    EXPECT_EQ(s.db.gCnn.CommandTimeout, 360);
    EXPECT_EQ(s.sesion->Menu, "CONTAB");
    EXPECT_EQ(s.sesion->Caja, "1");
    EXPECT_EQ(s.sesion->UsuarioLogeado, "operador");
    // The DSN keeps the database and user but leaves PWD empty, although the line carried a
    // password.
    EXPECT_EQ(s.sesion->CadenaDSN, "DSN=" + s.base.nombre() + "; UID=operador; PWD="); // no password kept
    EXPECT_EQ(s.sesion->UnidadNegocio, "   2");
    EXPECT_EQ(s.sesion->PeriodoActual, "2026");
    EXPECT_TRUE(s.sesion->SoloMayusculas);
    Lib_ClsCons3 &consulta = s.sesion->Consulta();
    EXPECT_EQ(consulta.gConnString, s.db.gConnString);
    EXPECT_TRUE(consulta.gUsarMascarasConsultas);
    // Both paths come from the Proceso folder "/opt/suite/bin": the mask adds "/consultas.zqt" and
    // the program folder adds a trailing slash.
    EXPECT_EQ(consulta.gRutaMascaraConsultas, "/opt/suite/bin/consultas.zqt");
    EXPECT_EQ(consulta.CarpetaPrograma, "/opt/suite/bin/");
    // Created once connected, from the demo's configuration.
    EXPECT_EQ(consulta.MuestraStock, "SI");
    EXPECT_EQ(consulta.StkNivel3.toString(), "255");

    // Read on a separate connection from the copy's connection string, so the row is seen from
    // outside the session.
    Connection cn;
    cn.Open(s.base.connString());
    Recordset rs;
    rs.Open("SELECT * FROM Control_Acceso", cn);
    ASSERT_EQ(rs.RecordCount(), 1);
    Sistema sistema;
    EXPECT_EQ(rs.Fields("Maquina").Value().toString(), sistema.NombreMaquina().trimmed().toUpper());
    EXPECT_EQ(rs.Fields("Usuario").Value().toString(), sistema.UsuarioSistema().trimmed().toUpper());
    EXPECT_EQ(rs.Fields("Formulario").Value().toString(), "");
    EXPECT_EQ(rs.Fields("Tarea").Value().toString(), "ASIENTOS MODELO DE SUBDIARIOS");
    // Only the shape is checked: three two-digit groups separated by slashes, a space, then hh:mm.
    // The value is the moment of the run.
    EXPECT_TRUE(QRegularExpression(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)").match(rs.Fields("Ingreso").Value().toString()).hasMatch());
    EXPECT_EQ(rs.Fields("NombreUsuario").Value().toString(), "operador");
    // The session keeps the ID of the row it wrote, and the test compares it with the row's ID as
    // a variant.
    EXPECT_EQ(s.sesion->IdAcceso, rs.Fields("ID").Value());
}

// With @UsuarioLogeado placed ahead of @Usuario, the whole-key reading still connects as admin
// with admin rights, and the logged user ends as admin.
TEST(IniciaSesionTest, LoggedUserNamedFirstStillConnectsAsTheDatabaseUser)
{
    Sesion s("@UsuarioLogeado=consulta;@Usuario=admin;@Server=sqlite;@DbName=<demo>;@Password=x;");
    ASSERT_TRUE(s.sesion->IniciaSesion());
    EXPECT_EQ(s.db.gUsuario, "admin");
    EXPECT_TRUE(s.db.gEsAdmin);
    EXPECT_EQ(s.sesion->UsuarioLogeado, "admin");
    EXPECT_EQ(s.sesion->UnidadNegocio, "   1"); // read while it was still the logged user without a unit
}

// When the user lacks the right to the task, IniciaSesion returns false after one critical OK-only
// message, the end callback runs once and no usage row is written.
TEST(IniciaSesionTest, AUserWithoutTheRightIsRefusedAndNothingIsWritten)
{
    Sesion s("@Server=SQLITE;@DbName=<demo>;@Usuario=consulta;@Password=x;@UsuarioLogeado=consulta;");
    EXPECT_FALSE(s.sesion->IniciaSesion());
    EXPECT_EQ(s.terminado, 1);
    ASSERT_EQ(s.dialogs.preguntas.size(), 1);
    EXPECT_EQ(s.dialogs.preguntas.first().prompt, "NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!");
    EXPECT_EQ(s.dialogs.preguntas.first().title, "ATENCION!");
    EXPECT_EQ(s.dialogs.preguntas.first().botones, Msg::OkOnly | Msg::Critical);
    EXPECT_EQ(s.filas("SELECT * FROM Control_Acceso"), 0);
}

// Run as ql000pr, the same user that is refused for this task gets in, and the usage row's task
// becomes MENU PRINCIPAL.
TEST(IniciaSesionTest, TheMainMenuKeepsItsException)
{
    Sesion s("@Server=SQLITE;@DbName=<demo>;@Usuario=consulta;@UsuarioLogeado=consulta;", "ql000pr");
    ASSERT_TRUE(s.sesion->IniciaSesion());
    EXPECT_EQ(s.filas("SELECT * FROM Control_Acceso WHERE Tarea = 'MENU PRINCIPAL'"), 1);
}

// When the file cannot be opened, the start asks whether to retry. The scripted No ends the
// program through the callback, and the question must not show the password from the line.
TEST(IniciaSesionTest, AMissingDatabaseEndsTheProgramWhenTheUserGivesUp)
{
    Sesion s("@Server=SQLITE;@DbName=/no/existe.db;@Usuario=admin;@Password=clave;");
    s.dialogs.respuestas = {Msg::No};
    EXPECT_FALSE(s.sesion->IniciaSesion());
    EXPECT_EQ(s.terminado, 1);
    ASSERT_EQ(s.dialogs.preguntas.size(), 1);
    EXPECT_FALSE(s.dialogs.preguntas.first().prompt.contains("clave"));
    EXPECT_EQ(s.filas("SELECT * FROM Control_Acceso"), 0);
}

// Only a server line with no @Password entry at all opens the connection window first. An empty
// "@Password=" counts as given, and the embedded file never opens the window.
TEST(IniciaSesionTest, AServerStartWithoutThePasswordAsksForItInTheConnectionWindow)
{
    // Nothing listens on port 1: a start that tries to connect ends in the
    // retry question, answered No.
    const struct {
        const char *caso;
        const char *linea;
        bool pregunta;
    } casos[] = {
        {"PostgreSQL sin contraseña", "@Server=postgres:127.0.0.1,1;@DbName=conta;@Usuario=ana;@UsuarioLogeado=ana;",
         true},
        {"SQL Server sin contraseña", "@Server=127.0.0.1,1;@DbName=conta;@Usuario=ana;@Caja=1;", true},
        {"con la contraseña, aunque vacía", "@Server=postgres:127.0.0.1,1;@DbName=conta;@Usuario=ana;@Password=;",
         false},
        {"la base embebida, que no pide ninguna", "@Server=SQLITE;@DbName=/no/existe.db;@Usuario=ana;", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case builds its own dialogs, db and session instead of a Sesion, because no demo
        // copy is needed and the lines point at nothing that answers.
        ScriptedDialogs dialogs;
        DB_Dll db(dialogs);
        Contable contable(db.gCnn);
        int terminado = 0;
        QLStuffContable sesion(db, contable, {c.linea, "/opt/suite/bin", "asientos-modelo", [&] { ++terminado; }});
        QList<ValoresAcceso> mostrados;
        // The window is replaced by a function that records the values it receives and returns
        // false, as Cancelar does. The start then ends through the callback.
        db.PideAcceso = [&](ValoresAcceso &v) {
            mostrados << v;
            return false; // Cancelar
        };
        dialogs.respuestas = {Msg::No};
        EXPECT_FALSE(sesion.IniciaSesion());
        EXPECT_EQ(terminado, 1);
        // The window shows the line's database and user with an empty password.
        if (c.pregunta) {
            ASSERT_EQ(mostrados.size(), 1);
            EXPECT_EQ(mostrados[0].dbName, "conta");
            EXPECT_EQ(mostrados[0].usuario, "ana");
            EXPECT_EQ(mostrados[0].password, "");
            EXPECT_TRUE(dialogs.preguntas.isEmpty()); // no attempt before the window
        } else {
            EXPECT_TRUE(mostrados.isEmpty());
            // Without the window, the connection is tried straight away and fails, which leaves
            // exactly the one error question with this title.
            ASSERT_EQ(dialogs.preguntas.size(), 1);
            EXPECT_EQ(dialogs.preguntas[0].title, " Error de Conexion a Base de Datos");
        }
    }
}

// Runs only against the test server. The window's answer supplies both the password and the
// platform, and the session then opens with admin rights, asking nothing.
TEST(IniciaSesionTest, ThePasswordTypedInTheConnectionWindowOpensTheServer)
{
    if (!ServidorDePrueba::enUso())
        GTEST_SKIP() << "sólo con el servidor de pruebas";
    BaseDePrueba demo{BaseDePrueba::Demo{}};
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    Contable contable(db.gCnn);
    int terminado = 0;
    QLStuffContable sesion(db, contable,
                           {"@Server=" + ServidorDePrueba::servidor() + ";@DbName=" + demo.nombre() +
                                ";@Usuario=admin;@UsuarioLogeado=admin;",
                            "/opt/suite/bin", "asientos-modelo", [&] { ++terminado; }});
    int ventanas = 0;
    db.PideAcceso = [&](ValoresAcceso &v) {
        ++ventanas;
        v.password = ServidorDePrueba::clave();
        v.plataforma = 3; // PostgreSQL, as the window shows a postgres: server
        return true;
    };
    ASSERT_TRUE(sesion.IniciaSesion());
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
    EXPECT_EQ(db.gCnn.State(), Ado::StateOpen);
    EXPECT_TRUE(db.gEsAdmin);
}

// BorraValor overwrites the named key's value inside the process's own argument buffers, and each
// buffer keeps its length. Within one word the text after the value moves left over it and the
// freed tail becomes zero bytes; in the first case that is seven zeros, one per removed character.
// Spaces around the equals sign go the same way. A value the shell split over several words is
// zeroed word by word. A longer key that starts the same is left alone.
TEST(LineaDeComandosTest, ThePasswordLeavesTheProcesssArguments)
{
    // Each case: the arguments as the process got them, and as the system
    // shows them afterwards (zero bytes as "|").
    const struct {
        const char *caso;
        std::vector<std::string> argumentos;
        std::vector<std::string> quedan;
    } casos[] = {
        {"una sola entrada", {"@Server=SQL01;@Usuario=ana;@Password=s3creto;@UsuarioLogeado=ana;"},
         {"@Server=SQL01;@Usuario=ana;@Password=;@UsuarioLogeado=ana;|||||||"}},
        {"partida por el intérprete",
         {"@Usuario=ana;", "@Password", "=", "dos", "palabras", ";@Caja=1;"},
         {"@Usuario=ana;", "@Password", "=", "|||", "||||||||", ";@Caja=1;"}},
        {"sin punto y coma al final", {"@Caja=1;@PASSWORD = clave"}, {"@Caja=1;@PASSWORD=|||||||"}},
        {"otra clave que empieza igual", {"@PasswordAnterior=vieja;@Password=nueva;"},
         {"@PasswordAnterior=vieja;@Password=;|||||"}},
        {"sin contraseña", {"@Usuario=ana;@Password=;"}, {"@Usuario=ana;@Password=;"}},
        {"ninguna", {"--cerrar-al-iniciar"}, {"--cerrar-al-iniciar"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // memoria owns the strings and argv points into their buffers, the way a real argv points
        // into process memory. BorraValor writes through those pointers, so the results are read
        // back from memoria.
        std::vector<std::string> memoria{"asientos-modelo"};
        memoria.insert(memoria.end(), c.argumentos.begin(), c.argumentos.end());
        std::vector<char *> argv;
        for (std::string &a : memoria)
            argv.push_back(a.data());
        // The count includes argv[0], the program name, which must come back untouched.
        ArgumentosDelProceso::BorraValor(int(argv.size()), argv.data(), "@Password");
        std::vector<std::string> quedan;
        for (size_t i = 1; i < memoria.size(); ++i) {
            std::string visto = memoria[i];
            std::replace(visto.begin(), visto.end(), '\0', '|');
            quedan.push_back(visto);
        }
        EXPECT_EQ(quedan, c.quedan);
        EXPECT_EQ(memoria[0], "asientos-modelo");
    }
}

// In an installed layout the lookup mask exists only in the shared folder, so it is taken from
// there. CarpetaPrograma stays the program's folder and CarpetaGrabacion becomes the data folder
// given in Proceso.
TEST(IniciaSesionTest, LookupFilesNextToTheProgramElseWhereAnInstalledProgramKeepsThem)
{
    QTemporaryDir dir;
    const QString programa = dir.filePath("bin");
    const QString compartida = dir.filePath("share/asientos-modelo");
    for (const QString &archivo : {compartida + "/consultas.zqt", compartida + "/CONSULTASLEN.ZQT",
                                   programa + "/CONSULTASLEN.ZQT"}) {
        QDir().mkpath(QFileInfo(archivo).path());
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Sesion s(Linea);
    // The session is rebuilt with Proceso's two extra fields, the shared folder and the data
    // folder. Reassigning the pointer destroys the first session.
    s.sesion = std::make_unique<QLStuffContable>(
        s.db, s.contable,
        QLStuffContable::Proceso{s.enLaBase(Linea), programa, "asientos-modelo",
                                 [&s] { ++s.terminado; }, compartida, dir.filePath("datos")});
    ASSERT_TRUE(s.sesion->IniciaSesion());
    Lib_ClsCons3 &consulta = s.sesion->Consulta();
    EXPECT_EQ(consulta.gRutaMascaraConsultas, compartida + "/consultas.zqt");
    EXPECT_EQ(consulta.CarpetaPrograma, programa + "/");
    EXPECT_EQ(consulta.CarpetaGrabacion, dir.filePath("datos"));
}

namespace {
// The account structure as the session loaded it, chapter to total.
std::vector<int> digitos(const Contable &c)
{
    // Same level order as posiciones, so index i refers to the same level in both.
    return {c.DigitosCapitulo, c.DigitosSubcapitulo, c.DigitosRubro,    c.DigitosSubrubro,
            c.DigitosCuenta,   c.DigitosSubcuenta,   c.DigitosTotal};
}

std::vector<int> posiciones(const Contable &c)
{
    return {c.HastaCapitulo, c.HastaSubcapitulo, c.HastaRubro,   c.HastaSubrubro,
            c.HastaCuenta,   c.HastaSubcuenta,   c.HastaTotal};
}
} // namespace

TEST(ConfiguracionTest, CfgFlagsAndTheAccountStructure)
{
    Sesion s(Linea);
    ASSERT_TRUE(s.sesion->IniciaSesion());
    s.base.ejecutaGuion(
        "UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'ESCRIBE_SOLO_MAYUSCULAS';"
        "UPDATE TA_CONFIGURACION SET VALOR = 'SI ' WHERE CLAVE = 'SS_BloqueoActivo';"
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES ('NULO', NULL, 'aux');"
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('O''Brien', 'apóstrofo');");
    QString aux = "sin tocar";
    // A missing key gives a single space and clears the out value. A NULL VALOR gives empty text
    // while ValorAux still comes back. The key is trimmed before the lookup, and an apostrophe in
    // it still finds its row.
    EXPECT_EQ(s.sesion->Cfg("NO_EXISTE", aux), " ");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(s.sesion->Cfg(" NULO ", aux), "");
    EXPECT_EQ(aux, "aux");
    EXPECT_EQ(s.sesion->Cfg("O'Brien"), "apóstrofo");
    s.sesion->IniContable();
    EXPECT_TRUE(s.sesion->SoloMayusculas);
    EXPECT_FALSE(s.sesion->BloqueoActivo);

    s.sesion->CargaDigitosCuenta();
    s.sesion->CargaPosicionesCuenta();
    const Contable &c = s.contable;
    // Positions are running sums of the digits: 1, 1+1=2, 2+2=4, 4+2=6, 6+3=9 and 9+4=13, and the
    // total level repeats 13.
    EXPECT_EQ(digitos(c), (std::vector<int>{1, 1, 2, 2, 3, 4, 13}));
    EXPECT_EQ(posiciones(c), (std::vector<int>{1, 2, 4, 6, 9, 13, 13}));

    s.base.ejecutaGuion("UPDATE TA_CONFIGURACION SET VALOR = '2.5' WHERE CLAVE = 'DIGITOS_CAPITULO';"
                        "UPDATE TA_CONFIGURACION SET VALOR = '3.5' WHERE CLAVE = 'DIGITOS_SUBCAPITULO';"
                        "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DIGITOS_SUBCUENTA';");
    // The settings are the session's, read once when it starts: a change
    // reaches a session started afterwards (a new reading), not this one.
    s.sesion->CargaDigitosCuenta();
    EXPECT_EQ(digitos(c), (std::vector<int>{1, 1, 2, 2, 3, 4, 13}));
    s.sesion->LeeAjustes();
    s.sesion->CargaDigitosCuenta();
    // 2.5 gives 2 and 3.5 gives 4, halves going to the even number, and the deleted key gives 0.
    EXPECT_EQ(c.DigitosCapitulo, 2);
    EXPECT_EQ(c.DigitosSubcapitulo, 4);
    EXPECT_EQ(c.DigitosSubcuenta, 0);

    // Both from one reading: the same digits, and positions summed as CargaPosicionesCuenta sums them.
    s.contable.DigitosCapitulo = s.contable.DigitosTotal = -1;
    s.sesion->CargaEstructuraCuenta();
    EXPECT_EQ(digitos(c), (std::vector<int>{2, 4, 2, 2, 3, 0, 13}));
    // With the new digits: 2, 2+4=6, 8, 10, 13, then 13+0=13 for the subaccount, and 13 again for
    // the total.
    EXPECT_EQ(posiciones(c), (std::vector<int>{2, 6, 8, 10, 13, 13, 13}));
}

// The settings the session uses are read together, in one statement, when
// it starts; afterwards the account structure (at every reset of the
// screen) and the lookups' settings ask the database nothing. Any other key
// is still read when asked.
TEST(ConfiguracionTest, TheSessionsSettingsAreReadOnceInOneStatement)
{
    Sesion s(Linea);
    ASSERT_TRUE(s.sesion->IniciaSesion());
    // Records the statements sent while it exists. toma hands them over and clears them, so each
    // check sees only what was sent since the previous one.
    SentenciasEnviadas log;
    s.sesion->LeeAjustes();
    const QStringList lectura = log.toma();
    ASSERT_EQ(lectura.size(), 1) << lectura.join('\n').toStdString();
    EXPECT_TRUE(lectura[0].contains("FROM TA_CONFIGURACION WHERE CLAVE IN (")) << lectura[0].toStdString();
    s.sesion->CargaEstructuraCuenta();
    s.sesion->CargaDigitosCuenta();
    // Each session key, asked in lower case, is served from the reading without sending anything.
    for (const QString &k : QLStuffContable::ClavesDeSesion())
        s.sesion->Cfg(k.toLower());
    EXPECT_EQ(log.toma(), QStringList());
    EXPECT_EQ(digitos(s.contable), (std::vector<int>{1, 1, 2, 2, 3, 4, 13}));
    // A key outside ClavesDeSesion still goes to the database, one statement per asking.
    EXPECT_EQ(s.sesion->Cfg("NO_EXISTE"), " ");
    EXPECT_EQ(log.toma().size(), 1);
}

TEST(ConfiguracionTest, BuscaCuentaByCodeAndByOptionalCode)
{
    Sesion s(Linea);
    ASSERT_TRUE(s.sesion->IniciaSesion());
    Connection &cn = s.db.gCnn;
    Recordset opcional;
    opcional.Open("SELECT CODIGO, CodigoOpcional FROM MA_CUENTAS WHERE CodigoOpcional = '1101'", cn);
    ASSERT_EQ(opcional.RecordCount(), 1); // the demo's clash: an optional code that is another account's code
    const QString duenoOpcional = opcional.Fields("CODIGO").Value().toString().trimmed();

    Recordset rs;
    QString codigo = "1101";
    bool porOpcional = false;
    // Searched by code first: 1101 is found as an account's own code even though another account
    // uses it as its optional code. porOpcional stays false and codigo is unchanged. A true third
    // argument opens the recordset read-only.
    EXPECT_TRUE(s.sesion->BuscaCuenta(codigo, rs, true, porOpcional));
    EXPECT_FALSE(porOpcional);
    EXPECT_EQ(codigo, "1101");
    EXPECT_EQ(rs.LockType, Ado::LockReadOnly);

    porOpcional = true;
    // A false third argument opens it for optimistic locking. With porOpcional already true, the
    // optional code is what gets matched, so codigo becomes the owning account's code.
    EXPECT_TRUE(s.sesion->BuscaCuenta(codigo, rs, false, porOpcional));
    EXPECT_EQ(codigo.trimmed(), duenoOpcional);
    EXPECT_EQ(rs.LockType, Ado::LockOptimistic);

    Recordset otra;
    otra.Open("SELECT CODIGO, CodigoOpcional FROM MA_CUENTAS WHERE CodigoOpcional IS NOT NULL AND CodigoOpcional <> '1101'", cn);
    ASSERT_FALSE(otra.Eof());
    codigo = otra.Fields("CodigoOpcional").Value().toString();
    porOpcional = false;
    // Starting from false, another optional code is still found. porOpcional comes back true, and
    // codigo is replaced by its account's code.
    EXPECT_TRUE(s.sesion->BuscaCuenta(codigo, rs, true, porOpcional));
    EXPECT_TRUE(porOpcional);
    EXPECT_EQ(codigo, otra.Fields("CODIGO").Value().toString());

    // A value carrying quotes and an always-true comparison finds no account.
    codigo = "x' OR '1'='1";
    porOpcional = false;
    EXPECT_FALSE(s.sesion->BuscaCuenta(codigo, rs, true, porOpcional));
}

TEST(ConfiguracionTest, TheIconComesFromTheIniAndAnUnknownOneIsIgnored)
{
    QTemporaryDir config;
    // Points the configuration folder at an empty temporary folder, so QL000p.INI is expected
    // there rather than in the user's own settings.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    Sesion s(Linea);
    QWidget pantalla;
    s.sesion->ConfiguraFormulario(&pantalla, nullptr);
    // cacheKey identifies the icon that was set, so an unchanged key shows the icon was left as it
    // was.
    const qint64 vex = pantalla.windowIcon().cacheKey();
    EXPECT_FALSE(pantalla.windowIcon().isNull());

    QFile ini(config.filePath("QL000p.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Iconos]\nIconoDelSistema=NO_HAY\n");
    ini.close();
    // An unknown icon name leaves the previous icon in place and asks nothing.
    s.sesion->ConfiguraFormulario(&pantalla, nullptr);
    EXPECT_EQ(pantalla.windowIcon().cacheKey(), vex);

    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Section and key match regardless of case and of spaces around the equals sign, so this entry
    // changes the icon.
    ini.write("[ICONOS]\niconodelsistema = iconconta\n");
    ini.close();
    s.sesion->ConfiguraFormulario(&pantalla, nullptr);
    EXPECT_NE(pantalla.windowIcon().cacheKey(), vex);
    EXPECT_TRUE(s.dialogs.preguntas.isEmpty());
    qunsetenv("XDG_CONFIG_HOME");
}

// FlatToolbars is read from the section MACHINE|USER, in upper case, and another section's 0 is
// ignored. A missing key or an unreadable "2x" gives true, while 0 or an empty value gives false.
TEST(IniciaSesionTest, FlatToolbarsComesFromTheSectionOfMachineAndUser)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    Sistema sistema;
    const QString seccion = sistema.NombreMaquina().toUpper() + "|" + sistema.UsuarioSistema().toUpper();
    const struct {
        const char *contenido;
        bool plana;
    } casos[] = {{"", true}, {"FlatToolbars=0\n", false}, {"flattoolbars = 2x\n", true}, {"FlatToolbars=\n", false}};
    for (const auto &c : casos) {
        QFile ini(config.filePath("QL000p.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[OTRA|SECCION]\nFlatToolbars=0\n[" + seccion + "]\n" + c.contenido).toUtf8());
        ini.close();
        // A new session per case, because the INI is read while IniciaSesion runs.
        Sesion s(Linea);
        ASSERT_TRUE(s.sesion->IniciaSesion());
        EXPECT_EQ(s.sesion->FlatToolbars, c.plana) << c.contenido;
        EXPECT_EQ(s.sesion->SeccionIni, seccion);
    }
    qunsetenv("XDG_CONFIG_HOME");
}
