/*
 * Answers accounting questions against the database: values from TA_CONFIGURACION, whether an
 * account carries a check digit, and the account ranges of a sub-journal. It also offers a pure
 * modulus-11 digit calculation. Every query compares a trimmed column against the trimmed argument
 * escaped through SqlLiteral, and closes its recordset before returning.
 */
#include "Contable.h"
#include "Recordset.h"
#include "SqlLiteral.h"
#include <QVariant>

namespace {
// Null field values become an empty string instead of whatever toString would give.
QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

Contable::Contable(Connection &cn) : cn_(cn) {}

QString Contable::ParametroContable(const QString &clave)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE LTRIM(RTRIM(CLAVE)) = '")
                + SqlLiteral::escapa(clave.trimmed()) + u'\'',
            cn_);
    // A missing key, seen as Eof at once, gives an empty string.
    const QString valor = rs.Eof() ? QString() : textoDe(rs.Fields(QStringLiteral("VALOR")).Value());
    rs.Close();
    return valor;
}

int Contable::CalculaDigito(const QString &codigo)
{
    int suma = 0;
    int peso = 2;
    for (qsizetype i = codigo.size() - 1; i >= 0; --i) {
        const QChar c = codigo[i];
        if (c < u'0' || c > u'9')
            continue;
        // Example: "123" read from the right gives 3×2 + 2×3 + 1×4 = 16; 16 mod 11 is 5, so the
        // digit is 11 − 5 = 6.
        suma += (c.unicode() - u'0') * peso;
        // Weights run 2, 3, 4, 5, 6, 7 and then start again at 2.
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int digito = 11 - suma % 11;
    // A sum divisible by 11 gives 11, which maps to 0. A remainder of 1 gives 10, which maps to 1.
    return digito == 11 ? 0 : digito == 10 ? 1 : digito;
}

bool Contable::TieneDigito(const QString &codigo)
{
    // The setting is checked first, so MA_CUENTAS is not queried when the company does not use
    // check digits.
    if (ParametroContable(QStringLiteral("USADIGITOVERIFICADOR"))
            .trimmed()
            .compare(QLatin1String("SI"), Qt::CaseInsensitive)
        != 0)
        return false;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT DV FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = '")
                + SqlLiteral::escapa(codigo.trimmed()) + u'\'',
            cn_);
    bool tiene = false;
    // If several rows match the code, the loop stops at the first one with a non-blank DV.
    for (; !rs.Eof() && !tiene; rs.MoveNext())
        tiene = !textoDe(rs.Fields(QStringLiteral("DV")).Value()).trimmed().isEmpty();
    rs.Close();
    return tiene;
}

bool Contable::CuentaEnRango(const QString &subdiario, const QString &codigo, const QString &)
{
    return EnRango(RangosDe(subdiario), codigo);
}

QList<Contable::Rango> Contable::RangosDe(const QString &subdiario)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT DESDE, HASTA FROM MA_SUBDIARIOS_RANGOS WHERE LTRIM(RTRIM(SUBDIARIO)) = '")
                + SqlLiteral::escapa(subdiario.trimmed()) + u'\'',
            cn_);
    QList<Rango> rangos;
    for (; !rs.Eof(); rs.MoveNext())
        rangos.append({textoDe(rs.Fields(QStringLiteral("DESDE")).Value()).trimmed(),
                       textoDe(rs.Fields(QStringLiteral("HASTA")).Value()).trimmed()});
    rs.Close();
    return rangos;
}

bool Contable::EnRango(const QList<Rango> &rangos, const QString &codigo)
{
    // No ranges means the sub-journal accepts every account.
    if (rangos.isEmpty())
        return true;
    const QString cuenta = codigo.trimmed();
    // Bounds are compared as text, ignoring case, not as numbers. With DESDE "1100" and HASTA
    // "1199", code "11050" is inside because "1100" ≤ "11050" ≤ "1199" character by character.
    for (const Rango &r : rangos)
        if ((r.desde.isEmpty() || r.desde.compare(cuenta, Qt::CaseInsensitive) <= 0)
            && (r.hasta.isEmpty() || cuenta.compare(r.hasta, Qt::CaseInsensitive) <= 0))
            return true;
    return false;
}
