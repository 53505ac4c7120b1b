// The screen's lookups, typed through: sub-journals, template names and
// accounts chosen from the lookup windows and validated at once.
#include "PantallaDePrueba.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// Types into the focused widget of the lookup window, then a key.
void teclea(QWidget &v, const QString &texto, Qt::Key tecla = Qt::Key_unknown)
{
    for (QChar c : texto)
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &v, QString(c));
    if (tecla != Qt::Key_unknown)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &v, tecla);
}
} // namespace

TEST(ConsultasTest, TheSubJournalAndTheNameAreChosenAndValidated)
{
    PantallaDePrueba t;
    bool visto = false;
    QString titulo;
    PantallaDePrueba::alAbrirse(
        [&](QWidget &v) {
            titulo = v.windowTitle();
            teclea(v, "cp", Qt::Key_Return);
        },
        visto);
    t.tecla(Qt::Key_F7);
    ASSERT_TRUE(visto);
    EXPECT_EQ(titulo, "Consulta...");
    EXPECT_EQ(t.subdiario->Text(), "CP");
    EXPECT_EQ(t.p->Label2->text(), "Compras");
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);

    // A right click on the name lists the names of CP's templates.
    visto = false;
    QStringList nombres;
    PantallaDePrueba::alAbrirse(
        [&](QWidget &v) {
            teclea(v, "serv", Qt::Key_Return);
        },
        visto);
    QTest::mouseClick(t.nombre, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_TRUE(visto);
    EXPECT_EQ(t.nombre->Text(), "SERVICIO DE ENERGIA");
    EXPECT_TRUE(t.p->ModoModificar);
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "2101010010001");
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(ConsultasTest, ACancelledHeaderLookupOnlyEmptiesTheField)
{
    PantallaDePrueba t;
    t.subdiario->setText("XX");
    bool visto = false;
    PantallaDePrueba::alAbrirse([](QWidget &v) { QTest::keyClick(&v, Qt::Key_Escape); }, visto);
    t.tecla(Qt::Key_F7);
    ASSERT_TRUE(visto);
    EXPECT_EQ(t.subdiario->Text(), "");
    EXPECT_TRUE(t.mensajes().isEmpty()); // nothing was validated
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
}

TEST(ConsultasTest, AnAccountChosenInTheGridIsConfirmedAndTheCursorMovesOn)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("CONSULTADA");
    bool visto = false;
    PantallaDePrueba::alAbrirse([](QWidget &v) { teclea(v, "1101010010002", Qt::Key_Return); }, visto);
    t.tecla(Qt::Key_F7); // on the account cell's editor
    ASSERT_TRUE(visto);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
    EXPECT_EQ(t.grilla->Col(), 2);
    // The check digit's lookup brings the chosen account's digit.
    visto = false;
    PantallaDePrueba::alAbrirse([](QWidget &v) { teclea(v, "1101010010002", Qt::Key_Return); }, visto);
    t.tecla(Qt::Key_F7);
    ASSERT_TRUE(visto);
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
    bool visto = false;
    PantallaDePrueba::alAbrirse([](QWidget &v) { QTest::keyClick(&v, Qt::Key_Escape); }, visto);
    t.tecla(Qt::Key_F7);
    ASSERT_TRUE(visto);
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
    bool visto = false;
    PantallaDePrueba::alAbrirse([](QWidget &v) { QTest::keyClick(&v, Qt::Key_Escape); }, visto);
    t.p->ConsultaCampo();
    QTest::qWait(50);
    EXPECT_FALSE(visto);
}
