#pragma once
#include "Texto.h"
#include <QString>

// What the entry grid knows of one of its columns. Whether a column may be
// typed in a given line is the lines' model's rule, not a column's state.
struct ColumnaGrilla {
    QString Titulo;
    QString Tabla;   // table offered by the lookup in this column; empty when none
    QString Campo;   // the column's value, copied into the editor's DataField
    int Ancho = 0;   // characters: the column's width and the editor's limit

    // The debit and credit columns hold amounts.
    static bool esImporte(const QString &campo)
    {
        return Texto::iguales(campo, QStringLiteral("DEBE")) || Texto::iguales(campo, QStringLiteral("HABER"));
    }
};
