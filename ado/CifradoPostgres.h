#pragma once
#include <QString>
#include <optional>

// How a PostgreSQL connection asks the server for TLS. The connection text
// names it ("SslMode=require;SslRootCert=/ruta/ca.crt;"); when it does not,
// the INI file's section "ODBC" does (OdbcConfig), and else "prefer": TLS
// when the server offers it. "require" refuses a server without it;
// "verify-full" also checks the server's certificate against the
// authority's file and the name the server is called by. The driver's own
// default is no TLS at all, so the mode is always sent.
namespace CifradoPostgres {
// The modes the driver knows, in the order of their strictness.
bool modoValido(const QString &modo);

// The driver's attributes for the mode and the authority's file. Throws
// AppError (invalid argument) for a mode the driver does not know.
QString atributosOdbc(const QString &modo, const QString &autoridad);

// What a failure to connect means when TLS is its cause, in one sentence
// for the user; nothing for any other failure. `autoridad` is the file the
// connection named (empty: the driver's default); `servidor`, the name the
// server was called by.
std::optional<QString> explica(const QString &textoDelControlador, const QString &autoridad,
                               const QString &servidor);
} // namespace CifradoPostgres
