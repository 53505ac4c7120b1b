#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

TEST(PantallaTest, ATemplateTypedWithKeysIsStored)
{
    PantallaDePrueba t;
    EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
    t.escribe("vt");
    EXPECT_EQ(t.p->Label2->text(), "Ventas");
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
    t.escribe("Nuevo modelo");
    EXPECT_EQ(PantallaDePrueba::foco(), t.editor);
    EXPECT_TRUE(t.p->ModoNuevo);
    t.escribe("1101010010002"); // account
    EXPECT_EQ(t.grilla->Col(), 2);
    t.escribe("6");             // check digit
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Caja Ventas Salón");
    t.escribe("100,5");
    EXPECT_EQ(t.grilla->Row(), 2);
    EXPECT_EQ(t.grilla->Col(), 1);
    t.escribe("VTAS");          // by its optional code
    t.escribe("2");
    t.tecla(Qt::Key_Return);    // no debit
    t.escribe("100,50");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "100,50");
    EXPECT_EQ(t.p->txtTotal[1]->text(), "100,50");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS "
                      "WHERE NOMBRE = 'NUEVO MODELO' ORDER BY SECUENCIA"),
              QStringList({"VT|NUEVO MODELO|1|1101010010002|D|100,5", "VT|NUEVO MODELO|2|4101010010001|H|100,5"}));
}
