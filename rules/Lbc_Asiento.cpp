// Creation of the rules object; fiscal years, periods and operative dates.
#include "Lbc_Asiento.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Lbc_AsientoComun.h"
#include "Recordset.h"
#include "Utilidades.h"

using namespace LbcAsiento;

namespace {
// Shown both when a chosen year is missing (EjercicioRango) and when no year exists at all
// (ValidaEstadoPeriodoActual).
const QString kSinEjercicios = QStringLiteral("No se han creado Ejercicios!!!") + u'\r' +
                               QStringLiteral("Para crear un Ejercicio debe hacerlo desde la configuración del sistema");
// The ascending PERIODO order matters. ValidaEstadoPeriodoActual steps back from the current row
// to the year before, and FechaHastaUltimoPeriodo takes the last row as the latest year.
const QString kTodosLosEjercicios = QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO");
} // namespace

Lbc_Asiento::Lbc_Asiento(DB_Dll &db, LectorConfiguracion cfg, SesionAsientos &sesion)
    : db_(db), cfg_(std::move(cfg)), sesion_(sesion)
{
    // Without a reader the value is empty, which the catch below reports as the missing PERIODO
    // key.
    const QString valor = cfg_ ? cfg_(QStringLiteral("PERIODO")) : QString();
    try {
        periodo_ = qint16(enteroEstricto(valor, -32768, 32767));
    } catch (const AppError &e) {
        // The error number of the failed conversion is kept and only the text is replaced. The
        // offending value is shown trimmed and cut to 40 characters.
        const QString texto = valor.trimmed().isEmpty()
                                  ? QStringLiteral("No está configurado el ejercicio actual (clave PERIODO).")
                                  : QStringLiteral("El ejercicio actual configurado (PERIODO = \"%1\") no es un "
                                                   "número de ejercicio válido.")
                                        .arg(valor.trimmed().left(40));
        throw AppError(e.Number, texto, QStringLiteral("Lbc_Asiento"));
    }
}

void Lbc_Asiento::UltimoAjuste(QString &Fecha, QString &Periodo, qint32 &NroAsiento)
{
    Fecha.clear();
    Periodo.clear();
    NroAsiento = 0;
    Recordset rs;
    abre(db_,
         QStringLiteral("SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = ") + QString::number(periodo_) +
             QStringLiteral(" AND EsAjuste = 1"),
         rs, Ado::OpenDynamic, Ado::LockOptimistic);
    if (!rs.Eof()) {
        Fecha = formatoFecha(rs.Fields(QStringLiteral("Fecha")).Value());
        Periodo = Utilidades::ValorTexto(rs.Fields(QStringLiteral("Ajuste_Hasta")).Value());
        // The number is read as text and parsed strictly, so a value that is not numeric or is out
        // of range throws instead of giving 0.
        NroAsiento = qint32(enteroEstricto(Utilidades::ValorTexto(rs.Fields(QStringLiteral("NUMERO ASIENTO")).Value()),
                                           INT32_MIN, INT32_MAX));
    }
    db_.CierraRecordset(rs);
}

void Lbc_Asiento::EjercicioRango(QString &FhDesde, QString &FhHasta, const std::optional<QString> &Periodo)
{
    FhDesde.clear();
    FhHasta.clear();
    const QString anio = Periodo ? numeroPlano(*Periodo) : QString::number(periodo_);
    Recordset rs;
    abre(db_, QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ") + anio, rs, Ado::OpenDynamic,
         Ado::LockOptimistic);
    // The recordset is closed before the dialog, and both outputs stay as cleared above.
    if (rs.Eof()) {
        db_.CierraRecordset(rs);
        db_.dialogs().MsgBox(kSinEjercicios, Msg::OkOnly, QString());
        return;
    }
    FhDesde = formatoFecha(rs.Fields(QStringLiteral("Fecha Desde")).Value());
    FhHasta = formatoFecha(rs.Fields(QStringLiteral("fecha hasta")).Value());
    db_.CierraRecordset(rs);
}

QString Lbc_Asiento::FechaValidada(const QString &Campo, QString &Mensaje, bool &lHayError)
{
    // Empty or unreadable text sets the error. A true passed in stays true, and then the
    // operative-range test below is skipped.
    if (Campo.trimmed().isEmpty()) {
        lHayError = true;
        Mensaje = QStringLiteral("Debe ingresar una fecha");
    } else if (!fechaDe(Campo)) {
        lHayError = true;
        Mensaje = QStringLiteral("La fecha ingresada no es correcta!!");
    }
    if (!lHayError) {
        // The bounds are read from the configuration on every call and both are inclusive: a date
        // equal to FECHAOPERHASTA passes.
        const QDateTime desde = convierteFecha(cfg_(QStringLiteral("FECHAOPERDESDE")));
        const QDateTime hasta = convierteFecha(cfg_(QStringLiteral("FECHAOPERHASTA")));
        const QDateTime fecha = *fechaDe(Campo);
        if (fecha < desde || fecha > hasta) {
            Mensaje = QStringLiteral("La fecha ingresada No es una Fecha Operativa posible!");
            lHayError = true;
        }
    }
    return QString();
}

bool Lbc_Asiento::ValidaEstadoPeriodoActual(QString &Mensaje, bool *lCierre, bool *lCancelacion, bool *lNoCreado)
{
    // Every step runs through t. A false paso, or an empty prueba or sigue, means the user chose
    // to leave after a failure, and the operation answers false at once.
    Tramite t(db_.utilidades(), QStringLiteral("ValidaEstadoPeriodoActual"));
    Recordset rs;
    if (!t.paso([&] { abre(db_, kTodosLosEjercicios, rs, Ado::OpenDynamic, Ado::LockOptimistic); }))
        return false;
    const auto vacio = t.prueba([&] { return rs.Eof(); });
    if (!vacio)
        return false;
    // Only an empty year table sets lNoCreado.
    if (*vacio) {
        t.paso([&] {
            Mensaje = kSinEjercicios;
            if (lNoCreado)
                *lNoCreado = true;
        });
        return false;
    }

    // The row of the current year.
    for (;;) {
        const auto hay = t.sigue([&] { return !rs.Eof(); });
        if (!hay)
            return false;
        if (!*hay)
            return true; // a year the table does not hold
        const auto esEste = t.prueba([&] {
            return Utilidades::ValorNumero(Utilidades::ValorTexto(rs.Fields(QStringLiteral("Periodo")).Value())) ==
                   Moneda::deEntero(periodo_);
        });
        if (!esEste)
            return false;
        if (*esEste)
            break;
        if (!t.paso([&] { rs.MoveNext(); }))
            return false;
    }

    // Both flags are read and passed out before either is judged, so callers get lCierre and
    // lCancelacion even when the answer is false.
    bool cerrado = false;
    bool cancelacion = false;
    if (!t.paso([&] {
            cerrado = esVerdadero(rs.Fields(QStringLiteral("Cerrado")).Value());
            if (lCierre)
                *lCierre = cerrado;
        }))
        return false;
    if (!t.paso([&] {
            cancelacion = esVerdadero(rs.Fields(QStringLiteral("Cancelacion")).Value());
            if (lCancelacion)
                *lCancelacion = cancelacion;
        }))
        return false;
    // The combined case is tested first so that neither single message hides it.
    if (cerrado && cancelacion) {
        Mensaje = QStringLiteral("El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados");
        return false;
    }
    if (cerrado) {
        Mensaje = QStringLiteral("El Periodo tiene realizado el Cierre de libros contables ");
        return false;
    }
    if (cancelacion) {
        Mensaje = QStringLiteral("El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados");
        return false;
    }

    // The year before must be closed.
    if (!t.paso([&] { rs.MovePrevious(); }))
        return false;
    // After stepping back, BOF means the current year is the first row and has no earlier year to
    // check.
    const auto primero = t.prueba([&] { return rs.BOF(); });
    if (!primero)
        return false;
    if (*primero)
        return true;
    const auto anteriorCerrado = t.prueba([&] { return esVerdadero(rs.Fields(QStringLiteral("Cerrado")).Value()); });
    if (!anteriorCerrado)
        return false;
    if (*anteriorCerrado)
        return true;
    // The message names the earlier year, taken from the row the cursor now stands on.
    t.paso([&] {
        Mensaje = QStringLiteral("El Periodo anterior (") +
                  Utilidades::ValorTexto(rs.Fields(QStringLiteral("Periodo")).Value()) +
                  QStringLiteral(") no tiene realizado el cierre");
    });
    return false;
}

QDate Lbc_Asiento::FechaHastaUltimoPeriodo()
{
    Tramite t(db_.utilidades(), QStringLiteral("FechaHastaUltimoPeriodo"));
    Recordset rs;
    if (!t.paso([&] { abre(db_, kTodosLosEjercicios, rs, Ado::OpenDynamic, Ado::LockOptimistic); }))
        return FechaCero();
    const auto vacio = t.prueba([&] { return rs.Eof(); });
    // An empty table answers FechaCero() just as a failed open does.
    if (!vacio || *vacio)
        return FechaCero();
    QDate fecha = FechaCero();
    if (!t.paso([&] {
            // Thanks to the ordered query, the last row is the highest PERIODO.
            rs.MoveLast();
            const QVariant valor = rs.Fields(QStringLiteral("fecha hasta")).Value();
            // A null end date is raised inside the step, so it reaches the error dialog like any
            // other failure.
            if (valor.isNull())
                throw AppError(94, QStringLiteral("Uso no válido de Null"));
            const auto hasta = fechaDeCampo(valor);
            // When fechaDeCampo gives nothing, the field's text goes through convierteFecha, and a
            // text that is no date throws inside the step.
            fecha = hasta ? hasta->date() : convierteFecha(Utilidades::ValorTexto(valor)).date();
        }))
        return FechaCero();
    return fecha;
}

bool Lbc_Asiento::ValidaRangoFechaEjercicio(const QString &Fecha_Desde, const QString &Fecha_Hasta,
                                            const std::optional<QString> &lPeriodo)
{
    Recordset rs;
    abre(db_, kTodosLosEjercicios, rs, Ado::OpenDynamic, Ado::LockOptimistic);
    // Each year is tested against both dates. A date inside a year answers false unless lPeriodo
    // is that year. Example: 15/03/2023 and 20/04/2023 in year 2023 answer true with lPeriodo
    // "2023"; with "2024" the first date already answers false.
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto desde = fechaDeCampo(rs.Fields(QStringLiteral("Fecha Desde")).Value());
        const auto hasta = fechaDeCampo(rs.Fields(QStringLiteral("fecha hasta")).Value());
        for (const QString *texto : {&Fecha_Desde, &Fecha_Hasta}) {
            const QDateTime fecha = convierteFecha(*texto);
            // A year without one of its dates encloses nothing.
            if (!desde || !hasta || fecha < *desde || fecha > *hasta)
                continue;
            if (!lPeriodo ||
                Utilidades::ValorNumero(Utilidades::ValorTexto(rs.Fields(QStringLiteral("Periodo")).Value())) !=
                    Utilidades::ValorNumero(*lPeriodo))
                return false;
        }
    }
    return true;
}

bool Lbc_Asiento::EjercicioAnteriorCerrado(QString &QueEjercicio)
{
    // Only a value equal to -1 is replaced, and the argument is rewritten as the current year.
    if (Utilidades::ValorNumero(QueEjercicio) == Moneda::deEntero(-1))
        QueEjercicio = QString::number(periodo_);
    Recordset rs;
    abre(db_,
         QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < ") + numeroPlano(QueEjercicio) +
             QStringLiteral(" ORDER BY PERIODO"),
         rs, Ado::OpenDynamic, Ado::LockOptimistic);
    // No earlier year means nothing is left open, so the answer is true.
    if (rs.Eof())
        return true;
    // The last row of the ascending order is the nearest earlier year; either its Cerrado or its
    // Cierre flag counts as closed.
    rs.MoveLast();
    return esVerdadero(rs.Fields(QStringLiteral("Cerrado")).Value()) ||
           esVerdadero(rs.Fields(QStringLiteral("Cierre")).Value());
}

bool Lbc_Asiento::ExistenMovFueraPeriodo(const QString &Periodo, const QString &NFecha_Desde,
                                         const QString &NFecha_Hasta)
{
    Tramite t(db_.utilidades(), QStringLiteral("ExistenMovFueraPeriodo"));
    const Dialecto &dialecto = db_.gCnn.dialecto();
    // A date skipped after its failure compares with nothing.
    QString desde = QStringLiteral("NULL");
    QString hasta = QStringLiteral("NULL");
    QString anio = QStringLiteral("0");
    // The chain stops at the first step the user leaves. An ignored step keeps its NULL or "0" and
    // the next step still runs.
    if (!t.paso([&] { desde = Utilidades::FechaSQL(convierteFecha(NFecha_Desde), dialecto); }) ||
        !t.paso([&] { hasta = Utilidades::FechaSQL(convierteFecha(NFecha_Hasta), dialecto); }) ||
        !t.paso([&] { anio = numeroPlano(Periodo); }))
        return false;
    Recordset rs;
    if (!t.paso([&] {
            // Dates on either bound count as outside. For 01/01/2023–31/12/2023, an entry dated
            // 01/01/2023 is reported.
            abre(db_,
                 QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = ") + anio +
                     QStringLiteral(" AND (FECHA <= ") + desde + QStringLiteral(" OR FECHA >= ") + hasta +
                     QStringLiteral(" )"),
                 rs, Ado::OpenDynamic, Ado::LockOptimistic);
        }))
        return false;
    bool hay = false;
    if (!t.paso([&] { hay = !rs.Eof(); }))
        return false;
    // Closed only on the normal path; the answer is whether any row came back.
    db_.CierraRecordset(rs);
    return hay;
}
