#pragma once
// The faults the tests of a writing plant, one step at a time: another
// user in the middle of a write (the start), the table moved away (a
// reading), a trigger switched on by its row of FALLAS (a step of the
// test's own), a deferred foreign key that refuses the commit
// ("confirmacion").
#include "PantallaDePrueba.h"
#include <QStringList>
#include <string>

// The table FALLAS with a row (off) for each of `pasos` and for
// "confirmacion", the test's own triggers, and the commit's fault, raised
// after each INSERT or UPDATE (`tras`) of MA_MODELOS.
QString fallasInyectadas(const QStringList &pasos, const QString &disparadores, const QString &tras);

// One step made to fail: "comienzo", "lectura" (once `aparta` runs) or a
// row of FALLAS.
class PasoQueFalla {
public:
    PasoQueFalla(PantallaDePrueba &t, const std::string &paso);
    // Whether the fault can be planted and answered so on this database. A
    // server begins a transaction whatever another user is doing, and ends
    // one whose commit failed, so its start cannot be made to fail from
    // outside, nor its commit retried (the save's test shows what the user
    // is told then).
    static bool sePuedeProbar(const PantallaDePrueba &t, const std::string &paso, int respuesta);
    // Moves MA_MODELOS away: the "lectura" step fails from then on.
    void aparta();
    // The error dialog answered with `respuesta`; Retry mends the fault
    // first, as the user who mends it before retrying.
    void responde(int respuesta);
    // Mends the fault, on the screen's own connection.
    void arregla();
    // After a writing abandoned, undoes what the step planted, so that the
    // database compares with what it was.
    void restaura();

private:
    PantallaDePrueba &t_;
    std::string paso_;
    Connection otro_;
};
