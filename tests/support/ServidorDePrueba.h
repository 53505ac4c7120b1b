#pragma once
#include <QString>

// The tests' PostgreSQL server, when the environment names one
// (scripts/servidor-pg.sh iniciar prints it): ASIENTOS_PRUEBA_BASE=postgres
// runs the database tests there instead of on an embedded file.
namespace ServidorDePrueba {
bool enUso();
// The connection text for database `base` as `usuario` (the cluster's roles
// share the made-up password).
QString conexion(const QString &base, const QString &usuario = QStringLiteral("asientos"));
// The suite's command-line entries that reach it.
QString lineaDeComandos(const QString &base, const QString &usuario);
// A new database holding the demo company, made from a copy kept for the
// whole test program; dropped with borra.
QString copiaDeLaDemo();
void borra(const QString &base);
// A test's script of extra rows and planted faults, written for the
// embedded file, as the server runs it: SQLite's triggers as PL/pgSQL ones,
// its PRAGMAs left out (they only tune the file).
QString guionParaServidor(const QString &script);
} // namespace ServidorDePrueba
