// Replacing one account by another in every stored template: the accounts
// asked in a small window, what changes shown first, then written in one
// transaction.
#include "Contable.h"
#include "DB_Dll.h"
#include "DialogoCambios.h"
#include "DialogoReemplazo.h"
#include "Dialogs.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Lib_ClsCons3.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "ReemplazoCuenta.h"
#include "Recordset.h"
#include "Texto.h"
#include "Utilidades.h"

void FrmMa_ModeloSD::ReemplazaCuenta()
{
    // What is typed in the open cell is the screen's own business: it
    // waits there, untouched, unless the template is reloaded.
    DialogoReemplazo::Cuentas propuestas;
    const DialogoReemplazo::Consulta consulta = [this] { return consultaCuenta(); };
    for (;;) {
        const auto cuentas = DialogoReemplazo::pregunta(propuestas, usaDigito(), consulta, this);
        vuelveDeVentana();
        if (!cuentas)
            return; // cancelled: nothing changes
        propuestas = *cuentas;
        if (reemplazaCon(propuestas) != Reemplazo::Rechazado)
            return;
    }
}

QString FrmMa_ModeloSD::consultaCuenta()
{
    Lib_ClsCons3 &consulta = s_.sesion.Consulta();
    QString clave, campoBusqueda, where, opcional, valoresDefault;
    bool arbol = false;
    std::optional<QStringList> devueltos;
    consulta.CampoDevuelto = QStringLiteral("Codigo");
    consulta.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, clave, campoBusqueda, where, opcional, arbol,
                            valoresDefault);
    return Utilidades::ValorTexto(consulta.ValorDevuelto).trimmed();
}

std::optional<FrmMa_ModeloSD::CuentaHallada> FrmMa_ModeloSD::buscaCuenta(QString valor)
{
    // By its code or its optional code, as a line's account is found.
    Recordset rs;
    bool porOpcional = false;
    CuentaHallada c;
    try {
        c.existe = s_.sesion.BuscaCuenta(valor, rs, true, porOpcional);
    } catch (const AppError &) {
        if (s_.db.FalloUltimaOperacion())
            return std::nullopt; // reported where it failed
        throw;
    }
    c.codigo = valor.trimmed();
    if (c.existe) {
        c.codigo = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CODIGO")).Value()).trimmed();
        c.dv = Utilidades::ValorTexto(rs.Fields(QStringLiteral("DV")).Value()).trimmed();
        c.imputable = rs.Fields(QStringLiteral("IMPUTABLE")).Value().toBool();
    }
    if (rs.State() == Ado::StateOpen)
        s_.db.CierraRecordset(rs);
    return c;
}

std::optional<QString> FrmMa_ModeloSD::motivoContraReemplazo(const DialogoReemplazo::Cuentas &cuentas,
                                                            QString &actual, QString &nueva)
{
    if (cuentas.actual.isEmpty())
        return Textos::FaltaCuentaActual;
    if (cuentas.nueva.isEmpty())
        return Textos::FaltaCuentaNueva;
    // The account replaced may be gone from the chart: that is when it is
    // most often replaced. Found, it is taken by its code. A user who is no
    // administrator reads the chart without its reserved accounts, and
    // cannot tell one of them from one that is gone: he replaces only what
    // he sees, as he types only what he sees on a line.
    const std::optional<CuentaHallada> vieja = buscaCuenta(cuentas.actual);
    if (!vieja)
        return std::nullopt;
    if (!vieja->existe && !s_.db.gEsAdmin)
        return Textos::CuentaActualInexistente.arg(cuentas.actual);
    const std::optional<CuentaHallada> otra = buscaCuenta(cuentas.nueva);
    if (!otra)
        return std::nullopt;
    if (!otra->existe)
        return Textos::CuentaNuevaInexistente.arg(cuentas.nueva);
    // The account replaced may be a summary account (stored before such
    // accounts were refused): replacing it is how it is mended.
    if (!otra->imputable)
        return Textos::CuentaNuevaNoImputable.arg(otra->codigo);
    if (Texto::iguales(vieja->codigo, otra->codigo))
        return Textos::ReemplazoMismaCuenta;
    // The new account's check digit, as a line asks for it.
    if (usaDigito() && !Linea::enBlanco(otra->dv)) {
        if (cuentas.digito.isEmpty())
            return Textos::FaltaDigito;
        if (!Texto::iguales(cuentas.digito, otra->dv))
            return Textos::DigitoIncorrecto;
    }
    actual = vieja->codigo;
    nueva = otra->codigo;
    return QString();
}

FrmMa_ModeloSD::Reemplazo FrmMa_ModeloSD::reemplazaCon(const DialogoReemplazo::Cuentas &cuentas)
{
    QString actual, nueva;
    const std::optional<QString> motivo = motivoContraReemplazo(cuentas, actual, nueva);
    if (!motivo)
        return Reemplazo::Fallido;
    if (!motivo->isEmpty()) {
        rechaza(*motivo);
        return Reemplazo::Rechazado;
    }
    const std::optional<ReemplazoCuenta> r = ReemplazoCuenta::prepara(almacen_, s_.contable, actual, nueva);
    if (!r)
        return Reemplazo::Fallido;
    if (r->cambios().isEmpty()) {
        rechaza(Textos::CuentaSinUso.arg(actual));
        return Reemplazo::Rechazado;
    }
    if (r->lineasAdmitidas() == 0) {
        rechaza(Textos::ReemplazoTodoFuera.arg(actual, nueva));
        return Reemplazo::Rechazado;
    }
    const QVector<ReemplazoCuenta::Modelo> modelos = r->modelosAdmitidos();
    const QString resumen =
        Textos::ResumenReemplazo(actual, nueva, r->lineasAdmitidas(), int(modelos.size()), r->lineasRechazadas());
    const bool confirmado = DialogoCambios::confirma(*r, resumen, this);
    vuelveDeVentana();
    if (!confirmado)
        return Reemplazo::Cancelado;
    // The template on the screen is reloaded once changed: its unsaved
    // work is saved first if the user wants, else dropped; the question
    // cancelled (or the save failed) replaces nothing.
    const bool recarga = ModoModificar() && r->cambia(clave());
    const AlmacenModelos::Clave enPantalla = clave();
    if (recarga && grabaSiQuiere(Textos::GrabarAntesDeReemplazar) == Sigue::No)
        return Reemplazo::Cancelado;
    if (!aplicaReemplazo(*r, modelos))
        return Reemplazo::Fallido;
    if (recarga)
        cargaSinPreguntar(enPantalla.subdiario, enPantalla.nombre);
    return Reemplazo::Hecho;
}

bool FrmMa_ModeloSD::aplicaReemplazo(const ReemplazoCuenta &r, const QVector<ReemplazoCuenta::Modelo> &modelos)
{
    Utilidades &u = s_.db.utilidades();
    std::optional<AlmacenModelos::Clave> enCurso;
    Pasos pasos = pasosDeEscritura(QStringLiteral("ReemplazaCuenta"), enCurso);
    u.IndicaEspera(true);
    QVector<AlmacenModelos::Uso> cambiados;
    const bool ok = almacen_.reemplazaCuenta(r.actual(), r.nueva(), ReemplazoCuenta::claves(modelos), pasos, enCurso,
                                             cambiados);
    u.IndicaEspera(false);
    Dialogs &d = s_.db.dialogs();
    if (!ok) {
        d.MsgBox(Textos::CuentaNoReemplazada, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
        return false;
    }
    // The error log is the one log this program keeps in a file, read by
    // whoever looks after the installation; the statements' log is a
    // debugging category, off unless asked for. A change to many templates
    // at once must leave a trace there: one line per template changed,
    // written once the change is committed, so the log never tells of one
    // undone.
    const QVector<ReemplazoCuenta::Modelo> hechos = ReemplazoCuenta::porModelo(cambiados);
    for (const ReemplazoCuenta::Modelo &m : hechos)
        s_.db.AnotaError(QStringLiteral("ReemplazaCuenta"),
                         Textos::ModeloReemplazado.arg(r.actual(), r.nueva(), m.clave.nombre, m.clave.subdiario,
                                                       m.lineas.join(QStringLiteral(", "))),
                         0);
    const QString hecho = cambiados.isEmpty()
                              ? Textos::ReemplazoSinCambios.arg(r.actual())
                              : Textos::CuentaReemplazada(r.actual(), r.nueva(), int(cambiados.size()),
                                                          int(hechos.size()));
    d.MsgBox(hecho, Msg::OkOnly | Msg::Information, Titulo);
    informa(hecho);
    return true;
}
