/*
 * Tests the control helpers: which keys confirm a field, and how text boxes are found by their
 * bound field name. It also checks that their lengths are limited from column widths, that they
 * are filled from a row by name, and that they are cleared while boxes marked to be kept stay as
 * they were.
 */
#include "Controles.h"
#include "Teclas.h"
#include "TextBox.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Three boxes; the third is bound to nothing. An extra BrwTxt box, left out of the list, is found
// later by its name "BrwTxt_0".
struct Campos {
    QWidget ventana;
    QList<TextBox *> cajas;
    Campos()
    {
        for (int i = 0; i < 3; ++i)
            cajas.append(new TextBox("txtFields", i, &ventana));
        cajas[0]->DataField = "NOMBRE";
        cajas[1]->DataField = "tipo_reg";
        new TextBox("BrwTxt", 0, &ventana);
    }
};
} // namespace

TEST(ControlesTest, ConfirmKeys)
{
    // Enter and a plain Tab confirm; Shift+Tab, Escape, arrows and letters don't.
    const struct {
        int tecla, shift;
        bool confirma;
    } casos[] = {
        {Teclas::Enter, 0, true}, {Teclas::Tab, 0, true}, {Teclas::Tab, Teclas::ConShift, false},
        {Teclas::Escape, 0, false}, {Teclas::Abajo, 0, false}, {'A', 0, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Controles::EsTeclaConfirma(c.tecla, c.shift), c.confirma) << c.tecla << " " << c.shift;
}

TEST(ControlesTest, BoundBoxesAreFoundLimitedFilledAndEmptied)
{
    Campos c;
    EXPECT_EQ(Controles::BuscaIndiceCampo("TIPO_REG", c.cajas), 1);
    EXPECT_EQ(Controles::BuscaIndiceCampo(" nombre ", c.cajas), 0);
    EXPECT_EQ(Controles::BuscaIndiceCampo("CUENTA", c.cajas), -1);

    // The widths as the caller read them from MA_MODELOS.
    Controles::PreparaControles(c.cajas, {{"TIPO_REG", 10}, {"Nombre", 50}, {"SECUENCIA", 0}});
    EXPECT_EQ(c.cajas[0]->MaxLength(), 50);
    EXPECT_EQ(c.cajas[1]->MaxLength(), 10);
    EXPECT_EQ(c.cajas[2]->MaxLength(), 0); // bound to nothing
    Controles::PreparaControles(c.cajas, {}); // nothing to limit by: nothing changes
    EXPECT_EQ(c.cajas[0]->MaxLength(), 50);

    // Values follow the names, not the box order: "VT" goes to box 1, bound to tipo_reg.
    Controles::CargaCampos(c.cajas, {"TIPO_REG", "nombre", "SECUENCIA"}, {QVariant("VT"), QVariant("UNO"), 1});
    EXPECT_EQ(c.cajas[0]->Text(), "UNO");
    EXPECT_EQ(c.cajas[1]->Text(), "VT");

    c.cajas[1]->setProperty("Conserva", true);
    auto *editor = c.ventana.findChild<TextBox *>("BrwTxt_0");
    editor->setText("x");
    // With a prefix, only boxes of that name are cleared.
    Controles::LimpiaControles(&c.ventana, "BrwTxt");
    EXPECT_EQ(editor->Text(), "");
    EXPECT_EQ(c.cajas[0]->Text(), "UNO");
    Controles::LimpiaControles(&c.ventana);
    EXPECT_EQ(c.cajas[0]->Text(), "");
    EXPECT_EQ(c.cajas[1]->Text(), "VT"); // kept
}
