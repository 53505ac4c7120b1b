// The copy command: the template on the screen stored under another name or
// sub-journal, checked first and written in one transaction.
#include "Contable.h"
#include "CuentasDelModelo.h"
#include "DB_Dll.h"
#include "DialogoCopia.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"

// Asks for a destination until one is accepted. A destination refused with a reason reopens the
// dialog holding what the user typed. A finished or failed copy ends the loop, and cancelling
// changes nothing.
void FrmMa_ModeloSD::CopiaModelo()
{
    // A template with no lines may still be copied when the open editor holds text, because
    // confirmaCeldaAbierta below can turn it into a line. motivoContraCopia checks for lines again
    // after that.
    if (!Lineas.tieneLineas() && (!BrwTxt[0]->Visible() || BrwTxt[0]->Text().trimmed().isEmpty())) {
        rechaza(Textos::CopiaSinLineas);
        return;
    }
    DialogoCopia::Destino propuesto{QString(), campoSubdiario()->Text().trimmed()};
    for (;;) {
        const auto destino = DialogoCopia::pregunta(propuesto, txtFields[0]->maxLength(), this);
        vuelveDeVentana();
        if (!destino)
            return; // cancelled: nothing changes
        propuesto = *destino;
        // In capital-only sessions the destination is capitalised before any check, so the
        // comparison with this template's key, the existence lookup and the stored key all use the
        // same text.
        if (s_.sesion.SoloMayusculas) {
            propuesto.nombre = propuesto.nombre.toUpper();
            propuesto.subdiario = propuesto.subdiario.toUpper();
        }
        // What is typed in the open cell is copied too; refused, it stays
        // open for the user to mend.
        if (confirmaCeldaAbierta() == Veredicto::Rechazado)
            return;
        // Only Rechazada asks again. With Hecha or Fallida the loop ends, and any failure has
        // already been shown.
        if (copiaEn({propuesto.subdiario, propuesto.nombre}) != Copia::Rechazada)
            break;
    }
    FGModelo->SetFocus();
}

FrmMa_ModeloSD::Copia FrmMa_ModeloSD::copiaEn(const AlmacenModelos::Clave &destino)
{
    // There are three outcomes. Nullopt means a lookup failed and was already reported, an empty
    // string lets the copy go ahead, and any other text is the reason shown to the user.
    const std::optional<QString> motivo = motivoContraCopia(destino);
    if (!motivo)
        return Copia::Fallida; // reported where it failed
    if (!motivo->isEmpty()) {
        rechaza(*motivo);
        return Copia::Rechazada;
    }
    Utilidades &u = s_.db.utilidades();
    const std::optional<AlmacenModelos::Clave> copia = destino;
    Pasos pasos = pasosDeEscritura(QStringLiteral("CopiaModelo"), copia);
    AlmacenModelos::Posicion donde;
    // The wait indicator covers only the store's copy. It is switched off before any message box
    // opens.
    u.IndicaEspera(true);
    const AlmacenModelos::ResultadoCopia r = almacen_.copia(destino, Lineas, pasos, donde);
    u.IndicaEspera(false);
    Dialogs &d = s_.db.dialogs();
    switch (r) {
    case AlmacenModelos::ResultadoCopia::Copiado: {
        // Only non-empty lines are counted for the message: five grid lines with two blank report
        // three.
        int lineas = 0;
        for (const Linea &l : Lineas.lineas())
            lineas += l.vacia() ? 0 : 1;
        d.MsgBox(Textos::ModeloCopiado.arg(destino.nombre, destino.subdiario, Textos::CuentaDeLineas(lineas)),
                 Msg::OkOnly | Msg::Information, Titulo);
        return Copia::Hecha;
    }
    case AlmacenModelos::ResultadoCopia::Existe:
        rechaza(Textos::CopiaExiste.arg(destino.nombre, destino.subdiario));
        return Copia::Rechazada;
    case AlmacenModelos::ResultadoCopia::Fallido:
        break;
    }
    d.MsgBox(Textos::ModeloNoCopiado, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
    return Copia::Fallida;
}

std::optional<QString> FrmMa_ModeloSD::motivoContraCopia(const AlmacenModelos::Clave &destino)
{
    if (destino.nombre.isEmpty())
        return Textos::FaltaNombre;
    // A non-negative result is a position in the name, and it is passed on to the message.
    if (const qsizetype mal = Texto::primerControl(destino.nombre); mal >= 0)
        return Textos::DatoConControl(Textos::ElNombre, destino.nombre, mal);
    if (destino.subdiario.isEmpty())
        return Textos::FaltaSubdiario;
    const AlmacenModelos::Clave propia = clave();
    if (Texto::iguales(destino.nombre, propia.nombre) && Texto::iguales(destino.subdiario, propia.subdiario))
        return Textos::CopiaMismoModelo;
    // This runs after the open cell was confirmed, so a line just typed in the editor counts here.
    if (!Lineas.tieneLineas())
        return Textos::CopiaSinLineas;
    const bool existe = s_.db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), destino.subdiario,
                                            QStringLiteral("CODIGO"), nullptr, 8, QString());
    // A failed lookup returns nullopt rather than being read as a missing sub-journal, so the
    // caller shows no second message.
    if (s_.db.FalloUltimaOperacion())
        return std::nullopt;
    if (!existe)
        return Textos::SubdiarioInexistente;
    return motivoContraLineas(destino.subdiario);
}

std::optional<QString> FrmMa_ModeloSD::motivoContraLineas(const QString &subdiario)
{
    // Lines are checked against the destination sub-journal, because lines accepted in the current
    // one may fall outside the destination's ranges.
    const std::optional<LineaRechazada> r = primeraLineaRechazada(subdiario);
    if (!r)
        return std::nullopt;
    // With Falla::Ninguna no line is read, so the switch falls through to an empty reason and the
    // copy proceeds. FaltaDigito and DigitoIncorrecto share one message.
    const QString cuenta = r->falla == Falla::Ninguna ? QString() : Lineas[r->linea].Cuenta.trimmed();
    const QString linea = QString::number(r->linea);
    switch (r->falla) {
    case Falla::Ninguna: break;
    case Falla::CuentaInexistente: return Textos::CopiaCuentaInexistente.arg(cuenta, linea);
    case Falla::NoImputable: return Textos::CopiaNoImputable.arg(cuenta, linea);
    case Falla::FueraDeRango: return Textos::CopiaFueraDeRango.arg(cuenta, linea, subdiario);
    case Falla::FaltaDigito:
    case Falla::DigitoIncorrecto: return Textos::CopiaDigito.arg(cuenta, linea);
    }
    return QString();
}
