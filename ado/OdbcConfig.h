#pragma once
#include <QString>

// Turns the connection texts of the suite (provider style) into ODBC
// connection texts. The ODBC driver names are settings: section "ODBC" of
// the INI file, keys "DriverSqlServer" (default "FreeTDS") and
// "DriverOracle" (default "Oracle") and "DriverPostgres" (default
// "PostgreSQL Unicode"); the environment variables ASIENTOS_ODBC_SQLSERVER,
// ASIENTOS_ODBC_ORACLE and ASIENTOS_ODBC_POSTGRES override them.
// The same section says how a PostgreSQL connection is encrypted when its
// text does not ("SslMode", "SslRootCert"; see CifradoPostgres).
namespace OdbcConfig {
struct Controladores {
    QString sqlServer = QStringLiteral("FreeTDS");
    QString oracle = QStringLiteral("Oracle");
    QString postgres = QStringLiteral("PostgreSQL Unicode");
    QString sslMode = QStringLiteral("prefer");
    QString sslRootCert;
};
Controladores controladores();

// The Debian package that installs the driver of that name; empty for one
// Debian does not ship.
QString paqueteDelControlador(const QString &controlador);

// Value of a key of a "key=value;" connection text (key letter case and
// blanks around it ignored); empty when absent.
QString valorDe(const QString &connString, const QString &clave);

// A value as it must stand in a connection text: quoted only when it
// holds ';', '"' or surrounding blanks.
QString valorConexion(const QString &valor);

// The ODBC text. A server's "host,port" or "host:port" names the port. A
// PostgreSQL one carries its TLS mode and authority (CifradoPostgres).
QString aTextoOdbc(const QString &connString, const Controladores &c = controladores());
// The TLS mode and the authority's file a PostgreSQL connection text asks
// for: its own, or else the settings'.
QString modoSslDe(const QString &connString, const Controladores &c = controladores());
QString autoridadSslDe(const QString &connString, const Controladores &c = controladores());

// Braces a value for an ODBC text so that ';' or '}' in it cannot end it.
QString llave(const QString &valor);

// A connection text as it may be shown or logged: rebuilt from its
// entries, leaving out the password's (Pwd, Password).
QString sinClave(const QString &connString);

// A text from outside the program (a driver's message) with the value of
// every password entry of a connection text it may quote (Pwd=, Password=)
// as "****", quoted or braced as it may be. Only the entry's form is
// looked for, never a password's text.
QString sinSecretos(const QString &texto);
} // namespace OdbcConfig
