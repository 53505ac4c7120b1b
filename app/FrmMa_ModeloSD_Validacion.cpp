// What the user confirms: checked, stored in the template, and its
// consequences drawn.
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

namespace {
// A database failure during a lookup was reported where it happened; the
// value is not taken.
struct FalloDeBusqueda {};

QString mensajeImporte(Importe::Error e)
{
    switch (e) {
    case Importe::Error::Decimales: return Textos::ImporteDecimales;
    case Importe::Error::Negativo: return Textos::ImporteNegativo;
    case Importe::Error::Maximo: return Textos::ImporteMaximo + Importe::formato(Importe::maximo());
    default: return Textos::ImporteInvalido;
    }
}
} // namespace

void FrmMa_ModeloSD::ValidaCampo(TextBox *control, int indice)
{
    Q_UNUSED(indice);
    if (Lineas.size() <= FilaActual)
        Lineas.resize(FilaActual + 1);
    const QString campo = control->DataField;
    QString valor = control->Text().trimmed();
    HayError = false;
    auto refusa = [&](const QString &mensaje) { avisa(mensaje); };
    auto fallo = [&] {
        if (s_.db.FalloUltimaOperacion())
            throw FalloDeBusqueda{};
    };

    try {
        if (BrwTxt.contains(control)) {
            Linea &l = Lineas[FilaActual];
            if (Texto::iguales(campo, QStringLiteral("CUENTA"))) {
                l.setCuenta(valor);
                if (valor.isEmpty()) {
                    Asiento_BlanqueaLinea(FilaActual);
                    return;
                }
                Recordset rs;
                bool porOpcional = false;
                QString codigo = valor;
                bool hallada = false;
                try {
                    hallada = s_.sesion.BuscaCuenta(codigo, rs, true, porOpcional);
                } catch (const AppError &) {
                    fallo();
                    throw;
                }
                if (!hallada) {
                    refusa(Textos::CuentaInexistente);
                    return;
                }
                cuentas_.recuerda(rs);
                valor = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CODIGO")).Value()).trimmed();
                s_.db.CierraRecordset(rs);
                control->setText(valor);
                if (!s_.contable.CuentaEnRango(campoSubdiario()->Text().trimmed(), valor, QString())) {
                    refusa(Textos::CuentaFueraDeRango);
                    return;
                }
                if (!usaDigito()) {
                    l.setDescripcion(cuentas_.de(valor).descripcion);
                } else if (!tieneDigito(valor)) {
                    l.setDV(QString());
                    l.setDescripcion(cuentas_.de(valor).descripcion);
                }
                Columnas[2].Habilitada = true;
                Columnas[2].Requerida = usaDigito();
                QString linea;
                bool repetida = false;
                CuentaRepetida(valor, linea, repetida);
                if (repetida)
                    s_.db.dialogs().MsgBox(Textos::CuentaRepetida + linea, Msg::OkOnly, Titulo);
                l.setCuenta(valor);
                MuestraLinea(FilaActual);
            } else if (Texto::iguales(campo, QStringLiteral("DV"))) {
                l.setDV(valor);
                const QString guardado = cuentas_.de(l.Cuenta).dv;
                if (!Texto::iguales(guardado, valor) && usaDigito()) {
                    refusa(Textos::DigitoIncorrecto);
                    control->setSelStart(0);
                    return;
                }
                l.setDescripcion(cuentas_.de(l.Cuenta).descripcion);
                MuestraLinea(FilaActual);
            } else if (ColumnaGrilla::esImporte(campo)) {
                const bool debe = Texto::iguales(campo, QStringLiteral("DEBE"));
                QString monto;
                if (!valor.isEmpty()) {
                    Moneda m;
                    const Importe::Error e = Importe::lee(valor, m);
                    if (e != Importe::Error::Ninguno) {
                        refusa(mensajeImporte(e));
                        control->setSelStart(0);
                        return;
                    }
                    monto = Importe::formato(m);
                }
                if (debe) {
                    l.Debe = monto;
                    if (!monto.isEmpty())
                        l.Haber.clear();
                } else {
                    l.Haber = monto;
                    if (!monto.isEmpty())
                        l.Debe.clear();
                    else if (l.Debe.trimmed().isEmpty()) {
                        refusa(Textos::FaltaImporte);
                        return;
                    }
                }
                if (!Grabando)
                    ActualizaTotales();
                MuestraLinea(FilaActual);
            } else {
                MuestraLinea(FilaActual);
            }
        } else if (Texto::iguales(campo, QStringLiteral("NOMBRE"))) {
            if (valor.isEmpty()) {
                refusa(Textos::FaltaNombre);
                control->setSelStart(0);
                return;
            }
            // The name is sought within the sub-journal on the screen: the
            // same name under another sub-journal is another template.
            const QString subdiario = campoSubdiario()->Text().trimmed();
            Recordset rs;
            const bool existe = s_.db.ExisteEnTabla(
                QStringLiteral("MA_MODELOS"), valor, QStringLiteral("Nombre"), &rs, 8,
                QStringLiteral(" WHERE LTRIM(RTRIM(NOMBRE)) = '") + SqlLiteral::escapa(valor) +
                    QStringLiteral("' AND LTRIM(RTRIM(TIPO_REG)) = '") + SqlLiteral::escapa(subdiario) + u'\'');
            s_.db.CierraRecordset(rs);
            fallo();
            if (!Grabando) {
                LimpiaLineas();
                cuentas_.olvida();
                if (existe) {
                    ModoModificar = true;
                    ModoNuevo = false;
                    ModoBorrar = false;
                    AsignarDatos();
                } else {
                    ModoNuevo = true;
                    ModoModificar = false;
                    ModoBorrar = false;
                }
            }
            HabilitaEdicion(true);
        } else if (Texto::iguales(campo, QStringLiteral("TIPO_REG"))) {
            if (valor.isEmpty()) {
                refusa(Textos::FaltaSubdiario);
                return;
            }
            const bool existe = s_.db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), valor, QStringLiteral("CODIGO"),
                                                    nullptr, 8, QString());
            fallo();
            if (!existe) {
                refusa(Textos::SubdiarioInexistente);
                return;
            }
            Label2->setText(Utilidades::ValorTexto(s_.db.DatosTabla(QStringLiteral("ma_subdiarios"), valor,
                                                                    QStringLiteral("descripcion"),
                                                                    QStringLiteral("codigo"), 8, QString(), true)));
            fallo();
            DatosCargados = true;
        }
    } catch (const FalloDeBusqueda &) {
        HayError = true;
        return;
    }
    if (!HayError)
        ActualizaTotales();
}

void FrmMa_ModeloSD::CuentaRepetida(const QString &cuenta, QString &linea, bool &repetida)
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
