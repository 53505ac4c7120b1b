// A refused value never enters the template: however the user leaves the
// cell, and whatever is saved afterwards, the stored rows are the lines the
// screen shows.
#include "Importe.h"
#include "PantallaDePrueba.h"
#include "ServidorDePrueba.h"
#include "TecleaAlquiler.h"
#include "Utilidades.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
const QString Alquiler = "SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS "
                         "WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";
const QStringList AlquilerGuardado = {"1|5302010010001|D|450000", "2|1101010010001|H|450000"};

// The lines the grid shows, written as MA_MODELOS stores them.
QStringList lineasEnPantalla(PantallaDePrueba &t)
{
    QStringList r;
    // The walk starts at row 1, the first line, and stops at the first row with no account, so
    // blank rows after the last line are not reported.
    for (int fila = 1; fila < t.grilla->Rows() && !t.grilla->TextMatrix(fila, 1).isEmpty(); ++fila) {
        // A credit when no debit is written, or a zero one beside a credit.
        const QString debe = t.grilla->TextMatrix(fila, 4);
        const QString haber = t.grilla->TextMatrix(fila, 5);
        const bool credito = debe.isEmpty() || (!Importe::conValor(debe) && Importe::conValor(haber));
        const QString importe = credito ? haber : debe;
        // The sequence written is the grid row, not anything read from the model, so equality with
        // the stored rows also requires SECUENCIA to run 1, 2, ... with no gaps.
        r << QString::number(fila) + '|' + t.grilla->TextMatrix(fila, 1) + '|' + (credito ? "H" : "D") + '|' +
                 Utilidades::ValorTexto(QVariant::fromValue(Importe::valor(importe)));
    }
    return r;
}

// The center of a cell of the grid, for a click.
QPoint centroDe(FlexGrid *g, int fila, int col)
{
    // visualRect takes a model index, whose rows run one below the fila counted as in TextMatrix,
    // hence fila - 1. The point is in viewport coordinates, which is what clicks on
    // grilla->viewport() expect.
    return g->visualRect(g->model()->index(fila - 1, col)).center();
}
} // namespace

TEST(RechazosTest, ARefusedValueNeverEntersTheLineHoweverTheCellIsLeft)
{
    // Line 2 of "PAGO ALQUILER" (CJ): 1101010010001, digit 8, a credit of 450000.
    const struct {
        const char *que;
        int columna;
        const char *texto;
    } rechazos[] = {
        {"cuenta inexistente", 1, "999"},
        {"cuenta fuera de rango", 1, "4101010010001"},
        {"cuenta no imputable", 1, "110101001"},
        {"dígito incorrecto", 2, "7"},
        {"importe inválido", 5, "12a"},
        {"demasiados decimales", 5, "1,234"},
        {"importe negativo", 5, "-5"},
        {"importe excesivo", 5, "99999999999"},
    };
    // These are the ways the user can leave an open cell, F5 (save) included. Each lambda only
    // presses its key, and whatever the screen does in answer is what the checks judge.
    const struct {
        const char *como;
        std::function<void(PantallaDePrueba &)> sale;
    } salidas[] = {
        {"Escape", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Escape); }},
        {"Enter", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Return); }},
        {"Arriba", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Up); }},
        {"Abajo", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Down); }},
        {"Tab", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Tab); }},
        {"Shift+Tab", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"clic en otra celda", [](PantallaDePrueba &t) {
             // The click lands on row 1's account, a cell other than any refused one on row 2.
             // processEvents lets the focus change it causes run before the next step.
             QTest::mouseClick(t.grilla->viewport(), Qt::LeftButton, {}, centroDe(t.grilla, 1, 1));
             QApplication::processEvents();
         }},
        {"Grabar", [](PantallaDePrueba &t) { t.tecla(Qt::Key_F5); }},
    };
    for (const auto &r : rechazos) {
        for (const auto &s : salidas) {
            SCOPED_TRACE(std::string(r.que) + ", " + s.como);
            // A new screen for each pair keeps the state that one refusal leaves from carrying
            // into the next run.
            PantallaDePrueba t;
            t.escribe("CJ");
            t.escribe("PAGO ALQUILER");
            const Linea antes = t.p->Lineas[2];
            t.tecla(Qt::Key_Escape);
            // A double click opens the cell; what it held is typed over.
            QTest::mouseDClick(t.grilla->viewport(), Qt::LeftButton, {}, centroDe(t.grilla, 2, r.columna));
            QApplication::processEvents();
            // ASSERT rather than EXPECT: with no editor open the refused text would not reach the
            // cell, and every later check of this run would prove nothing.
            ASSERT_TRUE(t.editor->Visible());
            // Ctrl+A then Backspace empties the editor first, so the validation sees r.texto alone
            // and not r.texto appended to the value the cell held.
            t.tecla(Qt::Key_A, Qt::ControlModifier);
            t.tecla(Qt::Key_Backspace);
            // With Qt::Key_unknown as the second argument the text is left typed but not
            // confirmed, so the first key the cell gets is the exit under test.
            t.escribe(r.texto, Qt::Key_unknown);
            s.sale(t);
            // What the user does next: the refused text is let go.
            if (t.editor->Visible())
                t.tecla(Qt::Key_Escape);
            // This drains the refusal's messages without checking them, so the check after F5 sees
            // only what saving says.
            t.mensajes();
            // The model's line keeps every field it had when loaded, whichever way the cell was
            // left.
            EXPECT_EQ(t.p->Lineas[2].Cuenta, antes.Cuenta);
            EXPECT_EQ(t.p->Lineas[2].DV, antes.DV);
            EXPECT_EQ(t.p->Lineas[2].Debe, antes.Debe);
            EXPECT_EQ(t.p->Lineas[2].Haber, antes.Haber);
            // The cell shows the loaded value again in the screen's own form, such as the amount
            // as 450000,00 with a decimal comma, so no refused text is left in the grid.
            EXPECT_EQ(t.grilla->TextMatrix(2, r.columna), r.columna == 5 ? "450000,00" : r.columna == 2 ? "8"
                                                                                             : "1101010010001");
            const QStringList enPantalla = lineasEnPantalla(t);
            EXPECT_EQ(enPantalla, AlquilerGuardado);
            // Saving after the refusal raises no message and stores rows equal to what the screen
            // showed, so the save neither brings the refused text back nor loses a line.
            t.tecla(Qt::Key_F5);
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_EQ(t.filas(Alquiler), enPantalla);
        }
    }
}

TEST(RechazosTest, SavingWithARefusedValueStillTypedSavesNothing)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    // Ctrl+A selects the open cell's text, so 999 replaces the loaded account instead of being
    // added to it.
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.escribe("999"); // typed over the account, refused: the editor keeps it
    EXPECT_EQ(t.mensajes(), QStringList{"La cuenta ingresada no existe"});
    // F5 checks the text still in the editor before anything else, so the stored rows stay as they
    // were and the name box stays disabled because the screen remains in the lines.
    t.tecla(Qt::Key_F5);
    // Refused again, and nothing else happens.
    EXPECT_EQ(t.mensajes(), QStringList{"La cuenta ingresada no existe"});
    EXPECT_TRUE(t.editor->Visible());
    EXPECT_EQ(t.editor->Text(), "999");
    EXPECT_FALSE(t.nombre->isEnabled());
    EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
}

TEST(RechazosTest, SavingChecksEveryLineAgainstTheDatabaseAsItIsNow)
{
    // Each line was valid when typed; the database changed before the save.
    const struct {
        const char *cambio, *mensaje;
        int fila, columna;
    } casos[] = {
        {"DELETE FROM MA_CUENTAS WHERE CODIGO = '1101010010001'", "La cuenta ingresada no existe", 2, 1},
        {"UPDATE MA_CUENTAS SET IMPUTABLE = 0 WHERE CODIGO = '1101010010001'",
         "La cuenta 1101010010001 no es imputable: elija una cuenta imputable (F7 las muestra).", 2, 1},
        {"DELETE FROM MA_SUBDIARIOS_RANGOS WHERE SUBDIARIO = 'CJ' AND DESDE LIKE '5302%'",
         "La cuenta ingresada no pertenece a un rango válido", 1, 1},
        {"UPDATE MA_CUENTAS SET DV = '3' WHERE CODIGO = '1101010010001'",
         "El digito verificador no es correcto, verifíquelo , por favor", 2, 2},
        {"DELETE FROM MA_SUBDIARIOS WHERE CODIGO = 'CJ'",
         "El subdiario \"CJ\" no existe: el modelo no se puede grabar en él.", 1, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cambio);
        PantallaDePrueba t;
        tecleaAlquiler(t);
        EXPECT_TRUE(t.mensajes().isEmpty());
        // The change goes straight to the database behind the screen, so only the save's own
        // checks can catch it.
        t.ejecuta(c.cambio);
        t.tecla(Qt::Key_F5);
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
        EXPECT_FALSE(t.nombre->isEnabled());
        // The space after MA_SUBDIARIOS tells the deletion of the sub-journal itself apart from
        // the range deletion, whose table name goes on with _RANGOS.
        if (QString(c.cambio).contains("MA_SUBDIARIOS ")) // the header is the fault, not a line
            continue;
        // The failing cell is shown, open for the user to mend.
        EXPECT_EQ(t.grilla->Row(), c.fila);
        EXPECT_EQ(t.grilla->Col(), c.columna);
        EXPECT_TRUE(t.editor->Visible());
    }
}

TEST(RechazosTest, TheSaveRefusesTheFirstLineThatFailsInTheOrderOfItsChecks)
{
    // Each line is checked in turn: its account exists, may be posted to,
    // lies within the sub-journal's ranges (both ends included), then its check digit where
    // the account has one. An account stored with blanks before its code
    // is still found. Line 1 is 5302010010001 (digit 3), line 2 1101010010001.
    const QString rango5302 = " MA_SUBDIARIOS_RANGOS WHERE SUBDIARIO = 'CJ' AND DESDE LIKE '5302%'";
    const auto ponRango = [](const char *columna, const char *valor) {
        return QString("UPDATE MA_SUBDIARIOS_RANGOS SET %1 = '%2' WHERE SUBDIARIO = 'CJ' AND DESDE LIKE '5302%'")
            .arg(columna, valor);
    };
    const struct {
        const char *que;
        QStringList cambios;
        const char *mensaje; // none: saved
        int fila, columna;
    } casos[] = {
        {"la primera línea antes que la segunda",
         {"DELETE FROM MA_CUENTAS WHERE CODIGO = '1101010010001'", "DELETE FROM" + rango5302},
         "La cuenta ingresada no pertenece a un rango válido", 1, 1},
        {"el dígito de la primera antes que la cuenta de la segunda",
         {"DELETE FROM MA_CUENTAS WHERE CODIGO = '1101010010001'",
          "UPDATE MA_CUENTAS SET DV = '0' WHERE CODIGO = '5302010010001'"},
         "El digito verificador no es correcto, verifíquelo , por favor", 1, 2},
        {"la existencia antes que el rango",
         {"DELETE FROM" + rango5302, "DELETE FROM MA_CUENTAS WHERE CODIGO = '5302010010001'"},
         "La cuenta ingresada no existe", 1, 1},
        {"la existencia antes que la imputabilidad",
         {"UPDATE MA_CUENTAS SET IMPUTABLE = 0 WHERE CODIGO = '1101010010001'",
          "DELETE FROM MA_CUENTAS WHERE CODIGO = '5302010010001'"},
         "La cuenta ingresada no existe", 1, 1},
        {"la imputabilidad antes que el rango",
         {"DELETE FROM" + rango5302, "UPDATE MA_CUENTAS SET IMPUTABLE = 0 WHERE CODIGO = '5302010010001'"},
         "La cuenta 5302010010001 no es imputable: elija una cuenta imputable (F7 las muestra).", 1, 1},
        {"la primera línea no imputable antes que la segunda",
         {"UPDATE MA_CUENTAS SET IMPUTABLE = 0 WHERE CODIGO = '5302010010001'",
          "DELETE FROM MA_CUENTAS WHERE CODIGO = '1101010010001'"},
         "La cuenta 5302010010001 no es imputable: elija una cuenta imputable (F7 las muestra).", 1, 1},
        {"el rango antes que el dígito",
         {"UPDATE MA_CUENTAS SET DV = '0' WHERE CODIGO = '5302010010001'", "DELETE FROM" + rango5302},
         "La cuenta ingresada no pertenece a un rango válido", 1, 1},
        {"la cuenta en el extremo final del rango", {ponRango("HASTA", "5302010010001")},
         nullptr, 0, 0},
        {"la cuenta justo después del final",
         {ponRango("HASTA", "5302010010000")},
         "La cuenta ingresada no pertenece a un rango válido", 1, 1},
        {"la cuenta en el extremo inicial del rango",
         {ponRango("DESDE", "5302010010001")},
         nullptr, 0, 0},
        {"la cuenta justo antes del inicio",
         {ponRango("DESDE", "5302010010002")},
         "La cuenta ingresada no pertenece a un rango válido", 1, 1},
        {"una cuenta que ya no tiene dígito", {"UPDATE MA_CUENTAS SET DV = NULL WHERE CODIGO = '1101010010001'"},
         nullptr, 0, 0},
        {"una cuenta guardada con blancos delante",
         {"UPDATE MA_CUENTAS SET CODIGO = '  1101010010001' WHERE CODIGO = '1101010010001'"}, nullptr, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        PantallaDePrueba t;
        tecleaAlquiler(t);
        ASSERT_TRUE(t.mensajes().isEmpty());
        // All changes are made, in the listed order, before the single F5.
        for (const QString &cambio : c.cambios)
            t.ejecuta(cambio);
        t.tecla(Qt::Key_F5);
        if (!c.mensaje) {
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_EQ(t.filas(Alquiler), (QStringList{"1|5302010010001|D|1000", "2|1101010010001|H|450000"}));
            continue;
        }
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        // A refused save writes nothing, so the rows are still the original 450000 ones and the
        // failing cell is left open.
        EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
        EXPECT_EQ(t.grilla->Row(), c.fila);
        EXPECT_EQ(t.grilla->Col(), c.columna);
        EXPECT_TRUE(t.editor->Visible());
    }
}

TEST(RechazosTest, AnAccountStillTypedIsValidatedAndWaitsForItsCheckDigit)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("SIN DIGITO AUN");
    // The account is left typed and unconfirmed, yet F5 still validates it: it exists, so the save
    // asks next for its check digit and moves the cursor to column 2.
    t.escribe("1101010010002", Qt::Key_unknown);
    t.tecla(Qt::Key_F5);
    EXPECT_EQ(t.mensajes(), QStringList{"Debe informar el digito verificador de la cuenta"});
    EXPECT_TRUE(t.filas("SELECT * FROM MA_MODELOS WHERE NOMBRE = 'SIN DIGITO AUN'").isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
    EXPECT_EQ(t.grilla->Col(), 2);
    EXPECT_TRUE(t.editor->Visible());
    // Once the digit is typed, the same save goes through.
    t.escribe("6");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    // With no amount typed, the line is stored as a credit of 0, the same reading lineasEnPantalla
    // gives an empty debit.
    EXPECT_EQ(t.filas("SELECT CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'SIN DIGITO AUN'"),
              QStringList{"1101010010002|H|0"});
}

TEST(RechazosTest, ANameNeverGoesUnderASubJournalThatWasNotConfirmed)
{
    // Two sub-journal codes that are never confirmed, one unknown and one not typed at all; in
    // each run the focus jumps to the name without Enter.
    for (const char *subdiario : {"ZZ", ""}) {
        SCOPED_TRACE(subdiario);
        PantallaDePrueba t;
        t.escribe(subdiario, Qt::Key_unknown);
        // A click into the name skips the sub-journal's Enter.
        QTest::mouseClick(t.nombre, Qt::LeftButton);
        t.nombre->SetFocus();
        t.escribe("SIN SUBDIARIO");
        // The name is refused because of its sub-journal: the message depends on whether a code
        // was typed, the focus goes back to the sub-journal box, and no line is opened.
        EXPECT_EQ(t.mensajes(),
                  QStringList{*subdiario ? "Código de Subdiario Inexistente" : "Debe ingresar un Subdiario"});
        EXPECT_EQ(PantallaDePrueba::foco(), t.subdiario);
        EXPECT_TRUE(t.nombre->isEnabled()); // still in the header
        EXPECT_FALSE(t.editor->Visible());
    }
    // A known one, confirmed on the way, shows its description.
    PantallaDePrueba t;
    // VT is left typed and the focus is moved to the name, so leaving the sub-journal box is what
    // confirms it.
    t.escribe("VT", Qt::Key_unknown);
    t.nombre->SetFocus();
    t.escribe("VENTA CONTADO");
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.p->Label2->text(), "Ventas");
    EXPECT_TRUE(t.p->ModoModificar());
}

TEST(RechazosTest, ATemplateThatCannotBeReadLeavesTheScreenAtTheName)
{
    // Reading the lines fails after the name was found: the template's
    // second row cannot be read.
    // (Each database fails its own way on that one row only.)
    const QString falla = ServidorDePrueba::enUso() ? "CAST(SECUENCIA / 0 AS VARCHAR(15))" : "abs(-9223372036854775808)";
    // MA_MODELOS is renamed and a view of the same name is put in its place, so every read goes
    // through the CASE. Only PAGO ALQUILER's row with SECUENCIA 2 evaluates the failing
    // expression; every other row returns its CUENTA.
    PantallaDePrueba t(R"(
ALTER TABLE MA_MODELOS RENAME TO M2;
CREATE VIEW MA_MODELOS AS SELECT TIPO_REG, NOMBRE, SECUENCIA,
  CASE WHEN NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 2 THEN )" + falla + R"( ELSE CUENTA END AS CUENTA,
  [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion, fechahora_modificacion FROM M2;
)");
    t.escribe("CJ");
    // Abort is the answer given to the error dialog that the failed read raises.
    t.dialogs.respuestas = {Msg::Abort};
    t.escribe("PAGO ALQUILER");
    // Reported once, where it failed.
    ASSERT_EQ(t.dialogs.preguntas.size(), 1);
    EXPECT_TRUE(t.p->HayError());
    EXPECT_FALSE(t.p->ModoModificar());
    EXPECT_TRUE(t.nombre->isEnabled());
    EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
    EXPECT_FALSE(t.editor->Visible());
    // No line read before the failure is kept: the first account cell is blank and Lineas holds a
    // single entry.
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "");
    EXPECT_EQ(t.p->Lineas.size(), 1);
    // Saving is out of reach: the toolbar's save is off in the header.
    t.mensajes();
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    // Both stored rows are still there. The count reads no CUENTA, so the view does not fail on
    // it.
    EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER'"), QStringList{"2"});
}
