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
#include "SqlLiteral.h"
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

Moneda importeDe(const QVariant &v)
{
    if (v.canConvert<Moneda>() && v.typeId() == qMetaTypeId<Moneda>())
        return v.value<Moneda>();
    return Importe::valor(Utilidades::ValorTexto(v));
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

void FrmMa_ModeloSD::CargaModelo(const QString &nombre, const QString &subdiario)
{
    const QString sql = QStringLiteral("SELECT * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = '") +
                        SqlLiteral::escapa(nombre.trimmed()) + QStringLiteral("' and LTRIM(RTRIM(tipo_reg))='") +
                        SqlLiteral::escapa(subdiario.trimmed()) + QStringLiteral("' ORDER BY SECUENCIA");
    Recordset rs;
    if (!s_.db.AbrirRecordset(sql, rs, nullptr, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, true))
        throw AppError(AppError::ProviderFailure, QStringLiteral("No se pudo leer el modelo."));
    if (rs.Eof()) {
        s_.db.CierraRecordset(rs);
        return;
    }
    Controles::CargaCampos(txtFields, rs);
    Lineas = QVector<Linea>(2);

    // The accounts' descriptions and check digits, read together.
    QStringList codigos;
    for (const auto &fila : rs.GetRows())
        codigos.append(Utilidades::ValorTexto(fila.value(rs.indiceDe(QStringLiteral("CUENTA")))).trimmed());
    cuentas_.carga(codigos);

    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cuenta = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CUENTA")).Value());
        if (Linea::enBlanco(cuenta))
            continue;
        const int k = int(Lineas.size()) - 1;
        Linea &l = Lineas[k];
        l.setCuenta(cuenta);
        l.setDV(tieneDigito(cuenta) ? QString::number(Contable::CalculaDigito(cuenta)) : QString());
        l.setCuenta(l.Cuenta.trimmed());
        l.setDescripcion(cuentas_.de(l.Cuenta).descripcion);
        const QVariant importe = rs.Fields(QStringLiteral("IMPORTE")).Value();
        const QString monto =
            Utilidades::ValorTexto(importe).isEmpty() ? QString() : Importe::formato(importeDe(importe));
        const QString lado = Utilidades::ValorTexto(rs.Fields(QStringLiteral("DEBE-HABER")).Value());
        if (Texto::iguales(lado, QStringLiteral("D"))) {
            l.Debe = monto;
            l.Haber.clear();
        } else if (Texto::iguales(lado, QStringLiteral("H"))) {
            l.Haber = monto;
            l.Debe.clear();
        }
        MuestraLinea(k);
        Lineas.append(Linea{});
    }
    s_.db.CierraRecordset(rs);
}

void FrmMa_ModeloSD::AsignarDatos()
{
    Pasos pasos([this](const AppError &e) {
        if (e.Number == AppError::NoCurrentRecord)
            return 0; // no row to show: nothing to say
        return s_.db.utilidades().MuestraError(e, QStringLiteral("AsignarDatos"));
    });
    pasos.paso([&] { ModoModificar = true; }) &&
        pasos.paso([&] { CargaModelo(txtFields[0]->Text(), campoSubdiario()->Text()); });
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
    if (r == Msg::Yes) {
        QString sql = QStringLiteral("DELETE FROM ") + Tabla +
                      condicionModelo(txtFields[0]->Text(), campoSubdiario()->Text());
        Pasos pasos([this](const AppError &e) {
            const int r = s_.db.utilidades().MuestraError(e, QStringLiteral("ActualizaDatos"));
            return r == 4 ? 4 : 0;
        });
        const bool borrado = pasos.paso([&] {
            QString sentencia = sql;
            long n = 0;
            s_.db.EjecutaSentencia(sentencia, n);
        });
        if (!borrado) {
            // Reported; the template is still stored and the screen shows it.
            HayError = true;
            return false;
        }
    }
    LimpiaPantalla();
    return true;
}

bool FrmMa_ModeloSD::grabaModelo()
{
    Utilidades &u = s_.db.utilidades();
    Connection &cn = s_.db.gCnn;
    const QString nombre = txtFields[0]->Text().trimmed();
    const QString subdiario = campoSubdiario()->Text().trimmed();
    const bool editado = ModoModificar;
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
        // save, so no template is ever stored in part.
        return u.MuestraError(e, QStringLiteral("ActualizaDatos")) == 4 ? 4 : 0;
    });
    bool enTransaccion = false;
    bool ajenoGrabado = false;
    int escritas = 0;
    lineaGrabada_ = 0;
    columnaGrabada_.clear();
    const QDateTime ahora = QDateTime::currentDateTime();

    bool ok = pasos.paso([&] {
        // Two saves of one template never interleave: the database
        // serialises them (an edited template is replaced whole by the last).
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
    if (ok && editado) {
        ok = pasos.paso([&] {
            QString sql = QStringLiteral("DELETE ") + Tabla + condicionModelo(nombre, subdiario);
            long n = 0;
            s_.db.EjecutaSentencia(sql, n);
        });
    }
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
            asigna(editado ? QStringLiteral("fechahora_modificacion") : QStringLiteral("fechahora_grabacion"), ahora);
            columnaGrabada_.clear();
            RsModelo.Update();
        });
        if (ok)
            ++escritas;
    }
    if (ok && !editado) {
        // A new template whose name someone stored in the meantime is not
        // merged with theirs: its rows here must be all there are.
        ok = pasos.paso([&] {
            QString sql = QStringLiteral("SELECT COUNT(*) AS FILAS FROM ") + Tabla + condicionModelo(nombre, subdiario);
            Recordset rs;
            rs.Open(s_.db.Reescribe(sql), cn);
            ajenoGrabado = Utilidades::ValorNumero(Utilidades::ValorTexto(rs.Fields(QStringLiteral("FILAS")).Value())) !=
                           Moneda::deEntero(escritas);
            rs.Close();
        });
        ok = ok && !ajenoGrabado;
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
        return true;
    HayError = true;
    if (conversion)
        informaConversion(lineaGrabada_, columnaGrabada_);
    else if (ajenoGrabado)
        s_.db.dialogs().MsgBox(Textos::ModeloGrabadoPorOtro.arg(nombre, subdiario), Msg::OkOnly | Msg::Exclamation,
                               Textos::AvisoOperador);
    return false;
}

void FrmMa_ModeloSD::informaConversion(int linea, const QString &columna)
{
    s_.db.dialogs().MsgBox(Textos::Conversion(QStringLiteral("Línea %1/%2").arg(linea).arg(columna.toUpper())),
                           Msg::OkOnly | Msg::Critical, Textos::TituloConversion);
    if (linea > 0 && linea < FGModelo->Rows())
        FGModelo->setRow(linea);
}
