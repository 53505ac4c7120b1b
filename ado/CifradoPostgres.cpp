/*
 * Turns a TLS mode and an optional certificate-authority file into the PostgreSQL ODBC driver's
 * attributes, and turns libpq's failure text into one sentence for the user. A mode is accepted
 * only if it matches one of six names, ignoring case and surrounding blanks. The authority path is
 * wrapped twice: first quoted for the driver's pqopt syntax, then braced so the whole pqopt value
 * survives as one ODBC attribute value.
 */
#include "CifradoPostgres.h"
#include "AppError.h"
#include <QStringList>

namespace CifradoPostgres {
namespace {
const QStringList &modos()
{
    // A function-local static, built on first use and shared by every later call.
    static const QStringList m{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                               QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return m;
}

// A value of the driver's own connection options ("pqopt"): quoted, its
// quote and backslash escaped, so that a path with blanks stays one value.
QString citado(const QString &valor)
{
    QString v = valor;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash that escapes each quote. O'B\x becomes 'O\'B\\x'.
    v.replace(u'\\', QLatin1String("\\\\"));
    v.replace(u'\'', QLatin1String("\\'"));
    return u'\'' + v + u'\'';
}

// The same as one value of an ODBC connection text.
QString entreLlaves(const QString &valor)
{
    QString v = valor;
    // Closing braces are doubled so one cannot end the value early: a}b becomes {a}}b}.
    v.replace(u'}', QLatin1String("}}"));
    return u'{' + v + u'}';
}

QString autoridadDicha(const QString &autoridad)
{
    // An empty authority is described by the path the driver falls back to.
    return autoridad.isEmpty() ? QStringLiteral("predeterminada (~/.postgresql/root.crt)")
                               : QStringLiteral("«%1»").arg(autoridad);
}
} // namespace

bool modoValido(const QString &modo)
{
    return modos().contains(modo.trimmed(), Qt::CaseInsensitive);
}

QString atributosOdbc(const QString &modo, const QString &autoridad)
{
    if (!modoValido(modo))
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("El cifrado «%1» de la conexión no existe: use prefer, require o verify-full.")
                           .arg(modo.trimmed()));
    // The mode is trimmed and lowered: " Require " yields "SSLmode=require;".
    QString r = QStringLiteral("SSLmode=%1;").arg(modo.trimmed().toLower());
    // pqopt is added only for a non-blank path, for example pqopt={sslrootcert='/ruta/ca.crt'};
    if (!autoridad.trimmed().isEmpty())
        r += QStringLiteral("pqopt=%1;").arg(entreLlaves(QStringLiteral("sslrootcert=") + citado(autoridad.trimmed())));
    return r;
}

std::optional<QString> explica(const QString &texto, const QString &autoridad, const QString &servidor)
{
    // libpq's words for each way TLS keeps a session from starting.
    const auto dice = [&texto](const char *palabras) { return texto.contains(QLatin1String(palabras), Qt::CaseInsensitive); };
    // The phrases are checked in this order as case-insensitive substrings, and the first match
    // decides the message.
    if (dice("certificate verify failed"))
        return QStringLiteral("El certificado del servidor no está firmado por la autoridad de certificación %1: "
                              "no se estableció la conexión cifrada.")
            .arg(autoridadDicha(autoridad));
    if (dice("does not match host name"))
        return QStringLiteral("El certificado del servidor no corresponde al nombre «%1» con que se lo llama: "
                              "no se estableció la conexión cifrada.")
            .arg(servidor);
    if (dice("root certificate file"))
        return QStringLiteral("No existe el archivo de la autoridad de certificación %1: indíquelo en la ventana de "
                              "conexión o en QL000p.INI.")
            .arg(autoridadDicha(autoridad));
    if (dice("server does not support SSL"))
        return QStringLiteral("El servidor no ofrece conexiones cifradas, y esta conexión las exige.");
    if (dice("no encryption"))
        return QStringLiteral("El servidor sólo acepta conexiones cifradas, y esta conexión no lo es: elija el "
                              "cifrado «prefer» o uno más estricto.");
    // Text with none of these phrases is not treated as a TLS failure.
    return std::nullopt;
}
} // namespace CifradoPostgres
