// The balance at a glance: the difference under the totals, Saldar (F4),
// and the listing's mark on templates that do not balance.
#include "AlAbrirse.h"
#include "FrmPlanilla.h"
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

namespace {
bool enRojo(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// A key as a keyboard gives it: its release goes where the press sent the focus.
void pulsa(Qt::Key k)
{
    QTest::keyPress(PantallaDePrueba::foco(), k);
    QTest::keyRelease(PantallaDePrueba::foco(), k);
    QApplication::processEvents();
}

// A new template of VT with one debit line of 100: cash, by its code.
void conDebitoDeCien(PantallaDePrueba &t, const QString &nombre)
{
    t.escribe("VT");
    t.escribe(nombre);
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("100");
}
} // namespace

TEST(SaldoTest, TheDifferenceFollowsEveryKeyAndIsRedUntilTheTemplateBalances)
{
    PantallaDePrueba t;
    QLabel *d = t.p->lblDiferencia;
    EXPECT_EQ(d->text(), "0,00");
    EXPECT_FALSE(enRojo(d));
    t.escribe("VT");
    t.escribe("VIVO");
    t.escribe("1101010010002");
    t.escribe("6");
    // Typed, not yet confirmed: the difference counts it, the totals do not.
    t.escribe("1", Qt::Key_unknown);
    EXPECT_EQ(d->text(), "1,00");
    t.escribe("00", Qt::Key_unknown);
    EXPECT_EQ(d->text(), "100,00");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "0,00");
    EXPECT_TRUE(enRojo(d));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(t.p->txtTotal[0]->text(), "100,00");
    EXPECT_EQ(d->text(), "100,00");
    t.escribe("vtas");
    t.escribe("2");
    t.tecla(Qt::Key_Return); // no debit
    t.escribe("60", Qt::Key_unknown);
    EXPECT_EQ(d->text(), "40,00");
    t.tecla(Qt::Key_Backspace); // "6"
    EXPECT_EQ(d->text(), "94,00");
    t.escribe("1,5x", Qt::Key_unknown); // not an amount: the line's counts
    EXPECT_EQ(d->text(), "100,00");
    for (int i = 0; i < 5; ++i)
        t.tecla(Qt::Key_Backspace);
    t.escribe("150", Qt::Key_unknown);
    EXPECT_EQ(d->text(), "-50,00");
    EXPECT_TRUE(enRojo(d));
    t.tecla(Qt::Key_Backspace);
    t.tecla(Qt::Key_Backspace);
    t.tecla(Qt::Key_Backspace);
    t.escribe("100", Qt::Key_unknown);
    EXPECT_EQ(d->text(), "0,00");
    EXPECT_FALSE(enRojo(d));
    pulsa(Qt::Key_Escape); // abandoned: only what the lines hold counts
    EXPECT_EQ(d->text(), "100,00");
    EXPECT_TRUE(enRojo(d));
}

TEST(SaldoTest, AnUnbalancedTemplateIsSavedAsItIs)
{
    PantallaDePrueba t;
    conDebitoDeCien(t, "ABIERTO");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'ABIERTO'"),
              QStringList{"1|1101010010002|D|100"});
    // The screen is ready for the next template: nothing to balance there.
    EXPECT_EQ(t.p->lblDiferencia->text(), "0,00");
}

TEST(SaldoTest, SaldarPutsTheDifferenceOnTheSideThatBalances)
{
    const struct {
        const char *nombre;
        const char *primerImporte; // typed on line 1: its debit, or its credit when it starts with "H"
        QStringList guardado;
    } casos[] = {
        {"A CREDITO", "100", {"1|1101010010002|D|100", "2|4101010010001|H|100"}},
        {"A DEBITO", "H250,5", {"1|1101010010002|H|250,5", "2|4101010010001|D|250,5"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe(c.nombre);
        t.escribe("1101010010002");
        t.escribe("6");
        const QString importe = c.primerImporte;
        if (importe.startsWith('H')) {
            t.tecla(Qt::Key_Return);
            t.escribe(importe.mid(1));
        } else {
            t.escribe(importe);
        }
        t.escribe("vtas");
        t.escribe("2");
        // On the line's empty debit: F4 there.
        ASSERT_EQ(t.grilla->Col(), 4);
        t.tecla(Qt::Key_F4);
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.p->lblDiferencia->text(), "0,00");
        EXPECT_FALSE(enRojo(t.p->lblDiferencia));
        // On to the next line, as confirming an amount goes.
        EXPECT_EQ(t.grilla->Row(), 3);
        EXPECT_EQ(t.grilla->Col(), 1);
        // One change, undone and redone as any other.
        t.tecla(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(t.grilla->TextMatrix(2, 4) + t.grilla->TextMatrix(2, 5), "");
        EXPECT_TRUE(enRojo(t.p->lblDiferencia)) << t.p->lblDiferencia->text().toStdString();
        EXPECT_EQ(t.p->lblEstado->text(), "Se deshizo un cambio de la línea 2.");
        t.tecla(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(t.p->lblDiferencia->text(), "0,00");
        // The line that changed, not the one the cursor had gone on to.
        EXPECT_EQ(t.p->lblEstado->text(), "Se rehizo un cambio de la línea 2.");
        t.tecla(Qt::Key_F5);
        EXPECT_EQ(t.filas("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS WHERE NOMBRE = '" +
                          QString(c.nombre) + "' ORDER BY SECUENCIA"),
                  c.guardado);
    }
}

TEST(SaldoTest, AnAmountLeftOpenAtZeroIsNoAmountYet)
{
    // VT's cash sale is stored with every amount at zero.
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    t.tecla(Qt::Key_Escape);
    t.grilla->setCol(4);
    t.tecla(Qt::Key_Space);
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.escribe("121");
    ASSERT_EQ(t.grilla->Row(), 2);
    EXPECT_EQ(t.grilla->TextMatrix(2, 5), "0,00");
    t.tecla(Qt::Key_F4);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(2, 5), "121,00");
    t.tecla(Qt::Key_F5);
    EXPECT_EQ(t.filas("SELECT SECUENCIA, [DEBE-HABER], IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'VENTA CONTADO' "
                      "ORDER BY SECUENCIA"),
              QStringList({"1|D|121", "2|H|121", "3|H|0"}));
}

TEST(SaldoTest, SaldarSaysWhyItCannotAndChangesNothing)
{
    const struct {
        const char *caso;
        std::function<void(PantallaDePrueba &)> lleva; // from a debit of 100 on line 1, cursor on line 2
        QString mensaje;
    } casos[] = {
        {"a line without an account", [](PantallaDePrueba &) {},
         "La línea 2 no tiene cuenta: no se puede saldar en ella."},
        {"a line with an amount",
         [](PantallaDePrueba &t) { t.tecla(Qt::Key_Up); },
         "La línea 1 ya tiene un importe: la diferencia se pone en una línea con cuenta y sin importe."},
        {"a line whose check digit is missing", [](PantallaDePrueba &t) { t.escribe("vtas"); },
         "Falta el digito verificador de la cuenta de la línea 2: no se puede saldar en ella."},
        {"a template that balances",
         [](PantallaDePrueba &t) {
             t.escribe("vtas");
             t.escribe("2");
             t.tecla(Qt::Key_Return);
             t.escribe("100");
             t.escribe("2104010010001");
             t.escribe("2");
         },
         "El modelo está saldado: no hay diferencia que poner."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PantallaDePrueba t;
        conDebitoDeCien(t, "NO SALDA");
        c.lleva(t);
        t.mensajes();
        const QVector<Linea> antes = t.p->Lineas.lineas();
        t.tecla(Qt::Key_F4);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].title, "Aviso al Operador");
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        EXPECT_TRUE(HistorialLineas::mismasLineas(t.p->Lineas.lineas(), antes));
    }
}

TEST(SaldoTest, TheListingMarksEachTemplateThatDoesNotBalance)
{
    // Its line without an account in MA_CUENTAS is not listed, but counts.
    PantallaDePrueba t("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) VALUES "
                       "('CP', 'DESCUADRADO', 1, '1105010010001', 'D', 100), "
                       "('CP', 'descuadrado ', 2, '2101010010001', 'H', 30), "
                       "('CP', 'DESCUADRADO', 3, '9999', 'H', 10), "
                       "('CJ', 'DESCUADRADO', 1, '1101010010001', 'D', 5);");
    t.subdiario->setText("CP");
    QStringList columnas;
    QList<QStringList> filas;
    {
        const AlAbrirse al([&](QDialog &d) {
            auto *v = qobject_cast<FrmPlanilla *>(&d);
            ASSERT_NE(v, nullptr);
            filas = v->filasMostradas();
            Tecla(d, Qt::Key_Escape);
        });
        t.tecla(Qt::Key_F9);
        ASSERT_TRUE(al.seAbrio());
    }
    QStringList marcas;
    for (const QStringList &f : filas)
        marcas << f[1].trimmed().toUpper() + "=" + f.last();
    marcas.sort();
    EXPECT_EQ(marcas, QStringList({"COMPRA MERCADERIA=", "COMPRA MERCADERIA=", "COMPRA MERCADERIA=",
                                   "DESCUADRADO=60,00", "DESCUADRADO=60,00", "SERVICIO DE ENERGIA=",
                                   "SERVICIO DE ENERGIA=", "SERVICIO DE ENERGIA="}));
}
