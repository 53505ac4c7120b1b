#pragma once
#include "SesionAsientos.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class DB_Dll;
class Recordset;

// The rules a journal entry must obey before it is registered: fiscal years
// and their state, operative dates, entry numbers and their forms, vouchers
// and sub-journals.
//
// Failures. Operations that treat their own failures show the error dialog
// (MuestraError) with their own name as the routine: Retry repeats the
// failed statement, Ignore goes on with the next one (a failed test goes on
// inside the branch it guards), anything else leaves with false (0 for
// UltimoNumeroAsiento, the zero date for FechaHastaUltimoPeriodo). The others
// throw AppError to the caller. Each operation says which it is.
//
// Every value placed in a statement is quoted through SqlLiteral::escapa or,
// when it goes bare, read as a number first: no argument can alter a
// statement.
class Lbc_Asiento {
public:
    using LectorConfiguracion = std::function<QString(const QString &clave)>;

    // Reads "PERIODO" through `cfg` (the session's configuration reader: the
    // VALOR of TA_CONFIGURACION, a single blank when the key is missing).
    // Throws AppError 13 (type mismatch) when the value is missing or is not
    // a number, and AppError 6 (overflow) when it does not fit a 16-bit
    // integer: a rules object working on year 0 would answer every question
    // about the wrong year without a word.
    Lbc_Asiento(DB_Dll &db, LectorConfiguracion cfg, SesionAsientos &sesion);

    // The current fiscal year, read once at creation.
    qint16 Periodo() const { return periodo_; }

    // The date 0 of the suite's dates (30/12/1899): "no date".
    static QDate FechaCero() { return QDate(1899, 12, 30); }

    // ---- The public operations, in the order of the class's interface ----

    // The first adjustment entry of the current year: its date ("dd/mm/yyyy"),
    // the period it runs up to and its number; empty texts and 0 when there
    // is none. Failures reach the caller.
    void UltimoAjuste(QString &Fecha, QString &Periodo, qint32 &NroAsiento);

    // First and last date ("dd/mm/yyyy") of the year `Periodo` (read as a
    // number; the current year when not given). A missing year shows the
    // "No se han creado Ejercicios!!!" message and leaves both empty.
    // Failures reach the caller.
    void EjercicioRango(QString &FhDesde, QString &FhHasta, const std::optional<QString> &Periodo = std::nullopt);

    // The compact key of an entry number: 03-0000045 gives "345". `Tipo` 3
    // and 2 answer it as a 32- or 16-bit integer (AppError 13 when it is no
    // number, 6 when it does not fit), anything else as text.
    QVariant EliminaCarNroAsiento(QString &QueAsiento, std::optional<int> Tipo = std::nullopt,
                                  const std::optional<QString> &CHar = std::nullopt);

    // Whether `Fecha` may still be registered in the sub-journal: false when
    // it falls inside a live (not reversed) summary entry of the current
    // year. A `Fecha` that is no date throws AppError 13 once there is a
    // summary to compare it with. Failures reach the caller.
    bool ValidaFechaSubdiario(const QString &Fecha, const QString &Subdiario);

    // Whether the sub-journal accepts the voucher type (codes trimmed, case
    // ignored). Treats its own failures.
    bool ValidaSubdiarioTC(const QString &Subdiario, const QString &TC);

    // Default branch, last number and letter of the voucher type for the
    // business unit `Uneg` (any unit when it has no book of its own); fills
    // NumeroTalonario of the session. A letter outside "ABCXEMR" changes
    // nothing. Treats its own failures.
    void DatosComprobante(const QString &TC, QString &suc, QString &Nro, QString &l, const QString &Uneg);

    // The voucher letter for a customer of VAT condition COND_IVA_CLIEN under
    // the company's "CONDIVA". Failures reach the caller.
    QString DeterminaLetra(const QString &COND_IVA_CLIEN);

    // Whether the voucher may be registered. When it is already registered
    // for a type that keeps its numbering, Mensaje, MesOP and NroAsiento name
    // the entry that holds it. For a type whose numbering may change, the
    // user is offered the next number: Yes checks that number in turn and
    // the answer is that check's answer; No, or a refused new number, gives
    // Numero back as it was given. A failure is shown with its description
    // and answers false.
    bool ValidaComprobante(const QString &TC, const QString &Sucursal, QString &Numero, const QString &Letra,
                           QString &Mensaje, QString &MesOP, QString &NroAsiento, const QString &FechaAsto,
                           const QString &Cuenta);

    // Whether the voucher type comes from outside (the company issues none
    // of its numbers). A type of several letters is incoming only when every
    // one of its letters is. Treats its own failures.
    bool ComprobanteEntrada(const QString &TC);

    // Whether the summary entry (display form, 03-0000012) of the
    // sub-journal in the current year was reversed; says so to the user.
    // Treats its own failures.
    bool AsientoResumenAnulado(const QString &Subdiario, const QString &NroAsiento_ConFomato);

    // Whether the voucher type is linked to some sub-journal. Treats its own
    // failures.
    bool ValidaTCRegistraciones(const QString &Tipo);

    // Whether the journal holds the voucher in that ordinary entry. With
    // `lrcsaux` the rows stay open there for the caller. Treats its own
    // failures.
    bool ExisteEnMVAsientos2(const QString &TC, const QString &suc, const QString &Nro, const QString &l,
                             const QString &TipoReg, const QString &NroAsiento, const QString &MesOP,
                             const QString &Periodo, const std::optional<QString> &Proveedor = std::nullopt,
                             Recordset *lrcsaux = nullptr);

    // Whether the journal holds the voucher (of that supplier or customer
    // when given). With `lrcsaux` the rows stay open there for the caller.
    // Treats its own failures.
    bool ExisteEnMVAsientos(const QString &TC, const QString &suc, const QString &Nro, const QString &l,
                            const std::optional<QString> &Proveedor = std::nullopt, Recordset *lrcsaux = nullptr);

    // Checks a typed date: lHayError and Mensaje tell what is wrong. Does
    // not clear lHayError: pass it false. The operative dates of the
    // configuration that are no dates throw AppError 13. Answers empty text.
    QString FechaValidada(const QString &Campo, QString &Mensaje, bool &lHayError);

    // The number the next entry of that operative month, sub-journal (the
    // entries of no sub-journal when empty or not given) and year (the
    // current one when not given) takes. Treats its own failures (answer 0).
    qint32 UltimoNumeroAsiento(const QString &MES, const std::optional<QString> &Tipo_Reg = std::nullopt,
                               const std::optional<QString> &Periodo = std::nullopt);

    // Month of `Fecha`, "-", the number in seven digits: 03-0000045.
    // AppError 13 when NroAsiento is no number or Fecha no date.
    QString FormatDisplayNroAsiento(const QVariant &NroAsiento, const QDate &Fecha);

    // The number of a display form without leading zeros: 03-0000045 gives 45.
    QString FormatNroAsiento(QString &Nro_Con_Formato);

    // A typed entry number in display form: 030000045 and 03-45 give
    // 03-0000045; fewer than three characters come back unchanged.
    QString FMTNroAsiento(QString &NroAsiento);

    // Whether entries may be registered in the current year; Mensaje says
    // why not. The optional flags receive the year's closing, its
    // cancellation and whether no year exists at all. Treats its own
    // failures.
    bool ValidaEstadoPeriodoActual(QString &Mensaje, bool *lCierre = nullptr, bool *lCancelacion = nullptr,
                                   bool *lNoCreado = nullptr);

    // The last date of the latest year; FechaCero() when there is none.
    // Treats its own failures.
    QDate FechaHastaUltimoPeriodo();

    // Whether neither date falls inside a year other than `lPeriodo` (any
    // year when not given). Dates that are no dates throw AppError 13 once
    // there is a year to compare them with. Failures reach the caller.
    bool ValidaRangoFechaEjercicio(const QString &Fecha_Desde, const QString &Fecha_Hasta,
                                   const std::optional<QString> &lPeriodo = std::nullopt);

    // Whether the year before `QueEjercicio` is closed; "-1" stands for the
    // current year, and gives it back in the argument. Failures reach the
    // caller.
    bool EjercicioAnteriorCerrado(QString &QueEjercicio);

    // Whether the year has entries dated on or outside the given range.
    // Treats its own failures.
    bool ExistenMovFueraPeriodo(const QString &Periodo, const QString &NFecha_Desde, const QString &NFecha_Hasta);

    // The voucher number text: 0001-00001234A. Failures reach the caller.
    static QString FormatoComprobante(const QString &Sucursal, const QString &Numero, const QString &Letra);

private:
    bool validaComprobante(const QString &TC, const QString &Sucursal, QString &Numero, const QString &Letra,
                           QString &Mensaje, QString &MesOP, QString &NroAsiento, const QString &FechaAsto,
                           const QString &Cuenta);
    bool existeEnMVAsientos(const QString &rutina, const QString &sql, Recordset *lrcsaux);

    DB_Dll &db_;
    LectorConfiguracion cfg_;
    SesionAsientos &sesion_;
    qint16 periodo_ = 0;
};
