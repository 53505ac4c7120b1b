// The entry grid under the keyboard: columns, editor, navigation, totals.
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

TEST(GrillaTest, ColumnsAreSetUpWithTheirTitlesAndWidths)
{
    PantallaDePrueba t;
    const QStringList titulos = {"Linea", "Cuenta", "Dv", "Descripción", "Debe              ", "Haber             "};
    const int anchos[] = {480, 1280, 320, 3680, 1120, 1120};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(t.grilla->TextMatrix(0, c), titulos[c]);
        EXPECT_EQ(t.grilla->ColWidth(c), anchos[c]) << c;
    }
    EXPECT_EQ(t.grilla->Rows(), 20);
    EXPECT_EQ(t.grilla->TextMatrix(19, 0), "19");
    EXPECT_EQ(t.grilla->ColAlignment(4), 8);
    EXPECT_EQ(t.grilla->ColAlignment(1), 1);
    EXPECT_EQ(t.p->txtTotal[0]->text(), "0,00");
}

TEST(GrillaTest, KeysOnTheGridOpenTheEditorWhereTheColumnAllows)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("TECLAS");
    t.tecla(Qt::Key_Escape); // closes the editor: the grid has the keys
    EXPECT_EQ(PantallaDePrueba::foco(), t.grilla);
    EXPECT_FALSE(t.editor->isVisible());
    t.tecla(Qt::Key_Return); // an empty account is required: the editor opens
    EXPECT_TRUE(t.editor->isVisible());
    t.tecla(Qt::Key_Escape);
    t.escribe("c", Qt::Key_unknown); // a letter opens it with the letter, in capitals
    EXPECT_EQ(t.editor->Text(), "C");
    EXPECT_EQ(t.editor->SelStart(), 1);
    t.tecla(Qt::Key_Escape);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), ""); // Escape kept nothing
    t.tecla(Qt::Key_Right);
    t.tecla(Qt::Key_Right);
    t.escribe("x", Qt::Key_unknown); // the description is never typed
    EXPECT_FALSE(t.editor->isVisible());
    t.tecla(Qt::Key_Up);
    EXPECT_EQ(t.grilla->Row(), 1);
}

TEST(GrillaTest, UpAndDownConfirmAndMoveAndTheLastRowGrows)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("FILAS");
    t.escribe("1101010010002", Qt::Key_Down);
    EXPECT_EQ(t.grilla->Row(), 2);
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
    t.escribe("1101010010001", Qt::Key_Up);
    EXPECT_EQ(t.grilla->Row(), 1);
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010001");
    t.p->FGModelo->setRow(19);
    t.p->MSFlex_EditKeyCode(t.grilla, t.editor, 40, 0);
    EXPECT_EQ(t.grilla->Rows(), 21);
    EXPECT_EQ(t.grilla->Row(), 20);
    EXPECT_EQ(t.grilla->Col(), 1);
}

TEST(GrillaTest, ALineHoldsOneAmountButTheAmountStaysCorrectable)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("LADOS");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("100");
    // The credit of a debit line cannot be typed; its debit can be corrected.
    t.p->FGModelo->setRow(1);
    t.p->FGModelo->setCol(5);
    t.escribe("5", Qt::Key_unknown);
    EXPECT_FALSE(t.editor->isVisible());
    t.p->FGModelo->setCol(4);
    t.tecla(Qt::Key_Space);
    ASSERT_TRUE(t.editor->isVisible());
    t.editor->clear();
    t.escribe("80");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "80,00");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "80,00");
    // Emptying the debit lets the line take a credit.
    t.p->FGModelo->setRow(1);
    t.p->FGModelo->setCol(4);
    t.tecla(Qt::Key_Space);
    t.editor->clear();
    t.tecla(Qt::Key_Return);
    t.escribe("30");
    EXPECT_EQ(t.grilla->TextMatrix(1, 5), "30,00");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "0,00");
    EXPECT_EQ(t.p->txtTotal[1]->text(), "30,00");
}

TEST(GrillaTest, AmountsFollowTheLocale)
{
    // Under the C locale the decimal separator is a point.
    PantallaDePrueba t;
    QLocale::setDefault(QLocale::c());
    t.escribe("VT");
    t.escribe("PUNTO");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1234.5");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "1234.50");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "1234.50");
    t.tecla(Qt::Key_F5);
    EXPECT_EQ(t.filas("SELECT IMPORTE * 100 FROM MA_MODELOS WHERE NOMBRE = 'PUNTO'"), QStringList{"123450"});
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}

TEST(GrillaTest, LeavingTheEditorForAnotherCellConfirmsWhatWasTyped)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("CLIC");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("45", Qt::Key_unknown);
    // A click on another row: the typed amount is confirmed, never lost.
    const QRect celda = t.grilla->visualRect(t.grilla->model()->index(3, 1));
    QTest::mouseClick(t.grilla->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "45,00");
    EXPECT_EQ(t.p->Lineas[1].Debe, "45,00");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "45,00");
}

TEST(GrillaTest, SaveTakesTheValueStillInTheEditor)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("PENDIENTE");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("12", Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PENDIENTE'"), QStringList{"12"});
}

TEST(GrillaTest, TheTotalsFollowTheRemovalOfALineAtOnce)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER"); // a debit and a credit of 450000
    EXPECT_EQ(t.p->txtTotal[0]->text(), "450000,00");
    EXPECT_EQ(t.p->txtTotal[1]->text(), "450000,00");
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.tecla(Qt::Key_Backspace);
    t.tecla(Qt::Key_Return); // an empty account removes the line
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010001");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "0,00");
    EXPECT_EQ(t.p->txtTotal[1]->text(), "450000,00");
}

TEST(GrillaTest, TheDescriptionAndTheGridGrowWithTheWindowAndTheTotalsStayUnderTheirColumns)
{
    PantallaDePrueba t;
    auto columnas = [&] {
        int suma = 0;
        for (int c = 0; c < t.grilla->Cols(); ++c)
            suma += t.grilla->isColumnHidden(c) ? 0 : t.grilla->columnWidth(c);
        return suma;
    };
    // The totals sit under the debit and credit columns, inside the window.
    auto enSuSitio = [&] {
        for (int i = 0; i < 2; ++i) {
            const QRect total(t.p->txtTotal[i]->mapTo(t.p.get(), QPoint(0, 0)), t.p->txtTotal[i]->size());
            const QPoint columna(t.grilla->columnViewportPosition(4 + i), 0);
            EXPECT_EQ(total.x(), t.grilla->viewport()->mapTo(t.p.get(), columna).x()) << i;
            EXPECT_EQ(total.width(), t.grilla->columnWidth(4 + i)) << i;
            EXPECT_TRUE(t.p->rect().contains(total)) << i;
        }
    };
    const struct {
        int ancho, alto;
    } tamanos[] = {{300, 200}, {120, 0}, {0, 300}, {-100, -50}};
    for (const auto &c : tamanos) {
        SCOPED_TRACE(c.ancho);
        const QSize grilla = t.grilla->size();
        const int descripcion = t.grilla->columnWidth(3);
        t.p->resize(t.p->width() + c.ancho, t.p->height() + c.alto);
        QApplication::processEvents();
        EXPECT_EQ(t.grilla->width(), grilla.width() + c.ancho);
        EXPECT_EQ(t.grilla->height(), grilla.height() + c.alto);
        // The columns fill the grid: the description took the difference.
        EXPECT_EQ(columnas(), t.grilla->viewport()->width());
        if (c.ancho > 0)
            EXPECT_GT(t.grilla->columnWidth(3), descripcion);
        enSuSitio();
    }
    EXPECT_EQ(t.grilla->ColWidth(3), 3680); // the width set, in twips, all along
}
