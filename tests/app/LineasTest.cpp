// Inserting, deleting and moving lines with keys: the grid's line number is
// the SECUENCIA the save stores.
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

namespace {
// Each stored line reads back as SECUENCIA|CUENTA|DETALLE, with <null> for a line that has no
// detail, in SECUENCIA order.
const QString Guardadas = "SELECT SECUENCIA, CUENTA, DETALLE FROM MA_MODELOS "
                          "WHERE NOMBRE = 'VENTA CUENTA CORRIENTE' ORDER BY SECUENCIA";

// VT's sale on account, loaded: its stored lines 1, 2, 3 and 5 are lines 1
// to 4 on screen. The grid has the keys, on line `fila`.
void cargaVenta(PantallaDePrueba &t, int fila)
{
    t.escribe("VT");
    t.escribe("VENTA CUENTA CORRIENTE");
    t.tecla(Qt::Key_Escape);
    for (int i = 1; i < fila; ++i)
        t.tecla(Qt::Key_Down);
}
} // namespace

TEST(LineasTest, LinesAreInsertedDeletedAndMovedAndStoredUnderTheirNewNumbers)
{
    const struct {
        const char *caso;
        int fila;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char *cuenta; // typed, with its digit, in the line the cursor is on then
        int filaDespues;
        QStringList guardadas;
    } casos[] = {
        {"insert above line 2", 2, Qt::Key_Insert, Qt::ControlModifier, "1101010010002", 2,
         {"1|1103010010001|<null>", "2|1101010010002|<null>", "3|4101010010001|Mercadería de ferretería",
          "4|4101010010002|Material eléctrico", "5|2104010010001|<null>"}},
        {"delete line 2", 2, Qt::Key_Delete, Qt::ControlModifier, "", 2,
         {"1|1103010010001|<null>", "2|4101010010002|Material eléctrico", "3|2104010010001|<null>"}},
        {"move line 1 down", 1, Qt::Key_Down, Qt::AltModifier, "", 2,
         {"1|4101010010001|Mercadería de ferretería", "2|1103010010001|<null>",
          "3|4101010010002|Material eléctrico", "4|2104010010001|<null>"}},
        {"move line 4 up", 4, Qt::Key_Up, Qt::AltModifier, "", 3,
         {"1|1103010010001|<null>", "2|4101010010001|Mercadería de ferretería", "3|2104010010001|<null>",
          "4|4101010010002|Material eléctrico"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PantallaDePrueba t;
        cargaVenta(t, c.fila);
        t.tecla(c.tecla, c.mods);
        EXPECT_EQ(t.grilla->Row(), c.filaDespues);
        // Column 0 shows the line number, which must match the line the cursor landed on.
        EXPECT_EQ(t.grilla->TextMatrix(c.filaDespues, 0), QString::number(c.filaDespues));
        if (*c.cuenta) {
            t.escribe(c.cuenta);
            t.escribe("6");
        }
        t.tecla(Qt::Key_F5);
        // F5 saves; an empty message list means the save went through.
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.filas(Guardadas), c.guardadas);
    }
}

TEST(LineasTest, ALineCommandWithNothingToDoSaysWhyAndChangesNothing)
{
    const struct {
        // Row 6 lies past the four loaded lines, so it is empty and has nothing below it to move
        // or delete.
        int fila;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        QString estado;
    } casos[] = {
        {1, Qt::Key_Up, Qt::AltModifier, "La línea 1 ya es la primera."},
        {4, Qt::Key_Down, Qt::AltModifier, "No hay líneas debajo de la línea 4."},
        {6, Qt::Key_Up, Qt::AltModifier, "La línea 6 está vacía y no hay líneas debajo."},
        {6, Qt::Key_Delete, Qt::ControlModifier, "La línea 6 está vacía y no hay líneas debajo."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado.toStdString());
        PantallaDePrueba t;
        cargaVenta(t, c.fila);
        // A refused command must leave the lines, the cursor and the changed flag exactly as they
        // were.
        const QVector<Linea> antes = t.p->Lineas.lineas();
        t.tecla(c.tecla, c.mods);
        EXPECT_EQ(t.p->lblEstado->text(), c.estado);
        EXPECT_TRUE(HistorialLineas::mismasLineas(t.p->Lineas.lineas(), antes));
        EXPECT_EQ(t.grilla->Row(), c.fila);
        EXPECT_FALSE(t.p->HayCambios());
    }
}

TEST(LineasTest, WhatIsTypedInTheOpenCellIsConfirmedBeforeTheLineMoves)
{
    PantallaDePrueba t;
    cargaVenta(t, 1);
    t.grilla->setCol(4);
    t.escribe("25", Qt::Key_unknown);
    t.tecla(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(t.grilla->TextMatrix(2, 4), "25,00");
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1103010010001");
    // A value the cell refuses keeps the lines where they are.
    t.grilla->setRow(1);
    t.grilla->setCol(1);
    // Account 9999 is refused, so Ctrl+Insert adds no line, and rows 1 and 2 keep the accounts
    // they had after the move.
    t.escribe("9999", Qt::Key_unknown);
    t.tecla(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(t.mensajes(), QStringList{"La cuenta ingresada no existe"});
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "4101010010001");
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1103010010001");
}

TEST(LineasTest, TheLineCommandsWaitForATemplateOnScreen)
{
    PantallaDePrueba t;
    const QStringList propios = {"Saldar", "Deshacer", "Rehacer", "Insertar", "Eliminar", "Subir", "Bajar"};
    // Collects which of the seven line commands UtilVex1 has enabled, in the order of `propios`.
    auto habilitados = [&] {
        QStringList r;
        for (const QString &c : propios)
            if (t.p->UtilVex1->habilitado(c))
                r << c;
        return r;
    };
    EXPECT_TRUE(habilitados().isEmpty());
    // In the header, Ctrl+Z is the field's own: it takes back what was typed.
    t.escribe("VT", Qt::Key_unknown);
    // Ctrl+Z here undoes the typed "VT" and leaves the field empty.
    t.tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.subdiario->Text(), "");
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    // Once the template has loaded, all seven commands are enabled; after F5 saves, none of them
    // is.
    EXPECT_EQ(habilitados(), propios);
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(habilitados().isEmpty());
}
