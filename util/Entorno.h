#pragma once
#include <QString>

// The suite's environment as the start-up describes it: the program's folder.
class Entorno {
public:
    // Given once at start-up.
    void RutaAplicacion(const QString &carpeta);
    QString RutaAplicacion() const;

private:
    QString ruta_;
};
