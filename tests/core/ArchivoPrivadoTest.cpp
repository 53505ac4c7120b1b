/*
 * Checks that ArchivoPrivado makes folders and files for their owner alone, and that Restringe
 * tightens what already exists. Also checks that DialogsEnConsola writes each prompt to a stream
 * and answers it as the choice of leaving. The helpers read mode bits with lstat, create files at
 * a chosen mode, and swap the process umask for the length of a test.
 */
#include "ArchivoPrivado.h"
#include "DialogsEnConsola.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The mode's permission bits, as `ls -l` shows them (0755...).
int modo(const QString &ruta)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(ruta).constData(), &s) != 0)
        return -1;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so results compare with plain octal modes.
    return int(s.st_mode & 07777);
}

void crea(const QString &ruta, int permisos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.close();
    // chmod runs after creating, since the umask would otherwise trim the requested mode.
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), mode_t(permisos)), 0);
}

// The process's umask as the program's users have it.
class Umask {
public:
    explicit Umask(mode_t m) : antes_(::umask(m)) {}
    ~Umask() { ::umask(antes_); }

private:
    mode_t antes_;
};
} // namespace

TEST(ArchivoPrivadoTest, FoldersAndFilesItCreatesAreTheUsersAlone)
{
    // Under 022 a plain mkdir or open gives 0755 or 0644, so the 0700 and 0600 checked below show
    // that ArchivoPrivado sets the modes itself.
    Umask umask(022);
    QTemporaryDir raiz;
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0755), 0);
    const QString carpeta = raiz.filePath("estado/Asientos Modelo");
    ASSERT_TRUE(ArchivoPrivado::CreaCarpeta(carpeta));
    EXPECT_EQ(modo(raiz.filePath("estado")), 0700); // every level it made
    EXPECT_EQ(modo(carpeta), 0700);
    EXPECT_EQ(modo(raiz.path()), 0755);             // what was there stays
    EXPECT_TRUE(ArchivoPrivado::CreaCarpeta(carpeta)); // already there

    QFile nuevo(carpeta + "/ZQERR.LOG");
    ASSERT_TRUE(ArchivoPrivado::Abre(nuevo, QIODevice::WriteOnly | QIODevice::Append));
    nuevo.close();
    EXPECT_EQ(modo(nuevo.fileName()), 0600);

    // A file someone shared keeps what they allowed.
    crea(raiz.filePath("compartido.log"), 0664);
    QFile compartido(raiz.filePath("compartido.log"));
    ASSERT_TRUE(ArchivoPrivado::Abre(compartido, QIODevice::WriteOnly | QIODevice::Append));
    compartido.close();
    EXPECT_EQ(modo(compartido.fileName()), 0664);

    // A folder under a file cannot be made.
    crea(raiz.filePath("archivo"), 0644);
    EXPECT_FALSE(ArchivoPrivado::CreaCarpeta(raiz.filePath("archivo/Asientos Modelo")));
}

TEST(ArchivoPrivadoTest, WhatAnEarlierVersionLeftOpenIsClosed)
{
    QTemporaryDir raiz;
    const QString carpeta = raiz.filePath("Asientos Modelo");
    ASSERT_TRUE(QDir().mkdir(carpeta));
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    crea(carpeta + "/asientos.db", 0644);
    crea(carpeta + "/CONSULTASLEN.ZQT", 0664);
    crea(carpeta + "/solo-lectura", 0444);
    crea(raiz.filePath("ajeno"), 0644);
    ASSERT_TRUE(QFile::link(raiz.filePath("ajeno"), carpeta + "/enlace"));

    // Group and other lose every bit and the owner gains none: 0644 and 0664 both end as 0600, and
    // 0444 ends as 0400. The link is not followed, so the file outside keeps 0644.
    ArchivoPrivado::Restringe(carpeta);
    EXPECT_EQ(modo(carpeta), 0700);
    EXPECT_EQ(modo(carpeta + "/asientos.db"), 0600);
    EXPECT_EQ(modo(carpeta + "/CONSULTASLEN.ZQT"), 0600);
    EXPECT_EQ(modo(carpeta + "/solo-lectura"), 0400); // never given more
    EXPECT_EQ(modo(raiz.filePath("ajeno")), 0644);    // a link is not followed

    ArchivoPrivado::Restringe(raiz.filePath("no existe")); // nothing to do, nothing made
    EXPECT_FALSE(QFileInfo::exists(raiz.filePath("no existe")));
}

TEST(DialogsEnConsolaTest, EachQuestionIsWrittenAndAnsweredAsByOneWhoLeaves)
{
    // Each button set is answered with the first of Cancel, Abort, No and Ok that it offers.
    // DefaultButton2 does not change the answer.
    const struct {
        int botones;
        int respuesta;
    } casos[] = {
        {Msg::OkOnly | Msg::Critical, Msg::Ok},      {Msg::OkCancel, Msg::Cancel},
        {Msg::AbortRetryIgnore, Msg::Abort},         {Msg::YesNoCancel | Msg::DefaultButton2, Msg::Cancel},
        {Msg::YesNo | Msg::Question, Msg::No},       {Msg::RetryCancel, Msg::Cancel},
    };
    std::FILE *salida = std::tmpfile();
    ASSERT_NE(salida, nullptr);
    DialogsEnConsola dialogs(salida);
    for (const auto &c : casos)
        EXPECT_EQ(dialogs.MsgBox("¿Sigue?", c.botones, "Aviso"), c.respuesta) << c.botones;
    EXPECT_EQ(dialogs.InputBox("Nombre", "Copiar", "x"), std::nullopt);
    EXPECT_EQ(dialogs.MsgBox("Línea uno\r\nLínea dos"), Msg::Ok);
    std::rewind(salida);
    QByteArray escrito(4096, '\0');
    escrito.resize(qsizetype(std::fread(escrito.data(), 1, size_t(escrito.size()), salida)));
    std::fclose(salida);
    // Each prompt is written as "title: text" on its own line. A CRLF in the text becomes a plain
    // line break, and the message without a title is written bare.
    EXPECT_EQ(QString::fromUtf8(escrito), QString("Aviso: ¿Sigue?\n").repeated(6) + "Copiar: Nombre\nLínea uno\nLínea dos\n");
}
