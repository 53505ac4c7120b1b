// What the user confirms: checked, stored in the template, and its
// consequences drawn. A refused value never enters the line: each check
// works on a copy of the line, which replaces it only once accepted.
#include "Contable.h"
#include "Controles.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Importe.h"
#include "QLStuffContable.h"
#include "SqlLiteral.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QLabel>

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::ValidaCampo(TextBox *control, int indice)
{
    Q_UNUSED(indice);
    Lineas.extiende(FilaActual);
    const QString campo = control->DataField;
    const QString valor = control->Text().trimmed();
    Veredicto v = Veredicto::Aceptado;
    if (BrwTxt.contains(control)) {
        // A cell confirmed is a change undo can take back.
        HistorialLineas::Estado antes = estadoActual();
        antes.fila = qMax(1, FilaActual);
        v = validaCelda(control, campo, valor);
        anotaCambio(std::move(antes));
    } else if (Texto::iguales(campo, QStringLiteral("NOMBRE"))) {
        v = validaNombre(control, valor);
    } else if (Texto::iguales(campo, QStringLiteral("TIPO_REG"))) {
        v = validaSubdiario(valor);
    }
    veredicto_ = v;
    if (v == Veredicto::Aceptado)
        ActualizaTotales();
    return v;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaCelda(TextBox *control, const QString &campo,
                                                       const QString &valor)
{
    if (Texto::iguales(campo, QStringLiteral("CUENTA")))
        return validaCuenta(control, valor);
    if (Texto::iguales(campo, QStringLiteral("DV")))
        return validaDigito(control, valor);
    if (ColumnaGrilla::esImporte(campo))
        return validaImporte(control, valor, Texto::iguales(campo, QStringLiteral("DEBE")));
    MuestraLinea(FilaActual);
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaCuenta(TextBox *control, QString valor)
{
    if (valor.isEmpty()) {
        // An empty account removes the line.
        Asiento_BlanqueaLinea(FilaActual);
        return Veredicto::Aceptado;
    }
    Recordset rs;
    bool porOpcional = false;
    bool hallada = false;
    try {
        hallada = s_.sesion.BuscaCuenta(valor, rs, true, porOpcional);
    } catch (const AppError &) {
        // A lookup that failed was reported where it failed: the value is
        // not taken. Any other failure is the event's to show.
        if (s_.db.FalloUltimaOperacion())
            return Veredicto::Rechazado;
        throw;
    }
    if (!hallada)
        return rechaza(Textos::CuentaInexistente);
    cuentas_.recuerda(rs);
    valor = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CODIGO")).Value()).trimmed();
    s_.db.CierraRecordset(rs);
    control->setText(valor);
    // A summary account gathers others: entries name the accounts below it.
    if (!cuentas_.de(valor).imputable)
        return rechaza(Textos::CuentaNoImputable.arg(valor));
    if (!s_.contable.CuentaEnRango(campoSubdiario()->Text().trimmed(), valor, QString()))
        return rechaza(Textos::CuentaFueraDeRango);
    Linea nueva = Lineas[FilaActual];
    const bool otraCuenta = !Texto::iguales(nueva.Cuenta.trimmed(), valor);
    if (!usaDigito() || !tieneDigito(valor)) {
        nueva.setDV(QString());
        nueva.setDescripcion(cuentas_.de(valor).descripcion);
    } else if (otraCuenta) {
        // Another account's digit and description are not this one's: the
        // digit is confirmed again, and brings the description.
        nueva.setDV(QString());
        nueva.setDescripcion(QString());
    }
    nueva.setCuenta(valor);
    Lineas.pon(FilaActual, nueva);
    // The line now holds the account's code however it was typed, so a
    // second line is found also when typed by its optional code.
    QString linea;
    bool repetida = false;
    CuentaRepetida(valor, linea, repetida);
    if (repetida)
        s_.db.dialogs().MsgBox(Textos::CuentaRepetida + linea, Msg::OkOnly, Titulo);
    MuestraLinea(FilaActual);
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaDigito(TextBox *control, const QString &valor)
{
    Linea nueva = Lineas[FilaActual];
    const QString guardado = cuentas_.de(nueva.Cuenta).dv;
    if (!Texto::iguales(guardado, valor) && usaDigito()) {
        control->setSelStart(0);
        return rechaza(Textos::DigitoIncorrecto);
    }
    nueva.setDV(valor);
    nueva.setDescripcion(cuentas_.de(nueva.Cuenta).descripcion);
    Lineas.pon(FilaActual, nueva);
    MuestraLinea(FilaActual);
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaImporte(TextBox *control, const QString &valor, bool debe)
{
    QString monto;
    if (!valor.isEmpty()) {
        Moneda m;
        const Importe::Error e = Importe::lee(valor, m);
        if (e != Importe::Error::Ninguno) {
            control->setSelStart(0);
            return rechaza(Textos::ErrorDeImporte(e));
        }
        monto = Importe::formato(m);
    }
    Linea nueva = Lineas[FilaActual];
    if (debe) {
        nueva.Debe = monto;
        if (!monto.isEmpty())
            nueva.Haber.clear();
    } else {
        if (monto.isEmpty() && nueva.Debe.trimmed().isEmpty())
            return rechaza(Textos::FaltaImporte);
        nueva.Haber = monto;
        if (!monto.isEmpty())
            nueva.Debe.clear();
    }
    Lineas.pon(FilaActual, nueva);
    if (!Grabando)
        ActualizaTotales();
    MuestraLinea(FilaActual);
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaNombre(TextBox *control, const QString &valor)
{
    // A name reached without confirming the sub-journal (a click into the
    // field, or straight after a save) confirms it first: no template goes
    // under an unknown code.
    const QString subdiario = campoSubdiario()->Text().trimmed();
    if (!DatosCargados || !subdiarioConfirmado_ || !Texto::iguales(subdiario, *subdiarioConfirmado_)) {
        if (validaSubdiario(subdiario) == Veredicto::Rechazado) {
            seleccionaTodo(campoSubdiario());
            return Veredicto::Rechazado;
        }
    }
    if (valor.isEmpty()) {
        control->setSelStart(0);
        return rechaza(Textos::FaltaNombre);
    }
    // The name is sought within the sub-journal on the screen: the same
    // name under another sub-journal is another template.
    Recordset rs;
    const bool existe = s_.db.ExisteEnTabla(QStringLiteral("MA_MODELOS"), valor, QStringLiteral("Nombre"), &rs, 8,
                                            AlmacenModelos::condicion({subdiario, valor}));
    s_.db.CierraRecordset(rs);
    if (s_.db.FalloUltimaOperacion())
        return Veredicto::Rechazado; // reported where it failed
    // A new name never holds a character nobody types nor finds again (a
    // tab or a line break pasted in); one stored so before still loads, to
    // be copied under a good name or deleted.
    const qsizetype mal = Texto::primerControl(valor);
    if (!existe && mal >= 0) {
        control->setSelStart(int(control->Text().indexOf(valor) + mal));
        return rechaza(Textos::DatoConControl(Textos::ElNombre, valor, mal));
    }
    if (!Grabando) {
        LimpiaLineas();
        cuentas_.olvida();
        modo_ = existe ? Modo::Modificar : Modo::Nuevo;
        firmaCargada_.clear();
        if (existe && AsignarDatos() == Veredicto::Rechazado) {
            // Reported where it failed. No part of the template stays
            // editable: a save would write it over the stored one.
            LimpiaLineas();
            modo_ = Modo::Ninguno;
            MsFlex_Inicializa();
            seleccionaTodo(control);
            return Veredicto::Rechazado;
        }
    }
    HabilitaEdicion(true);
    return Veredicto::Aceptado;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::validaSubdiario(const QString &valor)
{
    if (valor.isEmpty())
        return rechaza(Textos::FaltaSubdiario);
    const bool existe =
        s_.db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), valor, QStringLiteral("CODIGO"), nullptr, 8, QString());
    if (s_.db.FalloUltimaOperacion())
        return Veredicto::Rechazado; // reported where it failed
    if (!existe)
        return rechaza(Textos::SubdiarioInexistente);
    Label2->setText(Utilidades::ValorTexto(s_.db.DatosTabla(QStringLiteral("ma_subdiarios"), valor,
                                                            QStringLiteral("descripcion"), QStringLiteral("codigo"),
                                                            8, QString(), true)));
    if (s_.db.FalloUltimaOperacion())
        return Veredicto::Rechazado;
    DatosCargados = true;
    subdiarioConfirmado_ = valor;
    return Veredicto::Aceptado;
}

void FrmMa_ModeloSD::CuentaRepetida(const QString &cuenta, QString &linea, bool &repetida) const
{
    int cuantas = 0;
    int primera = -1;
    const QString buscada = cuenta.trimmed();
    for (int i = 0; i < Lineas.size(); ++i) {
        if (!Texto::iguales(Lineas[i].Cuenta.trimmed(), buscada))
            continue;
        if (++cuantas == 1)
            primera = i;
        if (cuantas == 2) {
            linea = QString::number(primera);
            repetida = true;
            return;
        }
    }
    repetida = false;
}
