/*
 * Stores the program's folder given at start-up and returns it unchanged.
 */
#include "Entorno.h"

void Entorno::RutaAplicacion(const QString &carpeta)
{
    ruta_ = carpeta;
}

QString Entorno::RutaAplicacion() const
{
    return ruta_;
}
