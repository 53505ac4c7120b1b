// Entry numbers: the next number of a month and their display and key forms.
#include "DB_Dll.h"
#include "Lbc_Asiento.h"
#include "Lbc_AsientoComun.h"
#include "Recordset.h"
#include "SqlLiteral.h"
#include "Utilidades.h"

using namespace LbcAsiento;

namespace {
// A number read from the start of a text, written back as the suite writes
// numbers ("0000045" gives "45").
QString valorComoTexto(const QString &texto)
{
    return Utilidades::ValorTexto(QVariant::fromValue(Utilidades::ValorNumero(texto)));
}
} // namespace

QVariant Lbc_Asiento::EliminaCarNroAsiento(QString &QueAsiento, std::optional<int> Tipo,
                                           const std::optional<QString> &CHar)
{
    // Without CHar the separator is "-". An empty separator turns splitting off and keeps the text
    // whole.
    const QString separador = CHar ? *CHar : QStringLiteral("-");
    QString valor;
    if (!QueAsiento.isEmpty()) {
        const qsizetype donde = separador.isEmpty() ? -1 : QueAsiento.indexOf(separador, 0, Qt::CaseInsensitive);
        // Both sides are read as numbers and joined, so "03-0000120" gives "3120". Text without
        // the separator is kept as it is.
        valor = donde < 0 ? QueAsiento
                          : valorComoTexto(QueAsiento.left(donde)) +
                                valorComoTexto(QueAsiento.mid(donde + separador.size()));
    }
    // Tipo 3 gives a 32-bit integer and Tipo 2 a 16-bit one. Both go through enteroEstricto, so
    // text that is no number raises 13 and out-of-range text raises 6. Any other Tipo, or none,
    // returns the text.
    if (Tipo == 3)
        return QVariant(qint32(enteroEstricto(valor, INT32_MIN, INT32_MAX)));
    if (Tipo == 2)
        return QVariant::fromValue(qint16(enteroEstricto(valor, INT16_MIN, INT16_MAX)));
    return valor;
}

qint32 Lbc_Asiento::UltimoNumeroAsiento(const QString &MES, const std::optional<QString> &Tipo_Reg,
                                        const std::optional<QString> &Periodo)
{
    Tramite t(db_.utilidades(), QStringLiteral("UltimoNumeroAsiento"));
    // Month and year are read as numbers: nothing else reaches the statement.
    QString anio = QString::number(periodo_);
    QString mes = QStringLiteral("0");
    if (!t.paso([&] {
            if (Periodo)
                anio = numeroPlano(*Periodo);
        }) ||
        !t.paso([&] { mes = numeroPlano(MES); }))
        return 0;
    const QString subdiario = Tipo_Reg ? Tipo_Reg->trimmed() : QString();
    const QString inicio = QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS "
                                          "WHERE MES_OPERATIVO = ") +
                           mes;
    const QString sql =
        subdiario.isEmpty()
            ? inicio + QStringLiteral(" AND (TIPO_REG = '") + QChar(0xFF) + QStringLiteral("RS' OR TIPO_REG = '') AND PERIODO = '") +
                  SqlLiteral::escapa(anio) + u'\''
            : inicio + QStringLiteral(" AND TIPO_REG = '") + SqlLiteral::escapa(subdiario) +
                  QStringLiteral("' AND PERIODO = '") + SqlLiteral::escapa(anio) + u'\'';

    Recordset rs;
    if (!t.paso([&] { abre(db_, sql, rs, Ado::OpenForwardOnly, Ado::LockReadOnly); }))
        return 0;
    // No rows, or a null maximum, means the month has no entry yet, so the first number is 1. A
    // failed test the user lets go on counts the same way.
    const auto primero =
        t.prueba([&] { return rs.Eof() || rs.Fields(QStringLiteral("Nro_Asiento")).Value().isNull(); });
    if (!primero)
        return 0;
    if (*primero)
        return 1;
    qint32 siguiente = 0;
    t.paso([&] {
        // The upper bound INT32_MAX - 1 keeps ultimo + 1 within qint32; a stored 41 gives 42. If
        // this step fails and the user goes on, 0 is returned.
        const qint64 ultimo =
            enteroEstricto(Utilidades::ValorTexto(rs.Fields(QStringLiteral("Nro_Asiento")).Value()), INT32_MIN,
                           INT32_MAX - 1);
        siguiente = qint32(ultimo + 1);
    });
    return siguiente;
}

QString Lbc_Asiento::FormatDisplayNroAsiento(const QVariant &NroAsiento, const QDate &Fecha)
{
    if (!Fecha.isValid())
        throw AppError(TiposNoCoinciden, QStringLiteral("No coinciden los tipos: la fecha del asiento no es válida"));
    const qint64 numero = enteroEstricto(Utilidades::ValorTexto(NroAsiento), INT32_MIN, INT32_MAX);
    // The month takes two digits and the number seven, so March with entry 45 gives "03-0000045".
    return QString::number(Fecha.month()).rightJustified(2, u'0') + u'-' + conCeros(Moneda::deEntero(numero), 7);
}

QString Lbc_Asiento::FormatNroAsiento(QString &Nro_Con_Formato)
{
    const qsizetype guion = Nro_Con_Formato.indexOf(u'-');
    // Keeps what follows the first dash, read as a number: "03-0000045" gives "45".
    return valorComoTexto(guion < 0 ? Nro_Con_Formato : Nro_Con_Formato.mid(guion + 1)).trimmed();
}

QString Lbc_Asiento::FMTNroAsiento(QString &NroAsiento)
{
    const QString limpio = Utilidades::DepuraTexto(NroAsiento, QStringLiteral("-")).trimmed();
    // A cleaned text shorter than three characters returns the input unchanged.
    if (limpio.size() < 3)
        return NroAsiento;
    // The first two characters are taken as the month, and the rest is padded to seven digits. A
    // cleaned "0345" gives "03-0000045".
    return limpio.left(2).trimmed() + u'-' + conCeros(Utilidades::ValorNumero(limpio.mid(2).trimmed()), 7);
}
