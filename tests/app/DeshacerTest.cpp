// Undo and redo of the lines' changes, with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

namespace {
// Each row comes back from t.filas as its columns joined by '|', a NULL shown as <null>, which is
// the form AlquilerGuardado is written in.
const QString Alquiler = "SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE FROM MA_MODELOS "
                         "WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";
// The rent template as loaded. Every save made after an undo must store exactly this, detail and
// NULL included.
const QStringList AlquilerGuardado = {"1|5302010010001|D|450000|Alquiler del local",
                                      "2|1101010010001|H|450000|<null>"};

// CJ's rent: line 1 a debit of 450000 to rent (its digit 3), line 2 the
// same credit to cash (its digit 8). The grid has the keys, on line 1.
void cargaAlquiler(PantallaDePrueba &t)
{
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Escape);
}

// Opens the cell at the line and column, and types over what it holds.
void reescribe(PantallaDePrueba &t, int fila, int col, const QString &texto)
{
    t.grilla->setRow(fila);
    t.grilla->setCol(col);
    // Space opens the cell's editor, and Ctrl+A then Backspace empty it, so the text replaces the
    // whole value instead of being added to it. An empty text leaves the cell blank, which is how
    // one case removes a line.
    t.tecla(Qt::Key_Space);
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.tecla(Qt::Key_Backspace);
    t.escribe(texto);
}

void deshace(PantallaDePrueba &t)
{
    t.tecla(Qt::Key_Z, Qt::ControlModifier);
}

bool mismas(const QVector<Linea> &a, const QVector<Linea> &b)
{
    return HistorialLineas::mismasLineas(a, b);
}
} // namespace

TEST(DeshacerTest, EachLineChangeIsUndoneAndRedoneAndTheSaveStoresWhatIsOnScreen)
{
    // Each case makes one kind of change. Every case starts from a fresh screen and the same
    // loaded template, so no history carries over from one case to the next.
    const struct {
        const char *caso;
        std::function<void(PantallaDePrueba &)> cambia;
    } casos[] = {
        {"an amount", [](PantallaDePrueba &t) { reescribe(t, 1, 4, "300"); }},
        {"an account and its digit",
         [](PantallaDePrueba &t) {
             // The account and its check digit are typed as two entries, yet they must still come
             // back as one change: a single undo below restores the line.
             reescribe(t, 2, 1, "1101010010002");
             t.escribe("6");
         }},
        {"a line removed by emptying its account", [](PantallaDePrueba &t) { reescribe(t, 1, 1, ""); }},
        {"a line inserted", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Insert, Qt::ControlModifier); }},
        {"a line deleted", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Delete, Qt::ControlModifier); }},
        {"a line moved", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Down, Qt::AltModifier); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PantallaDePrueba t;
        cargaAlquiler(t);
        const QVector<Linea> antes = t.p->Lineas.lineas();
        c.cambia(t);
        const QVector<Linea> despues = t.p->Lineas.lineas();
        // This guards the rest: a change that left the lines equal would let every undo check pass
        // without undoing anything.
        ASSERT_FALSE(mismas(antes, despues));
        ASSERT_TRUE(t.mensajes().isEmpty());

        deshace(t);
        // One Ctrl+Z undoes the whole change, and the grid and both totals, 450000 on the debit
        // and the credit side, follow the lines.
        EXPECT_TRUE(mismas(t.p->Lineas.lineas(), antes));
        EXPECT_EQ(t.grilla->TextMatrix(1, 1), "5302010010001");
        EXPECT_EQ(t.p->txtTotal[0]->text(), "450000,00");
        EXPECT_EQ(t.p->txtTotal[1]->text(), "450000,00");
        t.tecla(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(mismas(t.p->Lineas.lineas(), despues));
        // Undone once more so that Ctrl+Shift+Z, the other redo key, has something to redo; it
        // must give the same lines Ctrl+Y gave.
        deshace(t);
        t.tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(mismas(t.p->Lineas.lineas(), despues));
        // Undone again, the save stores the template as it was loaded,
        // each line's detail with it.
        deshace(t);
        t.tecla(Qt::Key_F5);
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
    }
}

TEST(DeshacerTest, WhatIsBeingTypedGoesFirstThenTheLastChange)
{
    PantallaDePrueba t;
    cargaAlquiler(t);
    reescribe(t, 1, 4, "300");
    t.grilla->setRow(2);
    t.grilla->setCol(1);
    // Key_unknown as the closing key leaves the 77 in the open editor, unconfirmed, which the next
    // assertion checks.
    t.escribe("77", Qt::Key_unknown);
    ASSERT_TRUE(t.editor->isVisible());
    // The first undo only drops the typing: the editor closes, the account is the loaded one, and
    // the earlier amount change still stands.
    deshace(t);
    EXPECT_FALSE(t.editor->isVisible());
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010001");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "300,00");
    deshace(t);
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "450000,00");
    // Back on the cell that changed.
    EXPECT_EQ(t.grilla->Row(), 1);
    EXPECT_EQ(t.grilla->Col(), 4);
    // A third undo finds an empty history and says so on the status label, with no dialog, as the
    // empty message list at the end shows.
    deshace(t);
    EXPECT_EQ(t.p->lblEstado->text(), "No hay cambios de las líneas que deshacer.");
    t.tecla(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "300,00");
    // A second redo finds nothing: the dropped typing never entered the history, so the amount
    // change was the only step to redo.
    t.tecla(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.p->lblEstado->text(), "No hay cambios deshechos que rehacer.");
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(DeshacerTest, UndoNeverLeavesAnAccountWaitingForItsDigit)
{
    // Undone before or after its digit, a changed account goes back to the
    // line as it was: one the save takes as it is.
    for (bool conDigito : {false, true}) {
        SCOPED_TRACE(conDigito ? "digit confirmed" : "digit not yet typed");
        PantallaDePrueba t;
        cargaAlquiler(t);
        reescribe(t, 1, 1, "1101010010002");
        if (conDigito)
            t.escribe("6");
        deshace(t);
        EXPECT_EQ(t.grilla->TextMatrix(1, 1), "5302010010001");
        EXPECT_EQ(t.grilla->TextMatrix(1, 2), "3");
        EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Alquileres");
        // The amount cell being editable again shows the undo did not leave the line held waiting
        // for a digit.
        EXPECT_TRUE(t.p->Lineas.editable(1, 4));
        t.tecla(Qt::Key_F5);
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
    }
}

TEST(DeshacerTest, NothingIsUndoneAcrossASaveOrAnAbandonedTemplate)
{
    PantallaDePrueba t;
    cargaAlquiler(t);
    reescribe(t, 1, 4, "300");
    t.tecla(Qt::Key_F5);
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Escape);
    // The save emptied the history, so after the reload Ctrl+Z leaves the stored 300 in place and
    // only reports there is nothing to undo.
    deshace(t);
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "300,00");
    EXPECT_EQ(t.p->lblEstado->text(), "No hay cambios de las líneas que deshacer.");

    reescribe(t, 1, 4, "200");
    t.dialogs.respuestas = {Msg::Yes};
    t.tecla(Qt::Key_F11); // abandoned
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Escape);
    // The 200 was abandoned, not saved, and abandoning also cleared the history: the reload shows
    // 300, and the table still holds it.
    deshace(t);
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "300,00");
    EXPECT_EQ(t.filas("SELECT IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1"),
              QStringList{"300"});
}
