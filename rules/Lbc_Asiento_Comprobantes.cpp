// Vouchers and sub-journals: summaries, voucher types, numbering, duplicates.
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Lbc_Asiento.h"
#include "Lbc_AsientoComun.h"
#include "Recordset.h"
#include "SqlLiteral.h"
#include "Utilidades.h"

using namespace LbcAsiento;
using SqlLiteral::escapa;

namespace {
// Only letters found in this text have their own numbering in the voucher book. For any other
// letter, or an empty one, DatosComprobante returns with suc, Nro and l as given.
const QString kLetrasConNumeracion = QStringLiteral("ABCXEMR");

// Reads a column of the current row as text through ValorTexto; the recordset must be on a row.
QString texto(Recordset &rs, const QString &columna)
{
    return Utilidades::ValorTexto(rs.Fields(columna).Value());
}

// Codes of voucher types are four characters wide.
QString codigoTC(const QString &tc)
{
    // The code is trimmed, brought to width 4 by AjustaAncho and then escaped for a quoted SQL
    // literal.
    return escapa(Utilidades::AjustaAncho(tc.trimmed(), 4));
}
} // namespace

bool Lbc_Asiento::ValidaFechaSubdiario(const QString &Fecha, const QString &Subdiario)
{
    // This method has no Tramite. A statement that does not open, or a Fecha that is no date,
    // reaches the caller as AppError 3704 or 13.
    Recordset rs;
    abre(db_,
         QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = '") +
             escapa(Subdiario.trimmed()) + QStringLiteral("' AND PERIODO = ") + QString::number(periodo_),
         rs, Ado::OpenDynamic, Ado::LockOptimistic);
    // The answer is false as soon as a summary of the subdiary in the current period covers the
    // date (both ends included) and is not cancelled. It is true when no summary does.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDateTime fecha = convierteFecha(Fecha);
        const auto desde = fechaDeCampo(rs.Fields(QStringLiteral("Fecha_Desde")).Value());
        const auto hasta = fechaDeCampo(rs.Fields(QStringLiteral("Fecha_Hasta")).Value());
        // A row missing either bound never blocks the date.
        if (desde && hasta && fecha >= *desde && fecha <= *hasta &&
            !esVerdadero(rs.Fields(QStringLiteral("Anulado")).Value()))
            return false;
    }
    return true;
}

bool Lbc_Asiento::ValidaSubdiarioTC(const QString &Subdiario, const QString &TC)
{
    // Voucher types are compared trimmed and case-insensitively. Leaving the operation from the
    // dialog at any step answers false.
    Tramite t(db_.utilidades(), QStringLiteral("ValidaSubdiarioTC"));
    Recordset rs;
    if (!t.paso([&] {
            abre(db_,
                 QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = '") +
                     escapa(Subdiario.trimmed()) + u'\'',
                 rs, Ado::OpenDynamic, Ado::LockOptimistic);
        }))
        return false;
    for (;;) {
        // If the Eof test fails and the user goes on, the loop ends as though no rows were left,
        // so the answer is false.
        const auto hay = t.sigue([&] { return !rs.Eof(); });
        if (!hay)
            return false;
        if (!*hay)
            break;
        // A failed comparison the user lets go on counts as a match and answers true.
        const auto acepta = t.prueba([&] { return iguales(texto(rs, QStringLiteral("TC")).trimmed(), TC.trimmed()); });
        if (!acepta)
            return false;
        if (*acepta)
            return true;
        if (!t.paso([&] { rs.MoveNext(); }))
            return false;
    }
    // Reached only when the rows ran out without a match.
    db_.CierraRecordset(rs);
    return false;
}

void Lbc_Asiento::DatosComprobante(const QString &TC, QString &suc, QString &Nro, QString &l, const QString &Uneg)
{
    if (l.isEmpty() || !kLetrasConNumeracion.contains(l, Qt::CaseInsensitive))
        return;
    Tramite t(db_.utilidades(), QStringLiteral("DatosComprobante"));
    // Built once: it is the whole query when no unit is given, and the fallback below otherwise.
    const QString deCualquierUnidad = QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = '") + codigoTC(TC) +
                                      QStringLiteral("' ORDER BY TALONARIO ASC");
    // With a business unit, only that unit's books are read. Ascending TALONARIO puts the lowest
    // book on the first row, the only row read.
    const QString sql = Uneg.isEmpty() ? deCualquierUnidad
                                       : QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = '") + codigoTC(TC) +
                                             QStringLiteral("' AND UNEGOCIO = '") +
                                             escapa(Utilidades::AjustaAncho(Uneg, 4)) +
                                             QStringLiteral("' ORDER BY TALONARIO ASC");
    Recordset rs;
    if (!t.paso([&] { abre(db_, sql, rs, Ado::OpenDynamic, Ado::LockOptimistic); }))
        return;
    // A failed Eof test the user lets go on counts as rows present.
    auto hay = t.prueba([&] { return !rs.Eof(); });
    if (!hay)
        return;
    // A business unit without a book of its own takes the lowest book of any unit.
    if (!*hay && !Uneg.isEmpty()) {
        if (!t.paso([&] { abre(db_, deCualquierUnidad, rs, Ado::OpenDynamic, Ado::LockOptimistic); }))
            return;
        hay = t.prueba([&] { return !rs.Eof(); });
        if (!hay)
            return;
    }
    // No book was found, so all three outputs are emptied and the session book number goes back to
    // 0.
    if (!*hay) {
        suc.clear();
        Nro.clear();
        l.clear();
        sesion_.NumeroTalonario = 0;
        return;
    }
    // Column names come from the letter: letter A reads A_SUC_DEFAULT and A_ULTIMO_NRO.
    const QString letra = l.trimmed();
    // Each value is its own step, so one that fails can be passed over while the others still run.
    // For example, 12 in A_SUC_DEFAULT gives "0012", and 345 in A_ULTIMO_NRO gives "00000345". The
    // talonario text goes through numeroPlano and must fit 16 bits, or error 6 is raised.
    if (!t.paso([&] { suc = conCeros(Utilidades::ValorNumero(texto(rs, letra + QStringLiteral("_SUC_DEFAULT"))), 4); }) ||
        !t.paso([&] { Nro = conCeros(Utilidades::ValorNumero(texto(rs, letra + QStringLiteral("_ULTIMO_NRO"))), 8); }) ||
        !t.paso([&] { l = letra; }) || !t.paso([&] {
            sesion_.NumeroTalonario =
                qint16(enteroEstricto(numeroPlano(texto(rs, QStringLiteral("talonario"))), INT16_MIN, INT16_MAX));
        }))
        return;
}

QString Lbc_Asiento::DeterminaLetra(const QString &COND_IVA_CLIEN)
{
    // With CONDIVA equal to 1, a customer condition above 2 gives B and one of 2 or less gives A.
    // Any other non-blank setting gives C, and a blank one gives Z.
    const QString condicion = cfg_(QStringLiteral("CONDIVA"));
    if (Utilidades::ValorNumero(condicion) == Moneda::deEntero(1))
        return Utilidades::ValorNumero(COND_IVA_CLIEN) > Moneda::deEntero(2) ? QStringLiteral("B") : QStringLiteral("A");
    return condicion.trimmed().isEmpty() ? QStringLiteral("Z") : QStringLiteral("C");
}

bool Lbc_Asiento::ValidaComprobante(const QString &TC, const QString &Sucursal, QString &Numero, const QString &Letra,
                                    QString &Mensaje, QString &MesOP, QString &NroAsiento, const QString &FechaAsto,
                                    const QString &Cuenta)
{
    // The number is kept as entered, so a failure anywhere, the nested check of a new number
    // included, hands it back unchanged.
    const QString numeroDado = Numero;
    try {
        return validaComprobante(TC, Sucursal, Numero, Letra, Mensaje, MesOP, NroAsiento, FechaAsto, Cuenta);
    } catch (const std::exception &e) {
        // The caller registers nothing on false: it gets its number back as given.
        Numero = numeroDado;
        // comoAppError supplies the description shown for any standard exception, not only
        // AppError.
        db_.dialogs().MsgBox(Pasos::comoAppError(e).Description, Msg::OkOnly, QString());
        return false;
    }
}

bool Lbc_Asiento::validaComprobante(const QString &TC, const QString &Sucursal, QString &Numero, const QString &Letra,
                                    QString &Mensaje, QString &MesOP, QString &NroAsiento, const QString &FechaAsto,
                                    const QString &Cuenta)
{
    const QString numeroDado = Numero;
    // The account filter is added only when an account is given.
    const QString condicionCuenta =
        Cuenta.trimmed().isEmpty() ? QString() : QStringLiteral(" AND CUENTA = '") + escapa(Cuenta) + u'\'';
    // The subdiary is looked up by voucher type, and the voucher must be stored under it as
    // TIPO_REG.
    const QString subdiario = Utilidades::ValorTexto(db_.DatosTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), TC,
                                                                     QStringLiteral("SUBDIARIO"), QStringLiteral("TC")));
    const QString comprobante = QStringLiteral("TC = '") + codigoTC(TC) + QStringLiteral("' AND SUCURSAL = '") +
                                escapa(Sucursal) + QStringLiteral("' AND NUMERO = '") + escapa(Numero) +
                                QStringLiteral("' AND LETRA = '") + escapa(Letra.trimmed()) + u'\'';
    const QString inicio =
        QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE TIPO_REG = '") + escapa(subdiario) + QStringLiteral("' AND ");

    Recordset rs;
    // The search first includes the entry date. Only when nothing matches with that date is the
    // voucher looked up on any date.
    abre(db_,
         inicio + u' ' + comprobante + QStringLiteral(" and Fecha = '") + escapa(FechaAsto) + u'\'' + condicionCuenta,
         rs, Ado::OpenDynamic, Ado::LockOptimistic);
    if (rs.Eof())
        abre(db_, inicio + comprobante + condicionCuenta, rs, Ado::OpenDynamic, Ado::LockOptimistic);
    // Not registered: the number is free and stays as given.
    if (rs.Eof())
        return true;

    // Already registered.
    const QString modifica = Utilidades::ValorTexto(db_.DatosTabla(QStringLiteral("TA_COMPROBANTES"), TC,
                                                                   QStringLiteral("ModificaNumeracion"),
                                                                   QStringLiteral("Codigo")))
                                 .toUpper();
    // Unless ModificaNumeracion reads FALSO, FALSE or 0 in any case, the duplicate is only
    // reported. Mensaje, MesOP and NroAsiento tell where it is, and no new number is offered.
    if (modifica != QLatin1String("FALSO") && modifica != QLatin1String("FALSE") && modifica != QLatin1String("0")) {
        const QString mes = texto(rs, QStringLiteral("Mes_Operativo"));
        const QString numero = texto(rs, QStringLiteral("NUMERO ASIENTO"));
        // Example: Mes_Operativo 3 and entry 120 give "Comprobante registrado en el Asiento
        // 3-120".
        Mensaje = QStringLiteral("Comprobante registrado en el Asiento ") + mes + u'-' + numero;
        if (!subdiario.trimmed().isEmpty())
            Mensaje += QStringLiteral("\r\n Para el subdiario: ") + subdiario;
        MesOP = mes;
        NroAsiento = numero;
        return false;
    }

    // The next number keeps the width of a zero-filled one ("00001234" gives
    // "00001235"), so the repeated check finds it if it is registered too.
    const QString anterior = Numero.trimmed();
    // Example: "00001234" is read as 1234, becomes 1235 and is padded back to "00001235". "999"
    // gives "1000" unpadded, because it did not start with 0.
    Numero = Utilidades::ValorTexto(QVariant::fromValue(Utilidades::ValorNumero(Numero) + Moneda::deEntero(1))).trimmed();
    if (anterior.startsWith(u'0') && Numero.size() < anterior.size())
        Numero = Numero.rightJustified(anterior.size(), u'0');
    const int respuesta = db_.dialogs().MsgBox(QStringLiteral("El Comprobante Duplicado, el nuevo numero es: ") +
                                                   FormatoComprobante(Sucursal, Numero, Letra),
                                               Msg::YesNo | Msg::Exclamation, QStringLiteral("Atencion"));
    // On Yes, the new number goes through the public ValidaComprobante with no account and an
    // empty date. A further duplicate can then offer yet another number, until one is free or the
    // user answers No.
    if (respuesta == Msg::Yes) {
        // The new number must pass the same check; where it was registered
        // is not the caller's entry.
        QString mesOtro;
        QString asientoOtro;
        const bool libre =
            ValidaComprobante(TC, Sucursal, Numero, Letra, Mensaje, mesOtro, asientoOtro, QString(), QString());
        if (!libre)
            Numero = numeroDado;
        return libre;
    }
    // On No, the caller gets its number back and the message marks the voucher as a duplicate.
    Numero = numeroDado;
    Mensaje = QStringLiteral("Comprobante duplicado");
    return false;
}

bool Lbc_Asiento::ComprobanteEntrada(const QString &TC)
{
    // Fixed codes decide without a query: the first list counts as incoming and the second as own.
    // The comparison ignores case but not surrounding spaces in TC.
    static const QStringList deEntrada = {QStringLiteral("FCC"), QStringLiteral("NDC"), QStringLiteral("NCC"),
                                          QStringLiteral("FPC"), QStringLiteral("NCCP"), QStringLiteral("PGFP")};
    static const QStringList propios = {QStringLiteral("FC"), QStringLiteral("ND"), QStringLiteral("NC"),
                                        QStringLiteral("FP"), QStringLiteral("NCFP"), QStringLiteral("CBFP")};
    for (const QString &codigo : deEntrada)
        if (iguales(TC, codigo))
            return true;
    for (const QString &codigo : propios)
        if (iguales(TC, codigo))
            return false;

    Tramite t(db_.utilidades(), QStringLiteral("ComprobanteEntrada"));
    Recordset rs;
    if (!t.paso([&] {
            abre(db_, QStringLiteral("SELECT * FROM TA_COMPROBANTES WHERE CODIGO = '") + codigoTC(TC) + u'\'', rs,
                 Ado::OpenForwardOnly, Ado::LockReadOnly);
        }))
        return false;
    const auto vacio = t.prueba([&] { return rs.Eof(); });
    // An unknown code answers false, and so does a failed test the user lets go on.
    if (!vacio || *vacio)
        return false;
    QString letras;
    if (!t.paso([&] { letras = texto(rs, QStringLiteral("Letras")).trimmed(); }))
        return false;
    if (letras.isEmpty())
        return false;
    // Incoming only when the company issues numbers of none of its letters.
    bool deFuera = true;
    // A letter with a last, first or final number above zero is numbered by the company, and one
    // such letter makes the answer false. Every letter is still read, and a failed test the user
    // lets go on counts as no numbering for that letter.
    for (const QChar letra : letras) {
        const auto sinNumeracion = t.prueba([&] {
            const Moneda cero;
            return Utilidades::ValorNumero(texto(rs, letra + QStringLiteral("_ULTIMO_NRO"))) <= cero &&
                   Utilidades::ValorNumero(texto(rs, letra + QStringLiteral("_NRO_DESDE"))) <= cero &&
                   Utilidades::ValorNumero(texto(rs, letra + QStringLiteral("_NRO_HASTA"))) <= cero;
        });
        if (!sinNumeracion)
            return false;
        deFuera = deFuera && *sinNumeracion;
    }
    db_.CierraRecordset(rs);
    return deFuera;
}

bool Lbc_Asiento::AsientoResumenAnulado(const QString &Subdiario, const QString &NroAsiento_ConFomato)
{
    Tramite t(db_.utilidades(), QStringLiteral("AsientoResumenAnulado"));
    // Month and number go bare into the statement: read as numbers first.
    // Without a dash there is no month, and no summary matches.
    QString mes = QStringLiteral("0");
    QString numero = QStringLiteral("0");
    // Example: "3-120" gives month 3 and entry 120.
    if (!t.paso([&] {
            const qsizetype guion = NroAsiento_ConFomato.indexOf(u'-');
            mes = numeroPlano(guion < 0 ? QString() : NroAsiento_ConFomato.left(guion));
            numero = numeroPlano(guion < 0 ? NroAsiento_ConFomato : NroAsiento_ConFomato.mid(guion + 1));
        }))
        return false;
    Recordset rs;
    if (!t.paso([&] {
            abre(db_,
                 QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO='") + escapa(Subdiario.trimmed()) +
                     QStringLiteral("' AND ID=") + numero + QStringLiteral(" AND MONTH(FECHA_DESDE) = ") + mes +
                     QStringLiteral(" AND PERIODO = ") + QString::number(periodo_),
                 rs, Ado::OpenDynamic, Ado::LockOptimistic);
        }))
        return false;
    const auto vacio = t.prueba([&] { return rs.Eof(); });
    // No matching summary answers false. So does leaving the operation from the dialog.
    if (!vacio || *vacio)
        return false;
    // A failed Anulado test the user lets go on counts as cancelled.
    const auto anulado = t.prueba([&] { return esVerdadero(rs.Fields(QStringLiteral("Anulado")).Value()); });
    if (!anulado || !*anulado)
        return false;
    // The result of the message step is not used: the answer is true even when the user leaves
    // from a failure here.
    t.paso([&] {
        db_.dialogs().MsgBox(QStringLiteral("Este Asiento Resumen ya fue Contrasentado!!!"), Msg::OkOnly | Msg::Critical,
                             QString());
    });
    return true;
}

bool Lbc_Asiento::ValidaTCRegistraciones(const QString &Tipo)
{
    Tramite t(db_.utilidades(), QStringLiteral("ValidaTCRegistraciones"));
    Recordset rs;
    if (!t.paso([&] {
            abre(db_, QStringLiteral("SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC='") + escapa(Tipo.trimmed()) +
                          u'\'',
                 rs, Ado::OpenForwardOnly, Ado::LockReadOnly);
        }))
        return false;
    // A failed Eof test the user lets go on counts as found.
    const auto hay = t.prueba([&] { return !rs.Eof(); });
    if (!hay)
        return false;
    if (*hay)
        return true;
    db_.CierraRecordset(rs);
    return false;
}

bool Lbc_Asiento::existeEnMVAsientos(const QString &rutina, const QString &sql, Recordset *lrcsaux)
{
    Tramite t(db_.utilidades(), rutina);
    Recordset privado;
    // When the caller passes a recordset, the statement opens into it, so the caller can read the
    // row found. Otherwise a local one is used.
    Recordset &rs = lrcsaux ? *lrcsaux : privado;
    if (!t.paso([&] { abre(db_, sql, rs, Ado::OpenDynamic, Ado::LockOptimistic); }))
        return false;
    bool hay = false;
    // If reading Eof fails and the user goes on, hay stays false and the voucher counts as absent.
    if (!t.paso([&] { hay = !rs.Eof(); }))
        return false;
    return hay;
}

namespace {
QString sentenciaComprobante(const QString &TC, const QString &suc, const QString &Nro, const QString &l)
{
    // TC is only trimmed here, not brought to width four as codigoTC does.
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = '") + escapa(TC.trimmed()) +
           QStringLiteral("' AND SUCURSAL = '") + escapa(suc) + QStringLiteral("' AND NUMERO = '") + escapa(Nro) +
           QStringLiteral("' AND LETRA = '") + escapa(l.trimmed()) + u'\'';
}

QString condicionProveedor(const std::optional<QString> &Proveedor)
{
    // Without a supplier nothing is added; with one, CABCUENTA must equal its trimmed text.
    return Proveedor ? QStringLiteral(" AND CABCUENTA = '") + escapa(Proveedor->trimmed()) + u'\'' : QString();
}
} // namespace

bool Lbc_Asiento::ExisteEnMVAsientos2(const QString &TC, const QString &suc, const QString &Nro, const QString &l,
                                      const QString &TipoReg, const QString &NroAsiento, const QString &MesOP,
                                      const QString &Periodo, const std::optional<QString> &Proveedor,
                                      Recordset *lrcsaux)
{
    // Entry number, year and month go bare: read as numbers first.
    QString sql;
    Tramite t(db_.utilidades(), QStringLiteral("ExisteEnMVAsientos2"));
    if (!t.paso([&] {
            // Entry number, year and month go through numeroPlano, so a MesOP of "03" becomes 3.
            // Tipo_Reg stays quoted, and only rows with ESRESUMEN = 0 count.
            sql = sentenciaComprobante(TC, suc, Nro, l) + QStringLiteral(" AND [NUMERO ASIENTO] = ") +
                  numeroPlano(NroAsiento.trimmed()) + QStringLiteral(" AND Periodo = ") + numeroPlano(Periodo) +
                  QStringLiteral(" AND MES_OPERATIVO = ") + numeroPlano(MesOP.trimmed()) +
                  QStringLiteral(" AND Tipo_Reg = '") + escapa(TipoReg) + QStringLiteral("' AND (ESRESUMEN = 0)") +
                  condicionProveedor(Proveedor);
        }))
        return false;
    return existeEnMVAsientos(QStringLiteral("ExisteEnMVAsientos2"), sql, lrcsaux);
}

bool Lbc_Asiento::ExisteEnMVAsientos(const QString &TC, const QString &suc, const QString &Nro, const QString &l,
                                     const std::optional<QString> &Proveedor, Recordset *lrcsaux)
{
    // Matches on the voucher and supplier alone, with no entry, month, period or sub-journal
    // filters.
    return existeEnMVAsientos(QStringLiteral("ExisteEnMVAsientos"),
                              sentenciaComprobante(TC, suc, Nro, l) + condicionProveedor(Proveedor), lrcsaux);
}

QString Lbc_Asiento::FormatoComprobante(const QString &Sucursal, const QString &Numero, const QString &Letra)
{
    // Example: branch "1", number "345" and letter "A" give "0001-00000345A". CortaTexto keeps one
    // character of the letter.
    return conCeros(Utilidades::ValorNumero(Sucursal), 4) + u'-' + conCeros(Utilidades::ValorNumero(Numero), 8) +
           Utilidades::CortaTexto(Letra, 1);
}
