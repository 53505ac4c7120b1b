// The screen's lookups, typed through: sub-journals, template names and
// accounts chosen from the lookup windows and validated at once.
#include "AlAbrirse.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "PantallaDePrueba.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Types into the lookup window, then Enter.
void eligeCon(QDialog &v, const QString &texto)
{
    // The text is typed before Return, so Enter chooses in a window already narrowed by it. The
    // callers pass part of a value, such as "cp" or "serv", and expect the full stored value back.
    Teclea(v, texto);
    Tecla(v, Qt::Key_Return);
}
} // namespace

TEST(ConsultasTest, TheSubJournalAndTheNameAreChosenAndValidated)
{
    PantallaDePrueba t;
    QString titulo;
    {
        // The title is read inside the handler because the window is gone once the block ends. The
        // assertions after the block only see what the handler copied out.
        AlAbrirse al([&](QDialog &v) {
            titulo = v.windowTitle();
            eligeCon(v, "cp");
        });
        // F7 on a fresh screen opens the sub-journal lookup. Choosing "cp" must fill the box with
        // "CP", show its description in Label2 and move the focus on to the name.
        t.tecla(Qt::Key_F7);
        // ASSERT rather than EXPECT stops the test here, so the checks below never run against a
        // screen where no window opened.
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
        // Pending events are processed after the right click so that whatever it queued has run
        // before the check that a window opened.
        QApplication::processEvents();
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(t.nombre->Text(), "SERVICIO DE ENERGIA");
    // Choosing an existing name loads that template: the screen goes into modify mode, and row 3
    // of the grid shows one of its lines arrived.
    EXPECT_TRUE(t.p->ModoModificar());
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "2101010010001");
    EXPECT_TRUE(t.mensajes().isEmpty());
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
    // The chosen account is written to column 1 and the cursor moves on to column 2, the check
    // digit.
    EXPECT_EQ(t.grilla->Col(), 2);
    // The check digit's lookup opens on the line's account, and brings the
    // chosen account's digit.
    QString alAbrir;
    {
        AlAbrirse al([&](QDialog &v) {
            auto *lista = v.findChild<ListaFiltrable *>("ListView1");
            // The selected row is read on opening, before anything is typed, to prove the lookup
            // starts on the account already in the line.
            alAbrir = lista->modelo()->texto(lista->filaSeleccionada(), 0);
            eligeCon(v, "1101010010002");
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(alAbrir, "1101010010002");
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "6");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Caja Ventas Salón");
    // Choosing in the check digit's lookup fills the digit and the description in column 3, then
    // moves the cursor past them to column 4.
    EXPECT_EQ(t.grilla->Col(), 4);
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(ConsultasTest, TheAccountLookupOpensOnTheCellNarrowedToTheSubJournalsRanges)
{
    // QQ's bound holds apostrophes: it is a value, compared as a text.
    const QString qq = "INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('QQ', 'Con apóstrofos');"
                       "INSERT INTO MA_SUBDIARIOS_RANGOS (SUBDIARIO, DESDE, HASTA) "
                       "VALUES ('QQ', '1103'' or ''1''=''1', '2104999999999');";
    const struct {
        const char *subdiario;
        bool acotada;
    } casos[] = {{"VT", true}, {"QQ", true}, {"AM", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.subdiario);
        // Each case gets its own screen and database, both holding QQ, so no case sees another's
        // typing.
        PantallaDePrueba t(qq);
        const QString imputables = "SELECT CODIGO FROM MA_CUENTAS C WHERE IMPUTABLE = 1";
        // The expected list is computed apart from the screen: every imputable account when the
        // sub-journal has no range rows, otherwise those inside at least one DESDE–HASTA range,
        // compared as texts.
        const QString enRangos = imputables + QString(" AND (NOT EXISTS (SELECT 1 FROM MA_SUBDIARIOS_RANGOS "
                                                      "WHERE SUBDIARIO = '%1') OR EXISTS (SELECT 1 FROM "
                                                      "MA_SUBDIARIOS_RANGOS R WHERE R.SUBDIARIO = '%1' AND "
                                                      "C.CODIGO >= R.DESDE AND C.CODIGO <= R.HASTA))")
                                                  .arg(c.subdiario);
        const int todas = int(t.filas(imputables).size());
        const int permitidas = int(t.filas(enRangos).size());
        // Checks the data fits the case before the lookup is tried. A narrowed sub-journal must
        // really allow fewer accounts than all the imputable ones.
        ASSERT_EQ(permitidas < todas, c.acotada);
        t.escribe(c.subdiario);
        t.escribe("CONSULTADA");
        // Key_unknown in place of a confirming key leaves "1103" typed in the open account cell,
        // which the lookup is expected to open on.
        t.escribe("1103", Qt::Key_unknown);
        struct Vista {
            int filas = -1;
            QString elegida, aviso;
            bool conAviso = false;
        };
        // mira captures the row count, the first column of the selected row, and the notice
        // label's text and visibility. A selection of -1 gives an empty text instead of reading
        // row -1.
        auto mira = [](QDialog &v) {
            auto *lista = v.findChild<ListaFiltrable *>("ListView1");
            auto *aviso = v.findChild<QLabel *>("LblAcotacion");
            const int f = lista->filaSeleccionada();
            return Vista{lista->modelo()->rowCount(), f < 0 ? QString() : lista->modelo()->texto(f, 0),
                         aviso->text(), aviso->isVisible()};
        };
        Vista alAbrir, conF6;
        {
            AlAbrirse al([&](QDialog &v) {
                alAbrir = mira(v);
                Tecla(v, Qt::Key_F6);
                conF6 = mira(v);
                Tecla(v, Qt::Key_Return);
            });
            t.tecla(Qt::Key_F7);
            ASSERT_TRUE(al.seAbrio());
        }
        EXPECT_EQ(alAbrir.filas, permitidas);
        // Opening on the cell means the row selected at first starts with the typed "1103".
        EXPECT_TRUE(alAbrir.elegida.startsWith("1103")) << alAbrir.elegida.toStdString();
        EXPECT_EQ(alAbrir.conAviso, c.acotada);
        if (c.acotada) {
            EXPECT_EQ(alAbrir.aviso, QString("Se muestran las cuentas del subdiario %1. F6 muestra todas las cuentas.")
                                         .arg(c.subdiario));
            EXPECT_EQ(conF6.filas, todas);
            EXPECT_EQ(conF6.aviso,
                      QString("Se muestran todas las cuentas. F6 muestra las cuentas del subdiario %1.").arg(c.subdiario));
        } else {
            // Without narrowing, F6 must leave the same rows.
            EXPECT_EQ(conF6.filas, alAbrir.filas); // F6 has nothing to switch
        }
        // F6 changes which rows are listed but keeps the row that was selected.
        EXPECT_EQ(conF6.elegida, alAbrir.elegida);
        // Enter chose the row it opened on.
        EXPECT_EQ(t.grilla->TextMatrix(1, 1), alAbrir.elegida);
        EXPECT_TRUE(t.mensajes().isEmpty());
    }
}

TEST(ConsultasTest, ACancelledLookupChangesNothing)
{
    // Each field with a lookup, reached by keys, with or without something
    // typed in it; the lookup is cancelled with Escape or "Cancelar".
    struct Caso {
        const char *donde;
        std::function<void(PantallaDePrueba &)> llega;
    } casos[] = {
        {"subdiario con texto", [](PantallaDePrueba &t) { t.escribe("XX", Qt::Key_unknown); }},
        {"subdiario vacío", [](PantallaDePrueba &) {}},
        {"nombre con texto", [](PantallaDePrueba &t) { t.escribe("CJ"); t.escribe("PAGO", Qt::Key_unknown); }},
        {"cuenta cargada, editor cerrado", [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("PAGO ALQUILER");
             t.tecla(Qt::Key_Escape);
         }},
        {"cuenta a medio escribir", [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("PAGO ALQUILER");
             t.escribe("1101", Qt::Key_unknown);
         }},
        {"dígito verificador", [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("PAGO ALQUILER");
             t.tecla(Qt::Key_Return);
         }},
        {"línea vacía", [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("PAGO ALQUILER");
             t.tecla(Qt::Key_Escape);
             t.tecla(Qt::Key_Down);
             t.tecla(Qt::Key_Down);
         }},
    };
    for (const Caso &c : casos) {
        for (const bool conBoton : {false, true}) {
            SCOPED_TRACE(std::string(c.donde) + (conBoton ? ", Cancelar" : ", Escape"));
            PantallaDePrueba t;
            c.llega(t);
            // Whatever reaching the field showed is taken here and dropped, so the check at the
            // end only counts what the cancelled lookup said.
            t.mensajes();
            // The focus, the box's text, the cells and the cursor position are recorded before F7;
            // each must be the same after cancelling.
            QWidget *foco = PantallaDePrueba::foco();
            auto *caja = qobject_cast<QLineEdit *>(foco);
            const QString texto = caja ? caja->text() : QString();
            // Takes a snapshot of rows 1 to 3 and columns 1 to 5, which is 15 cells covering every
            // line any case touches.
            auto celdas = [&] {
                QStringList r;
                for (int fila = 1; fila <= 3; ++fila)
                    for (int col = 1; col <= 5; ++col)
                        r << t.grilla->TextMatrix(fila, col);
                return r;
            };
            const QStringList antes = celdas();
            const int fila = t.grilla->Row(), col = t.grilla->Col();
            AlAbrirse al([&](QDialog &v) {
                // Each case is run twice, once closed by the Cancelar button and once by Escape,
                // since both paths must leave the screen untouched.
                if (conBoton)
                    v.findChild<QPushButton *>("CmdCancelar")->click();
                else
                    Tecla(v, Qt::Key_Escape);
            });
            t.tecla(Qt::Key_F7);
            ASSERT_TRUE(al.seAbrio());
            EXPECT_EQ(PantallaDePrueba::foco(), foco);
            if (caja)
                EXPECT_EQ(caja->text(), texto);
            EXPECT_EQ(celdas(), antes);
            EXPECT_EQ(t.grilla->Row(), fila);
            EXPECT_EQ(t.grilla->Col(), col);
            EXPECT_TRUE(t.mensajes().isEmpty());
        }
    }
}

TEST(ConsultasTest, FieldsWithoutALookupOpenNothing)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("SIN CONSULTA");
    t.tecla(Qt::Key_Escape);
    t.tecla(Qt::Key_Right);
    // Two moves right from the account column reach the description, a column with no lookup.
    t.tecla(Qt::Key_Right); // the description
    EXPECT_FALSE(t.p->UtilVex1->consultaenabled());
    AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
    // ConsultaCampo is called directly instead of pressing F7. This shows the routine itself opens
    // nothing; if a window did open, the handler closes it and seAbrio fails.
    t.p->ConsultaCampo();
    QApplication::processEvents();
    EXPECT_FALSE(al.seAbrio());
}
