#pragma once
#include <QString>
#include <functional>

// The tests' PostgreSQL server, when the environment names one
// (scripts/servidor-pg.sh iniciar prints it): ASIENTOS_PRUEBA_BASE=postgres
// runs the database tests there instead of on an embedded file.
namespace ServidorDePrueba {
bool enUso();
// The connection text for database `base` as `usuario` (the cluster's roles
// share the made-up password).
QString conexion(const QString &base, const QString &usuario = QStringLiteral("asientos"));
// The server as the suite's command line names it (@Server), and the
// password the cluster's roles share.
QString servidor();
QString clave();
// The suite's command-line entries that reach it.
QString lineaDeComandos(const QString &base, const QString &usuario);
// A new database holding the demo company, made from a copy kept for the
// whole run; dropped with borra.
QString copiaDeLaDemo();
// A new database made from a template that every test program of the run
// shares, named after `contenido`: the first program that needs it builds
// it with `llena`, given the name of a database that does not exist yet.
// Dropped with borra; the templates go with the run's cluster.
QString copiaDePlantilla(const QString &contenido, const std::function<void(const QString &base)> &llena);
// A new database as the program's server databases are made: UTF-8, dates
// typed day first, and the schema's case-blind collation, also for a
// test's own tables.
void creaVacia(const QString &base);
void borra(const QString &base);
// A test's script of extra rows and planted faults, written for the
// embedded file, as the server runs it: SQLite's triggers as PL/pgSQL ones,
// its row ids as serials, its date type and collation as TIMESTAMP, MONEY
// as the server's schema has it, its PRAGMAs left out (they only tune the
// file).
QString guionParaServidor(const QString &script);
} // namespace ServidorDePrueba
