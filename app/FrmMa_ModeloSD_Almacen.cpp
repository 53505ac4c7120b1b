// Storage of the template on the screen: load, save (one transaction) and
// delete the rows of MA_MODELOS.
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
#include "SqlLiteral.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QDateTime>

namespace {
// The template's rows: its name and sub-journal, blanks around them ignored.
QString condicionModelo(const QString &nombre, const QString &subdiario)
{
    return QStringLiteral(" WHERE LTRIM(RTRIM(NOMBRE)) = '") + SqlLiteral::escapa(nombre.trimmed()) +
           QStringLiteral("' AND LTRIM(RTRIM(TIPO_REG)) = '") + SqlLiteral::escapa(subdiario.trimmed()) + u'\'';
}

QString sentenciaModelo(const QString &nombre, const QString &subdiario)
{
    return QStringLiteral("SELECT * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = '") +
           SqlLiteral::escapa(nombre.trimmed()) + QStringLiteral("' and LTRIM(RTRIM(tipo_reg))='") +
           SqlLiteral::escapa(subdiario.trimmed()) + QStringLiteral("' ORDER BY SECUENCIA");
}

Moneda importeDe(const QVariant &v)
{
    if (v.canConvert<Moneda>() && v.typeId() == qMetaTypeId<Moneda>())
        return v.value<Moneda>();
    return Importe::valor(Utilidades::ValorTexto(v));
}

QVariant valorSiHay(Recordset &rs, const QString &columna)
{
    return rs.indiceDe(columna) >= 0 ? rs.Fields(columna).Value() : QVariant();
}

// The current row whole, as one text: two reads of a template compare equal
// exactly when nobody wrote it in between.
QString firmaDeFila(Recordset &rs)
{
    QStringList campos;
    for (int i = 0; i < rs.FieldCount(); ++i)
        campos.append(Utilidades::ValorTexto(rs.Fields(i).Value()));
    return campos.join(QChar(0x1F));
}

// The latest of the row's two time stamps, when it has one.
QDateTime estampaDeFila(Recordset &rs)
{
    QDateTime ultima;
    for (const char *columna : {"fechahora_grabacion", "fechahora_modificacion"}) {
        const QVariant v = valorSiHay(rs, QLatin1String(columna));
        const QDateTime t = v.toDateTime();
        if (!v.isNull() && t.isValid() && (!ultima.isValid() || t > ultima))
            ultima = t;
    }
    return ultima;
}
} // namespace

void FrmMa_ModeloSD::Generar(const QString &tabla)
{
    Pasos pasos([this](const AppError &e) { return s_.db.utilidades().MuestraError(e, QStringLiteral("Generar")); });
    pasos.paso([&] {
        s_.db.AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + tabla, RsModelo, &s_.db.gCnn, Ado::OpenDynamic,
                             Ado::LockOptimistic, -1, true);
    });
}

bool FrmMa_ModeloSD::CargaModelo(const QString &nombre, const QString &subdiario)
{
    Recordset rs;
    if (!s_.db.AbrirRecordset(sentenciaModelo(nombre, subdiario), rs, nullptr, Ado::OpenForwardOnly,
                              Ado::LockReadOnly, -1, true))
        return false; // reported where it failed
    if (rs.Eof()) {
        s_.db.CierraRecordset(rs);
        return true;
    }
    // The accounts' descriptions and check digits, read together.
    QStringList codigos;
    for (const auto &fila : rs.GetRows())
        codigos.append(Utilidades::ValorTexto(fila.value(rs.indiceDe(QStringLiteral("CUENTA")))).trimmed());
    cuentas_.carga(codigos);

    // The lines are read whole before the screen shows any of them: a load
    // that fails half-way leaves nothing that a save could store.
    Controles::CargaCampos(txtFields, rs);
    QVector<Linea> lineas(1);
    QStringList firma;
    for (; !rs.Eof(); rs.MoveNext()) {
        firma.append(firmaDeFila(rs));
        const QString cuenta = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CUENTA")).Value());
        if (Linea::enBlanco(cuenta))
            continue;
        Linea l;
        l.setCuenta(cuenta);
        l.setDV(tieneDigito(cuenta) ? QString::number(Contable::CalculaDigito(cuenta)) : QString());
        l.setCuenta(l.Cuenta.trimmed());
        l.setDescripcion(cuentas_.de(l.Cuenta).descripcion);
        l.Detalle = valorSiHay(rs, QStringLiteral("DETALLE"));
        const QVariant importe = rs.Fields(QStringLiteral("IMPORTE")).Value();
        const QString monto =
            Utilidades::ValorTexto(importe).isEmpty() ? QString() : Importe::formato(importeDe(importe));
        const QString lado = Utilidades::ValorTexto(rs.Fields(QStringLiteral("DEBE-HABER")).Value());
        if (Texto::iguales(lado, QStringLiteral("D")))
            l.Debe = monto;
        else if (Texto::iguales(lado, QStringLiteral("H")))
            l.Haber = monto;
        lineas.append(l);
    }
    s_.db.CierraRecordset(rs);
    lineas.append(Linea{});

    Lineas = lineas;
    firmaCargada_ = firma;
    for (int k = 1; k < Lineas.size() - 1; ++k)
        MuestraLinea(k);
    return true;
}

void FrmMa_ModeloSD::AsignarDatos()
{
    Pasos pasos([this](const AppError &e) {
        if (e.Number == AppError::NoCurrentRecord)
            return 0; // no row to show: nothing to say
        return s_.db.utilidades().MuestraError(e, QStringLiteral("AsignarDatos"));
    });
    bool cargado = false;
    pasos.paso([&] { ModoModificar = true; }) &&
        pasos.paso([&] { cargado = CargaModelo(txtFields[0]->Text(), campoSubdiario()->Text()); });
    if (!cargado)
        HayError = true;
}

void FrmMa_ModeloSD::ActualizaDatos()
{
    if (ModoBorrar)
        borraModelo();
    else
        grabaModelo();
}

bool FrmMa_ModeloSD::borraModelo()
{
    const int r = s_.db.dialogs().MsgBox(Textos::EliminaModelo, Msg::YesNo | Msg::Critical | Msg::DefaultButton2,
                                         Textos::TituloElimina);
    if (r == Msg::Yes && !ejecutaBaja())
        return false; // reported; the template is still stored and the screen shows it
    LimpiaPantalla();
    return true;
}

bool FrmMa_ModeloSD::ejecutaBaja()
{
    QString sql = QStringLiteral("DELETE FROM ") + Tabla + condicionModelo(txtFields[0]->Text(), campoSubdiario()->Text());
    Pasos pasos([this](const AppError &e) {
        return s_.db.utilidades().MuestraError(e, QStringLiteral("ActualizaDatos")) == 4 ? 4 : 0;
    });
    const bool borrado = pasos.paso([&] {
        QString sentencia = sql;
        long n = 0;
        s_.db.EjecutaSentencia(sentencia, n);
    });
    if (!borrado)
        HayError = true;
    return borrado;
}

bool FrmMa_ModeloSD::borraSinLineas()
{
    // A stored template saved without a line is deleted, asked as the
    // delete command asks; any other answer leaves everything as it is.
    Dialogs &d = s_.db.dialogs();
    if (d.MsgBox(Textos::ConfirmaBaja, Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation, Textos::TituloBaja) !=
            Msg::Yes ||
        d.MsgBox(Textos::EliminaModelo, Msg::YesNo | Msg::Critical | Msg::DefaultButton2, Textos::TituloElimina) !=
            Msg::Yes) {
        HayError = true;
        return false;
    }
    return ejecutaBaja();
}

bool FrmMa_ModeloSD::tieneLineas() const
{
    for (const Linea &l : Lineas)
        if (!l.vacia())
            return true;
    return false;
}

bool FrmMa_ModeloSD::grabaModelo()
{
    if (!verificaModelo()) {
        HayError = true;
        return false;
    }
    if (ModoModificar && !tieneLineas())
        return borraSinLineas();
    for (;;) {
        Guardado guardado;
        const Resultado r = escribeModelo(guardado);
        if (r == Resultado::Grabado)
            return true;
        HayError = true;
        if (r == Resultado::Fallido) {
            s_.db.dialogs().MsgBox(Textos::ModeloNoGrabado, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
            return false;
        }
        // Someone else wrote the template since it was read here.
        switch (preguntaPorAjeno(guardado)) {
        case Msg::Yes:
            firmaCargada_ = guardado.filas; // what the user agreed to replace
            HayError = false;
            continue;
        case Msg::No:
            recargaModelo();
            return false;
        default:
            return false;
        }
    }
}

int FrmMa_ModeloSD::preguntaPorAjeno(const Guardado &guardado)
{
    const QString nombre = txtFields[0]->Text().trimmed();
    const QString subdiario = campoSubdiario()->Text().trimmed();
    const QString cuando = guardado.ultima.isValid()
                               ? guardado.ultima.toString(QStringLiteral(" 'el' dd/MM/yyyy 'a las' hh:mm"))
                               : QString();
    QString texto;
    if (guardado.filas.isEmpty())
        texto = Textos::ModeloBorradoPorOtro.arg(nombre, subdiario);
    else if (firmaCargada_.isEmpty())
        texto = Textos::ModeloGrabadoPorOtro.arg(nombre, subdiario, cuando);
    else
        texto = Textos::ModeloCambiadoPorOtro.arg(nombre, subdiario, cuando);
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
    txtFields[0]->setEnabled(true);
    ValidaCampo(txtFields[0], 0);
    Grabando = grabando;
    HayError = true; // nothing was saved: the screen stays
}

FrmMa_ModeloSD::Resultado FrmMa_ModeloSD::escribeModelo(Guardado &guardado)
{
    Utilidades &u = s_.db.utilidades();
    Connection &cn = s_.db.gCnn;
    const QString nombre = txtFields[0]->Text().trimmed();
    const QString subdiario = campoSubdiario()->Text().trimmed();
    const Ado::Dialecto dialecto = cn.Dialecto();
    u.IndicaEspera(true);

    bool conversion = false;
    Pasos pasos([&](const AppError &e) {
        if (RsModelo.State() == Ado::StateOpen && RsModelo.agregando())
            RsModelo.CancelUpdate();
        if (e.Number == AppError::WrongType) {
            conversion = true;
            return 0;
        }
        // Retry repeats the failed step; any other answer abandons the whole
        // save, so no template is ever stored in part. Every failure goes to
        // the error log, naming the template.
        AppError conModelo = e;
        conModelo.Description = e.Description.trimmed() + u' ' + Textos::ModeloDelError.arg(nombre, subdiario);
        return u.MuestraError(conModelo, QStringLiteral("ActualizaDatos"), Utilidades::Anotar::Siempre) == 4 ? 4 : 0;
    });
    bool enTransaccion = false;
    bool ajeno = false;
    lineaGrabada_ = 0;
    columnaGrabada_.clear();
    const QDateTime ahora = QDateTime::currentDateTime();

    bool ok = pasos.paso([&] {
        // Two saves of one template never interleave: the database
        // serialises them, and each reads what is stored before replacing it.
        if (dialecto == Ado::Dialecto::SqlServer) {
            long n = 0;
            cn.Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), n);
        }
        cn.BeginTrans();
        enTransaccion = true;
        if (dialecto == Ado::Dialecto::Oracle) {
            long n = 0;
            cn.Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), n);
        }
    });
    if (ok)
        ok = pasos.paso([&] { guardado = leeGuardado(nombre, subdiario); });
    if (ok && guardado.filas != firmaCargada_) {
        ajeno = true;
        ok = false;
    }
    const bool reemplaza = ok && !guardado.filas.isEmpty();
    if (reemplaza) {
        ok = pasos.paso([&] {
            QString sql = QStringLiteral("DELETE ") + Tabla + condicionModelo(nombre, subdiario);
            long n = 0;
            s_.db.EjecutaSentencia(sql, n);
        });
    }
    // A template that replaces stored rows is a modified one.
    const QString estampa = ModoModificar || reemplaza ? QStringLiteral("fechahora_modificacion")
                                                       : QStringLiteral("fechahora_grabacion");
    // The columns of MA_MODELOS, found once for every line.
    QHash<QString, int> indices;
    auto asigna = [&](const QString &columna, const QVariant &valor) {
        columnaGrabada_ = columna;
        auto it = indices.constFind(columna);
        if (it == indices.constEnd())
            it = indices.insert(columna, RsModelo.Fields(columna).indice());
        RsModelo.Fields(*it).setValue(valor);
    };
    for (int i = 0; ok && i < Lineas.size(); ++i) {
        const Linea &l = Lineas[i];
        if (l.vacia())
            continue;
        lineaGrabada_ = i;
        ok = pasos.paso([&] {
            RsModelo.AddNew();
            asigna(QStringLiteral("Tipo_Reg"), subdiario);
            asigna(QStringLiteral("Nombre"), nombre);
            asigna(QStringLiteral("Cuenta"), Utilidades::DepuraTexto(l.Cuenta, QString(QChar(0)), QString(QChar(255))).trimmed());
            asigna(QStringLiteral("Secuencia"), QVariant::fromValue(qint16(i)));
            const Moneda debe = Importe::valor(l.Debe);
            const Moneda haber = Importe::valor(l.Haber);
            const bool credito = l.Debe.trimmed().isEmpty() || (debe.esCero() && haber > Moneda());
            asigna(QStringLiteral("DEBE-HABER"), credito ? QStringLiteral("H") : QStringLiteral("D"));
            asigna(QStringLiteral("Importe"), QVariant::fromValue(credito ? haber : debe));
            if (!l.Detalle.isNull())
                asigna(QStringLiteral("DETALLE"), l.Detalle);
            asigna(estampa, ahora);
            columnaGrabada_.clear();
            RsModelo.Update();
        });
    }
    if (ok)
        ok = pasos.paso([&] {
            cn.CommitTrans();
            enTransaccion = false;
        });
    if (!ok && enTransaccion) {
        Pasos deshacer([&](const AppError &e) { return u.MuestraError(e, QStringLiteral("ActualizaDatos")) == 4 ? 4 : 0; });
        deshacer.paso([&] { cn.RollbackTrans(); });
    }
    if (dialecto == Ado::Dialecto::SqlServer) {
        // The save is over either way; a session left serialisable only
        // locks more, so a failure here is not the save's.
        Pasos::Silencioso().paso([&] {
            long n = 0;
            cn.Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"), n);
        });
    }
    u.IndicaEspera(false);
    if (ok)
        return Resultado::Grabado;
    if (ajeno)
        return Resultado::Ajeno;
    if (conversion)
        informaConversion(lineaGrabada_, columnaGrabada_);
    return Resultado::Fallido;
}

FrmMa_ModeloSD::Guardado FrmMa_ModeloSD::leeGuardado(const QString &nombre, const QString &subdiario)
{
    // Read on the transaction's own connection, with no dialog of its own:
    // a failure is the save's.
    Guardado g;
    Recordset rs;
    rs.Open(s_.db.Reescribe(sentenciaModelo(nombre, subdiario)), s_.db.gCnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        g.filas.append(firmaDeFila(rs));
        const QDateTime t = estampaDeFila(rs);
        if (t.isValid() && (!g.ultima.isValid() || t > g.ultima))
            g.ultima = t;
    }
    rs.Close();
    return g;
}

void FrmMa_ModeloSD::informaConversion(int linea, const QString &columna)
{
    s_.db.dialogs().MsgBox(Textos::Conversion(QStringLiteral("Línea %1/%2").arg(linea).arg(columna.toUpper())),
                           Msg::OkOnly | Msg::Critical, Textos::TituloConversion);
    if (linea > 0 && linea < FGModelo->Rows())
        FGModelo->setRow(linea);
}

bool FrmMa_ModeloSD::verificaModelo()
{
    const QString subdiario = campoSubdiario()->Text().trimmed();
    const bool existe = s_.db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), subdiario, QStringLiteral("CODIGO"),
                                            nullptr, 8, QString());
    if (s_.db.FalloUltimaOperacion())
        return false; // reported where it failed
    if (!existe) {
        avisa(Textos::SubdiarioDelModeloInexistente.arg(subdiario));
        return false;
    }
    // The accounts as they are stored now, all in a few statements.
    QStringList codigos;
    for (const Linea &l : Lineas)
        if (!l.vacia())
            codigos.append(l.Cuenta.trimmed());
    CuentasDelModelo actuales(s_.db);
    if (!actuales.carga(codigos))
        return false;
    const QList<Contable::Rango> rangos = s_.contable.RangosDe(subdiario);
    for (int i = 1; i < Lineas.size(); ++i) {
        const Linea &l = Lineas[i];
        if (l.vacia())
            continue;
        const CuentasDelModelo::Datos &d = actuales.de(l.Cuenta);
        if (!d.existe)
            return muestraRechazo(i, 1, Textos::CuentaInexistente);
        if (!Contable::EnRango(rangos, l.Cuenta))
            return muestraRechazo(i, 1, Textos::CuentaFueraDeRango);
        if (!usaDigito() || Linea::enBlanco(d.dv))
            continue;
        if (Linea::enBlanco(l.DV))
            return muestraRechazo(i, 2, Textos::FaltaDigito);
        if (!Texto::iguales(l.DV.trimmed(), d.dv))
            return muestraRechazo(i, 2, Textos::DigitoIncorrecto);
    }
    return true;
}

bool FrmMa_ModeloSD::muestraRechazo(int linea, int columna, const QString &mensaje)
{
    cierraEditor();
    FGModelo->setRow(linea);
    FGModelo->setCol(columna);
    MuestraLinea(linea);
    avisa(mensaje);
    // The cell is open for the user to mend.
    EditaCelda(FGModelo, BrwTxt[0], Teclas::Espacio);
    return false;
}
