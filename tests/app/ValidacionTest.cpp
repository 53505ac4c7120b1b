// What the screen refuses, with its messages word for word, and what it takes.
#include "PantallaDePrueba.h"
#include "Teclas.h"
#include <QClipboard>
#include <gtest/gtest.h>

namespace {
// The text, title and buttons of one recorded question, so that a failure shows all three.
struct Aviso {
    QString texto;
    QString titulo;
    int botones;
};

// With nothing asked, it returns "<ninguno>" and 0 buttons, so a missing message shows in the
// failure instead of reading from an empty list.
Aviso ultimo(PantallaDePrueba &t)
{
    if (t.dialogs.preguntas.isEmpty())
        return {"<ninguno>", "", 0};
    const auto &q = t.dialogs.preguntas.last();
    return {q.prompt, q.title, q.botones};
}
// The buttons expected on every refusal in these tests.
const int Exclamacion = Msg::OkOnly | Msg::Exclamation;
} // namespace

TEST(ValidacionTest, HeaderRefusals)
{
    // A null name stops at the sub-journal, which is the refused field. An empty name is typed and
    // refused. "V'T", with its apostrophe, is looked up as a code and simply not found.
    const struct {
        const char *subdiario, *nombre, *mensaje;
    } casos[] = {
        {"", nullptr, "Debe ingresar un Subdiario"},
        {"ZZ", nullptr, "Código de Subdiario Inexistente"},
        {"V'T", nullptr, "Código de Subdiario Inexistente"},
        {"VT", "", "Debe informar el Nombre del Asiento Modelo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        PantallaDePrueba t;
        t.escribe(c.subdiario);
        if (c.nombre)
            t.escribe(c.nombre);
        const Aviso a = ultimo(t);
        EXPECT_EQ(a.texto, c.mensaje);
        EXPECT_EQ(a.titulo, "Aviso al Operador");
        EXPECT_EQ(a.botones, Exclamacion);
        // The focus stays on the refused field: the name if it was typed, otherwise the
        // sub-journal.
        EXPECT_EQ(PantallaDePrueba::foco(), c.nombre ? t.nombre : t.subdiario);
        // The name stays enabled even when the refusal was of the sub-journal.
        EXPECT_TRUE(t.nombre->isEnabled());
        EXPECT_TRUE(t.p->HayError());
    }
}

TEST(ValidacionTest, LineRefusalsKeepTheEditorWhereItIs)
{
    // (account, check digit, debit, credit) typed in turn; the last refused.
    const struct {
        // A null value is not typed, so only the values before the first null are entered. "5\b"
        // types a 5 and deletes it, leaving the credit empty after an empty debit.
        const char *cuenta, *dv, *debe, *haber, *mensaje;
        // The column where the refusal leaves the editor: 1 for the account, 2 for the check
        // digit, 4 for the debit and 5 for the credit.
        int columna;
    } casos[] = {
        {"999", nullptr, nullptr, nullptr, "La cuenta ingresada no existe", 1},
        {"5302020010001", nullptr, nullptr, nullptr, "La cuenta ingresada no pertenece a un rango válido", 1},
        {"1101010010002", "7", nullptr, nullptr, "El digito verificador no es correcto, verifíquelo , por favor", 2},
        {"1101010010002", "6", "", "5\b", "Debe informar un valor al Debe o al Haber", 5},
        {"1101010010002", "6", "12a", nullptr, "El importe ingresado no es válido", 4},
        {"1101010010002", "6", "12.34,5", nullptr, "El importe ingresado no es válido", 4},
        {"1101010010002", "6", "1.2345", nullptr, "El importe admite hasta dos decimales", 4},
        {"1101010010002", "6", "-5", nullptr, "El importe no puede ser negativo", 4},
        {"1101010010002", "6", "12345678901", nullptr, "El importe no puede superar 9999999999,99", 4},
        {"1101010010002", "6", "", "1e5", "El importe ingresado no es válido", 5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("REFUSALS");
        for (const char *valor : {c.cuenta, c.dv, c.debe, c.haber})
            if (valor)
                t.escribe(valor);
        const Aviso a = ultimo(t);
        EXPECT_EQ(a.texto, c.mensaje);
        EXPECT_EQ(a.titulo, "Aviso al Operador");
        EXPECT_EQ(a.botones, Exclamacion);
        // Each refused value shows one box and no more.
        EXPECT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(PantallaDePrueba::foco(), t.editor);
        EXPECT_EQ(t.grilla->Row(), 1);
        EXPECT_EQ(t.grilla->Col(), c.columna);
        // A refused amount never reaches the line.
        if (c.columna >= 4)
            EXPECT_EQ(t.p->Lineas[1].Debe + t.p->Lineas[1].Haber, "");
    }
}

TEST(ValidacionTest, AWrongCheckDigitPutsTheCaretAtTheStartAndNeverEntersTheLine)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("DIGITO");
    t.escribe("1101010010002");
    t.escribe("7");
    // The refused digit stays in the editor with the caret at position 0, and it is neither stored
    // on the line nor given a description.
    EXPECT_EQ(t.editor->SelStart(), 0);
    EXPECT_EQ(t.editor->Text(), "7");
    EXPECT_EQ(t.p->Lineas[1].DV, "");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), ""); // no description yet
}

TEST(ValidacionTest, WithoutCheckDigitsTheColumnIsHiddenAndSkipped)
{
    // With the setting at NO, the check-digit column gets width 0, and the description column is
    // expected at 4080.
    PantallaDePrueba t("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'USADIGITOVERIFICADOR';");
    EXPECT_EQ(t.grilla->ColWidth(2), 0);
    EXPECT_EQ(t.grilla->ColWidth(3), 4080);
    t.escribe("VT");
    t.escribe("SIN DIGITO");
    t.escribe("1101010010002");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Caja Ventas Salón");
    // After the account, Enter lands on the debit (column 4), skipping both the hidden digit and
    // the description.
    EXPECT_EQ(t.grilla->Col(), 4); // Enter skipped the hidden column
    // A differing digit typed through the code is taken without a word.
    t.p->FGModelo->setCol(2);
    t.editor->setText("0");
    t.p->ValidaCampo(t.editor, 0);
    EXPECT_FALSE(t.p->HayError());
    EXPECT_TRUE(t.mensajes().isEmpty());
}

TEST(ValidacionTest, ARepeatedAccountWarnsWithTheFirstLineAndStays)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("REPETIDA");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1");
    t.escribe("1101010010002");
    // A repeated account is only a warning. It has its own title and plain OK, does not set
    // HayError, keeps the account and moves on to the digit column.
    ASSERT_EQ(t.dialogs.preguntas.size(), 1);
    EXPECT_EQ(t.dialogs.preguntas[0].prompt, "La cuenta ya fue informada en la linea 1");
    EXPECT_EQ(t.dialogs.preguntas[0].title, "Asientos Modelo de Subdiarios");
    EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly);
    EXPECT_FALSE(t.p->HayError());
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010002");
    EXPECT_EQ(t.grilla->Col(), 2);
}

TEST(ValidacionTest, ARepeatedAccountWarnsOnceAlsoWhenTypedByItsOptionalCode)
{
    for (const char *segunda : {"1101010010002", "CAJAVTA"}) {
        SCOPED_TRACE(segunda);
        PantallaDePrueba t;
        t.dialogs.comoVentanas = true;
        t.escribe("VT");
        t.escribe("REPETIDA");
        t.escribe("1101010010002");
        t.escribe("6");
        t.escribe("1");
        t.escribe(segunda);
        EXPECT_EQ(t.mensajes(), QStringList{"La cuenta ya fue informada en la linea 1"});
        EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010002");
        // The next key is the user's, not a second box's.
        t.escribe("6");
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.grilla->TextMatrix(2, 2), "6");
        EXPECT_EQ(t.grilla->TextMatrix(2, 3), "Caja Ventas Salón");
    }
}

TEST(ValidacionTest, AnotherAccountOnALineAsksForItsCheckDigitAgain)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER"); // line 1: 5302010010001, digit 2
    // Ctrl+A selects the loaded account in the open editor, so the new one replaces it. A
    // different account then clears the digit and the description and waits on column 2.
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.escribe("1101010010003");
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "");
    EXPECT_EQ(t.grilla->Col(), 2);
    // Enter on the empty digit opens it: it cannot be passed over.
    t.tecla(Qt::Key_Return);
    EXPECT_TRUE(t.editor->Visible());
    EXPECT_EQ(t.grilla->Col(), 2);
    t.escribe("4");
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "4");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Fondo Fijo Administración");
    // The same account confirmed again keeps its digit.
    t.p->FGModelo->setCol(1);
    t.p->EditaCelda(t.grilla, t.editor, Teclas::Espacio);
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "4");
}

TEST(ValidacionTest, AnAmountWithMoreThanTwoDecimalsIsRefusedWhateverItsSize)
{
    // "12345678901234,5" has one decimal but is too large, so it gets the size message.
    // "9999999999,995" gets the decimals message: it is refused for its third decimal, not rounded
    // up past the limit.
    for (const char *importe : {"9999999999,995", "9999999999.995", "1,234", "0,001", "12345678901234,5"}) {
        SCOPED_TRACE(importe);
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("DECIMALES");
        t.escribe("1101010010002");
        t.escribe("6");
        t.escribe(importe);
        EXPECT_EQ(t.mensajes(), QStringList{QString(importe).startsWith("1234567890")
                                                ? "El importe no puede superar 9999999999,99"
                                                : "El importe admite hasta dos decimales"});
        // The refused text stays in the editor, uncut, for the user to correct.
        EXPECT_EQ(t.editor->Text(), importe); // nothing was cut
        EXPECT_EQ(t.p->Lineas[1].Debe, "");
    }
}

TEST(ValidacionTest, AmountsTypedWithThousandsGroupedOrTheKeypadsPointAreStoredWhole)
{
    PantallaDePrueba t;
    // Set after the screen opens, and reset to Argentina at the end. Only EXPECTs come between, so
    // the reset always runs.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    t.escribe("VT");
    t.escribe("MILES");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1.234,56");
    t.escribe("4101010010001");
    t.escribe("2");
    t.tecla(Qt::Key_Return); // past the debit
    t.escribe("12.000");
    t.escribe("4101010010002");
    t.escribe("0");
    t.tecla(Qt::Key_Return);
    // The keypad's decimal key types a point: a decimal one here.
    t.escribe("7", Qt::Key_unknown);
    QTest::keyClick(PantallaDePrueba::foco(), Qt::Key_Period, Qt::KeypadModifier);
    t.escribe("5 ");
    EXPECT_TRUE(t.mensajes().isEmpty());
    // Shown as ever: the locale's decimal comma and no thousands marks.
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "1234,56");
    EXPECT_EQ(t.grilla->TextMatrix(2, 5), "12000,00");
    EXPECT_EQ(t.grilla->TextMatrix(3, 5), "7,50");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "1234,56");
    // The credit total is 12000,00 + 7,50 = 12007,50.
    EXPECT_EQ(t.p->txtTotal[1]->text(), "12007,50");
    t.tecla(Qt::Key_F5);
    EXPECT_EQ(t.mensajes(), QStringList{});
    // IMPORTE * 100 compares cents as whole numbers: 1234,56 is stored as 123456, and 7,50 as 750.
    EXPECT_EQ(t.filas("SELECT SECUENCIA, [DEBE-HABER], IMPORTE * 100 FROM MA_MODELOS WHERE NOMBRE = 'MILES' "
                      "ORDER BY SECUENCIA"),
              (QStringList{"1|D|123456", "2|H|1200000", "3|H|750"}));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}

TEST(ValidacionTest, BlanksAroundAnAmountTypedOverAStoredOneAreIgnored)
{
    // The blank opens the cell with its amount selected: what follows
    // replaces it, and the arrows still edit it.
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    t.tecla(Qt::Key_Escape);
    t.grilla->setCol(4);
    ASSERT_EQ(t.grilla->TextMatrix(1, 4), "0,00");
    t.escribe(" 5 ");
    EXPECT_EQ(t.mensajes(), QStringList{});
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "5,00");
    t.grilla->setRow(1);
    t.grilla->setCol(4);
    t.tecla(Qt::Key_Space);
    // End then Backspace turns "5,00" into "5,0", and the typed 7 makes it "5,07".
    t.tecla(Qt::Key_End);
    t.tecla(Qt::Key_Backspace);
    t.escribe("7");
    EXPECT_EQ(t.mensajes(), QStringList{});
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "5,07");
}

TEST(ValidacionTest, ConfirmingAnEmptyAccountRemovesTheLine)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("REPOSICION FONDO FIJO"); // four lines
    t.editor->clear();
    t.tecla(Qt::Key_Return);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "5302040010002");
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "1101010010001");
    EXPECT_EQ(t.grilla->TextMatrix(4, 1), "");
    EXPECT_TRUE(t.p->Lineas.last().vacia());
}

TEST(ValidacionTest, NamesAndSubJournalsWithApostrophesAndAnyLettersAreStoredIntact)
{
    // The sub-journal is stored as O'K, with the apostrophe doubled in SQL. Typing o'k in lower
    // case must still find it and show its description.
    PantallaDePrueba t("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('O''K', 'Comillas');");
    t.escribe("o'k");
    EXPECT_EQ(t.p->Label2->text(), "Comillas");
    t.escribe("Pago d'Ñandú 中文 ' OR 1=1 --");
    EXPECT_TRUE(t.p->ModoNuevo());
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT TIPO_REG, NOMBRE FROM MA_MODELOS WHERE TIPO_REG = 'O''K'"),
              QStringList{"O'K|PAGO D'ÑANDÚ 中文 ' OR 1=1 --"}); // capitals: accented letters too
    // Retyping the stored name in lower case finds it again and loads it for modification.
    t.escribe("O'K");
    t.escribe("pago d'ñandú 中文 ' or 1=1 --");
    EXPECT_TRUE(t.p->ModoModificar());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
}

TEST(ValidacionTest, AccountsTakeFifteenCharactersAndNoMore)
{
    // A 15-character account with a NULL check digit, so the editor's limit and the skipped digit
    // column can both be checked.
    PantallaDePrueba t("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, NIVEL, IMPUTABLE) "
                       "VALUES ('110101001000123', 'Quince', NULL, 6, 1);");
    t.escribe("VT");
    t.escribe("QUINCE");
    t.escribe("1101010010001234"); // sixteen typed: the editor takes fifteen
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "110101001000123");
    EXPECT_EQ(t.grilla->TextMatrix(1, 3), "Quince");
    EXPECT_EQ(t.grilla->Col(), 4); // no check digit on this one
}

TEST(ValidacionTest, HeaderFieldsTakeTheirColumnsWidths)
{
    PantallaDePrueba t;
    EXPECT_EQ(t.nombre->MaxLength(), 50);
    EXPECT_EQ(t.subdiario->MaxLength(), 10);
    // Twelve A's typed with no confirming key: the sub-journal field keeps ten, its MaxLength.
    t.escribe(QString(12, u'A'), Qt::Key_unknown);
    EXPECT_EQ(t.subdiario->Text(), QString(10, u'A'));
}

TEST(ValidacionTest, ASummaryAccountIsRefusedOnALineHoweverItIsTyped)
{
    // 110101001 (CAJA EN PESOS) and 4101 (VENTAS) gather other accounts:
    // no entry names them, and the lookup of a line does not list them.
    const struct {
        // A null `mensaje` means the account is taken, and `enLaCelda` is then the code the cell
        // must show.
        const char *tecleado, *mensaje, *enLaCelda;
    } casos[] = {
        {"110101001", "La cuenta 110101001 no es imputable: elija una cuenta imputable (F7 las muestra).",
         "110101001"},
        // By its optional code: told and shown by its code.
        {"pesos", "La cuenta 110101001 no es imputable: elija una cuenta imputable (F7 las muestra).", "110101001"},
        // Outside CJ's ranges as well: what the account is comes first.
        {"4101", "La cuenta 4101 no es imputable: elija una cuenta imputable (F7 las muestra).", "4101"},
        // One that can be posted to is taken, by either code.
        {"CAJA", nullptr, "1101010010001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Gives 110101001 the optional code PESOS, so that "pesos", typed in lower case, resolves
        // to it.
        PantallaDePrueba t("UPDATE MA_CUENTAS SET CodigoOpcional = 'PESOS' WHERE CODIGO = '110101001';");
        t.escribe("CJ");
        t.escribe("RANGOS");
        t.escribe(c.tecleado);
        if (!c.mensaje) {
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_EQ(t.grilla->TextMatrix(1, 1), c.enLaCelda);
            // The check digit and the debit for 1101010010001, reached here by typing CAJA.
            t.escribe("8");
            t.escribe("5");
            t.tecla(Qt::Key_F5);
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_EQ(t.filas("SELECT SECUENCIA, CUENTA FROM MA_MODELOS WHERE NOMBRE = 'RANGOS'"),
                      QStringList{"1|1101010010001"});
            continue;
        }
        const Aviso a = ultimo(t);
        EXPECT_EQ(a.texto, c.mensaje);
        EXPECT_EQ(a.titulo, "Aviso al Operador");
        EXPECT_EQ(a.botones, Exclamacion);
        EXPECT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_TRUE(t.p->HayError());
        // The cell stays open on the account's code; the line has none.
        EXPECT_EQ(PantallaDePrueba::foco(), t.editor);
        EXPECT_EQ(t.grilla->Col(), 1);
        EXPECT_EQ(t.editor->Text(), c.enLaCelda);
        EXPECT_EQ(t.p->Lineas[1].Cuenta, "");
        EXPECT_EQ(t.grilla->TextMatrix(1, 3), "");
        // The save refuses it again and stores nothing.
        t.mensajes();
        // F5 with the refused account still open repeats the same refusal and stores no row.
        t.tecla(Qt::Key_F5);
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        EXPECT_TRUE(t.filas("SELECT * FROM MA_MODELOS WHERE NOMBRE = 'RANGOS'").isEmpty());
    }
}

TEST(ValidacionTest, ANewNameHoldingAControlCharacterIsRefusedOneStoredSoStillLoads)
{
    // Names are pasted: a tab or a line break cannot be typed in the field.
    // A template stored so before (an import let it in) still loads, to be
    // copied under a good name or deleted.
    const QString Viejo = "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, "
                          "fechahora_grabacion) VALUES ('CJ', 'VIEJO\tNOMBRE', 1, '1101010010001', 'D', 5, "
                          "'2026-02-12 11:30:00');";
    // The ending shared by every control-character refusal.
    const QString Resto = ": escríbalo sin tabulaciones, saltos de línea ni otros caracteres de control.";
    const struct {
        // `caret` is where the name's SelStart must land. The message counts after leading blanks
        // are trimmed: in "  DOS\nLINEAS" the break is character 4, but it sits at index 5 of the
        // field.
        QString pegado, mensaje; // none: taken
        int caret;
    } casos[] = {
        {"ALQUILER\tLOCAL", "El nombre tiene una tabulación en el carácter 9" + Resto, 8},
        {"  DOS\nLINEAS", "El nombre tiene un salto de línea en el carácter 4" + Resto, 5},
        {"ÑANDÚ\r\nY MÁS", "El nombre tiene un salto de línea en el carácter 6" + Resto, 5},
        {QString("A") + QChar(0x2028) + "B", "El nombre tiene un salto de línea en el carácter 2" + Resto, 1},
        {QString("CAMPANA") + QChar(0x7F), "El nombre tiene un carácter de control (U+007F) en el carácter 8" + Resto,
         7},
        // Around the name they are blanks, trimmed as blanks are.
        {"\tNOMBRE NUEVO\r\n", {}, 0},
        {"VIEJO\tNOMBRE", {}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        PantallaDePrueba t(Viejo);
        t.escribe("CJ");
        // Pasted from the clipboard, since these characters cannot be typed into the field.
        QApplication::clipboard()->setText(c.pegado);
        t.tecla(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(t.nombre->Text(), c.pegado);
        t.tecla(Qt::Key_Return);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_FALSE(t.nombre->isEnabled());
            // Only the pasted VIEJO name matches the row that Viejo inserts, so only it loads, in
            // modify mode, with its account. The other name starts a new, empty template.
            const bool guardado = c.pegado.startsWith("VIEJO");
            EXPECT_EQ(t.p->ModoModificar(), guardado);
            EXPECT_EQ(t.grilla->TextMatrix(1, 1), guardado ? "1101010010001" : "");
            continue;
        }
        const Aviso a = ultimo(t);
        EXPECT_EQ(a.texto, c.mensaje);
        EXPECT_EQ(a.titulo, "Aviso al Operador");
        EXPECT_EQ(a.botones, Exclamacion);
        EXPECT_TRUE(t.p->HayError());
        EXPECT_TRUE(t.nombre->isEnabled());
        EXPECT_EQ(PantallaDePrueba::foco(), t.nombre);
        EXPECT_EQ(t.nombre->SelStart(), c.caret); // on the character
    }
}
