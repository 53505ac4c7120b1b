#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// What Qt's ODBC driver does not keep of a failure: the SQLSTATE and the
// native code, asked of the driver manager directly.
namespace OdbcDiagnostico {
struct Registro {
    QString sqlState;
    long nativo = 0;
    QString mensaje;
};

// Tries the connection once; answers the first diagnostic record when it
// fails, nothing when it succeeds.
std::optional<Registro> conecta(const QString &textoOdbc, int segundosEspera);

// Whether the driver manager knows a driver of that name (letter case
// ignored), or the name is the path of a driver's library that exists.
bool controladorInstalado(const QString &nombre);

// SQLSTATE of the last failure on a statement handle as Qt's ODBC result
// hands it out.
std::optional<QString> sqlStateDeSentencia(const QVariant &handle);
// The same of the connection's handle (Qt's ODBC driver's): a transaction
// that could not begin, commit or roll back.
std::optional<QString> sqlStateDeConexion(const QVariant &handle);
} // namespace OdbcDiagnostico
