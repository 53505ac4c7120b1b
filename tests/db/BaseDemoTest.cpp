/*
 * Tests for BaseDemo::Crea, which writes the demo company into a new embedded database file and
 * returns counts of its accounts, journals and templates. The first test checks how the given user
 * name joins the users table. The second checks that an existing file or a missing folder makes
 * Crea throw AppError and leave everything as it was.
 */
#include "AppError.h"
#include "BaseDemo.h"
#include "BaseDePrueba.h"
#include <QFile>
#include <QTemporaryDir>
#include "SoloEmbebida.h"
#include <gtest/gtest.h>

// BaseDemo::Crea makes an embedded file; the server's copy of the demo is
// what every test on the server starts from.
struct BaseDemoTest : ::testing::Test {
    void SetUp() override { SOLO_EMBEBIDA("crea la demostración en un archivo"); }
};

TEST_F(BaseDemoTest, TheDemoCompanyWithTheUserAsOneMoreAdministrator)
{
    QTemporaryDir dir;
    // An empty name adds no user. A new name is added as an administrator with admin's unit "
    // 1". "Operador" matches the demo's operador regardless of case: that user is made an
    // administrator and keeps unit "   2".
    const struct {
        const char *usuario;
        QStringList usuarios; // name|administrator
        const char *unidad;   // the user's business unit
    } casos[] = {
        {"", {"admin|1", "consulta|0", "operador|0"}, nullptr},
        {"maria", {"admin|1", "consulta|0", "maria|1", "operador|0"}, "   1"}, // admin's
        // A demo user's name: that user becomes an administrator, the rest kept.
        {"Operador", {"admin|1", "consulta|0", "operador|1"}, "   2"},
        {"o'brien", {"admin|1", "consulta|0", "o'brien|1", "operador|0"}, "   1"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        // Each case gets its own file, since Crea refuses a file that already exists.
        const QString archivo = dir.filePath(QString("demo%1.db").arg(n++));
        const BaseDemo::Contenido contenido = BaseDemo::Crea(archivo, c.usuario);
        EXPECT_GT(contenido.cuentas, 100);
        EXPECT_EQ(contenido.subdiarios, 6);
        EXPECT_GT(contenido.modelos, 5);
        EXPECT_EQ(BaseDePrueba::filas(archivo, "SELECT nombre, Administrador FROM ta_usuarios ORDER BY nombre"), c.usuarios);
        // The apostrophe is doubled so that o'brien fits inside the SQL literal.
        const QString usuario = QString(c.usuario).replace("'", "''");
        if (!usuario.isEmpty()) {
            // The added or promoted user must hold exactly admin's tasks.
            EXPECT_EQ(BaseDePrueba::filas(archivo, "SELECT TAREA FROM TA_TAREAS WHERE USUARIO = '" + usuario + "' ORDER BY TAREA"),
                      BaseDePrueba::filas(archivo, "SELECT TAREA FROM TA_TAREAS WHERE USUARIO = 'admin' ORDER BY TAREA"));
            EXPECT_EQ(BaseDePrueba::filas(archivo, "SELECT UNegocio FROM ta_usuarios WHERE nombre = '" + usuario + "'"),
                      QStringList{c.unidad});
        }
    }
}

TEST_F(BaseDemoTest, NeverReplacesAFileNorMakesAFolder)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath("asientos.db");
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mío");
    }
    EXPECT_THROW(BaseDemo::Crea(archivo), AppError);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "mío");

    // The folder is the caller's to make.
    const QString sinCarpeta = dir.filePath("no/existe/asientos.db");
    // With no folder, Crea throws and creates no file.
    EXPECT_THROW(BaseDemo::Crea(sinCarpeta, "maria"), AppError);
    EXPECT_FALSE(QFile::exists(sinCarpeta));
}
