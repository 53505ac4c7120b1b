/*
 * Exercises ArchivoIni::LeeValor, which takes a file path or a bare file name, a section, a key
 * and a default, and returns the key's text or the default. The cases fix which lines count as
 * sections, keys and comments, how blanks and quotes are trimmed, that letter case is ignored in
 * section, key and file names, and which encodings are read. A bare name is resolved through
 * UbicaArchivo over the folders CarpetasDeBusqueda lists. ConfiguracionTemporal redirects
 * XDG_CONFIG_HOME so the user's configuration folder lands inside the fixture's temporary folder.
 */
#include "ArchivoIni.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Writes the bytes untouched, so a test can lay down CRLF endings, Latin-1 or a byte order mark
// exactly. An ASSERT inside a void helper only returns from the helper, so the calling test keeps
// running after a failed open.
void escribe(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(contenido);
}

// Points the user's configuration folder at a temporary one for the test.
class ConfiguracionTemporal {
public:
    // Both the old value and whether the variable existed are kept, since an unset variable and an
    // empty one differ and the destructor must bring back the right one.
    explicit ConfiguracionTemporal(const QString &carpeta)
        : anterior_(qgetenv("XDG_CONFIG_HOME")), habia_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", carpeta.toLocal8Bit());
    }
    ~ConfiguracionTemporal()
    {
        if (habia_)
            qputenv("XDG_CONFIG_HOME", anterior_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray anterior_;
    bool habia_;
};

} // namespace

class ArchivoIniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ruta(const QString &nombre) const { return dir.filePath(nombre); }

    QTemporaryDir dir;
    ArchivoIni ini;
};

TEST_F(ArchivoIniTest, LeeSeccionesYClavesComoLaPlataforma)
{
    const QString archivo = ruta("QL000p.INI");
    escribe(archivo,
            "; configuracion de la suite\r\n"
            "Suelta=fuera de seccion\r\n"
            "[SERVIDOR1|OPERADOR]\r\n"
            "FlatToolbars = 0 \r\n"
            "Vacia=\r\n"
            "Igualdades = a=b=c\r\n"
            "Ruta=C:\\Suite\\Datos\\\r\n"
            "Comentario=valor ; no es comentario\r\n"
            ";Oculta=1\r\n"
            "SinIgual\r\n"
            "Entre comillas = \"  con blancos  \"\r\n"
            "\r\n"
            "  [ Iconos ]  \r\n"
            "  IconoDelSistema=ICONVEX2\r\n"
            "iconodelsistema=segunda\r\n"
            "[Iconos]\r\n"
            "Repetida=en la segunda seccion\r\n");
    // Traced through the file above: blanks around keys and values go, so "FlatToolbars = 0 "
    // gives 0. An empty key gives empty text, not the default. Only the first '=' splits, and ';'
    // starts a comment only at a line's start. Lines without '=' and keys before any section are
    // never found. Enclosing quotes go but the blanks inside them stay. Of two equal keys the
    // first wins, and a repeated [Iconos] header is not read again, so Repetida gives def.
    const struct {
        const char *seccion, *clave, *porDefecto, *esperado;
    } casos[] = {
        {"SERVIDOR1|OPERADOR", "FlatToolbars", "1", "0"},
        {"servidor1|operador", "FLATTOOLBARS", "1", "0"},
        {"SERVIDOR1|OPERADOR", "Vacia", "def", ""},
        {"SERVIDOR1|OPERADOR", "Igualdades", "", "a=b=c"},
        {"SERVIDOR1|OPERADOR", "Ruta", "", "C:\\Suite\\Datos\\"},
        {"SERVIDOR1|OPERADOR", "Comentario", "", "valor ; no es comentario"},
        {"SERVIDOR1|OPERADOR", "Oculta", "def", "def"},
        {"SERVIDOR1|OPERADOR", ";Oculta", "def", "def"},
        {"SERVIDOR1|OPERADOR", "SinIgual", "def", "def"},
        {"SERVIDOR1|OPERADOR", "Entre comillas", "", "  con blancos  "},
        {"SERVIDOR1|OPERADOR", "Falta", "1", "1"},
        {"SERVIDOR1|OPERADOR", "IconoDelSistema", "x", "x"},
        {"SERVIDOR2|OPERADOR", "FlatToolbars", "1", "1"},
        {"", "Suelta", "def", "def"},
        {"Iconos", "IconoDelSistema", "ICONVEX", "ICONVEX2"},
        {"ICONOS", "Repetida", "def", "def"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ini.LeeValor(archivo, c.seccion, c.clave, c.porDefecto), QString(c.esperado))
            << c.seccion << " / " << c.clave;
}

// A missing file and an empty path both give the default, which is empty text when omitted.
TEST_F(ArchivoIniTest, ArchivoInexistenteDaElValorPorDefecto)
{
    EXPECT_EQ(ini.LeeValor(ruta("NoExiste.INI"), "Iconos", "IconoDelSistema", "ICONVEX"), "ICONVEX");
    EXPECT_EQ(ini.LeeValor(ruta("NoExiste.INI"), "Iconos", "IconoDelSistema"), "");
    EXPECT_EQ(ini.LeeValor("", "Iconos", "IconoDelSistema", "ICONVEX"), "ICONVEX");
}

TEST_F(ArchivoIniTest, AdmiteUtf8YLatin1)
{
    const QString enUtf8 = ruta("utf8.ini");
    const QString enLatin1 = ruta("latin1.ini");
    const QString conBom = ruta("bom.ini");
    const QString texto = QStringLiteral("[Año]\nDescripción=Montaña Ñandú\n");
    escribe(enUtf8, texto.toUtf8());
    escribe(enLatin1, texto.toLatin1());
    // The byte order mark has to be skipped, or it would join the first section's name and [Año]
    // would not be found.
    escribe(conBom, "\xEF\xBB\xBF" + texto.toUtf8());
    for (const QString &archivo : {enUtf8, enLatin1, conBom}) {
        EXPECT_EQ(ini.LeeValor(archivo, "AÑO", "DESCRIPCIÓN", "-"), QStringLiteral("Montaña Ñandú"))
            << archivo.toStdString();
        EXPECT_EQ(ini.LeeValor(archivo, "año", "descripción", "-"), QStringLiteral("Montaña Ñandú"))
            << archivo.toStdString();
    }
}

// The file exists only in lower case, so on a case-sensitive file system the name has to be
// matched without regard to case.
TEST_F(ArchivoIniTest, NombreConCarpetaIgnoraMayusculasDelArchivo)
{
    escribe(ruta("ql000p.ini"), "[S]\nK=v\n");
    EXPECT_EQ(ini.LeeValor(ruta("QL000p.INI"), "S", "K", "def"), "v");
}

TEST_F(ArchivoIniTest, NombreSueltoSeBuscaEnLaCarpetaDeConfiguracionDelUsuario)
{
    ConfiguracionTemporal config(dir.path());
    // A fresh name on each run keeps files with the same name elsewhere from answering.
    const QString nombre = QStringLiteral("H4-%1.INI").arg(QUuid::createUuid().toString(QUuid::Id128));

    // Nowhere yet.
    EXPECT_EQ(ini.LeeValor(nombre, "S", "K", "def"), "def");
    EXPECT_TRUE(ArchivoIni::UbicaArchivo(nombre).isEmpty());

    // The general configuration folder, the name written in other letter case.
    const QString general = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Confirms the redirection took effect before anything is written there.
    ASSERT_EQ(QDir(general).canonicalPath(), QDir(dir.path()).canonicalPath());
    escribe(QDir(general).filePath(nombre.toLower()), "[S]\nK=general\n");
    EXPECT_EQ(ini.LeeValor(nombre, "S", "K", "def"), "general");

    // The program's own configuration folder comes before it.
    const QString propia = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(QDir().mkpath(propia));
    escribe(QDir(propia).filePath(nombre), "[S]\nK=propia\n");
    EXPECT_EQ(ini.LeeValor(nombre, "S", "K", "def"), "propia");

    // And the program's folder before both.
    const QString enPrograma = QDir(QCoreApplication::applicationDirPath()).filePath(nombre);
    // This file sits beside the test binary, outside the temporary folder, so it has to be removed
    // by hand.
    escribe(enPrograma, "[S]\nK=programa\n");
    EXPECT_EQ(ini.LeeValor(nombre, "S", "K", "def"), "programa");
    EXPECT_EQ(ArchivoIni::UbicaArchivo(nombre), enPrograma);
    QFile::remove(enPrograma);

    // The folder order matches the precedence just observed: the program's folder, then its own
    // configuration folder, then the general one.
    const QStringList carpetas = ArchivoIni::CarpetasDeBusqueda();
    ASSERT_GE(carpetas.size(), 3);
    EXPECT_EQ(carpetas[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(carpetas[1], propia);
    EXPECT_EQ(carpetas[2], general);
}
