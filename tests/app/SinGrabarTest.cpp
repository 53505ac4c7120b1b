// Unsaved work: closing the window or starting another template asks first;
// after a save the status line says what was stored.
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

namespace {
const QString Primera = "SELECT IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1";
const QString AntesDeCerrar =
    "El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de cerrar?";
const QString AntesDeOtro =
    "El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de empezar otro?";
const QString FallaAlGrabar = "CREATE TRIGGER FALLA BEFORE INSERT ON MA_MODELOS "
                              "BEGIN SELECT RAISE(ABORT, 'falla inyectada al grabar'); END;";

// CJ's rent loaded, its first debit typed over with 300 (`confirmado`:
// with Enter; else still in the open cell).
void cambiaAlquiler(PantallaDePrueba &t, bool confirmado = true)
{
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Escape);
    t.grilla->setCol(4);
    t.tecla(Qt::Key_Space);
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.escribe("300", confirmado ? Qt::Key_Return : Qt::Key_unknown);
}

enum class Como { F12, CierreDeVentana, F3 };

void termina(PantallaDePrueba &t, Como como)
{
    switch (como) {
    case Como::F12: t.tecla(Qt::Key_F12); break;
    case Como::CierreDeVentana: t.p->close(); break;
    case Como::F3: t.tecla(Qt::Key_F3); break;
    }
}
} // namespace

TEST(SinGrabarTest, ClosingOrStartingAnotherAsksToSaveFirst)
{
    const struct {
        const char *caso;
        Como como;
        bool confirmado;
        int respuesta;
        bool falla;
        QString guardado;  // the first line's stored amount afterwards
        bool sigueAbierta; // the window stays, the template on it
    } casos[] = {
        {"F12, not saved", Como::F12, true, Msg::No, false, "450000", false},
        {"F12, saved", Como::F12, true, Msg::Yes, false, "300", false},
        {"F12, typed only, saved", Como::F12, false, Msg::Yes, false, "300", false},
        {"F12, the save fails", Como::F12, true, Msg::Yes, true, "450000", true},
        {"the window's close, not saved", Como::CierreDeVentana, true, Msg::No, false, "450000", false},
        {"the window's close, saved", Como::CierreDeVentana, true, Msg::Yes, false, "300", false},
        {"the window's close, the save fails", Como::CierreDeVentana, true, Msg::Yes, true, "450000", true},
        {"F3, not saved", Como::F3, true, Msg::No, false, "450000", false},
        {"F3, saved", Como::F3, false, Msg::Yes, false, "300", false},
        {"F3, the save fails", Como::F3, true, Msg::Yes, true, "450000", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        PantallaDePrueba t(c.falla ? FallaAlGrabar : QString());
        cambiaAlquiler(t, c.confirmado);
        ASSERT_TRUE(t.p->HayCambios());
        t.mensajes();
        t.dialogs.respuestas = {c.respuesta};
        termina(t, c.como);
        ASSERT_FALSE(t.dialogs.preguntas.isEmpty());
        EXPECT_EQ(Msg::buttonSet(t.dialogs.preguntas.first().botones), Msg::YesNo);
        EXPECT_EQ(t.dialogs.preguntas.first().title, "Aviso al Operador");
        const QStringList mensajes = t.mensajes();
        EXPECT_EQ(mensajes.first(), c.como == Como::F3 ? AntesDeOtro : AntesDeCerrar);
        EXPECT_EQ(t.filas(Primera), QStringList{c.guardado});
        if (c.falla)
            EXPECT_EQ(mensajes.last(), "El modelo no se grabó: sus líneas siguen en pantalla.");
        else
            EXPECT_EQ(mensajes.size(), 1);
        if (c.como == Como::F3) {
            // Another template, or the one whose save failed, still with its changes.
            EXPECT_TRUE(t.p->isVisible());
            EXPECT_EQ(t.p->HayCambios(), c.sigueAbierta);
            EXPECT_EQ(PantallaDePrueba::foco() == t.nombre, !c.sigueAbierta);
        } else {
            EXPECT_EQ(t.p->isVisible(), c.sigueAbierta);
        }
    }
}

TEST(SinGrabarTest, NothingIsAskedWhenNothingChanged)
{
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
        termina(t, c.como);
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
    EXPECT_EQ(t.p->lblEstado->text(), "Modelo grabado: 4 líneas");
    EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'VENTA CUENTA CORRIENTE'"),
              QStringList{"4"});
    // The sub-journal stays for the next template, its description beside it.
    EXPECT_EQ(t.subdiario->Text(), "VT");
    EXPECT_EQ(t.p->Label2->text(), "Ventas");
    t.escribe("VT");
    t.escribe("UNA");
    EXPECT_EQ(t.p->lblEstado->text(), ""); // another template begins
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("1", Qt::Key_F5);
    EXPECT_EQ(t.p->lblEstado->text(), "Modelo grabado: 1 línea");
}
