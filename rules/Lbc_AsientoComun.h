#pragma once
// What the three parts of Lbc_Asiento share: the run of an operation that
// treats its own failures, and the conversions of dates and numbers that
// reach statements and texts.
#include "AppError.h"
#include "Moneda.h"
#include "Pasos.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class DB_Dll;
class Recordset;
class Utilidades;

namespace LbcAsiento {

constexpr long TiposNoCoinciden = 13;

// The statements of an operation that shows its own failures in the error
// dialog under its own name: Retry repeats the statement, Ignore goes on
// with the next one, anything else leaves the operation.
class Tramite {
public:
    Tramite(Utilidades &util, const QString &rutina);
    // A statement. False: the operation must leave.
    bool paso(const std::function<void()> &sentencia) { return pasos_.paso(sentencia); }
    // The test of a condition. Nothing: the operation must leave. A failed
    // test the user lets go on counts as true: what it guards runs.
    std::optional<bool> prueba(const std::function<bool()> &condicion);
    // The test of a loop over rows. A failed test the user lets go on ends
    // the loop: repeating a body that cannot read would never stop.
    std::optional<bool> sigue(const std::function<bool()> &condicion);

private:
    // The condition's answer; `siSeOmite` when the user chose to go on past it.
    std::optional<bool> evalua(const std::function<bool()> &condicion, bool siSeOmite);
    Pasos pasos_;
};

// Opens the statement through the data-access object. A statement that did
// not open was already reported there; what the operation meets next is a
// closed result set, and that is the failure it treats.
void abre(DB_Dll &db, const QString &sql, Recordset &rs, int cursor, int bloqueo);

bool iguales(const QString &a, const QString &b);

// A date typed or stored as text ("dd/mm/yyyy", "dd/mm/yy", "yyyy-mm-dd",
// "-" also as separator, a time may follow). Nothing when it is no date.
std::optional<QDateTime> fechaDe(const QString &texto);
// The same, or AppError 13 (type mismatch), as the suite's date conversion.
QDateTime convierteFecha(const QString &texto);
// A field's value as a date and time (dates stored as text included).
std::optional<QDateTime> fechaDeCampo(const QVariant &valor);
// "dd/mm/yyyy"; empty for a null.
QString formatoFecha(const QVariant &valor);

// A flag as the database gives it (a Boolean, a number, a text).
bool esVerdadero(const QVariant &valor);

// The numeric value of a text written back as plain text: what a bare
// number in a statement may be. "2024abc" gives 2024, "x" gives 0.
QString numeroPlano(const QString &texto);
// A whole number in `digitos` digits at least (halves away from zero).
QString conCeros(Moneda valor, int digitos);
// The strict conversions of a whole text: AppError 13 when it is no
// number, 6 when it does not fit; halves go to the even neighbour.
qint64 enteroEstricto(const QString &texto, qint64 minimo, qint64 maximo);

} // namespace LbcAsiento
