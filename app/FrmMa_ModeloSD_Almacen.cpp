// The template on the screen and its storage: load, save and delete, each
// through AlmacenModelos, with the screen's questions and messages.
#include "Contable.h"
#include "Controles.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Importe.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"

namespace {
// A save is never stored in part: Retry repeats the failed step, any other
// answer abandons it whole.
Pasos::Respuesta repiteOAbandona(int boton)
{
    return Pasos::segun(boton) == Pasos::Respuesta::Repetir ? Pasos::Respuesta::Repetir : Pasos::Respuesta::Abandonar;
}
} // namespace

Pasos FrmMa_ModeloSD::pasosDeEscritura(const QString &rutina, const std::optional<AlmacenModelos::Clave> &enCurso)
{
    Utilidades &u = s_.db.utilidades();
    return Pasos([&u, rutina, &enCurso](const AppError &e) {
        AppError conModelo = e;
        if (enCurso)
            conModelo.Description =
                e.Description.trimmed() + u' ' + Textos::ModeloDelError.arg(enCurso->nombre, enCurso->subdiario);
        return repiteOAbandona(u.MuestraError(conModelo, rutina, Utilidades::Anotar::Siempre));
    });
}

void FrmMa_ModeloSD::Generar(const QString &tabla)
{
    Pasos pasos = Pasos::conDialogo(
        [this](const AppError &e) { return s_.db.utilidades().MuestraError(e, QStringLiteral("Generar")); });
    pasos.paso([&] { almacen_.abre(tabla); });
}

bool FrmMa_ModeloSD::CargaModelo(const QString &nombre, const QString &subdiario)
{
    const auto guardado = almacen_.lee({subdiario, nombre}, [this](const QStringList &columnas,
                                                                  const QVector<QVariant> &fila) {
        Controles::CargaCampos(txtFields, columnas, fila);
    });
    if (!guardado)
        return false; // reported where it failed
    if (guardado->filas.isEmpty())
        return true;
    // The accounts' descriptions and check digits, read together.
    QStringList codigos;
    for (const AlmacenModelos::Fila &f : guardado->filas)
        codigos.append(f.cuenta.trimmed());
    cuentas_.carga(codigos);

    // The lines are made whole before the screen shows any of them.
    QVector<Linea> lineas(1);
    for (const AlmacenModelos::Fila &f : guardado->filas) {
        if (Linea::enBlanco(f.cuenta))
            continue;
        Linea l;
        l.setCuenta(f.cuenta.trimmed());
        l.setDV(tieneDigito(f.cuenta) ? QString::number(Contable::CalculaDigito(f.cuenta)) : QString());
        l.setDescripcion(cuentas_.de(l.Cuenta).descripcion);
        l.Detalle = f.detalle;
        // A stored amount is never empty text: only a missing one needs writing out to tell.
        const bool sinImporte = f.importe.userType() == qMetaTypeId<Moneda>()
                                    ? f.importe.isNull()
                                    : Utilidades::ValorTexto(f.importe).isEmpty();
        const QString monto = sinImporte ? QString() : Importe::formato(Importe::deVariante(f.importe));
        if (Texto::iguales(f.lado, QStringLiteral("D")))
            l.Debe = monto;
        else if (Texto::iguales(f.lado, QStringLiteral("H")))
            l.Haber = monto;
        lineas.append(l);
    }
    lineas.append(Linea{});
    Lineas.reinicia(lineas);
    firmaCargada_ = guardado->firma;
    for (int k = 1; k < Lineas.size() - 1; ++k)
        MuestraLinea(k);
    return true;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::AsignarDatos()
{
    Pasos pasos([this](const AppError &e) {
        if (e.Number == AppError::NoCurrentRecord)
            return Pasos::Respuesta::Abandonar; // no row to show: nothing to say
        return Pasos::segun(s_.db.utilidades().MuestraError(e, QStringLiteral("AsignarDatos")));
    });
    bool cargado = false;
    pasos.paso([&] { modo_ = Modo::Modificar; }) &&
        pasos.paso([&] { cargado = CargaModelo(txtFields[0]->Text(), campoSubdiario()->Text()); });
    return cargado ? Veredicto::Aceptado : Veredicto::Rechazado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::ActualizaDatos()
{
    veredicto_ = ModoBorrar() ? borraModelo() : grabaModelo();
    return veredicto_;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::borraModelo()
{
    const int r = s_.db.dialogs().MsgBox(Textos::EliminaModelo, Msg::YesNo | Msg::Critical | Msg::DefaultButton2,
                                         Textos::TituloElimina);
    if (r == Msg::Yes && ejecutaBaja() == Veredicto::Rechazado)
        return Veredicto::Rechazado; // reported; the template is still stored and the screen shows it
    LimpiaPantalla();
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::ejecutaBaja()
{
    Pasos pasos([this](const AppError &e) {
        return repiteOAbandona(s_.db.utilidades().MuestraError(e, QStringLiteral("ActualizaDatos")));
    });
    return pasos.paso([&] { almacen_.borra(clave()); }) ? Veredicto::Aceptado : Veredicto::Rechazado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::borraSinLineas()
{
    // A stored template saved without a line is deleted, asked as the
    // delete command asks; any other answer leaves everything as it is.
    Dialogs &d = s_.db.dialogs();
    if (d.MsgBox(Textos::ConfirmaBaja, Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation, Textos::TituloBaja) !=
            Msg::Yes ||
        d.MsgBox(Textos::EliminaModelo, Msg::YesNo | Msg::Critical | Msg::DefaultButton2, Textos::TituloElimina) !=
            Msg::Yes)
        return Veredicto::Rechazado;
    return ejecutaBaja();
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::grabaModelo()
{
    if (ModoModificar() && !Lineas.tieneLineas()) {
        // No line to check: the sub-journal is, before the delete is asked.
        const std::optional<Verificacion> v = verifica();
        if (!v)
            return Veredicto::Rechazado;
        if (muestraVerificacion(*v) == Veredicto::Rechazado)
            return Veredicto::Rechazado;
        return borraSinLineas();
    }
    Utilidades &u = s_.db.utilidades();
    const AlmacenModelos::Clave k = clave();
    for (;;) {
        bool conversion = false;
        Pasos pasos([&](const AppError &e) {
            // Every failure goes to the error log, naming the template.
            if (e.Number == AppError::WrongType) {
                conversion = true;
                return Pasos::Respuesta::Abandonar;
            }
            AppError conModelo = e;
            conModelo.Description = e.Description.trimmed() + u' ' + Textos::ModeloDelError.arg(k.nombre, k.subdiario);
            return repiteOAbandona(
                u.MuestraError(conModelo, QStringLiteral("ActualizaDatos"), Utilidades::Anotar::Siempre));
        });
        // Checked inside the transaction: an account another user changes
        // meanwhile cannot slip in between the check and the writing.
        std::optional<Verificacion> verificacion;
        const auto admite = [&] {
            verificacion = verifica();
            return verificacion && verificacion->subdiario && verificacion->linea.falla == Falla::Ninguna;
        };
        AlmacenModelos::Guardado hallado;
        AlmacenModelos::Posicion donde;
        u.IndicaEspera(true);
        const AlmacenModelos::Resultado r =
            almacen_.graba(k, Lineas, firmaCargada_, ModoModificar(), admite, pasos, hallado, donde);
        u.IndicaEspera(false);
        switch (r) {
        case AlmacenModelos::Resultado::Grabado:
            return Veredicto::Aceptado;
        case AlmacenModelos::Resultado::Rechazado:
            // Told now, with the transaction over.
            if (verificacion)
                muestraVerificacion(*verificacion);
            return Veredicto::Rechazado;
        case AlmacenModelos::Resultado::Fallido:
            if (conversion)
                informaConversion(donde);
            s_.db.dialogs().MsgBox(Textos::ModeloNoGrabado, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
            return Veredicto::Rechazado;
        case AlmacenModelos::Resultado::Ajeno:
            break;
        }
        // Someone else wrote the template since it was read here.
        switch (preguntaPorAjeno(hallado)) {
        case Msg::Yes:
            firmaCargada_ = hallado.firma; // what the user agreed to replace
            continue;
        case Msg::No:
            recargaModelo();
            return Veredicto::Rechazado;
        default:
            return Veredicto::Rechazado;
        }
    }
}

int FrmMa_ModeloSD::preguntaPorAjeno(const AlmacenModelos::Guardado &guardado)
{
    const AlmacenModelos::Clave k = clave();
    const QString cuando = guardado.ultima.isValid()
                               ? guardado.ultima.toString(QStringLiteral(" 'el' dd/MM/yyyy 'a las' hh:mm"))
                               : QString();
    QString texto;
    if (guardado.firma.isEmpty())
        texto = Textos::ModeloBorradoPorOtro.arg(k.nombre, k.subdiario);
    else if (firmaCargada_.isEmpty())
        texto = Textos::ModeloGrabadoPorOtro.arg(k.nombre, k.subdiario, cuando);
    else
        texto = Textos::ModeloCambiadoPorOtro.arg(k.nombre, k.subdiario, cuando);
    return s_.db.dialogs().MsgBox(texto, Msg::YesNoCancel | Msg::Exclamation | Msg::DefaultButton3,
                                  Textos::AvisoOperador);
}

void FrmMa_ModeloSD::recargaModelo()
{
    // As if the name had just been confirmed: the stored template, or a new
    // one when nothing is stored under the name any more.
    const bool grabando = Grabando;
    Grabando = false;
    cierraEditor();
    MsFlex_Inicializa();
    ValidaCampo(txtFields[0], 0);
    Grabando = grabando;
}

void FrmMa_ModeloSD::informaConversion(const AlmacenModelos::Posicion &donde)
{
    s_.db.dialogs().MsgBox(
        Textos::Conversion(QStringLiteral("Línea %1/%2").arg(donde.linea).arg(donde.columna.toUpper())),
        Msg::OkOnly | Msg::Critical, Textos::TituloConversion);
    if (donde.linea > 0 && donde.linea < FGModelo->Rows())
        FGModelo->setRow(donde.linea);
}

std::optional<FrmMa_ModeloSD::Verificacion> FrmMa_ModeloSD::verifica()
{
    const QString subdiario = campoSubdiario()->Text().trimmed();
    const bool existe = s_.db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), subdiario, QStringLiteral("CODIGO"),
                                            nullptr, 8, QString());
    if (s_.db.FalloUltimaOperacion())
        return std::nullopt; // reported where it failed
    if (!existe)
        return Verificacion{false, {}};
    const std::optional<LineaRechazada> r = primeraLineaRechazada(subdiario);
    if (!r)
        return std::nullopt;
    return Verificacion{true, *r};
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::muestraVerificacion(const Verificacion &v)
{
    if (!v.subdiario)
        return rechaza(Textos::SubdiarioDelModeloInexistente.arg(campoSubdiario()->Text().trimmed()));
    const int linea = v.linea.linea;
    switch (v.linea.falla) {
    case Falla::Ninguna: break;
    case Falla::CuentaInexistente: return muestraRechazo(linea, 1, Textos::CuentaInexistente);
    case Falla::NoImputable:
        return muestraRechazo(linea, 1, Textos::CuentaNoImputable.arg(Lineas[linea].Cuenta.trimmed()));
    case Falla::FueraDeRango: return muestraRechazo(linea, 1, Textos::CuentaFueraDeRango);
    case Falla::FaltaDigito: return muestraRechazo(linea, 2, Textos::FaltaDigito);
    case Falla::DigitoIncorrecto: return muestraRechazo(linea, 2, Textos::DigitoIncorrecto);
    }
    return Veredicto::Aceptado;
}

std::optional<FrmMa_ModeloSD::LineaRechazada> FrmMa_ModeloSD::primeraLineaRechazada(const QString &subdiario)
{
    // The accounts as they are stored now, each read once: whether it
    // exists, whether entries may name it, and its check digit.
    QStringList codigos;
    for (const Linea &l : Lineas.lineas())
        if (!l.vacia())
            codigos.append(l.Cuenta.trimmed());
    CuentasDelModelo actuales(s_.db, CuentasDelModelo::Lectura::Comprobacion);
    if (!actuales.carga(codigos))
        return std::nullopt;
    const QList<Contable::Rango> rangos = s_.contable.RangosDe(subdiario);
    for (int i = 1; i < Lineas.size(); ++i) {
        const Linea &l = Lineas[i];
        if (l.vacia())
            continue;
        const CuentasDelModelo::Datos &d = actuales.de(l.Cuenta);
        if (!d.existe)
            return LineaRechazada{i, Falla::CuentaInexistente};
        if (!d.imputable)
            return LineaRechazada{i, Falla::NoImputable};
        if (!Contable::EnRango(rangos, l.Cuenta))
            return LineaRechazada{i, Falla::FueraDeRango};
        if (!usaDigito() || Linea::enBlanco(d.dv))
            continue;
        if (Linea::enBlanco(l.DV))
            return LineaRechazada{i, Falla::FaltaDigito};
        if (!Texto::iguales(l.DV.trimmed(), d.dv))
            return LineaRechazada{i, Falla::DigitoIncorrecto};
    }
    return LineaRechazada{};
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::muestraRechazo(int linea, int columna, const QString &mensaje)
{
    cierraEditor();
    FGModelo->setRow(linea);
    FGModelo->setCol(columna);
    MuestraLinea(linea);
    rechaza(mensaje);
    // The cell is open for the user to mend.
    EditaCelda(FGModelo, BrwTxt[0], Teclas::Espacio);
    return Veredicto::Rechazado;
}
