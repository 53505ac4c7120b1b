// Unsaved work: closing the window, starting another template, loading one
// from F10, or a replacement or an import that reloads it asks first (Sí, No
// or Cancelar); after a save the status line says what was stored.
#include "AlAbrirse.h"
#include "ArchivosDePrueba.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
const QString Primera = "SELECT IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1";
// Exact prompts, CRLF included. pregunta() maps each Como to one of these four, and each case
// compares the result with the first message shown.
const QString AntesDeCerrar =
    "El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de cerrar?";
const QString AntesDeOtro =
    "El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de empezar otro?";
const QString AntesDeReemplazar =
    "El modelo en pantalla usa la cuenta que se reemplaza y tiene cambios sin grabar.\r\n\r\n"
    "¿Desea grabarlos antes del reemplazo? Si no, se descartan y el modelo se vuelve a cargar.\r\n"
    "Cancelar: no se reemplaza nada.";
const QString AntesDeImportar =
    "La importación reemplaza el modelo en pantalla, que tiene cambios sin grabar.\r\n\r\n"
    "¿Desea grabarlos antes de importar? Si no, se descartan y el modelo se vuelve a cargar.\r\n"
    "Cancelar: no se importa nada.";
// Passed to PantallaDePrueba only for `falla` cases. The trigger aborts every insert into
// MA_MODELOS, so answering Sí makes the save fail, and the command must then not go ahead.
const QString FallaAlGrabar = "CREATE TRIGGER FALLA BEFORE INSERT ON MA_MODELOS "
                              "BEGIN SELECT RAISE(ABORT, 'falla inyectada al grabar'); END;";
// The rent's line 2 uses the cash account that Ctrl+R replaces.
const QString CuentaDeLaLinea2 = "SELECT CUENTA FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 2";
// The import replaces the rent and brings a new template.
const QByteArray Alquileres = "Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle\r\n"
                              "CJ;PAGO ALQUILER;1;5302010010001;D;500000,00;\r\n"
                              "CJ;PAGO ALQUILER;2;1101010010001;H;500000,00;\r\n"
                              "CJ;ALQUILER DEPOSITO;1;5302010010001;D;10,00;\r\n"
                              "CJ;ALQUILER DEPOSITO;2;1101010010001;H;10,00;\r\n";
// Counts the stored rows of the template the import brings: 0 while no import happened, 2 once
// both of its lines are stored.
const QString Deposito = "SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'ALQUILER DEPOSITO'";

// CJ's rent loaded, its first debit typed over with 300 (`confirmado`:
// with Enter; else still in the open cell).
void cambiaAlquiler(PantallaDePrueba &t, bool confirmado = true)
{
    // Loads the rent, then Escape, column 4 (the debit) chosen directly, Space to open the cell
    // and Ctrl+A to select its text, so the typed 300 replaces the loaded amount instead of
    // joining it.
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Escape);
    t.grilla->setCol(4);
    t.tecla(Qt::Key_Space);
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    // With Key_unknown nothing confirms the cell: 300 stays in the open editor. That is the "typed
    // only" case, which must still count as a change.
    t.escribe("300", confirmado ? Qt::Key_Return : Qt::Key_unknown);
}

// termina, pregunta and hecho each switch over all six values, so a new way of leaving needs a
// branch in each of them.
enum class Como { F12, CierreDeVentana, F3, F10, CtrlR, Importacion };

// Each box's text typed over, then Enter.
void rellena(QDialog &v, const QList<std::pair<const char *, QString>> &cajas)
{
    // Selecting all and pressing Backspace clears whatever the dialog put in the box before
    // typing. If a box is missing, the ASSERT returns from rellena before Enter is pressed.
    for (const auto &[nombre, texto] : cajas) {
        auto *c = v.findChild<QLineEdit *>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        c->setFocus();
        c->selectAll();
        Tecla(v, Qt::Key_Backspace);
        Teclea(v, texto);
    }
    Tecla(v, Qt::Key_Return);
}

// The command, with the windows it opens before it asks: F10's list (the
// fund's replenishment chosen), Ctrl+R's accounts (cash by the sales cash)
// and what will change, the import's file and what it brings (all
// replaced).
void termina(PantallaDePrueba &t, Como como)
{
    // The handlers for the dialogs the command opens before its question, in order. F12, the
    // window's close and F3 open none, so the list stays empty for them.
    QList<std::function<void(QDialog &)>> ventanas;
    if (como == Como::F10)
        ventanas = {[](QDialog &v) {
            Teclea(v, "REPO");
            Tecla(v, Qt::Key_Return);
        }};
    if (como == Como::CtrlR)
        ventanas = {[](QDialog &v) {
                        rellena(v, {{"CuentaActual", "CAJA"}, {"CuentaNueva", "CAJAVTA"}, {"DigitoNuevo", "6"}});
                    },
                    [](QDialog &v) { Tecla(v, Qt::Key_Return); }};
    if (como == Como::Importacion) {
        // The CSV is written into the screen's directory before the command runs, so that the file
        // chooser can be pointed at it.
        const QString archivo = t.dir.filePath("alquileres.csv");
        escribeArchivo(archivo, Alquileres);
        ventanas = {eligeArchivo(archivo), [](QDialog &v) {
                        Tecla(v, Qt::Key_R, Qt::AltModifier);
                        Tecla(v, Qt::Key_Return);
                    }};
    }
    // Built before the key is pressed, because the dialogs open while the command runs. It gets
    // each handler in the list's order and counts the dialogs it handled.
    VentanasEnOrden abiertas(ventanas);
    switch (como) {
    case Como::F12: t.tecla(Qt::Key_F12); break;
    case Como::CierreDeVentana: t.p->close(); break;
    case Como::F3: t.tecla(Qt::Key_F3); break;
    case Como::F10:
        // F10 needs the cursor on a line's account. Row 2, column 1 holds the cash account, which
        // the replenishment template chosen with "REPO" also uses.
        t.grilla->setRow(2);
        t.grilla->setCol(1);
        t.tecla(Qt::Key_F10);
        break;
    case Como::CtrlR: t.tecla(Qt::Key_R, Qt::ControlModifier); break;
    case Como::Importacion: t.tecla(Qt::Key_I, Qt::ControlModifier); break;
    }
    // Every listed dialog must open, even when Cancelar or a failed save then stops the command,
    // because these windows come before the question.
    EXPECT_EQ(abiertas.abiertas(), ventanas.size());
}

// The question that must come first for each command. The trailing return is reached only by a
// value outside the enum.
QString pregunta(Como como)
{
    switch (como) {
    case Como::F12:
    case Como::CierreDeVentana: return AntesDeCerrar;
    case Como::F3:
    case Como::F10: return AntesDeOtro;
    case Como::CtrlR: return AntesDeReemplazar;
    case Como::Importacion: return AntesDeImportar;
    }
    return {};
}

// Whether the command was carried out, as the user sees it and as stored.
bool hecho(PantallaDePrueba &t, Como como)
{
    switch (como) {
    case Como::F12:
    case Como::CierreDeVentana: return !t.p->isVisible();
    case Como::F3: return t.nombre->Text().isEmpty() && PantallaDePrueba::foco() == t.nombre;
    case Como::F10: return t.nombre->Text() == "REPOSICION FONDO FIJO";
    case Como::CtrlR:
        return t.filas(CuentaDeLaLinea2) == QStringList{"1101010010002"} &&
               t.grilla->TextMatrix(2, 1) == "1101010010002";
    case Como::Importacion:
        return t.filas(Deposito) == QStringList{"2"} && t.grilla->TextMatrix(1, 4) == "500000,00";
    }
    return false;
}
} // namespace

TEST(SinGrabarTest, EachWayOfLeavingATemplateAsksToSaveItFirstAndCancelarLeavesItAsItWas)
{
    // Copied into ints so they fit the case table's `respuesta`, which is the one answer the
    // recorded question receives.
    const int Si = Msg::Yes, No = Msg::No, Cancelar = Msg::Cancel;
    // `confirmado` false leaves the 300 in the open editor. `falla` installs the trigger so that
    // Sí fails. Both import cases that go ahead expect 500000, saved or not, since the import
    // overwrites the rent.
    const struct {
        const char *caso;
        Como como;
        bool confirmado;
        int respuesta;
        bool falla;
        QString guardado; // the first line's stored amount afterwards
        bool hecho;       // the command carried out; else the template stays, changed
    } casos[] = {
        {"F12, not saved", Como::F12, true, No, false, "450000", true},
        {"F12, saved", Como::F12, true, Si, false, "300", true},
        {"F12, typed only, saved", Como::F12, false, Si, false, "300", true},
        {"F12, cancelled", Como::F12, true, Cancelar, false, "450000", false},
        {"F12, typed only, cancelled", Como::F12, false, Cancelar, false, "450000", false},
        {"F12, the save fails", Como::F12, true, Si, true, "450000", false},
        {"the window's close, not saved", Como::CierreDeVentana, true, No, false, "450000", true},
        {"the window's close, saved", Como::CierreDeVentana, true, Si, false, "300", true},
        {"the window's close, cancelled", Como::CierreDeVentana, true, Cancelar, false, "450000", false},
        {"the window's close, the save fails", Como::CierreDeVentana, true, Si, true, "450000", false},
        {"F3, not saved", Como::F3, true, No, false, "450000", true},
        {"F3, saved", Como::F3, false, Si, false, "300", true},
        {"F3, cancelled", Como::F3, true, Cancelar, false, "450000", false},
        {"F3, typed only, cancelled", Como::F3, false, Cancelar, false, "450000", false},
        {"F3, the save fails", Como::F3, true, Si, true, "450000", false},
        {"F10, not saved", Como::F10, true, No, false, "450000", true},
        {"F10, saved", Como::F10, true, Si, false, "300", true},
        {"F10, cancelled", Como::F10, true, Cancelar, false, "450000", false},
        {"F10, the save fails", Como::F10, true, Si, true, "450000", false},
        {"Ctrl+R, not saved", Como::CtrlR, true, No, false, "450000", true},
        {"Ctrl+R, saved", Como::CtrlR, true, Si, false, "300", true},
        {"Ctrl+R, cancelled", Como::CtrlR, true, Cancelar, false, "450000", false},
        {"Ctrl+R, the save fails", Como::CtrlR, true, Si, true, "450000", false},
        // The import writes the rent over whatever was saved.
        {"import, not saved", Como::Importacion, true, No, false, "500000", true},
        {"import, saved", Como::Importacion, true, Si, false, "500000", true},
        {"import, cancelled", Como::Importacion, true, Cancelar, false, "450000", false},
        {"import, the save fails", Como::Importacion, true, Si, true, "450000", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new screen for each case, so each case starts from the same stored data. The trigger
        // is installed only when `falla` is set.
        PantallaDePrueba t(c.falla ? FallaAlGrabar : QString());
        cambiaAlquiler(t, c.confirmado);
        ASSERT_TRUE(t.p->HayCambios());
        // Taken only if the cell is still open, so that after a cancel the unconfirmed typing can
        // be shown to have survived.
        const QString abierta = t.editor->Visible() ? t.editor->Text() : QString();
        // Drains the messages from loading and editing, so the later call returns only what the
        // command itself showed.
        t.mensajes();
        // One answer, for the first question only.
        t.dialogs.respuestas = {c.respuesta};
        termina(t, c.como);
        ASSERT_FALSE(t.dialogs.preguntas.isEmpty());
        // Sí is the default button.
        EXPECT_EQ(t.dialogs.preguntas.first().botones, Msg::YesNoCancel | Msg::Question);
        EXPECT_EQ(t.dialogs.preguntas.first().title, "Aviso al Operador");
        const QStringList mensajes = t.mensajes();
        EXPECT_EQ(mensajes.first(), pregunta(c.como));
        // Checked whatever the answer: the stored amount shows whether a save took place,
        // including one that failed or was cancelled.
        EXPECT_EQ(t.filas(Primera), QStringList{c.guardado});
        // The last message is the failed save's sentence, or Ctrl+R's or the import's summary.
        // Otherwise the question is the only message: a plain successful save adds none.
        if (c.falla)
            EXPECT_EQ(mensajes.last(), "El modelo no se grabó: sus líneas siguen en pantalla.");
        else if (c.como == Como::CtrlR && c.hecho)
            EXPECT_EQ(mensajes.last(), "Cuenta 1101010010001 reemplazada por 1101010010002 en 3 líneas de 3 modelos.");
        else if (c.como == Como::Importacion && c.hecho)
            EXPECT_EQ(mensajes.last(), "Modelos importados: 1 nuevo, 1 reemplazado, 0 omitidos (4 líneas).");
        else
            EXPECT_EQ(mensajes.size(), 1);
        EXPECT_EQ(hecho(t, c.como), c.hecho);
        if (c.hecho) {
            // Closed; or another template, or this one as stored now.
            if (c.como != Como::F12 && c.como != Como::CierreDeVentana)
                EXPECT_FALSE(t.p->HayCambios());
            // Once the command has gone ahead, the remaining checks apply only to a template left
            // on screen.
            continue;
        }
        // Nothing carried out: the changed template stays on the screen as
        // it was, ready to go on typing, and nothing else was stored.
        EXPECT_TRUE(t.p->isVisible());
        EXPECT_TRUE(t.p->HayCambios());
        EXPECT_EQ(t.nombre->Text(), "PAGO ALQUILER");
        if (c.confirmado)
            EXPECT_EQ(t.grilla->TextMatrix(1, 4), "300,00");
        else
            EXPECT_EQ(t.editor->Text(), abierta);
        EXPECT_EQ(t.filas(CuentaDeLaLinea2), QStringList{"1101010010001"});
        EXPECT_EQ(t.filas(Deposito), QStringList{"0"});
    }
}

TEST(SinGrabarTest, NothingIsAskedWhenNothingChanged)
{
    // Each `antes` leaves HayCambios false: a template only loaded, a change undone with Ctrl+Z, a
    // new name with no lines, and an empty screen.
    const struct {
        const char *caso;
        Como como;
        std::function<void(PantallaDePrueba &)> antes;
    } casos[] = {
        {"a template loaded, F12", Como::F12, [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("PAGO ALQUILER");
         }},
        {"a change undone, the window's close", Como::CierreDeVentana, [](PantallaDePrueba &t) {
             cambiaAlquiler(t);
             t.tecla(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"a new template left empty, F3", Como::F3, [](PantallaDePrueba &t) {
             t.escribe("CJ");
             t.escribe("VACIO");
         }},
        {"nothing on screen, F12", Como::F12, [](PantallaDePrueba &) {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PantallaDePrueba t;
        c.antes(t);
        EXPECT_FALSE(t.p->HayCambios());
        // No dialogs are expected, since F12, the window's close and F3 open none before their
        // question.
        termina(t, c.como);
        // With nothing changed there is no question and no message, and the command runs at once:
        // F12 and the close hide the window, while F3 keeps it on screen.
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.p->isVisible(), c.como == Como::F3);
    }
}

TEST(SinGrabarTest, AfterASaveTheStatusLineSaysWhatWasStored)
{
    PantallaDePrueba t;
    t.escribe("VT");
    t.escribe("VENTA CUENTA CORRIENTE");
    t.tecla(Qt::Key_F5);
    // The count in the status line matches the four rows stored for that template.
    EXPECT_EQ(t.p->lblEstado->text(), "Modelo grabado: 4 líneas");
    EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'VENTA CUENTA CORRIENTE'"),
              QStringList{"4"});
    // The sub-journal stays for the next template, its description beside it.
    EXPECT_EQ(t.subdiario->Text(), "VT");
    EXPECT_EQ(t.p->Label2->text(), "Ventas");
    t.escribe("VT");
    t.escribe("UNA");
    // Starting another template clears the previous save's status line.
    EXPECT_EQ(t.p->lblEstado->text(), ""); // another template begins
    t.escribe("1101010010002");
    t.escribe("6");
    // F5 confirms the debit of 1 and saves in one keystroke, and the status line uses the singular
    // for a single line.
    t.escribe("1", Qt::Key_F5);
    EXPECT_EQ(t.p->lblEstado->text(), "Modelo grabado: 1 línea");
}
