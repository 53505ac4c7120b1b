// The copy command (F2): the template on the screen stored under a new name
// or sub-journal, what is refused, and what a failure at each step leaves.
#include "AlAbrirse.h"
#include "FallasInyectadas.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QString Todo = "SELECT * FROM MA_MODELOS ORDER BY TIPO_REG, NOMBRE, SECUENCIA";
// The two IS NOT NULL columns turn the timestamps into 1 or 0 so rows compare exactly. An expected
// "…|1|0" means the recording time is set and the modification time is not.
const QString Copiado = "SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, "
                        "fechahora_grabacion IS NOT NULL, fechahora_modificacion IS NOT NULL FROM MA_MODELOS "
                        "WHERE NOMBRE = '%1' AND TIPO_REG = '%2' ORDER BY SECUENCIA";
const QString Alquiler = "SELECT * FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";

// Finds a box by object name. A missing box is reported with that name, and nullptr is returned.
QLineEdit *caja(QDialog &v, const char *nombre)
{
    auto *c = v.findChild<QLineEdit *>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// Types the new name and, when given, the sub-journal over the one
// proposed, then Enter.
std::function<void(QDialog &)> copiaComo(const QString &nombre, const char *subdiario = nullptr)
{
    // The name is copied into the closure and the sub-journal pointer is kept, because the closure
    // runs later, when the window opens.
    return [nombre, subdiario](QDialog &v) {
        Teclea(v, nombre);
        if (subdiario) {
            // Tab reaches the sub-journal box with its proposed text selected, and Backspace
            // clears it before the new code is typed.
            Tecla(v, Qt::Key_Tab); // the box's text is selected: it goes
            Tecla(v, Qt::Key_Backspace);
            Teclea(v, subdiario);
        }
        Tecla(v, Qt::Key_Return);
    };
}

// The demo template on the screen, the cursor on its first account.
void carga(PantallaDePrueba &t, const char *subdiario, const char *modelo)
{
    t.escribe(subdiario);
    t.escribe(modelo);
    // Stops the case if the template did not load, since every check after it assumes modify mode.
    ASSERT_TRUE(t.p->ModoModificar());
}

// Faults planted in the database: a line refused, a commit refused.
const QString Fallas = fallasInyectadas({"linea"}, R"(
CREATE TRIGGER FALLA_LINEA BEFORE INSERT ON MA_MODELOS
  WHEN NEW.SECUENCIA = 2 AND (SELECT ACTIVA FROM FALLAS WHERE PASO = 'linea') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada en la línea 2'); END;
)", "INSERT");
} // namespace

TEST(CopiaTest, F2StoresTheLinesOnTheScreenAsANewTemplateAndKeepsTheScreen)
{
    const struct Caso {
        const char *subdiario, *modelo;
        std::function<void(PantallaDePrueba &)> antes; // what the user does before F2
        std::function<void(QDialog &)> responde;
        const char *nuevo, *destino;
        QStringList filas;
    } casos[] = {
        {"CJ", "PAGO ALQUILER", [](PantallaDePrueba &) {}, copiaComo("pago alquiler 2"), "PAGO ALQUILER 2", "CJ",
         {"CJ|PAGO ALQUILER 2|1|5302010010001|D|450000|Alquiler del local|1|0",
          "CJ|PAGO ALQUILER 2|2|1101010010001|H|450000|<null>|1|0"}},
        // The same name under another sub-journal whose ranges take both accounts.
        {"CJ", "COBRANZA CLIENTE", [](PantallaDePrueba &) {}, copiaComo("COBRANZA CLIENTE", "vt"),
         "COBRANZA CLIENTE", "VT",
         {"VT|COBRANZA CLIENTE|1|1101010010001|D|0|<null>|1|0",
          "VT|COBRANZA CLIENTE|2|1103010010001|H|0|<null>|1|0"}},
        // An amount still being typed in its cell is part of the copy.
        {"CJ", "PAGO ALQUILER",
         [](PantallaDePrueba &t) {
             // Two Returns confirm the account and check digit as loaded, reaching the debit cell.
             // There "1000" stays typed, so the expected first line holds 1000, not 450000.
             t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
             t.tecla(Qt::Key_Return);
             t.escribe("1000", Qt::Key_unknown);
         },
         copiaComo("ALQUILER NUEVO"), "ALQUILER NUEVO", "CJ",
         {"CJ|ALQUILER NUEVO|1|5302010010001|D|1000|Alquiler del local|1|0",
          "CJ|ALQUILER NUEVO|2|1101010010001|H|450000|<null>|1|0"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nuevo);
        PantallaDePrueba t;
        carga(t, c.subdiario, c.modelo);
        c.antes(t);
        const QStringList antes = t.filas(Todo);
        // One handler is given per window expected, in opening order, and abiertas counts how many
        // windows opened.
        VentanasEnOrden ventanas({c.responde});
        t.tecla(Qt::Key_F2);
        EXPECT_EQ(ventanas.abiertas(), 1);
        EXPECT_EQ(t.mensajes(), QStringList{QString("Modelo copiado como \"%1\" en el subdiario \"%2\": 2 líneas.")
                                                .arg(c.nuevo, c.destino)});
        EXPECT_EQ(t.filas(Copiado.arg(c.nuevo, c.destino)), c.filas);
        // Nothing else changed, and the screen still holds its own template.
        const QStringList despues = t.filas(Todo);
        // The table grows by exactly the copied lines, two here, and every row from before is
        // still present.
        EXPECT_EQ(despues.size(), antes.size() + c.filas.size());
        for (const QString &f : antes)
            EXPECT_TRUE(despues.contains(f)) << f.toStdString();
        // The copy must not switch the screen: its own template, sub-journal, mode and locked name
        // remain.
        EXPECT_EQ(t.nombre->Text(), c.modelo);
        EXPECT_EQ(t.subdiario->Text(), c.subdiario);
        EXPECT_TRUE(t.p->ModoModificar());
        EXPECT_FALSE(t.nombre->isEnabled());
        EXPECT_FALSE(t.grilla->TextMatrix(1, 1).isEmpty());
    }
}

TEST(CopiaTest, ARefusedCopyWritesNothingAndTheWindowAsksAgainWithWhatWasTyped)
{
    const struct Caso {
        // A null subdiario leaves the proposed sub-journal untouched, and the trace prints "-" for
        // it.
        const char *nombre, *subdiario; // subdiario null: the one proposed
        const char *propuestoNombre, *propuestoSubdiario; // the window opened again
        const char *mensaje;
    } casos[] = {
        {"cobranza cliente", nullptr, "COBRANZA CLIENTE", "CJ",
         "Ya existe un modelo \"COBRANZA CLIENTE\" en el subdiario \"CJ\": la copia necesita otro nombre."},
        {"OTRO", "CP", "OTRO", "CP",
         "La cuenta 1101010010001 de la línea 2 no pertenece a un rango válido del subdiario \"CP\": no se copió "
         "nada."},
        {"OTRO", "VT", "OTRO", "VT",
         "La cuenta 5302010010001 de la línea 1 no pertenece a un rango válido del subdiario \"VT\": no se copió "
         "nada."},
        {"OTRO", "ZZ", "OTRO", "ZZ", "Código de Subdiario Inexistente"},
        {"", nullptr, "", "CJ", "Debe informar el Nombre del Asiento Modelo"},
        {"OTRO", "", "OTRO", "", "Debe ingresar un Subdiario"},
        {"PAGO ALQUILER", nullptr, "PAGO ALQUILER", "CJ",
         "La copia debe tener otro nombre o ir a otro subdiario que el modelo en pantalla."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + (c.subdiario ? c.subdiario : "-"));
        PantallaDePrueba t;
        carga(t, "CJ", "PAGO ALQUILER");
        const QStringList antes = t.filas(Todo);
        QString nombre, subdiario;
        // The first handler types and confirms. The second captures what the reopened window
        // proposes, then escapes so the test ends.
        VentanasEnOrden ventanas({copiaComo(c.nombre, c.subdiario), [&](QDialog &v) {
                                      nombre = caja(v, "NombreCopia")->text();
                                      subdiario = caja(v, "SubdiarioCopia")->text();
                                      Tecla(v, Qt::Key_Escape);
                                  }});
        t.tecla(Qt::Key_F2);
        // Two windows: the first try, and the same window reopened after the refusal notice.
        EXPECT_EQ(ventanas.abiertas(), 2);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, c.mensaje);
        EXPECT_EQ(t.dialogs.preguntas[0].title, "Aviso al Operador");
        EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Exclamation);
        EXPECT_EQ(nombre, c.propuestoNombre);
        EXPECT_EQ(subdiario, c.propuestoSubdiario);
        // However the copy is refused, the table must be exactly as before.
        EXPECT_EQ(t.filas(Todo), antes);
    }
}

TEST(CopiaTest, NeitherASummaryAccountNorANameHoldingAControlCharacterIsCopied)
{
    // The name is pasted: a tab or a line break cannot be typed in the box.
    const struct Caso {
        const char *cambio; // made after the template was loaded
        // The positions count from 1. In "ALQUILER\tLOCAL" the 8 letters come first, so the tab is
        // character 9. In "DOS\r\nLINEAS" the \r is character 4, and the bell after "CAMPANA" is
        // character 8.
        QString pegado, mensaje;
    } casos[] = {
        {"UPDATE MA_CUENTAS SET IMPUTABLE = 0 WHERE CODIGO = '1101010010001'", "OTRO",
         "La cuenta 1101010010001 de la línea 2 no es imputable: no se copió nada."},
        {nullptr, "ALQUILER\tLOCAL",
         "El nombre tiene una tabulación en el carácter 9: escríbalo sin tabulaciones, saltos de línea ni otros "
         "caracteres de control."},
        {nullptr, "DOS\r\nLINEAS",
         "El nombre tiene un salto de línea en el carácter 4: escríbalo sin tabulaciones, saltos de línea ni "
         "otros caracteres de control."},
        {nullptr, QString("CAMPANA") + QChar(7),
         "El nombre tiene un carácter de control (U+0007) en el carácter 8: escríbalo sin tabulaciones, saltos de "
         "línea ni otros caracteres de control."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        PantallaDePrueba t;
        carga(t, "CJ", "PAGO ALQUILER");
        if (c.cambio)
            t.ejecuta(c.cambio);
        const QStringList antes = t.filas(Todo);
        QString propuesto;
        VentanasEnOrden ventanas({[&](QDialog &v) {
                                      // The name is put on the clipboard and pasted with Ctrl+V,
                                      // the only way a control character reaches the box.
                                      QApplication::clipboard()->setText(c.pegado);
                                      Tecla(v, Qt::Key_V, Qt::ControlModifier);
                                      Tecla(v, Qt::Key_Return);
                                  },
                                  [&](QDialog &v) {
                                      propuesto = caja(v, "NombreCopia")->text();
                                      Tecla(v, Qt::Key_Escape);
                                  }});
        t.tecla(Qt::Key_F2);
        EXPECT_EQ(ventanas.abiertas(), 2);
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        // The reopened window keeps the pasted text, control characters included.
        EXPECT_EQ(propuesto, c.pegado); // asked again with what was pasted
        EXPECT_EQ(t.filas(Todo), antes);
    }
}

TEST(CopiaTest, TheWindowIsKeyboardFirstAndEscapeChangesNothing)
{
    PantallaDePrueba t;
    // Before a template is on the screen there is nothing to copy.
    {
        // No handlers are given: F2 with no template loaded must open no window at all.
        VentanasEnOrden ninguna({});
        t.tecla(Qt::Key_F2);
        EXPECT_EQ(ninguna.abiertas(), 0);
    }
    EXPECT_EQ(t.p->UtilVex1->boton("Copiar")->toolTip(), "Copiar el modelo con otro nombre o en otro subdiario (F2)");
    carga(t, "CJ", "PAGO ALQUILER");
    t.tecla(Qt::Key_Return);
    t.tecla(Qt::Key_Return);
    // Two Returns reach the debit cell, and "77" stays typed in its open editor while F2 is
    // pressed.
    t.escribe("77", Qt::Key_unknown); // the debit, still being typed
    const QStringList antes = t.filas(Todo);
    QString foco, subdiario, titulo;
    VentanasEnOrden ventanas({[&](QDialog &v) {
        // The focused widget is read inside the handler, while the window is open, to show the
        // name box has the keys first.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        subdiario = caja(v, "SubdiarioCopia")->text();
        titulo = v.windowTitle();
        Teclea(v, "NO SE COPIA");
        Tecla(v, Qt::Key_Escape);
    }});
    t.tecla(Qt::Key_F2);
    EXPECT_EQ(ventanas.abiertas(), 1);
    EXPECT_EQ(foco, "NombreCopia");
    EXPECT_EQ(subdiario, "CJ");
    EXPECT_EQ(titulo, "Copiar el modelo");
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Todo), antes);
    // The cell is still open with what was typed; its line is as it was.
    EXPECT_TRUE(t.editor->isVisible());
    EXPECT_EQ(t.editor->Text(), "77");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "450000,00");
}

TEST(CopiaTest, AFailureAtEachStepOfTheCopyLeavesTheDatabaseAsItWas)
{
    const QString Copia = Copiado.arg("PAGO ALQUILER 2", "CJ");
    const QStringList Copiadas = {"CJ|PAGO ALQUILER 2|1|5302010010001|D|450000|Alquiler del local|1|0",
                                  "CJ|PAGO ALQUILER 2|2|1101010010001|H|450000|<null>|1|0"};
    // Four steps, each tried with an Abort and a Retry answer, for eight runs in all.
    const char *pasos[] = {"comienzo", "lectura", "linea", "confirmacion"};
    for (const char *paso : pasos) {
        for (int respuesta : {Msg::Abort, Msg::Retry}) {
            SCOPED_TRACE(std::string(paso) + " " + std::to_string(respuesta));
            PantallaDePrueba t(Fallas);
            // Runs where sePuedeProbar says a step and answer cannot be produced on this database
            // are skipped.
            if (!PasoQueFalla::sePuedeProbar(t, paso, respuesta))
                continue;
            carga(t, "CJ", "PAGO ALQUILER");
            const QStringList antes = t.filas(Todo);
            // Another user in the middle of a write; the table moved away;
            // a line refused; a commit refused.
            PasoQueFalla falla(t, paso);
            // For the "lectura" step the table is also moved aside, so reading the template's
            // lines fails.
            if (std::string(paso) == "lectura")
                falla.aparta();
            falla.responde(respuesta);
            VentanasEnOrden ventanas({copiaComo("PAGO ALQUILER 2")});
            t.tecla(Qt::Key_F2);
            EXPECT_EQ(ventanas.abiertas(), 1);
            const QStringList preguntas = t.mensajes();
            // Exactly two messages: the error question naming CopiaModelo and the copy, then the
            // outcome. Joining them in the failure text shows any extra ones.
            ASSERT_EQ(preguntas.size(), 2) << preguntas.join("\n---\n").toStdString();
            EXPECT_TRUE(preguntas[0].contains("Rutina: CopiaModelo")) << preguntas[0].toStdString();
            EXPECT_TRUE(preguntas[0].contains("(modelo \"PAGO ALQUILER 2\" del subdiario \"CJ\")"));
            // Every failure of a copy is in the error log, naming the copy.
            const QStringList log = t.lineasDelLog();
            // Each failed copy writes one log line naming the routine, the copy and the answer
            // given.
            ASSERT_EQ(log.size(), 1);
            EXPECT_TRUE(log[0].contains("CopiaModelo")) << log[0].toStdString();
            EXPECT_TRUE(log[0].contains(QString("(modelo \"PAGO ALQUILER 2\" del subdiario \"CJ\") Respondió : ") +
                                        (respuesta == Msg::Retry ? "Reintentar" : "Abortar")))
                << log[0].toStdString();
            // After Retry the copy completes with both lines, as if nothing had failed.
            if (respuesta == Msg::Retry) {
                EXPECT_EQ(preguntas[1], "Modelo copiado como \"PAGO ALQUILER 2\" en el subdiario \"CJ\": 2 líneas.");
                EXPECT_EQ(t.filas(Copia), Copiadas);
                EXPECT_EQ(t.filas(Todo).size(), antes.size() + 2);
                continue;
            }
            EXPECT_EQ(preguntas[1], "El modelo no se copió: no se grabó nada.");
            // The planted failure is undone before the table is read, so the comparison sees the
            // real table and not the moved-aside one.
            falla.restaura();
            EXPECT_EQ(t.filas(Todo), antes);
            // The screen still holds the template, ready for another try.
            EXPECT_EQ(t.nombre->Text(), "PAGO ALQUILER");
            // After Abort the template stays loaded and Copiar stays enabled for another try.
            EXPECT_TRUE(t.p->UtilVex1->habilitado("Copiar"));
        }
    }
}
