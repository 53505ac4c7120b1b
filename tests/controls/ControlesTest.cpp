#include "BaseDePrueba.h"
#include "Connection.h"
#include "Controles.h"
#include "Recordset.h"
#include "Teclas.h"
#include "TextBox.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {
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
    BaseDePrueba base("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA) VALUES ('VT', 'UNO', 1);", true);
    Connection cn;
    cn.Open(base.connString());
    Campos c;
    EXPECT_EQ(Controles::BuscaIndiceCampo("TIPO_REG", c.cajas), 1);
    EXPECT_EQ(Controles::BuscaIndiceCampo(" nombre ", c.cajas), 0);
    EXPECT_EQ(Controles::BuscaIndiceCampo("CUENTA", c.cajas), -1);

    Controles::PreparaControles(c.cajas, "MA_MODELOS", cn);
    EXPECT_EQ(c.cajas[0]->MaxLength(), 50);
    EXPECT_EQ(c.cajas[1]->MaxLength(), 10);
    EXPECT_EQ(c.cajas[2]->MaxLength(), 0); // bound to nothing
    Controles::PreparaControles(c.cajas, "NO_EXISTE", cn); // nothing to limit by: nothing changes
    EXPECT_EQ(c.cajas[0]->MaxLength(), 50);

    Recordset rs;
    rs.Open("SELECT * FROM MA_MODELOS", cn);
    Controles::CargaCampos(c.cajas, rs);
    EXPECT_EQ(c.cajas[0]->Text(), "UNO");
    EXPECT_EQ(c.cajas[1]->Text(), "VT");

    c.cajas[1]->setProperty("Conserva", true);
    auto *editor = c.ventana.findChild<TextBox *>("BrwTxt_0");
    editor->setText("x");
    Controles::LimpiaControles(&c.ventana, "BrwTxt");
    EXPECT_EQ(editor->Text(), "");
    EXPECT_EQ(c.cajas[0]->Text(), "UNO");
    Controles::LimpiaControles(&c.ventana);
    EXPECT_EQ(c.cajas[0]->Text(), "");
    EXPECT_EQ(c.cajas[1]->Text(), "VT"); // kept
}
