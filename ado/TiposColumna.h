#pragma once
#include "Columna.h"
#include <QList>
#include <QVariant>

struct sqlite3_stmt;

// How a database column's declared type and stored value become the types
// the programs read: currency as Moneda, dates as QDate/QDateTime.
namespace TiposColumna {
// Ado::DataType and defined size of a declared type such as "VARCHAR(15)".
int tipoDeclarado(const QString &declarado, long *tamano = nullptr);
// The value as read, converted for a column of the given type.
QVariant convierte(const QVariant &crudo, int tipoAdo);
// A date text in 'yyyy-mm-dd[ hh:mm[:ss]]' or 'dd/mm/yyyy[ hh:mm[:ss]]'.
std::optional<QDateTime> fechaDeTexto(const QString &texto);
bool esFecha(int tipoAdo);
bool esTexto(int tipoAdo);
bool esNumero(int tipoAdo);
// The columns of an embedded statement, from SQLite's own knowledge of it:
// names (without double quotes, as Qt gives them), declared types and
// sizes, identity columns.
QList<Columna> columnasDe(sqlite3_stmt *st);
} // namespace TiposColumna
