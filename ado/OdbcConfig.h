#pragma once
#include <QString>

// Turns the connection texts of the suite (provider style) into ODBC
// connection texts. The ODBC driver names are settings: section "ODBC" of
// the INI file, keys "DriverSqlServer" (default "FreeTDS") and
// "DriverOracle" (default "Oracle") and "DriverPostgres" (default
// "PostgreSQL Unicode"); the environment variables ASIENTOS_ODBC_SQLSERVER,
// ASIENTOS_ODBC_ORACLE and ASIENTOS_ODBC_POSTGRES override them.
namespace OdbcConfig {
struct Controladores {
    QString sqlServer = QStringLiteral("FreeTDS");
    QString oracle = QStringLiteral("Oracle");
    QString postgres = QStringLiteral("PostgreSQL Unicode");
};
Controladores controladores();

// Value of a key of a "key=value;" connection text (key letter case and
// blanks around it ignored); empty when absent.
QString valorDe(const QString &connString, const QString &clave);

// A value as it must stand in a connection text: quoted only when it
// holds ';', '"' or surrounding blanks.
QString valorConexion(const QString &valor);

// The ODBC text. A server's "host,port" or "host:port" names the port.
QString aTextoOdbc(const QString &connString, const Controladores &c = controladores());

// Braces a value for an ODBC text so that ';' or '}' in it cannot end it.
QString llave(const QString &valor);

// The text with the value of every password key (Pwd, Password) of the
// connection texts in it as "****", quoted or braced as it may be.
QString sinSecretos(const QString &texto);

// The password a connection text carries; empty when it has none.
QString secretoDe(const QString &connString);
} // namespace OdbcConfig
