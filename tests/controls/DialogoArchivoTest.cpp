// Where the file dialogs open.
#include "AlAbrirse.h"
#include "DialogoArchivo.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The folder the next file dialog shows, and what it answers after `accion`.
struct Abierto {
    QString carpeta, elegido;
};

Abierto abre(bool grabar, const std::function<void(QDialog &)> &accion)
{
    Abierto r;
    AlAbrirse al([&](QDialog &d) {
        auto *dialogo = qobject_cast<QFileDialog *>(&d);
        EXPECT_NE(dialogo, nullptr);
        if (dialogo)
            r.carpeta = dialogo->directory().absolutePath();
        accion(d);
    });
    r.elegido = grabar ? DialogoArchivo::paraGrabar(nullptr, "Exportar", "Archivos CSV (*.csv)", "csv")
                       : DialogoArchivo::paraLeer(nullptr, "Importar", "Archivos CSV (*.csv)");
    EXPECT_TRUE(al.seAbrio());
    return r;
}

std::function<void(QDialog &)> elige(const QString &ruta)
{
    return [ruta](QDialog &d) {
        Teclea(d, ruta);
        Tecla(d, Qt::Key_Return);
    };
}

// The user's documents folder, as the desktop's user-dirs.dirs names it.
class CarpetaDocumentos {
public:
    explicit CarpetaDocumentos(const QString &documentos)
        : antes_(qgetenv("XDG_CONFIG_HOME")), habia_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QFile f(config_.filePath("user-dirs.dirs"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("XDG_DOCUMENTS_DIR=\"" + documentos.toUtf8() + "\"\n");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    ~CarpetaDocumentos()
    {
        if (habia_)
            qputenv("XDG_CONFIG_HOME", antes_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QTemporaryDir config_;
    QByteArray antes_;
    bool habia_;
};
} // namespace

TEST(DialogoArchivoTest, OpensInTheLastFolderUsedThenInTheUsersDocuments)
{
    QTemporaryDir dir;
    const QString proceso = dir.filePath("proceso"), documentos = dir.filePath("Documentos"),
                  a = dir.filePath("a"), b = dir.filePath("b");
    for (const QString &c : {proceso, documentos, a, b})
        ASSERT_TRUE(QDir().mkpath(c));
    QFile datos(b + "/datos.csv");
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    datos.close();
    const CarpetaDocumentos docs(documentos);
    const QString antes = QDir::currentPath();
    QDir::setCurrent(proceso); // never where a dialog opens

    // Nothing chosen yet: the documents folder.
    Abierto r = abre(true, elige(a + "/informe"));
    EXPECT_EQ(r.carpeta, documentos);
    EXPECT_EQ(r.elegido, a + "/informe.csv");
    // Then the folder of the last file chosen, to write or to read; a
    // dialog cancelled changes nothing.
    r = abre(false, [](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(r.carpeta, a);
    EXPECT_TRUE(r.elegido.isEmpty());
    r = abre(false, elige(b + "/datos.csv"));
    EXPECT_EQ(r.carpeta, a);
    EXPECT_EQ(r.elegido, b + "/datos.csv");
    r = abre(true, [](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(r.carpeta, b);
    // A folder removed meanwhile: the documents again, and without them the
    // home folder.
    ASSERT_TRUE(QDir(b).removeRecursively());
    r = abre(true, [](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(r.carpeta, documentos);
    ASSERT_TRUE(QDir(documentos).removeRecursively());
    r = abre(true, [](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(r.carpeta, QDir::homePath());
    QDir::setCurrent(antes);
}
