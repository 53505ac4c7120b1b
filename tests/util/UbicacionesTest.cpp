/*
 * Checks how Ubicaciones decides whether a program is installed and where it then reads and writes
 * files. A program folder counts as installed only when a sibling share/asientos-modelo folder
 * exists. Installed programs write under the XDG data and state folders, falling back to HOME,
 * while other programs write beside the executable. carpetaConArchivo returns the first listed
 * folder that holds a regular file of the given name. Each test builds its own tree in a
 * QTemporaryDir and scopes environment changes with Variable.
 */
#include "Ubicaciones.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Sets an environment variable for one test, as it was afterwards.
class Variable {
public:
    Variable(const char *nombre, const QString &valor) : nombre_(nombre)
    {
        // antes_ stays empty for an unset variable, so the destructor unsets it rather than
        // leaving an empty value behind.
        if (qEnvironmentVariableIsSet(nombre))
            antes_ = qEnvironmentVariable(nombre);
        qputenv(nombre, valor.toLocal8Bit());
    }
    ~Variable()
    {
        if (antes_)
            qputenv(nombre_, antes_->toLocal8Bit());
        else
            qunsetenv(nombre_);
    }

private:
    const char *nombre_;
    std::optional<QString> antes_;
};

// Creates the parent folders first, since opening for writing does not create them, then leaves an
// empty file.
void crea(const QString &ruta)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(UbicacionesTest, InstalledOnlyBesideTheInstalledShareFolder)
{
    QTemporaryDir raiz;
    const QString r = raiz.path();
    QDir().mkpath(r + "/usr/bin");
    QDir().mkpath(r + "/usr/share/asientos-modelo");
    QDir().mkpath(r + "/build/bin");
    QDir().mkpath(r + "/suite");
    // "/otro" has a share folder but no asientos-modelo inside it, so "/otro/bin" must not count
    // as installed.
    QDir().mkpath(r + "/otro/share"); // a share folder of someone else's
    QDir().mkpath(r + "/otro/bin");
    const struct {
        const char *carpeta;
        bool instalado;
    } casos[] = {
        {"/usr/bin", true},
        {"/build/bin", false},
        {"/suite", false},
        {"/otro/bin", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.carpeta);
        const Ubicaciones u = Ubicaciones::DelPrograma(r + c.carpeta);
        EXPECT_EQ(u.instalado(), c.instalado);
        EXPECT_EQ(u.carpetaPrograma(), r + c.carpeta);
        // canonicalPath resolves symbolic links, so the expected shared folder is canonicalised
        // the same way. A program that is not installed has an empty shared folder.
        EXPECT_EQ(u.carpetaCompartida(), c.instalado ? QDir(r + "/usr/share/asientos-modelo").canonicalPath() : "");
    }
    // An empty program folder never counts as installed.
    EXPECT_FALSE(Ubicaciones::DelPrograma({}).instalado());
}

TEST(UbicacionesTest, WrittenFilesGoToTheUsersFoldersOnlyWhenInstalled)
{
    QTemporaryDir raiz;
    const QString r = raiz.path();
    QDir().mkpath(r + "/usr/bin");
    QDir().mkpath(r + "/usr/share/asientos-modelo");
    QDir().mkpath(r + "/build/bin");
    const QString nombre = QCoreApplication::applicationName();
    {
        Variable home("HOME", r + "/casa");
        // Empty XDG values are treated as unset, so the paths fall back to HOME/.local/share and
        // HOME/.local/state followed by the application name.
        Variable datos("XDG_DATA_HOME", "");
        Variable estado("XDG_STATE_HOME", "");
        const Ubicaciones instalado = Ubicaciones::DelPrograma(r + "/usr/bin");
        EXPECT_EQ(instalado.carpetaDatos(), r + "/casa/.local/share/" + nombre);
        EXPECT_EQ(instalado.carpetaEstado(), r + "/casa/.local/state/" + nombre);
        EXPECT_EQ(instalado.logErrores(), r + "/casa/.local/state/" + nombre + "/ZQERR.LOG");
        // basePropia is static and takes no program folder, so the database path depends only on
        // the user's data folder.
        EXPECT_EQ(Ubicaciones::basePropia(), r + "/casa/.local/share/" + nombre + "/asientos.db");

        const Ubicaciones construido = Ubicaciones::DelPrograma(r + "/build/bin");
        // A program run from a build folder keeps its data and its error log beside itself.
        EXPECT_EQ(construido.carpetaDatos(), r + "/build/bin");
        EXPECT_EQ(construido.logErrores(), r + "/build/bin/ZQERR.LOG");
        // The own database is the user's wherever the program runs from.
        EXPECT_EQ(Ubicaciones::basePropia(), r + "/casa/.local/share/" + nombre + "/asientos.db");
    }
    {
        Variable datos("XDG_DATA_HOME", r + "/xdg/datos");
        Variable estado("XDG_STATE_HOME", r + "/xdg/estado");
        const Ubicaciones instalado = Ubicaciones::DelPrograma(r + "/usr/bin");
        EXPECT_EQ(instalado.carpetaDatos(), r + "/xdg/datos/" + nombre);
        EXPECT_EQ(instalado.logErrores(), r + "/xdg/estado/" + nombre + "/ZQERR.LOG");
        EXPECT_EQ(Ubicaciones::basePropia(), r + "/xdg/datos/" + nombre + "/asientos.db");
    }
    {
        Variable home("HOME", r + "/casa");
        // A relative value is ignored and the state folder falls back to HOME, as the expectation
        // shows.
        Variable estado("XDG_STATE_HOME", "relativa/estado"); // not absolute: ignored
        EXPECT_EQ(Ubicaciones::DelPrograma(r + "/usr/bin").carpetaEstado(), r + "/casa/.local/state/" + nombre);
    }
}

TEST(UbicacionesTest, ReadFilesAreLookedForInOrder)
{
    QTemporaryDir raiz;
    const QString programa = raiz.path() + "/bin/";
    const QString compartida = raiz.path() + "/share/asientos-modelo/";
    crea(compartida + "consultas.zqt");
    crea(compartida + "CONSULTASLEN.ZQT");
    crea(programa + "CONSULTASLEN.ZQT");
    // The order of the list is the search order, so the program folder is searched first.
    const QStringList carpetas{programa, compartida};
    // CONSULTASLEN.ZQT exists in both folders, and the program folder wins because it is listed
    // first.
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("CONSULTASLEN.ZQT", carpetas), programa);
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("consultas.zqt", carpetas), compartida);
    // Found nowhere: where it is expected, the first folder.
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("otro.zqt", carpetas), programa);
    // Empty entries are skipped both while searching and when falling back, so the shared folder
    // becomes the first usable folder.
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("consultas.zqt", {QString(), compartida}), compartida);
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("otro.zqt", {QString(), compartida}), compartida);
    // With no folders there is nothing to fall back to, so the result is empty.
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("otro.zqt", {}), "");
    // A folder of that name is no file.
    QDir().mkpath(programa + "consultas.zqt");
    EXPECT_EQ(Ubicaciones::carpetaConArchivo("consultas.zqt", carpetas), compartida);
}
