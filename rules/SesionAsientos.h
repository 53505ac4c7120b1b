#pragma once
#include <QtGlobal>

// Session values of the journal-entry rules, shared by the rules object and
// the programs that use it. One per session, handed by reference.
struct SesionAsientos {
    // The voucher book found by the last DatosComprobante; 0 when none.
    qint16 NumeroTalonario = 0;
};
