/*
 * Reads the ODBC driver names and the PostgreSQL TLS defaults from the INI file's ODBC section,
 * and turns provider-style connection texts into ODBC ones. Every reader of a connection text goes
 * through pares, which splits it into key/value pairs and honours double-quoted values. valorDe
 * picks out one key, and sinClave rebuilds the text without its password entries. aTextoOdbc
 * assembles the DRIVER/SERVER/PORT/DATABASE/UID/PWD text, bracing each value as the target driver
 * needs. For a PostgreSQL provider, the TLS mode and authority come from the connection text first
 * and from the settings second.
 */
#include "OdbcConfig.h"
#include "ArchivoIni.h"
#include "CifradoPostgres.h"
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace OdbcConfig {

// Each setting's default is the struct's own value, passed as the INI fallback. The TLS settings
// are trimmed, so a blank entry reads as empty. The environment overrides run last, so they win
// over the file for the three driver names.
Controladores controladores()
{
    Controladores c;
    ArchivoIni ini;
    c.sqlServer = ini.LeeValor(QStringLiteral("QL000p.INI"), QStringLiteral("ODBC"),
                               QStringLiteral("DriverSqlServer"), c.sqlServer);
    c.oracle = ini.LeeValor(QStringLiteral("QL000p.INI"), QStringLiteral("ODBC"),
                            QStringLiteral("DriverOracle"), c.oracle);
    c.postgres = ini.LeeValor(QStringLiteral("QL000p.INI"), QStringLiteral("ODBC"),
                              QStringLiteral("DriverPostgres"), c.postgres);
    c.sslMode = ini.LeeValor(QStringLiteral("QL000p.INI"), QStringLiteral("ODBC"), QStringLiteral("SslMode"),
                             c.sslMode)
                    .trimmed();
    c.sslRootCert = ini.LeeValor(QStringLiteral("QL000p.INI"), QStringLiteral("ODBC"),
                                 QStringLiteral("SslRootCert"), c.sslRootCert)
                        .trimmed();
    if (qEnvironmentVariableIsSet("ASIENTOS_ODBC_POSTGRES"))
        c.postgres = qEnvironmentVariable("ASIENTOS_ODBC_POSTGRES");
    if (qEnvironmentVariableIsSet("ASIENTOS_ODBC_SQLSERVER"))
        c.sqlServer = qEnvironmentVariable("ASIENTOS_ODBC_SQLSERVER");
    if (qEnvironmentVariableIsSet("ASIENTOS_ODBC_ORACLE"))
        c.oracle = qEnvironmentVariable("ASIENTOS_ODBC_ORACLE");
    return c;
}

namespace {
// The "key=value;" pairs of a connection text. A value may be enclosed in
// double quotes (doubled inside) so that it can hold ';'.
QList<std::pair<QString, QString>> pares(const QString &texto)
{
    QList<std::pair<QString, QString>> r;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        // A text with no further '=' ends the parse, so a trailing fragment without one is
        // dropped.
        const qsizetype igual = texto.indexOf(u'=', i);
        if (igual < 0)
            break;
        const QString clave = texto.mid(i, igual - i).trimmed();
        qsizetype j = igual + 1;
        while (j < n && texto[j] == u' ')
            ++j;
        QString valor;
        // For a quoted value, a doubled quote yields one quote and a single quote ends the value;
        // anything between the closing quote and the next ';' is discarded. Example: Pwd="a;""b"
        // x;Db=c gives Pwd as a;"b, then Db as c.
        if (j < n && texto[j] == u'"') {
            for (++j; j < n; ++j) {
                if (texto[j] == u'"') {
                    if (j + 1 < n && texto[j + 1] == u'"') {
                        valor += u'"';
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += texto[j];
            }
            const qsizetype fin = texto.indexOf(u';', j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const qsizetype fin = texto.indexOf(u';', igual + 1);
            valor = texto.mid(igual + 1, (fin < 0 ? n : fin) - igual - 1);
            i = fin < 0 ? n : fin + 1;
        }
        // Repeated keys are all kept, in order of appearance.
        r.append({clave, valor});
    }
    return r;
}
} // namespace

// Compares against the trimmed keys, in any letter case; when a key is repeated, the first
// occurrence wins.
QString valorDe(const QString &connString, const QString &clave)
{
    for (const auto &[k, v] : pares(connString))
        if (k.compare(clave, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// A value stays bare when pares would read it back unchanged: no ';', no quote and no edge blanks.
// Otherwise it is wrapped in quotes with inner quotes doubled, the form pares undoes; for example,
// a;b becomes a;b inside quotes.
QString valorConexion(const QString &valor)
{
    if (!valor.contains(u';') && !valor.contains(u'"') && valor == valor.trimmed())
        return valor;
    return u'"' + QString(valor).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// This is the ODBC braced form, where only '}' is doubled: x}y becomes {x}}y}.
QString llave(const QString &valor)
{
    QString v = valor;
    v.replace(u'}', QLatin1String("}}"));
    return u'{' + v + u'}';
}

// Matches Pwd or Password as a whole word, in any case, then its value in one of three forms tried
// in order: quoted with doubled quotes, braced with doubled closing braces, or a bare run up to
// ';'. The replacement keeps the key as written (group 1) and drops the blanks around '='.
QString sinSecretos(const QString &texto)
{
    static const QRegularExpression clave(
        QStringLiteral("\\b(Pwd|Password)\\s*=\\s*(\"(?:[^\"]|\"\")*\"|\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(texto).replace(clave, QStringLiteral("\\1=****"));
}

// The text is rebuilt from the parsed pairs rather than edited, so every kept value is requoted
// through valorConexion and each pair ends in ';'. Every Pwd or Password entry is left out,
// however often it repeats.
QString sinClave(const QString &connString)
{
    QString r;
    for (const auto &[k, v] : pares(connString)) {
        if (k.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0
            || k.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            continue;
        r += k + u'=' + valorConexion(v) + u';';
    }
    return r;
}

// Matching is on the trimmed name, in any case; only these three names map to a package.
QString paqueteDelControlador(const QString &controlador)
{
    const QString c = controlador.trimmed();
    if (c.compare(QLatin1String("FreeTDS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("tdsodbc");
    if (c.compare(QLatin1String("PostgreSQL Unicode"), Qt::CaseInsensitive) == 0
        || c.compare(QLatin1String("PostgreSQL ANSI"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("odbc-postgresql");
    return {};
}

namespace {
// Braces are added only for ';', a brace or edge blanks. For example, localhost stays bare, while
// a value with a leading blank such as " x" becomes { x}.
QString llaveSiHaceFalta(const QString &valor)
{
    const bool hace = valor.contains(u';') || valor.contains(u'{') || valor.contains(u'}') || valor != valor.trimmed();
    return hace ? llave(valor) : valor;
}
} // namespace

// The provider decides the shape. A provider naming ORACLE yields DRIVER/DBQ/UID/PWD, with every
// value braced, from Data Source, User Id and Password. Any other provider gets the SQL Server or
// PostgreSQL form, built from Server, Database, UId and Pwd.
QString aTextoOdbc(const QString &connString, const Controladores &c)
{
    const QString proveedor = valorDe(connString, QStringLiteral("Provider"));
    if (proveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) {
        return QStringLiteral("DRIVER=%1;DBQ=%2;UID=%3;PWD=%4;")
            .arg(llave(c.oracle), llave(valorDe(connString, QStringLiteral("Data Source"))),
                 llave(valorDe(connString, QStringLiteral("User Id"))),
                 llave(valorDe(connString, QStringLiteral("Password"))));
    }
    QString servidor = valorDe(connString, QStringLiteral("Server")).trimmed();
    QString puerto;
    // The last ',' or ':' splits host from port: Server=db1,1433 gives SERVER db1 and PORT 1433.
    // With no separator, or one at position 0, the whole text is the server.
    const qsizetype sep = std::max(servidor.lastIndexOf(u','), servidor.lastIndexOf(u':'));
    if (sep > 0) {
        puerto = servidor.mid(sep + 1).trimmed();
        servidor = servidor.left(sep).trimmed();
    }
    // The PostgreSQL driver keeps the braces of a value as part of it: its
    // values go plain unless they need them.
    const bool postgres = proveedor.contains(QLatin1String("POSTGRES"), Qt::CaseInsensitive);
    const auto valor = [postgres](const QString &v) { return postgres ? llaveSiHaceFalta(v) : llave(v); };
    // The driver name is always braced, whichever form its values take.
    QString texto = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(llave(postgres ? c.postgres : c.sqlServer), valor(servidor));
    if (!puerto.isEmpty())
        texto += QStringLiteral("PORT=%1;").arg(valor(puerto));
    texto += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;")
                 .arg(valor(valorDe(connString, QStringLiteral("Database"))),
                      valor(valorDe(connString, QStringLiteral("UId"))),
                      valor(valorDe(connString, QStringLiteral("Pwd"))));
    // TLS attributes are appended only for PostgreSQL, after the credentials.
    if (postgres)
        texto += CifradoPostgres::atributosOdbc(modoSslDe(connString, c), autoridadSslDe(connString, c));
    return texto;
}

// An empty or blank SslMode in the text falls back to the settings, whose own default is prefer;
// autoridadSslDe falls back the same way.
QString modoSslDe(const QString &connString, const Controladores &c)
{
    const QString modo = valorDe(connString, QStringLiteral("SslMode")).trimmed();
    return modo.isEmpty() ? c.sslMode : modo;
}

QString autoridadSslDe(const QString &connString, const Controladores &c)
{
    const QString autoridad = valorDe(connString, QStringLiteral("SslRootCert")).trimmed();
    return autoridad.isEmpty() ? c.sslRootCert : autoridad;
}

} // namespace OdbcConfig
