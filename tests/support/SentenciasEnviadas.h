#pragma once
#include "BitacoraCapturada.h"
#include <QStringList>

// The statements the connection sends while it lives, as the category
// "asientos.sql" logs them: one entry each (its opening, "abre: ...", is
// not one).
class SentenciasEnviadas {
public:
    // What was sent since the last call.
    QStringList toma()
    {
        QStringList r;
        const QStringList &todas = bitacora_.lineas();
        for (; vistas_ < todas.size(); ++vistas_)
            if (!todas[vistas_].startsWith(QLatin1String("abre: ")))
                r.append(todas[vistas_]);
        return r;
    }

private:
    BitacoraCapturada bitacora_;
    qsizetype vistas_ = 0;
};
