#pragma once
#include "Ado.h"
#include <QString>

// What a result set knows of one of its columns.
struct Columna {
    QString nombre;
    int tipo = Ado::VarWChar;   // Ado::DataType
    long tamano = 0;            // defined size; 0 when the database does not say
    bool identidad = false;     // assigned by the database on insert
};
