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

namespace {
struct Salida {
    int codigo = -1;
    QString out, err;
};

// Runs `programa` in a home of its own, with no XDG variable but those the
// test gives, as the system user "maria".
Salida corre(const QString &programa, const QStringList &argumentos, const QString &casa)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        entorno.remove(v);
    entorno.insert("HOME", casa);
    entorno.insert("USER", "maria");
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(programa, argumentos);
    Salida s;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "no terminó: " << argumentos.join(' ').toStdString();
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// What a folder holds: every file and folder with its size, time and mode.
QStringList contenido(const QString &carpeta)
{
    QStringList r;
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
    r.sort();
    return r;
}

void soloLectura(const QString &carpeta, bool si)
{
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList todo{carpeta};
    while (it.hasNext())
        todo << it.next();
    for (const QString &ruta : todo) {
        QFile::Permissions p = QFile::permissions(ruta);
        const auto escritura = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        QFile::setPermissions(ruta, si ? (p & ~escritura) : (p | QFile::WriteOwner | QFile::WriteUser));
    }
}

} // namespace

TEST(ProgramaTest, HelpAndVersionAnswerWithoutADisplayAndAWrongOptionIsRefused)
{
    QTemporaryDir casa;
    const Salida ayuda = corre(ASIENTOS_PROGRAMA, {"--help"}, casa.path());
    EXPECT_EQ(ayuda.codigo, 0);
    EXPECT_TRUE(ayuda.out.startsWith("Uso: asientos-modelo [OPCIÓN...]\n")) << ayuda.out.toStdString();
    for (const char *texto : {"@Server=", "@DbName=", "@Usuario=", "@Password=", "@UsuarioLogeado=", "@Menu=",
                              "@Caja=", "@ParametroAdicional=", "-h, --help", "--version", "--crear-demo",
                              "--cerrar-al-iniciar", "PostgreSQL", "\"postgres:equipo,puerto\"", "odbc-postgresql",
                              "tdsodbc"})
        EXPECT_TRUE(ayuda.out.contains(texto)) << texto;
    EXPECT_TRUE(ayuda.out.contains("\n  " + casa.path() + "/.local/share/Asientos Modelo/asientos.db\n"));

    const Salida version = corre(ASIENTOS_PROGRAMA, {"--version"}, casa.path());
    EXPECT_EQ(version.codigo, 0);
    EXPECT_TRUE(QRegularExpression("^asientos-modelo \\d+\\.\\d+\\.\\d+\\n$").match(version.out).hasMatch())
        << version.out.toStdString();

    // Neither needs a display: no platform, no window system.
    QProcess sinPantalla;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        entorno.remove(v);
    sinPantalla.setProcessEnvironment(entorno);
    sinPantalla.start(ASIENTOS_PROGRAMA, {"--version"});
    ASSERT_TRUE(sinPantalla.waitForFinished(60000));
    EXPECT_EQ(sinPantalla.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(sinPantalla.readAllStandardOutput()), version.out);

    const Salida mala = corre(ASIENTOS_PROGRAMA, {"--nada"}, casa.path());
    EXPECT_EQ(mala.codigo, 2);
    EXPECT_TRUE(mala.out.isEmpty());
    EXPECT_TRUE(mala.err.contains("asientos-modelo: opción desconocida: --nada\n")) << mala.err.toStdString();
    EXPECT_FALSE(QDir(casa.path() + "/.local").exists()); // nothing was started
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
    for (const char *archivo : {"consultas.zqt", "CONSULTASLEN.ZQT", "schema.sql", "demo.sql"})
        ASSERT_TRUE(QFile::copy(QString(ASIENTOS_DB_DIR) + "/" + archivo, usr + "/share/asientos-modelo/" + archivo));
    const QString casa = raiz.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa));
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
    EXPECT_EQ(BaseDePrueba::filas(base, "SELECT NombreUsuario FROM Control_Acceso"), QStringList({"maria", "maria"}));
    EXPECT_EQ(BaseDePrueba::filas(base, "SELECT Administrador FROM ta_usuarios WHERE nombre = 'maria'"), QStringList{"1"});
    // The error log's folder, ready for its first line.
    EXPECT_TRUE(QDir(casa + "/.local/state/Asientos Modelo").exists());
    soloLectura(usr, false);
}

TEST(ProgramaTest, ThePasswordLeavesTheArgumentsEveryUserSees)
{
    BaseDePrueba base{BaseDePrueba::Demo{}};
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
        for (;;) {
            QFile f(cmdline);
            visto = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (QByteArray(visto).replace('\0', "").contains(queda) || p.state() != QProcess::Running ||
                reloj.hasExpired(60000))
                break;
            QThread::msleep(20);
        }
        EXPECT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        EXPECT_FALSE(visto.contains(clave.toUtf8())) << visto.toStdString();
        EXPECT_TRUE(QByteArray(visto).replace('\0', "").contains(queda)) << visto.toStdString();
        p.kill();
        p.waitForFinished();
    }
}
