#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// A data type as the program writes it for the suite's first server
// (CAST(x AS NVARCHAR(10)), CONVERT(MONEY, x)), as PostgreSQL names the
// same: lengths a type leaves out as that server takes them (30 for a
// text), money as NUMERIC(19,4), dates to the millisecond.
struct TipoPostgres {
    enum class Familia { Texto, Entero, Fecha, Otro };
    QString nombre;
    Familia familia = Familia::Otro;
    // A text type's length, or -1 (no limit).
    int largo = -1;

    // Nothing for a type without a faithful counterpart (BIT, a type of
    // the server's own): the statement is then left as written.
    static std::optional<TipoPostgres> de(QStringView escrito);
};
