/*
 * Tests how InicioPropio::Conecta starts the program from the system user's own embedded database
 * when no suite command line is given. Each test builds an Inicio, which wires scripted dialogs, a
 * DB_Dll, a session and the InicioPropio over a temporary folder. Ventanas answers the modal
 * windows that Conecta opens, one queued action per window, in the order they appear. The tests
 * then check how many windows opened, which messages ScriptedDialogs recorded, the connection's
 * state, and that files the user does not own are left byte for byte as they were.
 */
#include "AlAbrirse.h"
#include "BaseDemo.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "SoloEmbebida.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "InicioPropio.h"
#include "QLStuffContable.h"
#include "ScriptedDialogs.h"
#include "frmAcceso.h"
#include "frmPrimerInicio.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <list>
#include <unistd.h>

namespace {
// A start without the suite for the system user "maria", whose own
// database would be <temporary folder>/datos/Asientos Modelo/asientos.db.
struct Inicio {
    // The members are initialised in declaration order, and each one uses those above it: db takes
    // dialogs, contable takes db.gCnn, and inicio takes db, sesion and base. Reordering them would
    // pass members that are not yet built.
    QTemporaryDir dir;
    QString base = dir.filePath("datos/Asientos Modelo/asientos.db");
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    Contable contable{db.gCnn};
    int terminado = 0;
    // The lambda given to the session counts in terminado each time it is called, so a test can
    // check that starting the session never called it.
    QLStuffContable sesion{db, contable, {QString(), "/opt/suite/bin", "asientos-modelo", [this] { ++terminado; }}};
    InicioPropio inicio{db, sesion, base, "maria"};
};

// Acts on the modal windows as they open, one action each, in order.
class Ventanas {
public:
    // The first action is armed in the constructor, so the first window that Conecta opens is
    // already caught.
    explicit Ventanas(QList<std::function<void(QDialog &)>> acciones) : acciones_(std::move(acciones)) { siguiente(); }
    int abiertas() const { return abiertas_; }

private:
    // Arms one AlAbrirse for the next queued action. When a window opens, it counts the window,
    // runs the action, waits up to 5000 ms for the window to hide, and only then arms the next
    // action. A window that opens once the list is empty gets no action.
    void siguiente()
    {
        if (acciones_.isEmpty())
            return;
        auto accion = acciones_.takeFirst();
        esperas_.emplace_back([this, accion](QDialog &d) {
            ++abiertas_;
            accion(d);
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 5000)) << "quedó abierta";
            siguiente();
        });
    }
    QList<std::function<void(QDialog &)>> acciones_;
    std::list<AlAbrirse> esperas_; // each lives to the end: one may be acting
    int abiertas_ = 0;
};

// Records a failure naming the window's real class when the dialog is not the first-start window.
frmPrimerInicio &primerInicio(QDialog &d)
{
    auto *v = qobject_cast<frmPrimerInicio *>(&d);
    EXPECT_NE(v, nullptr) << d.metaObject()->className();
    return *v;
}

// Leaves the first-start window.
void sale(QDialog &d)
{
    primerInicio(d);
    Tecla(d, Qt::Key_Escape);
}

// Types a file's path into the file dialog and opens it.
std::function<void(QDialog &)> eligeArchivo(const QString &ruta)
{
    // The path goes in as keystrokes, so the dialog follows it as if the user had typed it.
    return [ruta](QDialog &d) {
        EXPECT_STREQ(d.metaObject()->className(), "QFileDialog");
        Teclea(d, ruta);
        // The completer's list of names first lets go of the keys.
        if (QWidget *lista = QApplication::activePopupWidget())
            QTest::keyClick(lista, Qt::Key_Escape);
        // Return reaches the dialog only after any completer popup has been closed.
        Tecla(d, Qt::Key_Return);
    };
}

// A file of someone else's: root gives one away; anyone else has the system's.
QString archivoAjeno(const QString &ruta)
{
    // The parent folder is made first, because neither the file nor the link can be created
    // without it.
    QDir().mkpath(QFileInfo(ruta).path());
    // As root, an empty file is made and given uid and gid 65534, so it is not the running user's.
    // Any other user gets a symbolic link to /etc/passwd, which belongs to root.
    if (::geteuid() == 0) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_EQ(::chown(QFile::encodeName(ruta).constData(), 65534, 65534), 0);
    } else {
        EXPECT_TRUE(QFile::link("/etc/passwd", ruta));
    }
    return ruta;
}

// %1 is filled through arg() with the path that was refused.
const QString AvisoAjeno = "La base de datos %1 no es suya.\n\n"
                           "La base embebida no pide contraseña: sin la línea de comandos de la suite sólo se "
                           "abren, con su usuario del sistema (maria), las bases que le pertenecen. Para abrir ésta, "
                           "elija \"Conectar a un servidor\" y la base embebida, e indique el usuario.";
} // namespace

// The user's own database is an embedded file in the user's folder.
struct InicioPropioTest : ::testing::Test {
    void SetUp() override { SOLO_EMBEBIDA("la base propia del usuario es un archivo de su carpeta"); }
};

// The first window offers four enabled buttons with the demo focused, so Return creates the demo
// at s.base.
TEST_F(InicioPropioTest, TheWindowOffersTheDemoFirstAndEnterCreatesItWithTheUserAsAdministrator)
{
    Inicio s;
    Ventanas ventanas({[&](QDialog &d) {
        frmPrimerInicio &v = primerInicio(d);
        EXPECT_EQ(v.windowTitle(), "Asientos Modelo - Primer inicio");
        EXPECT_EQ(v.lblExplicacion->text(),
                  "Todavía no tiene una base de datos propia. Se guardará en\n" + s.base + "\n\n¿Cómo desea empezar?");
        const struct {
            QPushButton *boton;
            const char *texto;
            bool activo;
        } botones[] = {
            {v.cmdCrearDemo, "&Crear la empresa de demostración", true},
            {v.cmdAbrirArchivo, "&Abrir otra base de datos...", true},
            {v.cmdServidor, "Conectar a un &servidor...", true},
            {v.cmdSalir, "Sa&lir", true},
        };
        for (const auto &b : botones) {
            EXPECT_EQ(b.boton->text(), b.texto);
            EXPECT_EQ(b.boton->isEnabled(), b.activo);
        }
        EXPECT_EQ(QApplication::focusWidget(), v.cmdCrearDemo);
        Tecla(d, Qt::Key_Return);
    }});
    // The created database opens as SQLITE at the canonical path of s.base, with the system user
    // as administrator and a command timeout of 360.
    ASSERT_TRUE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 1);
    EXPECT_TRUE(s.dialogs.preguntas.isEmpty());
    EXPECT_EQ(s.db.gServidor, "SQLITE");
    EXPECT_EQ(s.db.gDBName, QFileInfo(s.base).canonicalFilePath());
    EXPECT_EQ(s.db.gUsuario, "maria");
    EXPECT_TRUE(s.db.gEsAdmin);
    EXPECT_EQ(s.db.gCnn.CommandTimeout, 360);
    EXPECT_EQ(s.sesion.UsuarioLogeado, "maria");

    // The start-up goes on on that connection, reading no command line.
    ASSERT_TRUE(s.sesion.IniciaSesion());
    EXPECT_EQ(s.terminado, 0);
    EXPECT_TRUE(s.dialogs.preguntas.isEmpty());
    // The rows are read straight from the file, apart from the open connection.
    EXPECT_EQ(BaseDePrueba::filas(s.base, "SELECT NombreUsuario FROM Control_Acceso"), QStringList{"maria"});
    EXPECT_EQ(BaseDePrueba::filas(s.base, "SELECT Tarea FROM Control_Acceso"), QStringList{"ASIENTOS MODELO DE SUBDIARIOS"});
}

TEST_F(InicioPropioTest, TheOwnDatabaseOpensWithoutAWindowAndCreatingTheDemoNeedsNoQuestion)
{
    // Two variants: the database already exists, or CrearDemoSinPreguntar asks for it to be
    // created. Neither may open a window.
    for (bool yaEstaba : {true, false}) {
        SCOPED_TRACE(yaEstaba ? "ya estaba" : "--crear-demo");
        Inicio s;
        if (yaEstaba) {
            QDir().mkpath(QFileInfo(s.base).path());
            BaseDemo::Crea(s.base, "maria");
        } else {
            s.inicio.CrearDemoSinPreguntar = true;
        }
        // Any window that opens is a failure. It is rejected so that Conecta cannot wait on it.
        AlAbrirse ninguna([](QDialog &d) {
            ADD_FAILURE() << "se abrió " << d.windowTitle().toStdString();
            d.reject();
        });
        ASSERT_TRUE(s.inicio.Conecta());
        EXPECT_FALSE(ninguna.seAbrio());
        EXPECT_EQ(s.db.gDBName, QFileInfo(s.base).canonicalFilePath());
        EXPECT_TRUE(s.db.gEsAdmin);
        EXPECT_TRUE(s.dialogs.preguntas.isEmpty());
    }
}

TEST_F(InicioPropioTest, LeavingTheWindowOpensNothingAndCreatesNothing)
{
    Inicio s;
    // Escape on the first window makes Conecta return false, and neither the database file nor its
    // folder is created.
    Ventanas ventanas({sale});
    EXPECT_FALSE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 1);
    EXPECT_FALSE(s.db.gOpenFlag);
    EXPECT_FALSE(QFile::exists(s.base));
    EXPECT_FALSE(QDir(QFileInfo(s.base).path()).exists());
}

TEST_F(InicioPropioTest, AnotherFileIsOpenedOnlyWhenItIsTheUsers)
{
    Inicio s;
    const QString otra = s.dir.filePath("otra.db");
    BaseDemo::Crea(otra, "maria");
    const QString ajena = archivoAjeno(s.dir.filePath("ajena.db"));
    auto abreOtra = [](QDialog &d) {
        primerInicio(d);
        Tecla(d, Qt::Key_A, Qt::AltModifier);
    };
    // Four windows, in order: the first window, the file dialog picking the foreign file, the
    // first window again after the warning, and the file dialog picking the user's own file.
    Ventanas ventanas({abreOtra, eligeArchivo(ajena), abreOtra, eligeArchivo(otra)});
    ASSERT_TRUE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 4);
    // Only the foreign file causes a message: an OK-only exclamation with AvisoAjeno filled with
    // its path.
    ASSERT_EQ(s.dialogs.preguntas.size(), 1);
    EXPECT_EQ(s.dialogs.preguntas[0].prompt, AvisoAjeno.arg(ajena));
    EXPECT_EQ(s.dialogs.preguntas[0].title, "Asientos Modelo");
    EXPECT_EQ(s.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Exclamation);
    EXPECT_EQ(s.db.gDBName, QFileInfo(otra).canonicalFilePath());
    EXPECT_EQ(s.db.gUsuario, "maria");
    EXPECT_FALSE(QFile::exists(s.base)); // the own database is still to be made
}

TEST_F(InicioPropioTest, AnOwnDatabaseThatIsSomeoneElsesIsNeitherOpenedNorReplaced)
{
    Inicio s;
    archivoAjeno(s.base);
    // The bytes are kept before Conecta runs, so the final check can show the file was neither
    // replaced nor written.
    const QByteArray antes = [&] {
        QFile f(s.base);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Ventanas ventanas({[&](QDialog &d) {
        frmPrimerInicio &v = primerInicio(d);
        EXPECT_EQ(v.lblExplicacion->text(),
                  "En\n" + s.base + "\nhay un archivo que no es suyo: no se abre ni se reemplaza.\n\n"
                                    "¿Cómo desea seguir?");
        // With a foreign file at the own path, creating the demo is disabled and focus starts on
        // "Abrir otra base de datos". Alt+C must leave the window open.
        EXPECT_FALSE(v.cmdCrearDemo->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), v.cmdAbrirArchivo);
        Tecla(d, Qt::Key_C, Qt::AltModifier); // the demo, refused: nothing happens
        EXPECT_TRUE(v.isVisible());
        Tecla(d, Qt::Key_Escape);
    }});
    EXPECT_FALSE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 1);
    ASSERT_EQ(s.dialogs.preguntas.size(), 1);
    // The message names the own path, although no file was picked through the dialog.
    EXPECT_EQ(s.dialogs.preguntas[0].prompt, AvisoAjeno.arg(s.base));
    EXPECT_FALSE(s.db.gOpenFlag);
    QFile f(s.base);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(InicioPropioTest, AServerThroughTheConnectionDialogAsTheUserTypedIt)
{
    Inicio s;
    BaseDePrueba demo(BaseDePrueba::leeArchivoDb("demo.sql"), true);
    QList<ValoresAcceso> mostrados;
    // The first call cancels, which brings the first window back. The second call fills in an
    // embedded database for "operador". Both calls are recorded so the test can check what the
    // connection dialog was first shown.
    s.db.PideAcceso = [&](ValoresAcceso &v) {
        mostrados << v;
        if (mostrados.size() == 1)
            return false; // cancelled: back to the window
        v = {demo.archivo(), "SQLITE", "operador", "", frmAcceso::Embebida};
        return true;
    };
    auto servidor = [](QDialog &d) {
        primerInicio(d);
        Tecla(d, Qt::Key_S, Qt::AltModifier);
    };
    Ventanas ventanas({servidor, servidor});
    ASSERT_TRUE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 2);
    ASSERT_EQ(mostrados.size(), 2);
    // Each time, the dialog is shown with an empty server, database and password, and with the
    // system user as its user.
    for (const ValoresAcceso &v : mostrados) {
        EXPECT_EQ(v.servidor, "");
        EXPECT_EQ(v.dbName, "");
        EXPECT_EQ(v.usuario, "maria");
        EXPECT_EQ(v.password, "");
    }
    EXPECT_EQ(s.db.gDBName, demo.archivo());
    EXPECT_EQ(s.db.gUsuario, "operador");
    // The connection takes the user typed in the dialog, not the system user, and that user is not
    // an administrator.
    EXPECT_FALSE(s.db.gEsAdmin);
    EXPECT_EQ(s.sesion.UsuarioLogeado, "operador");
    EXPECT_FALSE(QFile::exists(s.base));
}

TEST_F(InicioPropioTest, ADemoThatCannotBeCreatedIsToldAndTheWindowComesBack)
{
    Inicio s;
    // A file where the own database's folder should be.
    QFile estorbo(s.dir.filePath("datos"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    // Alt+C fails with a critical message, the first window comes back, and sale then leaves it.
    Ventanas ventanas({[](QDialog &d) { Tecla(d, Qt::Key_C, Qt::AltModifier); }, sale});
    EXPECT_FALSE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 2);
    ASSERT_EQ(s.dialogs.preguntas.size(), 1);
    EXPECT_EQ(s.dialogs.preguntas[0].prompt, "No se pudo crear la empresa de demostración: No se pudo crear la carpeta \"" +
                                                 QFileInfo(s.base).path() + "\".");
    EXPECT_EQ(s.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Critical);
    EXPECT_FALSE(s.db.gOpenFlag);
}

TEST_F(InicioPropioTest, AFileThatIsNoDatabaseOfTheProgramIsSaidSoAndTheWindowComesBack)
{
    Inicio s;
    // A text file, and another program's SQLite database.
    const QString texto = s.dir.filePath("notas.db");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos\n");
    }
    const QString ajena = s.dir.filePath("fotos.sqlite");
    // Creates a valid SQLite file that contains only a table of its own, so it opens but is not
    // one of the program's databases.
    Connection::CreaArchivoEmbebido(ajena);
    {
        Connection cn;
        cn.Open("Provider=SQLITE;Data Source=" + ajena + ";");
        cn.EjecutaScriptEmbebido("CREATE TABLE FOTOS (ID INTEGER, NOMBRE TEXT);");
    }
    auto contenidoDe = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antesTexto = contenidoDe(texto), antesAjena = contenidoDe(ajena);
    auto abreOtra = [](QDialog &d) {
        primerInicio(d);
        Tecla(d, Qt::Key_A, Qt::AltModifier);
    };
    // Five windows: each bad file is picked in turn, each brings the first window back, and sale
    // then ends with nothing open.
    Ventanas ventanas({abreOtra, eligeArchivo(texto), abreOtra, eligeArchivo(ajena), sale});
    EXPECT_FALSE(s.inicio.Conecta());
    EXPECT_EQ(ventanas.abiertas(), 5);
    ASSERT_EQ(s.dialogs.preguntas.size(), 2);
    const QString archivos[] = {texto, ajena};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.dialogs.preguntas[i].prompt, "El archivo " + archivos[i] + " no es una base de datos de Asientos Modelo.");
        EXPECT_EQ(s.dialogs.preguntas[i].title, "Asientos Modelo");
        EXPECT_EQ(s.dialogs.preguntas[i].botones, Msg::OkOnly | Msg::Exclamation);
    }
    EXPECT_FALSE(s.db.gOpenFlag);
    // Besides gOpenFlag being false, the connection itself must be closed after each refused file.
    EXPECT_EQ(s.db.gCnn.State(), Ado::StateClosed);
    // Opening the files to check them must not have changed their contents.
    EXPECT_EQ(contenidoDe(texto), antesTexto);
    EXPECT_EQ(contenidoDe(ajena), antesAjena);
}
