// The screen's lookups, typed through: sub-journals, template names and
// accounts chosen from the lookup windows and validated at once.
#include "AlAbrirse.h"
#include "PantallaDePrueba.h"
#include <QDialog>
#include <gtest/gtest.h>

namespace {
// Types into the lookup window, then Enter.
void eligeCon(QDialog &v, const QString &texto)
{
    Teclea(v, texto);
    Tecla(v, Qt::Key_Return);
}
} // namespace

TEST(ConsultasTest, TheSubJournalAndTheNameAreChosenAndValidated)
{
    PantallaDePrueba t;
    QString titulo;
    {
        AlAbrirse al([&](QDialog &v) {
            titulo = v.windowTitle();
            eligeCon(v, "cp");
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(titulo, "Consulta...");
    EXPECT_EQ(t.subdiario->Text(), "CP");
    EXPECT_EQ(t.p->Label2->text(), "Compras");
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);

    // A right click on the name lists the names of CP's templates.
    {
        AlAbrirse al([](QDialog &v) { eligeCon(v, "serv"); });
        QTest::mouseClick(t.nombre, Qt::RightButton);
        QApplication::processEvents();
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(t.nombre->Text(), "SERVICIO DE ENERGIA");
    EXPECT_TRUE(t.p->ModoModificar);
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "2101010010001");
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(ConsultasTest, ACancelledHeaderLookupOnlyEmptiesTheField)
{
    PantallaDePrueba t;
    t.subdiario->setText("XX");
    {
        AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(t.subdiario->Text(), "");
    EXPECT_TRUE(t.mensajes().isEmpty()); // nothing was validated
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
}

TEST(ConsultasTest, AnAccountChosenInTheGridIsConfirmedAndTheCursorMovesOn)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("CONSULTADA");
    {
        AlAbrirse al([](QDialog &v) { eligeCon(v, "1101010010002"); });
        t.tecla(Qt::Key_F7); // on the account cell's editor
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
    EXPECT_EQ(t.grilla->Col(), 2);
    // The check digit's lookup brings the chosen account's digit.
    {
        AlAbrirse al([](QDialog &v) { eligeCon(v, "1101010010002"); });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "6");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Caja Ventas Salón");
    EXPECT_EQ(t.grilla->Col(), 4);
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(ConsultasTest, ACancelledAccountLookupConfirmsAnEmptyAccount)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    {
        AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    // The line is removed; the next one moves up.
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010001");
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "");
}

TEST(ConsultasTest, FieldsWithoutALookupOpenNothing)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("SIN CONSULTA");
    t.tecla(Qt::Key_Escape);
    t.tecla(Qt::Key_Right);
    t.tecla(Qt::Key_Right); // the description
    EXPECT_FALSE(t.p->UtilVex1->consultaenabled());
    AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
    t.p->ConsultaCampo();
    QApplication::processEvents();
    EXPECT_FALSE(al.seAbrio());
}
