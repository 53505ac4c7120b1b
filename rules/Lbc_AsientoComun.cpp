/*
 * Gives the Lbc_Asiento rules a way to run statements under the error dialog, plus the date,
 * number and flag conversions they need. Each Tramite wraps a Pasos built with a dialog callback.
 * prueba and sigue both go through evalua and differ only in what they answer when the user lets a
 * failed test go on. The date readers chain: fechaDeCampo handles stored values and passes text to
 * fechaDe, which falls back to TiposColumna::fechaDeTexto. The number helpers read text through
 * Utilidades::ValorNumero or Moneda::deTexto and write it back plain, zero-filled or as a
 * range-checked integer.
 */
#include "Lbc_AsientoComun.h"
#include "DB_Dll.h"
#include "Recordset.h"
#include "TiposColumna.h"
#include "Utilidades.h"
#include <QRegularExpression>

namespace LbcAsiento {

// The callback captures util by reference, so the Utilidades object must outlive the Tramite.
// rutina is copied, and each failure reaches MuestraError under that routine name; Pasos receives
// the answer.
Tramite::Tramite(Utilidades &util, const QString &rutina)
    : pasos_(Pasos::conDialogo([&util, rutina](const AppError &e) { return util.MuestraError(e, rutina); }))
{
}

std::optional<bool> Tramite::evalua(const std::function<bool()> &condicion, bool siSeOmite)
{
    // hecho tells a condition that ran apart from one that paso let through without finishing,
    // which happens when the user goes on past its failure.
    bool valor = false;
    bool hecho = false;
    if (!pasos_.paso([&] {
            valor = condicion();
            hecho = true;
        }))
        return std::nullopt;
    // Example: the condition throws and the user goes on. paso gives true and hecho stays false,
    // so prueba answers true and sigue answers false.
    return hecho ? valor : siSeOmite;
}

std::optional<bool> Tramite::prueba(const std::function<bool()> &condicion)
{
    return evalua(condicion, true);
}

std::optional<bool> Tramite::sigue(const std::function<bool()> &condicion)
{
    return evalua(condicion, false);
}

void abre(DB_Dll &db, const QString &sql, Recordset &rs, int cursor, int bloqueo)
{
    db.AbrirRecordset(sql, rs, nullptr, cursor, bloqueo);
    // A failure inside AbrirRecordset leaves rs closed. Throwing 3704 here turns that into a
    // failure the caller's Tramite step can treat.
    if (rs.State() != Ado::StateOpen)
        throw AppError(3704, QStringLiteral("La operación no se permite si el objeto está cerrado."));
}

bool iguales(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QDateTime> fechaDe(const QString &texto)
{
    // Day first, with "/" or "-", a two-digit year in the window 1930-2029.
    static const QRegularExpression dma(QStringLiteral(
        "^(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = texto.trimmed();
    // The back-reference \2 makes both separators the same, so "1/2-2024" does not match and goes
    // to the column-type reader.
    const QRegularExpressionMatch r = dma.match(t);
    if (!r.hasMatch())
        return TiposColumna::fechaDeTexto(t);
    int anio = r.captured(4).toInt();
    // "05/03/24" gives year 2024 and "05/03/95" gives 1995.
    if (r.captured(4).size() == 2)
        anio += anio < 30 ? 2000 : 1900;
    // Day is the first group and month the second, so "03/04/2024" is 3 April. QDate rejects
    // "31/02/2024", and the function then answers nothing instead of rolling over.
    const QDate fecha(anio, r.captured(3).toInt(), r.captured(1).toInt());
    // Missing time groups capture empty text, which toInt reads as 0, so a date alone gives
    // midnight. "25:00" fails isValid.
    const QTime hora(r.captured(5).toInt(), r.captured(6).toInt(), r.captured(7).toInt());
    if (!fecha.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(fecha, hora);
}

QDateTime convierteFecha(const QString &texto)
{
    if (auto f = fechaDe(texto))
        return *f;
    // Only the first 40 characters of the input go into the message.
    throw AppError(TiposNoCoinciden,
                   QStringLiteral("No coinciden los tipos: \"%1\" no es una fecha").arg(texto.left(40)));
}

std::optional<QDateTime> fechaDeCampo(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        // A date alone gets midnight, the same as fechaDe gives for text without a time.
        return QDateTime(valor.toDate(), QTime(0, 0));
    default:
        return fechaDe(valor.toString());
    }
}

QString formatoFecha(const QVariant &valor)
{
    if (auto f = fechaDeCampo(valor))
        return f->toString(QStringLiteral("dd/MM/yyyy"));
    // A value that is no date is shown as its plain text.
    return Utilidades::ValorTexto(valor);
}

QString numeroPlano(const QString &texto)
{
    return Utilidades::ValorNumero(texto).aTextoPlano();
}

QString conCeros(Moneda valor, int digitos)
{
    // diezmilesimos is the amount in ten-thousandths. Halves round away from zero: 12.5 is 125000,
    // so entero is 12 and resto is 5000, giving 13. For -12.5 the C++ remainder keeps the
    // dividend's sign, so resto is -5000 and the result is -13.
    const int64_t d = valor.diezmilesimos();
    int64_t entero = d / 10000;
    const int64_t resto = d % 10000;
    if (resto >= 5000)
        ++entero;
    else if (resto <= -5000)
        --entero;
    // The padding applies to the magnitude and the sign goes in front, so -7 with 4 digits gives
    // "-0007". Wider numbers are not cut.
    const QString cifras = QString::number(entero < 0 ? -entero : entero).rightJustified(digitos, u'0');
    return entero < 0 ? u'-' + cifras : cifras;
}

qint64 enteroEstricto(const QString &texto, qint64 minimo, qint64 maximo)
{
    // The pattern accepts an optional sign, digits with an optional decimal part after "." or ",",
    // or a bare fraction such as ",5". Inner spaces, exponents and thousands separators are
    // rejected with error 13.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        throw AppError(TiposNoCoinciden,
                       QStringLiteral("No coinciden los tipos: \"%1\" no es un número").arg(t.left(40)));
    const auto valor = Moneda::deTexto(t);
    auto desborda = [&] {
        return AppError(Utilidades::Desbordamiento,
                        QStringLiteral("Desbordamiento: \"%1\" no cabe en el entero pedido").arg(t.left(40)));
    };
    // The text has already passed the number pattern, so deTexto giving nothing is reported as
    // overflow.
    if (!valor)
        throw desborda();
    // The range check applies to the rounded value, so "32767.5" becomes 32768 and fails a 16-bit
    // range.
    const int64_t entero = valor->enteroAlPar();
    if (entero < minimo || entero > maximo)
        throw desborda();
    return entero;
}

bool esVerdadero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool();
    case QMetaType::QString: {
        const QString t = valor.toString().trimmed();
        // Both words are matched case-insensitively after trimming. Any other text, "False"
        // included, is read as a number, so "0" gives false and "-1" gives true.
        if (iguales(t, QStringLiteral("Verdadero")) || iguales(t, QStringLiteral("True")))
            return true;
        return !Utilidades::ValorNumero(t).esCero();
    }
    default:
        // Other types, such as integers, go through their text form: 0 gives false and any nonzero
        // number gives true.
        return !Utilidades::ValorNumero(Utilidades::ValorTexto(valor)).esCero();
    }
}

} // namespace LbcAsiento
