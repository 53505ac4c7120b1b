// Replacing an account in every template (Ctrl+R): the window that asks the
// accounts, what it shows will change, what it writes, what it refuses, and
// what a failure at each step of the writing leaves.
#include "AlAbrirse.h"
#include "FallasInyectadas.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Every row of every template comes back in a fixed order, so a snapshot taken before and one
// taken after can be compared row by row with fuera.
const QString Todo = "SELECT * FROM MA_MODELOS ORDER BY TIPO_REG, NOMBRE, SECUENCIA";
// Each row's account, and whether it carries a modification time of today's run.
const QString Cuentas = "SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, fechahora_modificacion > '2026-03-01' "
                        "FROM MA_MODELOS WHERE NOMBRE IN ('COBRANZA CLIENTE', 'PAGO ALQUILER', "
                        "'PAGO EN EFECTIVO', 'NOTA DE CREDITO', 'VENTA CUENTA CORRIENTE') "
                        "ORDER BY TIPO_REG, NOMBRE, SECUENCIA";
// A template of a sub-journal whose ranges do not take the cash accounts.
const QString EnEfectivo = R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion)
VALUES ('CP', 'PAGO EN EFECTIVO', 1, '1101010010001', 'H', 100, NULL, '2026-02-12 11:30:00'),
       ('CP', 'PAGO EN EFECTIVO', 2, '2101010010001', 'D', 100, NULL, '2026-02-12 11:30:00');
)";

// Looks up a box by object name; a missing box is recorded as a test failure naming it, and the
// null pointer is still returned.
QLineEdit *caja(QDialog &v, const char *nombre)
{
    auto *c = v.findChild<QLineEdit *>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// Types each account over what is proposed (and the digit, when given),
// then Enter.
std::function<void(QDialog &)> reemplaza(const QString &actual, const QString &nueva, const QString &digito = {})
{
    // Captures by value, so the returned handler keeps its own copies of the texts after the
    // caller's strings are gone.
    return [=](QDialog &v) {
        // Each box in turn gets the focus and has its proposal selected and erased, then takes the
        // given text. An empty text leaves the box empty, which the refusal test relies on.
        for (const auto &[nombre, texto] :
             {std::pair{"CuentaActual", actual}, std::pair{"CuentaNueva", nueva}, std::pair{"DigitoNuevo", digito}}) {
            QLineEdit *c = caja(v, nombre);
            c->setFocus();
            c->selectAll();
            Tecla(v, Qt::Key_Backspace);
            Teclea(v, texto);
        }
        Tecla(v, Qt::Key_Return);
    };
}

// The preview's summary and rows ("CJ|PAGO ALQUILER|2|Se reemplaza"), then
// Enter (replace) or Escape.
std::function<void(QDialog &)> mira(QString &resumen, QStringList &filas, Qt::Key tecla = Qt::Key_Return)
{
    // Captures resumen and filas by reference: both must outlive the window, and filas is only
    // appended to, so a caller passes it empty.
    return [&resumen, &filas, tecla](QDialog &v) {
        auto *texto = v.findChild<QLabel *>("ResumenReemplazo");
        auto *tabla = v.findChild<QTableWidget *>("CambiosReemplazo");
        EXPECT_NE(texto, nullptr);
        EXPECT_NE(tabla, nullptr);
        if (texto)
            resumen = texto->text();
        // The tabla check keeps the loop from using a table that is missing, which the EXPECT
        // above has already reported.
        for (int f = 0; tabla && f < tabla->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < tabla->columnCount(); ++c)
                celdas << tabla->item(f, c)->text();
            filas << celdas.join('|');
        }
        Tecla(v, tecla);
    };
}

// The rows of the statement that are not in `otras`.
QStringList fuera(const QStringList &filas, const QStringList &otras)
{
    QStringList r;
    for (const QString &f : filas)
        if (!otras.contains(f))
            r << f;
    return r;
}

// Faults planted in the database: a template's rows refused, a commit refused.
const QString Fallas = EnEfectivo + fallasInyectadas({"modelo"}, R"(
CREATE TRIGGER FALLA_MODELO BEFORE UPDATE ON MA_MODELOS
  WHEN NEW.NOMBRE = 'PAGO ALQUILER' AND (SELECT ACTIVA FROM FALLAS WHERE PASO = 'modelo') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada en el modelo'); END;
)", "UPDATE");
} // namespace

TEST(ReemplazoTest, CtrlRShowsWhatChangesThenReplacesTheAccountInEveryTemplateThatTakesIt)
{
    const struct Caso {
        const char *actual, *nueva, *digito;
        QStringList vista;
        const char *resumen;
        QStringList cambiadas; // rows of `Cuentas` that differ afterwards
        int filasCambiadas;    // rows of every template that differ afterwards
        QStringList log;       // what each template's line of the log says
        const char *mensaje;
    } casos[] = {
        // By optional codes; the template of CP keeps its account.
        {"caja", "CAJAVTA", "6",
         {"CJ|COBRANZA CLIENTE|1|Se reemplaza", "CJ|PAGO ALQUILER|2|Se reemplaza",
          "CJ|REPOSICION FONDO FIJO|4|Se reemplaza", "CP|PAGO EN EFECTIVO|1|Queda: fuera de los rangos del subdiario"},
         "La cuenta 1101010010001 se reemplaza por 1101010010002 en 3 líneas de 3 modelos. 1 línea queda con la "
         "cuenta 1101010010001: su subdiario no admite la cuenta nueva.",
         {"CJ|COBRANZA CLIENTE|1|1101010010002|1", "CJ|COBRANZA CLIENTE|2|1103010010001|1",
          "CJ|PAGO ALQUILER|1|5302010010001|1", "CJ|PAGO ALQUILER|2|1101010010002|1"},
         8,
         {"Cuenta 1101010010001 reemplazada por 1101010010002 en el modelo \"COBRANZA CLIENTE\" del subdiario \"CJ\" "
          "(líneas 1)",
          "Cuenta 1101010010001 reemplazada por 1101010010002 en el modelo \"PAGO ALQUILER\" del subdiario \"CJ\" "
          "(líneas 2)",
          "Cuenta 1101010010001 reemplazada por 1101010010002 en el modelo \"REPOSICION FONDO FIJO\" del subdiario "
          "\"CJ\" (líneas 4)"},
         "Cuenta 1101010010001 reemplazada por 1101010010002 en 3 líneas de 3 modelos."},
        // By codes, in two sub-journals that both take the new account.
        {"1103010010001", "1101010010001", "8",
         {"CJ|COBRANZA CLIENTE|2|Se reemplaza", "VT|NOTA DE CREDITO|3|Se reemplaza",
          "VT|VENTA CUENTA CORRIENTE|1|Se reemplaza"},
         "La cuenta 1103010010001 se reemplaza por 1101010010001 en 3 líneas de 3 modelos.",
         {"CJ|COBRANZA CLIENTE|1|1101010010001|1", "CJ|COBRANZA CLIENTE|2|1101010010001|1",
          "VT|NOTA DE CREDITO|1|4101010020001|1", "VT|NOTA DE CREDITO|2|2104010010001|1",
          "VT|NOTA DE CREDITO|3|1101010010001|1", "VT|VENTA CUENTA CORRIENTE|1|1101010010001|1",
          "VT|VENTA CUENTA CORRIENTE|2|4101010010001|1", "VT|VENTA CUENTA CORRIENTE|3|4101010010002|1",
          "VT|VENTA CUENTA CORRIENTE|5|2104010010001|1"},
         9,
         {"Cuenta 1103010010001 reemplazada por 1101010010001 en el modelo \"COBRANZA CLIENTE\" del subdiario \"CJ\" "
          "(líneas 2)",
          "Cuenta 1103010010001 reemplazada por 1101010010001 en el modelo \"NOTA DE CREDITO\" del subdiario \"VT\" "
          "(líneas 3)",
          "Cuenta 1103010010001 reemplazada por 1101010010001 en el modelo \"VENTA CUENTA CORRIENTE\" del subdiario "
          "\"VT\" (líneas 1)"},
         "Cuenta 1103010010001 reemplazada por 1101010010001 en 3 líneas de 3 modelos."},
    };
    // In the first case the CP template also uses 1101010010001, but its sub-journal refuses the
    // new account, so it is listed as kept and left out of the 3 lines of 3 templates.
    // filasCambiadas counts every row of each changed template, because each row is stamped even
    // where its account stays.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.actual);
        PantallaDePrueba t(EnEfectivo);
        const QStringList antes = t.filas(Todo);
        const QStringList cuentasAntes = t.filas(Cuentas);
        QString resumen;
        QStringList vista;
        // The handlers answer the windows in the order they open: the accounts window first, then
        // the preview.
        VentanasEnOrden ventanas({reemplaza(c.actual, c.nueva, c.digito), mira(resumen, vista)});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        EXPECT_EQ(vista, c.vista);
        EXPECT_EQ(resumen, c.resumen);
        // The result is reported once and also left on the status label.
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(t.p->lblEstado->text(), c.mensaje);
        // The lines replaced, every row of their templates stamped, and
        // nothing else touched.
        const QStringList despues = t.filas(Cuentas);
        EXPECT_EQ(fuera(despues, cuentasAntes), c.cambiadas);
        // Equal sizes both ways mean rows were changed in place: none were added or removed, and
        // with the count fixed, no row outside the changed templates was touched.
        EXPECT_EQ(fuera(t.filas(Todo), antes).size(), c.filasCambiadas);
        EXPECT_EQ(fuera(antes, t.filas(Todo)).size(), c.filasCambiadas);
        const QStringList log = t.lineasDelLog();
        // There is one log line per changed template, in order, each naming the routine and the
        // lines replaced.
        ASSERT_EQ(log.size(), c.log.size());
        for (int i = 0; i < log.size(); ++i) {
            EXPECT_TRUE(log[i].contains("Rutina: - ReemplazaCuenta")) << log[i].toStdString();
            EXPECT_TRUE(log[i].contains(c.log[i])) << log[i].toStdString();
        }
    }
}

TEST(ReemplazoTest, ARefusedReplacementWritesNothingAndTheWindowAsksAgainWithWhatWasTyped)
{
    const struct Caso {
        const char *actual, *nueva, *digito;
        const char *mensaje;
    } casos[] = {
        {"", "CAJAVTA", "6", "Debe informar la cuenta que se reemplaza."},
        {"CAJA", "", "6", "Debe informar la cuenta nueva."},
        {"CAJA", "NO EXISTE", "", "La cuenta nueva NO EXISTE no existe."},
        {"CAJA", "110101001", "1",
         "La cuenta nueva 110101001 no es imputable: elija una cuenta imputable (F7 las muestra)."},
        {"CAJA", "1101010010001", "8", "La cuenta nueva es la misma que la que se reemplaza."},
        {"CAJA", "CAJAVTA", "", "Debe informar el digito verificador de la cuenta"},
        {"CAJA", "CAJAVTA", "5", "El digito verificador no es correcto, verifíquelo , por favor"},
        {"9999", "CAJAVTA", "6", "La cuenta 9999 no se usa en ningún modelo grabado."},
        {"CAJA", "VTAS", "2",
         "Ningún modelo que usa la cuenta 1101010010001 admite la cuenta 4101010010001 en su subdiario: no se "
         "reemplaza nada."},
    };
    // Each case holds one fault. CAJA resolves to 1101010010001, the same account typed as new in
    // the fifth case, hence the refusal for the same account.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.actual) + " " + c.nueva + " " + c.digito);
        PantallaDePrueba t;
        const QStringList antes = t.filas(Todo);
        QStringList propuestas;
        // The second handler answers the accounts window when it opens again after the warning,
        // and records what its three boxes propose before pressing Escape.
        VentanasEnOrden ventanas({reemplaza(c.actual, c.nueva, c.digito), [&](QDialog &v) {
                                      for (const char *n : {"CuentaActual", "CuentaNueva", "DigitoNuevo"})
                                          propuestas << caja(v, n)->text();
                                      Tecla(v, Qt::Key_Escape);
                                  }});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        // There is a single warning, with Msg's OK button and exclamation style.
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, c.mensaje);
        EXPECT_EQ(t.dialogs.preguntas[0].title, "Aviso al Operador");
        EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Exclamation);
        // The window comes back with exactly what was typed, empty boxes included, so the user
        // only has to mend the fault.
        EXPECT_EQ(propuestas, (QStringList{c.actual, c.nueva, c.digito}));
        EXPECT_EQ(t.filas(Todo), antes);
        EXPECT_TRUE(t.lineasDelLog().isEmpty());
    }
}

TEST(ReemplazoTest, AUserWhoIsNoAdministratorReplacesOnlyAnAccountHeSees)
{
    // Templates that use a reserved account and one gone from the chart.
    const QString usadas = R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion)
VALUES ('CJ', 'RETIRO CAJA FUERTE', 1, '1101010010004', 'H', 250, NULL, '2026-02-14 11:30:00'),
       ('CJ', 'RETIRO CAJA FUERTE', 2, '1101010010001', 'D', 250, NULL, '2026-02-14 11:30:00'),
       ('CJ', 'CUENTA DADA DE BAJA', 1, '1101010010099', 'D', 1, NULL, '2026-02-14 11:30:00');
)";
    const struct Caso {
        const char *usuario, *actual;
        const char *mensaje; // none: the preview shows what would change
    } casos[] = {
        {"operador", "1101010010004", "La cuenta que se reemplaza 1101010010004 no existe."},
        {"operador", "1101010010099", "La cuenta que se reemplaza 1101010010099 no existe."},
        // An administrator sees the whole chart, and may replace an account gone from it.
        {"admin", "1101010010004", nullptr},
        {"admin", "1101010010099", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.actual);
        // The second argument sets the user the screen logs in as; the ASSERT confirms that only
        // admin is taken as an administrator.
        PantallaDePrueba t(usadas, c.usuario);
        ASSERT_EQ(t.db.gEsAdmin, std::string(c.usuario) == "admin");
        const QStringList antes = t.filas(Todo);
        QStringList propuestas, vista;
        QString resumen;
        // Refused, the accounts' window asks again; else the preview shows.
        const std::function<void(QDialog &)> otraVez = [&](QDialog &v) {
            auto *actual = v.findChild<QLineEdit *>("CuentaActual");
            propuestas << (actual ? actual->text() : v.windowTitle());
            Tecla(v, Qt::Key_Escape);
        };
        VentanasEnOrden ventanas(
            {reemplaza(c.actual, "CAJAVTA", "6"), c.mensaje ? otraVez : mira(resumen, vista, Qt::Key_Escape)});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        if (c.mensaje) {
            ASSERT_EQ(t.dialogs.preguntas.size(), 1);
            EXPECT_EQ(t.dialogs.preguntas[0].prompt, c.mensaje);
            EXPECT_EQ(t.dialogs.preguntas[0].title, "Aviso al Operador");
            EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Exclamation);
            EXPECT_EQ(propuestas, QStringList{c.actual});
        } else {
            EXPECT_TRUE(t.dialogs.preguntas.isEmpty());
            // The preview lists one row, because each of the two accounts is used by a single line
            // of the templates added above.
            EXPECT_EQ(vista.size(), 1);
        }
        EXPECT_EQ(t.filas(Todo), antes);
        EXPECT_TRUE(t.lineasDelLog().isEmpty());
    }
}

TEST(ReemplazoTest, ASummaryAccountStoredInATemplateIsReplacedByOneThatCanBePostedTo)
{
    // Stored before such accounts were refused: replacing it mends it.
    PantallaDePrueba t("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, "
                       "fechahora_grabacion) VALUES ('CJ', 'RESUMEN', 1, '110101001', 'D', 5, NULL, "
                       "'2026-02-12 11:30:00');");
    QString resumen;
    QStringList vista;
    // 110101001 is refused elsewhere as not imputable; CAJA with digit 8 replaces it.
    VentanasEnOrden ventanas({reemplaza("110101001", "CAJA", "8"), mira(resumen, vista)});
    t.tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ventanas.abiertas(), 2);
    EXPECT_EQ(vista, QStringList{"CJ|RESUMEN|1|Se reemplaza"});
    // With one line of one template, the message uses the singular forms.
    EXPECT_EQ(t.mensajes(),
              QStringList{"Cuenta 110101001 reemplazada por 1101010010001 en 1 línea de 1 modelo."});
    EXPECT_EQ(t.filas("SELECT CUENTA FROM MA_MODELOS WHERE NOMBRE = 'RESUMEN'"), QStringList{"1101010010001"});
}

TEST(ReemplazoTest, EscapeInEitherWindowChangesNothing)
{
    PantallaDePrueba t(EnEfectivo);
    EXPECT_EQ(t.p->UtilVex1->boton("Reemplazar")->toolTip(),
              "Reemplazar una cuenta por otra en todos los modelos (Ctrl+R)");
    const QStringList antes = t.filas(Todo);
    QString foco, titulo, resumen;
    QStringList vista;
    {
        // Before any template is on the screen, the command is there.
        VentanasEnOrden ventanas({[&](QDialog &v) {
            // This is read as the window opens: the focus starts in CuentaActual.
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            titulo = v.windowTitle();
            Teclea(v, "CAJA");
            Tecla(v, Qt::Key_Escape);
        }});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        // Escape in the accounts window closes it without the preview ever opening.
        EXPECT_EQ(ventanas.abiertas(), 1);
    }
    EXPECT_EQ(foco, "CuentaActual");
    EXPECT_EQ(titulo, "Reemplazar una cuenta en todos los modelos");
    {
        VentanasEnOrden ventanas({reemplaza("CAJA", "CAJAVTA", "6"), mira(resumen, vista, Qt::Key_Escape)});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
    }
    // The preview was shown, with the same four rows as the first replacement case, and was then
    // escaped.
    EXPECT_EQ(vista.size(), 4);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Todo), antes);
    EXPECT_TRUE(t.lineasDelLog().isEmpty());
}

TEST(ReemplazoTest, F7InEitherBoxChoosesTheAccountFromTheLookup)
{
    const struct Caso {
        const char *caja, *otra; // where F7 is pressed; the box typed
        const char *elegida, *tecleada;
    } casos[] = {
        {"CuentaActual", "CuentaNueva", "1103010010001", "CAJA"},
        {"CuentaNueva", "CuentaActual", "1101010010001", "1103010010001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caja);
        PantallaDePrueba t;
        QString resumen, elegida;
        QStringList vista;
        bool seAbrio = false;
        VentanasEnOrden ventanas({[&](QDialog &v) {
                                      // Types into the other box first, then puts the focus in the
                                      // box under test, so F7 opens the lookup for that box.
                                      caja(v, c.otra)->setFocus();
                                      Teclea(v, c.tecleada);
                                      caja(v, c.caja)->setFocus();
                                      // AlAbrirse answers the next window, the lookup, by typing
                                      // the chosen code and confirming it.
                                      AlAbrirse consulta([&](QDialog &lista) {
                                          Teclea(lista, c.elegida);
                                          Tecla(lista, Qt::Key_Return);
                                      });
                                      Tecla(v, Qt::Key_F7);
                                      seAbrio = consulta.seAbrio();
                                      // The box now holds the account picked in the lookup.
                                      elegida = caja(v, c.caja)->text();
                                      // The lookup closed: the window manager gives the keys back.
                                      QApplication::setActiveWindow(&v);
                                      caja(v, "DigitoNuevo")->setFocus();
                                      Teclea(v, "8");
                                      Tecla(v, Qt::Key_Return);
                                  },
                                  mira(resumen, vista, Qt::Key_Escape)});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        EXPECT_TRUE(seAbrio);
        EXPECT_EQ(elegida, c.elegida);
        // Both cases end with the same pair of accounts, CAJA resolving to 1101010010001 in the
        // first, so the preview says the same.
        EXPECT_EQ(resumen, "La cuenta 1103010010001 se reemplaza por 1101010010001 en 3 líneas de 3 modelos.");
        EXPECT_TRUE(t.mensajes().isEmpty());
    }
}

TEST(ReemplazoTest, TheTemplateOnTheScreenIsLoadedAgainOnceChangedItsUnsavedWorkSavedIfTheUserSaysSo)
{
    const struct Caso {
        int respuesta; // to "save first?"
        const char *importe; // line 1's debit, as stored afterwards
    } casos[] = {{Msg::Yes, "1000"}, {Msg::No, "450000"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta);
        PantallaDePrueba t;
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        ASSERT_TRUE(t.p->ModoModificar());
        t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
        t.tecla(Qt::Key_Return);
        t.escribe("1000", Qt::Key_Down); // a change not saved
        ASSERT_TRUE(t.p->HayCambios());
        // This is the answer to the question of whether to save the screen's work first.
        t.dialogs.respuestas = {c.respuesta};
        QString resumen;
        QStringList vista;
        VentanasEnOrden ventanas({reemplaza("CAJA", "CAJAVTA", "6"), mira(resumen, vista)});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        const QStringList preguntas = t.mensajes();
        // There are at least the question and the result; the question comes first, before
        // anything is written.
        ASSERT_GE(preguntas.size(), 2);
        EXPECT_TRUE(preguntas[0].startsWith("El modelo en pantalla usa la cuenta que se reemplaza"));
        EXPECT_EQ(preguntas.last(), "Cuenta 1101010010001 reemplazada por 1101010010002 en 3 líneas de 3 modelos.");
        EXPECT_EQ(t.filas("SELECT SECUENCIA, CUENTA, IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' "
                          "ORDER BY SECUENCIA"),
                  (QStringList{QString("1|5302010010001|") + c.importe, "2|1101010010002|450000"}));
        // The screen shows the template as stored now, with nothing unsaved.
        EXPECT_TRUE(t.p->ModoModificar());
        EXPECT_EQ(t.nombre->Text(), "PAGO ALQUILER");
        EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010002");
        EXPECT_FALSE(t.p->HayCambios());
    }
}

TEST(ReemplazoTest, TemplatesChangedAfterThePreviewAreReplacedAsTheyStandWhenEnterIsPressed)
{
    const QString Caja = "1101010010001";
    // Made by another user while the preview is on the screen.
    const struct Caso {
        const char *entretanto;
        QStringList log;       // what each template's line of the log says
        const char *mensaje;
        QStringList intactos;  // templates neither changed nor stamped
    } casos[] = {
        // One template no longer uses the account, another uses it twice.
        {"UPDATE MA_MODELOS SET CUENTA = '1101010020001' WHERE NOMBRE = 'COBRANZA CLIENTE' AND SECUENCIA = 1;"
         "UPDATE MA_MODELOS SET CUENTA = '1101010010001' WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1;",
         {"en el modelo \"PAGO ALQUILER\" del subdiario \"CJ\" (líneas 1, 2)",
          "en el modelo \"REPOSICION FONDO FIJO\" del subdiario \"CJ\" (líneas 4)"},
         "Cuenta 1101010010001 reemplazada por 1101010010002 en 3 líneas de 2 modelos.",
         {"COBRANZA CLIENTE"}},
        // None uses it any more.
        {"UPDATE MA_MODELOS SET CUENTA = '1101010020001' WHERE CUENTA = '1101010010001';",
         {},
         "La cuenta 1101010010001 ya no se usa en los modelos mostrados: no se cambió ningún modelo.",
         {"COBRANZA CLIENTE", "PAGO ALQUILER", "REPOSICION FONDO FIJO"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entretanto);
        PantallaDePrueba t;
        const QString modelo = "SELECT SECUENCIA, CUENTA, fechahora_modificacion FROM MA_MODELOS WHERE NOMBRE = '%1' "
                               "ORDER BY SECUENCIA";
        QStringList intactosAntes;
        // The second handler acts as the user at the preview: the other user's change happens
        // while the preview is open, and Enter is pressed without reading it.
        VentanasEnOrden ventanas({reemplaza("CAJA", "CAJAVTA", "6"), [&](QDialog &v) {
                                      t.ejecuta(c.entretanto);
                                      // The untouched templates are read after that change, so the
                                      // comparison is with the state the replacement found.
                                      for (const QString &n : c.intactos)
                                          intactosAntes << t.filas(modelo.arg(n));
                                      Tecla(v, Qt::Key_Return);
                                  }});
        t.tecla(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 2);
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        QStringList intactosDespues;
        for (const QString &n : c.intactos)
            intactosDespues << t.filas(modelo.arg(n));
        EXPECT_EQ(intactosDespues, intactosAntes);
        // No CJ row keeps the old account: the replacement works from the rows as they are at
        // Enter, not as the preview listed them.
        EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE CUENTA = '" + Caja + "' AND TIPO_REG = 'CJ'"),
                  QStringList{"0"});
        // Every row of a template changed is stamped, and only those.
        EXPECT_EQ(t.filas("SELECT COUNT(DISTINCT NOMBRE) FROM MA_MODELOS WHERE fechahora_modificacion > '2026-03-01'"),
                  QStringList{QString::number(c.log.size())});
        const QStringList log = t.lineasDelLog();
        ASSERT_EQ(log.size(), c.log.size());
        for (int i = 0; i < log.size(); ++i)
            EXPECT_TRUE(log[i].contains(c.log[i])) << log[i].toStdString();
    }
}

TEST(ReemplazoTest, AFailureAtEachStepOfTheReplacementLeavesTheDatabaseAsItWas)
{
    // These are the three steps a fault is planted at, each answered once with Abort and once with
    // Retry.
    const char *pasos[] = {"comienzo", "modelo", "confirmacion"};
    for (const char *paso : pasos) {
        for (int respuesta : {Msg::Abort, Msg::Retry}) {
            SCOPED_TRACE(std::string(paso) + " " + std::to_string(respuesta));
            PantallaDePrueba t(Fallas);
            // Skips a step and answer that sePuedeProbar rules out for this screen.
            if (!PasoQueFalla::sePuedeProbar(t, paso, respuesta))
                continue;
            const QStringList antes = t.filas(Todo);
            const std::string p(paso);
            // Another user in the middle of a write; a template's rows
            // refused; a commit refused.
            PasoQueFalla falla(t, paso);
            // Sets the answer given to the error dialog that the planted fault raises.
            falla.responde(respuesta);
            QString resumen;
            QStringList vista;
            VentanasEnOrden ventanas({reemplaza("CAJA", "CAJAVTA", "6"), mira(resumen, vista)});
            t.tecla(Qt::Key_R, Qt::ControlModifier);
            EXPECT_EQ(ventanas.abiertas(), 2);
            const QStringList preguntas = t.mensajes();
            // There are two messages: the error report first, then the outcome.
            ASSERT_EQ(preguntas.size(), 2) << preguntas.join("\n---\n").toStdString();
            EXPECT_TRUE(preguntas[0].contains("Rutina: ReemplazaCuenta")) << preguntas[0].toStdString();
            if (p == "modelo")
                EXPECT_TRUE(preguntas[0].contains("(modelo \"PAGO ALQUILER\" del subdiario \"CJ\")"));
            const QStringList log = t.lineasDelLog();
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log[0].contains(QString("Respondió : ") +
                                        (respuesta == Msg::Retry ? "Reintentar" : "Abortar")))
                << log[0].toStdString();
            // Retry goes through: the result message is the same as in a run with no fault, and
            // the log holds three template lines after the failure's line.
            if (respuesta == Msg::Retry) {
                EXPECT_EQ(preguntas[1],
                          "Cuenta 1101010010001 reemplazada por 1101010010002 en 3 líneas de 3 modelos.");
                EXPECT_EQ(log.size(), 4); // the failure, then one line per template
                EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE CUENTA = '1101010010002'"),
                          QStringList{"5"});
                continue;
            }
            // Abort undoes the whole replacement, and only the failure is logged.
            EXPECT_EQ(preguntas[1], "La cuenta no se reemplazó: no se cambió ningún modelo.");
            EXPECT_EQ(log.size(), 1);
            falla.restaura();
            EXPECT_EQ(t.filas(Todo), antes);
        }
    }
}
