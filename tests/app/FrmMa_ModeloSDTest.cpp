// The whole maintenance cycle, typed with keys on the demo company.
#include "AlAbrirse.h"
#include "PantallaDePrueba.h"
#include "Teclas.h"
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The last two columns give 1 or 0 for whether each timestamp is set: below, a new template stores
// 1|0 and a replaced one 0|1.
const QString FilasDe = "SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, "
                        "fechahora_grabacion IS NOT NULL, fechahora_modificacion IS NOT NULL FROM MA_MODELOS "
                        "WHERE NOMBRE = '%1' ORDER BY SECUENCIA";
} // namespace

TEST(PantallaTest, ATemplateTypedWithKeysIsStoredAsTyped)
{
    PantallaDePrueba t;
    // The screen opens on the sub-journal. Each confirmed entry moves the focus on, first to the
    // name and then to the grid's editor.
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
    // Lower-case input is accepted, and the label shows the sub-journal's description.
    t.escribe("vt");
    EXPECT_EQ(t.p->Label2->text(), "Ventas");
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
    // Spaces and case are normalized: the rows are stored under NUEVO MODELO.
    t.escribe("  Nuevo modelo ");
    EXPECT_EQ(PantallaDePrueba::foco(), t.editor);
    EXPECT_TRUE(t.p->ModoNuevo());
    // Once a template is under way, the sub-journal can no longer be changed.
    EXPECT_FALSE(t.subdiario->isEnabled());
    t.escribe("1101010010002"); // account, by its code
    EXPECT_EQ(t.grilla->Col(), 2);
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), ""); // the description waits for the check digit
    t.escribe("6");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Caja Ventas Salón");
    EXPECT_EQ(t.grilla->Col(), 4);
    // The typed 100,5 is shown with two decimals, and confirming the amount moves the cursor to
    // the account column of the next line.
    t.escribe("100,5");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "100,50");
    EXPECT_EQ(t.grilla->Row(), 2);
    EXPECT_EQ(t.grilla->Col(), 1);
    t.escribe("vtas");          // by its optional code
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "4101010010001");
    t.escribe("2");
    t.tecla(Qt::Key_Return);    // no debit
    t.escribe("100,50");
    // The debit and credit totals match, 100,50 each, before the save.
    EXPECT_EQ(t.p->txtTotal[0]->text(), "100,50");
    EXPECT_EQ(t.p->txtTotal[1]->text(), "100,50");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    // Both lines are stored, the debit as D and the credit as H, with the recording time set and
    // no modification time.
    EXPECT_EQ(t.filas(FilasDe.arg("NUEVO MODELO")),
              QStringList({"VT|NUEVO MODELO|1|1101010010002|D|100,5|1|0", "VT|NUEVO MODELO|2|4101010010001|H|100,5|1|0"}));
    // Ready for the next template of the same sub-journal.
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
    // The sub-journal text is left selected, so typing replaces it.
    EXPECT_EQ(t.subdiario->selectedText(), "VT");
    EXPECT_TRUE(t.nombre->Text().isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "");
}

TEST(PantallaTest, AStoredTemplateLoadsEditsAndIsReplacedWhole)
{
    PantallaDePrueba t;
    t.escribe("VT");
    // An existing name loads the stored template in modify mode, with the name shown in upper
    // case.
    t.escribe("venta cuenta corriente");
    EXPECT_TRUE(t.p->ModoModificar());
    EXPECT_EQ(t.nombre->Text(), "VENTA CUENTA CORRIENTE");
    // Stored as lines 1, 2, 3 and 5: loaded as 1 to 4, with descriptions and check digits.
    const QStringList esperadas = {"1103010010001|?|D|", "4101010010001|2|Ventas Ferretería|H",
                                   "4101010010002|?|?|H", "2104010010001|2|IVA Débito Fiscal|H"};
    for (int r = 1; r <= 4; ++r) {
        const QStringList e = esperadas[r - 1].split('|');
        EXPECT_EQ(t.grilla->TextMatrix(r, 1), e[0]) << r;
        if (e[1] != "?")
            EXPECT_EQ(t.grilla->TextMatrix(r, 2), e[1]) << r;
        if (e[2] != "?" && r > 1)
            EXPECT_EQ(t.grilla->TextMatrix(r, 3), e[2]) << r;
    }
    // The four stored lines fill grid rows 1 to 4, and row 5 is empty.
    EXPECT_EQ(t.grilla->TextMatrix(5, 1), "");
    EXPECT_EQ(t.grilla->TextMatrix(4, 5), "0,00");
    // A debit amount on line 1: account, check digit, then the amount.
    t.tecla(Qt::Key_Return);
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(t.grilla->Col(), 4);
    t.escribe("250");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    const QStringList filas = t.filas(FilasDe.arg("VENTA CUENTA CORRIENTE"));
    EXPECT_EQ(filas, QStringList({"VT|VENTA CUENTA CORRIENTE|1|1103010010001|D|250|0|1",
                                  "VT|VENTA CUENTA CORRIENTE|2|4101010010001|H|0|0|1",
                                  "VT|VENTA CUENTA CORRIENTE|3|4101010010002|H|0|0|1",
                                  "VT|VENTA CUENTA CORRIENTE|4|2104010010001|H|0|0|1"}));
}

TEST(PantallaTest, DeletingAsksTwiceAndRemovesTheRows)
{
    // One screen serves every case, so each pass first abandons with F11, answered Yes, and then
    // reloads the template.
    PantallaDePrueba t;
    const QString cuantas = "SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER'";
    struct Caso {
        QList<int> respuestas;
        QString quedan;
        int preguntas;
    } casos[] = {
        {{Msg::No}, "2", 1},
        {{Msg::Yes, Msg::No}, "2", 2},
        {{Msg::Yes, Msg::Yes}, "0", 2},
    };
    for (const Caso &c : casos) {
        t.dialogs.respuestas = {Msg::Yes};
        t.tecla(Qt::Key_F11);
        t.mensajes();
        // Selecting the old text lets the typed CJ replace it.
        t.subdiario->selectAll();
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        ASSERT_TRUE(t.p->ModoModificar());
        t.dialogs.respuestas = c.respuestas;
        t.tecla(Qt::Key_F6);
        EXPECT_EQ(t.filas(cuantas), QStringList{c.quedan});
        // Both questions default to No (DefaultButton2), and the second comes only after Yes to
        // the first.
        ASSERT_EQ(t.dialogs.preguntas.size(), c.preguntas);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, "Confirma la baja de este registro?");
        EXPECT_EQ(t.dialogs.preguntas[0].title, "Atención!");
        EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation);
        if (c.preguntas == 2) {
            EXPECT_EQ(t.dialogs.preguntas[1].prompt, "Realmente desea eliminar este MODELO");
            EXPECT_EQ(t.dialogs.preguntas[1].title, "Aviso al operador");
            // Either answer to the second question resets the screen.
            EXPECT_FALSE(t.p->ModoModificar());
            EXPECT_TRUE(t.nombre->isEnabled());
        } else {
            EXPECT_TRUE(t.p->ModoModificar()); // No at the first question changes nothing
        }
    }
}

TEST(PantallaTest, CancelAsksOnlyOnceASubJournalWasConfirmed)
{
    PantallaDePrueba t;
    // The text is set without being confirmed, so F11 finds no data under way and asks nothing.
    t.subdiario->setText("VT");
    t.tecla(Qt::Key_F11);
    EXPECT_TRUE(t.mensajes().isEmpty());

    t.escribe("VT");
    t.escribe("NUEVO");
    t.escribe("1101010010002");
    // With a sub-journal confirmed and an account typed, F11 asks; No leaves the grid as it was.
    t.dialogs.respuestas = {Msg::No};
    t.tecla(Qt::Key_F11);
    ASSERT_EQ(t.dialogs.preguntas.size(), 1);
    EXPECT_EQ(t.dialogs.preguntas[0].prompt, "¿Está seguro de abandonar la carga de datos?");
    EXPECT_EQ(t.dialogs.preguntas[0].title, "ATENCIÓN!!!");
    EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002"); // No: nothing changed
    // The name stays disabled while the template is under way.
    EXPECT_FALSE(t.nombre->isEnabled());
    t.mensajes();
    t.dialogs.respuestas = {Msg::Yes};
    t.tecla(Qt::Key_F11);
    EXPECT_EQ(t.mensajes().size(), 1);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "");
    // Yes clears the grid and returns to the sub-journal, with VT selected for reuse.
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
    EXPECT_EQ(t.subdiario->selectedText(), "VT");
    t.tecla(Qt::Key_F11); // confirmed data were abandoned: no question now
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(PantallaTest, NewResetsWithoutAskingAndGoesToTheName)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    // F3 asks nothing even though a stored template was loaded, and it keeps the sub-journal.
    t.tecla(Qt::Key_F3);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_TRUE(t.p->ModoNuevo());
    EXPECT_FALSE(t.p->ModoModificar());
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "");
    EXPECT_EQ(t.subdiario->Text(), "VT");
}

TEST(PantallaTest, TheToolbarOffersWhatEachStateAllows)
{
    PantallaDePrueba t;
    UtilVex *b = t.p->UtilVex1;
    // Each flag prints as 1 or 0 in the order nuevo, borrar, grabar, planilla, consulta, reporte,
    // cerrar, cancelar. So 10011011 means nuevo, planilla, consulta, cerrar and cancelar are
    // enabled.
    auto estado = [&] {
        return QString("%1%2%3%4%5%6%7%8")
            .arg(b->nuevoenabled()).arg(b->borrarenabled()).arg(b->grabarenabled()).arg(b->planillaenabled())
            .arg(b->consultaenabled()).arg(b->reporteenabled()).arg(b->cerrarenabled()).arg(b->cancelarenabled());
    };
    //            N B G P Q R C X
    EXPECT_EQ(estado(), "10011011");  // header entry, on the sub-journal (it has a lookup)
    t.escribe("VT");
    t.escribe("OTRO");                // a new template: nothing stored to delete
    EXPECT_EQ(estado(), "10111011");
    t.tecla(Qt::Key_Escape);          // the grid, on the account column
    t.tecla(Qt::Key_Right);
    t.tecla(Qt::Key_Right);           // the description has no lookup
    // On the description column Q drops to 0. The stored template loaded next adds B, since there
    // is now something to delete.
    EXPECT_EQ(estado(), "10110011");
    t.dialogs.respuestas = {Msg::Yes};
    t.tecla(Qt::Key_F11);
    t.subdiario->selectAll();
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    EXPECT_EQ(estado(), "11111011");
}

TEST(PantallaTest, F7AfterASaveOpensTheLookupOfTheFieldWithTheFocus)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("CONSULTA TRAS GRABAR");
    // A one-line template (account, digit, amount 1) that is saved without messages.
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1");
    t.tecla(Qt::Key_F5);
    ASSERT_TRUE(t.mensajes().isEmpty());
    ASSERT_EQ(PantallaDePrueba::foco(), t.subdiario);
    EXPECT_TRUE(t.p->UtilVex1->consultaenabled());
    QString titulo;
    // Runs on the dialog that F7 opens: it picks CP by typing and confirms it with Return.
    AlAbrirse al([&](QDialog &v) {
        titulo = v.findChild<QLineEdit *>("CmbSearch_0") ? "lista" : "";
        Teclea(v, "cp");
        Tecla(v, Qt::Key_Return);
    });
    t.tecla(Qt::Key_F7);
    ASSERT_TRUE(al.seAbrio());
    // The sub-journals' lookup, not the accounts': CP was chosen and confirmed.
    EXPECT_EQ(t.subdiario->Text(), "CP");
    EXPECT_EQ(t.p->Label2->text(), "Compras");
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
}

TEST(PantallaTest, SavingATemplateWithEveryLineRemovedDeletesItAfterAskingTwice)
{
    const QString cuantas = "SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER'";
    const struct {
        QList<int> respuestas;
        const char *quedan;
    } casos[] = {{{Msg::No}, "2"}, {{Msg::Yes, Msg::No}, "2"}, {{Msg::Yes, Msg::Yes}, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuestas.size());
        PantallaDePrueba t;
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        for (int i = 0; i < 2; ++i) { // each confirmed empty: both lines go
            t.tecla(Qt::Key_A, Qt::ControlModifier);
            t.tecla(Qt::Key_Backspace);
            t.tecla(Qt::Key_Return);
            // Back to the account the next line brought up, opened as a
            // double click opens it.
            t.tecla(Qt::Key_Left);
            // The double-click handler is called directly, to reopen the account cell for the next
            // pass.
            t.p->FGModelo_DblClick();
        }
        EXPECT_EQ(t.grilla->TextMatrix(1, 1), "");
        t.mensajes();
        t.dialogs.respuestas = c.respuestas;
        t.tecla(Qt::Key_F5);
        EXPECT_EQ(t.filas(cuantas), QStringList{c.quedan});
        const QStringList preguntas = t.mensajes();
        // There are as many questions as answers: No at the first ends it, and Yes needs an answer
        // to the second.
        ASSERT_EQ(preguntas.size(), c.respuestas.size());
        EXPECT_EQ(preguntas[0], "Confirma la baja de este registro?");
        if (preguntas.size() == 2)
            EXPECT_EQ(preguntas[1], "Realmente desea eliminar este MODELO");
        // Deleted: the screen is ready for the next template; else it stays.
        EXPECT_EQ(t.nombre->isEnabled(), QString(c.quedan) == "0");
    }
}

TEST(PantallaTest, TheWindowOpensWithinTheScreenAndCommandsWithoutRoomKeepTheirKeys)
{
    PantallaDePrueba t;
    const QRect pantalla = t.p->screen()->availableGeometry();
    // The checks below rely on an available screen no wider than 1280 pixels.
    ASSERT_LE(pantalla.width(), 1280);
    // Narrower than every toolbar button side by side would make it.
    EXPECT_LE(t.p->minimumSizeHint().width(), pantalla.width());
    // The whole frame, title bar and borders included, must lie inside the available area. If it
    // does not, the output shows the widths.
    EXPECT_TRUE(pantalla.contains(t.p->frameGeometry()))
        << t.p->frameGeometry().width() << " " << t.p->width() << " " << t.p->minimumSizeHint().width() << " "
        << t.p->frameGeometry().x();
    // The buttons that do not fit wait in the bar's extension menu; their
    // keys still work.
    t.p->resize(t.p->minimumSizeHint().width(), t.p->height());
    QApplication::processEvents();
    QToolButton *reemplazar = t.p->UtilVex1->boton("Reemplazar");
    ASSERT_NE(reemplazar, nullptr);
    EXPECT_FALSE(reemplazar->isVisible());
    // qt_toolbar_ext_button is the object name Qt gives a toolbar's extension button.
    auto *extension = t.p->UtilVex1->findChild<QToolButton *>("qt_toolbar_ext_button");
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->isVisible());
    int abiertas = 0;
    // Counts each dialog that opens, checks that it is the replace dialog, and closes it with
    // Escape.
    const AlAbrirse al([&](QDialog &d) {
        ++abiertas;
        EXPECT_EQ(d.objectName(), "DialogoReemplazo");
        Tecla(d, Qt::Key_Escape);
    });
    // Ctrl+R opens the dialog even though the Reemplazar button is hidden.
    t.tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(abiertas, 1);
}
