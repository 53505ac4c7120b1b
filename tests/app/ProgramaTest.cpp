// The program as a user starts it: by hand with its own options, and
// installed, from the desktop menu, with no suite around.
#include "BaseDePrueba.h"
#include "ServidorDePrueba.h"
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Salida {
    // Stays -1 when the process timed out or did not exit normally.
    int codigo = -1;
    QString out, err;
};

// Runs `programa` in a home of its own, with no XDG variable but those the
// test gives, as the system user "maria". `cambios` sets variables (an
// empty value removes one).
Salida corre(const QString &programa, const QStringList &argumentos, const QString &casa,
             const QList<QPair<QString, QString>> &cambios = {})
{
    // The XDG variables are removed so the program derives its folders from HOME; the offscreen
    // platform lets it start without a display.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        entorno.remove(v);
    entorno.insert("HOME", casa);
    entorno.insert("USER", "maria");
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    // Applied last, so a test can override HOME or USER or remove the platform variable.
    for (const auto &[variable, valor] : cambios) {
        if (valor.isEmpty())
            entorno.remove(variable);
        else
            entorno.insert(variable, valor);
    }
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(programa, argumentos);
    Salida s;
    // After two minutes the process is killed and reaped, so none outlives the test, and the
    // result keeps code -1.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "no terminó: " << argumentos.join(' ').toStdString();
        return s;
    }
    // The exit code means something only on a normal exit; a crash reports -1.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// The permission bits of a file or folder (0700...).
int modo(const QString &ruta)
{
    struct stat s {};
    // The mask keeps the permission bits together with setuid, setgid and sticky; a path that
    // cannot be stat'ed gives -1.
    return ::stat(QFile::encodeName(ruta).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

// What a folder holds: every file and folder with its size, time and mode.
QStringList contenido(const QString &carpeta)
{
    QStringList r;
    // Hidden and system entries count too, recursively, so a stray file anywhere changes the
    // listing.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        r << QString("%1 %2 %3 %4")
                 .arg(f.filePath())
                 .arg(f.size())
                 .arg(f.lastModified().toMSecsSinceEpoch())
                 .arg(int(f.permissions()));
    }
    // Sorted so two snapshots compare equal whatever order the iterator walked in.
    r.sort();
    return r;
}

void soloLectura(const QString &carpeta, bool si)
{
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The folder itself is included along with everything under it.
    QStringList todo{carpeta};
    while (it.hasNext())
        todo << it.next();
    for (const QString &ruta : todo) {
        QFile::Permissions p = QFile::permissions(ruta);
        const auto escritura = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        // Making it read-only removes write for every class; undoing it adds back only the owner's
        // write.
        QFile::setPermissions(ruta, si ? (p & ~escritura) : (p | QFile::WriteOwner | QFile::WriteUser));
    }
}

} // namespace

TEST(ProgramaTest, HelpAndVersionAnswerWithoutADisplayAndAWrongOptionIsRefused)
{
    QTemporaryDir casa;
    const Salida ayuda = corre(ASIENTOS_PROGRAMA, {"--help"}, casa.path());
    EXPECT_EQ(ayuda.codigo, 0);
    // Help goes to standard output and exits 0.
    EXPECT_TRUE(ayuda.out.startsWith("Uso: asientos-modelo [OPCIÓN...]\n")) << ayuda.out.toStdString();
    for (const char *texto : {"@Server=", "@DbName=", "@Usuario=", "@Password=", "@UsuarioLogeado=", "@Menu=",
                              "@Caja=", "@ParametroAdicional=", "-h, --help", "--version", "--crear-demo",
                              "--cerrar-al-iniciar", "PostgreSQL", "\"postgres:equipo,puerto\"", "odbc-postgresql",
                              "tdsodbc"})
        EXPECT_TRUE(ayuda.out.contains(texto)) << texto;
    // The default database path is built from the HOME the test gave.
    EXPECT_TRUE(ayuda.out.contains("\n  " + casa.path() + "/.local/share/Asientos Modelo/asientos.db\n"));

    const Salida version = corre(ASIENTOS_PROGRAMA, {"--version"}, casa.path());
    EXPECT_EQ(version.codigo, 0);
    // Exactly "asientos-modelo X.Y.Z" and a newline.
    EXPECT_TRUE(QRegularExpression("^asientos-modelo \\d+\\.\\d+\\.\\d+\\n$").match(version.out).hasMatch())
        << version.out.toStdString();

    // Neither needs a display: no platform, no window system.
    QProcess sinPantalla;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The variables are removed outright, with no offscreen fallback; version must still answer
    // the same.
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        entorno.remove(v);
    sinPantalla.setProcessEnvironment(entorno);
    sinPantalla.start(ASIENTOS_PROGRAMA, {"--version"});
    ASSERT_TRUE(sinPantalla.waitForFinished(60000));
    EXPECT_EQ(sinPantalla.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(sinPantalla.readAllStandardOutput()), version.out);

    // A wrong option is told before any display is needed, also among
    // Qt's own options.
    const QList<QPair<QString, QString>> sinDisplay = {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""},
                                                        {"WAYLAND_DISPLAY", ""}};
    for (const QStringList &argumentos :
         {QStringList{"--nada"}, QStringList{"-style", "fusion", "--nada"}, QStringList{"--crear-demo", "--nada"}}) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        const Salida mala = corre(ASIENTOS_PROGRAMA, argumentos, casa.path(), sinDisplay);
        EXPECT_EQ(mala.codigo, 2);
        EXPECT_TRUE(mala.out.isEmpty());
        EXPECT_EQ(mala.err, "asientos-modelo: opción desconocida: --nada\n"
                            "Pruebe «asientos-modelo --help» para ver las opciones.\n");
    }
    // Nothing created a .local folder, so no run got as far as preparing data.
    EXPECT_FALSE(QDir(casa.path() + "/.local").exists()); // nothing was started
}

TEST(ProgramaTest, WithoutHomeTheUsersFoldersAreUnderTheAccountsHome)
{
    // The account's home comes from the password database for the effective user.
    const passwd *cuenta = ::getpwuid(::geteuid());
    ASSERT_NE(cuenta, nullptr);
    const QString casa = QFile::decodeName(cuenta->pw_dir);
    // Two cases: HOME set but empty, and HOME absent; the text "unset" is only a label, since any
    // non-empty value leaves HOME removed.
    for (const char *home : {"", "unset"}) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"})
            entorno.remove(v);
        if (*home == '\0')
            entorno.insert("HOME", "");
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(ASIENTOS_PROGRAMA, {"--help"});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString ayuda = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(ayuda.contains("\n  " + QDir(casa).filePath(".local/share/Asientos Modelo/asientos.db") + "\n"))
            << ayuda.toStdString();
        // An empty HOME must not leak in as a doubled slash before .local.
        EXPECT_FALSE(ayuda.contains("//.local")) << ayuda.toStdString();
    }
}

TEST(ProgramaTest, AStartUpCheckThatCannotReachTheScreenSaysWhyAndEnds)
{
    // The data folder's parent is a file: the folder cannot be made.
    QTemporaryDir raiz;
    const QString casa = raiz.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa));
    QFile archivo(raiz.filePath("archivo"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // XDG_DATA_HOME points at a regular file, so no folder can be made under it.
    const QList<QPair<QString, QString>> datos = {{"XDG_DATA_HOME", archivo.fileName()}};
    const QString base = archivo.fileName() + "/Asientos Modelo/asientos.db";

    const Salida demo = corre(ASIENTOS_PROGRAMA, {"--crear-demo", "--cerrar-al-iniciar"}, casa, datos);
    // Exit code 1, with the reason on standard error.
    EXPECT_EQ(demo.codigo, 1);
    EXPECT_TRUE(demo.err.contains("No se pudo crear la empresa de demostración: No se pudo crear la carpeta \"" +
                                  archivo.fileName() + "/Asientos Modelo\".\n"))
        << demo.err.toStdString();

    // Without --crear-demo no window offers another database.
    const Salida sinBase = corre(ASIENTOS_PROGRAMA, {"--cerrar-al-iniciar"}, casa, datos);
    // Without --crear-demo, a missing database ends the start with code 1, naming the path it
    // looked for.
    EXPECT_EQ(sinBase.codigo, 1);
    EXPECT_TRUE(sinBase.err.contains("No existe la base propia " + base)) << sinBase.err.toStdString();
}

TEST(ProgramaTest, InstalledItWritesOnlyIntoTheUsersFolders)
{
    // The layout `cmake --install` and the package give, in a folder of
    // the test's own, made read-only.
    QTemporaryDir raiz;
    const QString usr = raiz.filePath("usr");
    const QString programa = usr + "/bin/asientos-modelo";
    ASSERT_TRUE(QDir().mkpath(usr + "/bin"));
    ASSERT_TRUE(QDir().mkpath(usr + "/share/asientos-modelo"));
    ASSERT_TRUE(QFile::copy(ASIENTOS_PROGRAMA, programa));
    // Copies the data files into share/asientos-modelo, beside the copied program.
    for (const char *archivo : {"consultas.zqt", "CONSULTASLEN.ZQT", "schema.sql", "demo.sql"})
        ASSERT_TRUE(QFile::copy(QString(ASIENTOS_DB_DIR) + "/" + archivo, usr + "/share/asientos-modelo/" + archivo));
    const QString casa = raiz.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa));
    // Made read-only before the snapshot, so the comparison after both runs catches any write into
    // the installed tree.
    soloLectura(usr, true);
    const QStringList antes = contenido(usr);

    // From the menu the first time: the demo, created as the window's first
    // way does; then a second start on it, without asking.
    const Salida primera = corre(programa, {"--crear-demo", "--cerrar-al-iniciar"}, casa);
    EXPECT_EQ(primera.codigo, 0) << primera.err.toStdString();
    const Salida segunda = corre(programa, {"--cerrar-al-iniciar"}, casa);
    EXPECT_EQ(segunda.codigo, 0) << segunda.err.toStdString();

    EXPECT_EQ(contenido(usr), antes);
    const QString base = casa + "/.local/share/Asientos Modelo/asientos.db";
    ASSERT_TRUE(QFile::exists(base));
    // One access row per start, both for the test's user name.
    EXPECT_EQ(BaseDePrueba::filas(base, "SELECT NombreUsuario FROM Control_Acceso"), QStringList({"maria", "maria"}));
    // The user who created the demo is an administrator.
    EXPECT_EQ(BaseDePrueba::filas(base, "SELECT Administrador FROM ta_usuarios WHERE nombre = 'maria'"), QStringList{"1"});
    // The error log's folder, ready for its first line.
    EXPECT_TRUE(QDir(casa + "/.local/state/Asientos Modelo").exists());
    // Write permission comes back so the temporary folder can be removed.
    soloLectura(usr, false);

    // The user's alone: every folder made for the files, and the database.
    for (const char *carpeta : {"/.local", "/.local/share", "/.local/share/Asientos Modelo", "/.local/state",
                                "/.local/state/Asientos Modelo"})
        EXPECT_EQ(modo(casa + carpeta), 0700) << carpeta;
    // The database is readable and writable only by its owner.
    EXPECT_EQ(modo(base), 0600);
}

TEST(ProgramaTest, WhatAnEarlierVersionLeftOpenToEveryoneIsTheUsersAloneOnceStarted)
{
    QTemporaryDir raiz;
    const QString casa = raiz.filePath("casa");
    const QString datos = casa + "/.local/share/Asientos Modelo";
    const QString estado = casa + "/.local/state/Asientos Modelo";
    // A first start creates the demo and its folders.
    ASSERT_TRUE(corre(ASIENTOS_PROGRAMA, {"--crear-demo", "--cerrar-al-iniciar"}, casa).codigo == 0);
    ASSERT_TRUE(QDir().mkpath(estado));
    QFile log(estado + "/ZQERR.LOG");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    for (const QString &ruta : {datos, estado, casa + "/.local/share"})
        ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0755), 0);
    for (const QString &ruta : {datos + "/asientos.db", log.fileName()})
        ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0644), 0);

    // A plain start on the existing data.
    const Salida s = corre(ASIENTOS_PROGRAMA, {"--cerrar-al-iniciar"}, casa);
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(modo(datos), 0700);
    EXPECT_EQ(modo(estado), 0700);
    EXPECT_EQ(modo(datos + "/asientos.db"), 0600);
    EXPECT_EQ(modo(log.fileName()), 0600);
    // Only the program's own folders and files are tightened; .local/share keeps 0755.
    EXPECT_EQ(modo(casa + "/.local/share"), 0755); // the user's own folders are the user's business
}

TEST(ProgramaTest, ThePasswordLeavesTheArgumentsEveryUserSees)
{
    // A demo database, on the tests' server when one is in use, otherwise SQLite.
    BaseDePrueba base{BaseDePrueba::Demo{}};
    // On SQLite a fixed text serves as the password, so there is something to look for.
    const QString clave = base.enServidor() ? ServidorDePrueba::clave() : QStringLiteral("Clave-De-Prueba-7");
    const QString servidor = base.enServidor() ? ServidorDePrueba::servidor() : QStringLiteral("SQLITE");
    const QString antes = "@ParametroAdicional=;@Menu=CONTAB;@Server=" + servidor + ";@DbName=" + base.nombre() +
                          ";@Usuario=admin;";
    const QString despues = "@UsuarioLogeado=admin;@Caja=1;";
    // As the suite's menu passes it, and as a shell splits it.
    const QList<QStringList> formas{{antes + "@Password=" + clave + ";" + despues},
                                    {antes, "@Password=", clave + ";", despues}};
    for (const QStringList &argumentos : formas) {
        SCOPED_TRACE(argumentos.size());
        QTemporaryDir casa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("HOME", casa.path());
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(ASIENTOS_PROGRAMA, argumentos);
        // Waits only for the start; the program keeps running, since --cerrar-al-iniciar is not
        // passed.
        ASSERT_TRUE(p.waitForStarted(30000));
        // What ps and any user of the machine read, while the program runs:
        // read until it shows every other entry whole and the password's
        // empty (the program rewrites it in place: a reading may catch it
        // half done).
        const QString cmdline = QString("/proc/%1/cmdline").arg(p.processId());
        const QByteArray queda = (antes + "@Password=;" + despues).toUtf8();
        QByteArray visto;
        QElapsedTimer reloj;
        reloj.start();
        // Polls every 20 ms for up to a minute, and stops once the rewritten line shows, the
        // process ends, or time runs out.
        for (;;) {
            QFile f(cmdline);
            visto = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (QByteArray(visto).replace('\0', "").contains(queda) || p.state() != QProcess::Running ||
                reloj.hasExpired(60000))
                break;
            QThread::msleep(20);
        }
        // Still running proves the arguments were read from the live process; its standard error
        // is printed otherwise.
        EXPECT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        // No byte sequence of the password may remain anywhere in the arguments.
        EXPECT_FALSE(visto.contains(clave.toUtf8())) << visto.toStdString();
        EXPECT_TRUE(QByteArray(visto).replace('\0', "").contains(queda)) << visto.toStdString();
        // The program does not end by itself, so it is killed and reaped before the next case.
        p.kill();
        p.waitForFinished();
    }
}
