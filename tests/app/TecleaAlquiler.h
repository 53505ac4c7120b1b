#pragma once
#include "PantallaDePrueba.h"

// "PAGO ALQUILER" of CJ loaded and line 1 typed again as loaded, its debit
// now 1000: every line was valid when typed.
inline void tecleaAlquiler(PantallaDePrueba &t)
{
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
    t.tecla(Qt::Key_Return);
    t.escribe("1000");
}
