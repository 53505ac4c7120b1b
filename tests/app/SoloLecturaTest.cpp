// The window says which database it works on, and when that database takes
// no change: at once, not after the user typed a template.
#include "ArchivoSoloLectura.h"
#include "PantallaDePrueba.h"
#include "ServidorDePrueba.h"
#include "SoloEmbebida.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// The same sentence is expected in the status line on opening and as the prompt refusing each
// change.
const QString SoloLectura = "La base de datos es de sólo lectura: no se puede grabar en ella.";
} // namespace

TEST(VentanaTest, TheTitleNamesTheCompanyAndTheDatabase)
{
    PantallaDePrueba t;
    // On a server the title names the database and the server. Embedded, it names the file.
    const QString base = t.enServidor() ? t.base + " en " + ServidorDePrueba::servidor() : "demo.db";
    EXPECT_EQ(t.p->windowTitle(), "Asientos Modelo de Subdiarios - Distribuidora Modelo S.A. - " + base);
    EXPECT_EQ(t.p->lblEstado->text(), "");
}

TEST(VentanaTest, AReadOnlyDatabaseIsSaidOnOpeningAndEveryChangeIsRefusedWithThatSentence)
{
    SOLO_EMBEBIDA("un archivo que el usuario no puede escribir");
    PantallaDePrueba primera;
    // Hidden so that the second window can become active. Its rows are read before the file turns
    // read-only, to compare at the end.
    primera.p->hide();
    const QStringList antes = primera.filas("SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, IMPORTE FROM MA_MODELOS");
    ArchivoSoloLectura soloLectura(primera.archivo);
    // If this process can still write the file, no refusal can be seen, so the test is skipped.
    if (!soloLectura.efectivo())
        GTEST_SKIP() << "este proceso escribe el archivo igual";

    // A second window on the same file, as another user (or a read-only
    // medium) opens it.
    DialogosDePrueba dialogs;
    // A second window on the same file, with its own DialogosDePrueba, so its questions are
    // recorded apart from the first screen's.
    DB_Dll db{dialogs};
    db.gLogErr = primera.dir.filePath("ZQERR.LOG");
    Contable contable{db.gCnn};
    QLStuffContable sesion(db, contable,
                           {primera.linea, primera.dir.path(), "asientos-modelo", [] { throw std::runtime_error("fin"); }});
    FrmMa_ModeloSD p({sesion, db, contable});
    ASSERT_TRUE(p.Form_Load());
    p.show();
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    EXPECT_EQ(p.windowTitle(), "Asientos Modelo de Subdiarios - Distribuidora Modelo S.A. - demo.db (sólo lectura)");
    EXPECT_EQ(p.lblEstado->text(), SoloLectura);
    EXPECT_TRUE(dialogs.preguntas.isEmpty()); // opening asked nothing

    // A stored template loads, to be read.
    p.txtFields[1]->SetFocus();
    // The focus was put on the second window's field just before, so these keys load the template
    // there, in lower case.
    primera.escribe("cp");
    primera.escribe("SERVICIO DE ENERGIA");
    ASSERT_EQ(PantallaDePrueba::foco(), p.BrwTxt[0]);
    ASSERT_EQ(p.FGModelo->TextMatrix(1, 1), "5302020010001");
    const struct {
        const char *orden;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
    } casos[] = {
        {"Grabar", Qt::Key_F5, Qt::NoModifier},       {"Borrar", Qt::Key_F6, Qt::NoModifier},
        {"Copiar", Qt::Key_F2, Qt::NoModifier},       {"Reemplazar", Qt::Key_R, Qt::ControlModifier},
        {"Importar", Qt::Key_I, Qt::ControlModifier},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        primera.tecla(c.tecla, c.mod);
        // Each command must be refused with exactly one question. The list is cleared after every
        // command, so the count stays 1.
        ASSERT_EQ(dialogs.preguntas.size(), 1);
        EXPECT_EQ(dialogs.preguntas.first().prompt, SoloLectura);
        EXPECT_EQ(dialogs.preguntas.first().title, "Aviso al Operador");
        dialogs.preguntas.clear();
        EXPECT_EQ(p.txtFields[0]->Text().trimmed(), "SERVICIO DE ENERGIA"); // still on the screen
    }
    p.hide();
    // After all five refusals, MA_MODELOS holds exactly the rows read before the file turned
    // read-only.
    EXPECT_EQ(primera.filas("SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, IMPORTE FROM MA_MODELOS"), antes);
}
