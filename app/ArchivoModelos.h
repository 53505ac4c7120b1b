#pragma once
#include "AlmacenModelos.h"
#include "Csv.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The templates' file: CSV, a row of column titles, then one row per
// stored line (sub-journal, name, SECUENCIA, account, D or H, amount and
// detail), written in the user's conventions (Csv) and read in either.
// Reading checks each row by itself, every field of it, so that a row's
// errors are all told at once; what the database says of the rows is
// ImportacionModelos's.
namespace ArchivoModelos {
// A line of a megabyte or more is no template's.
inline constexpr qsizetype MaximoLinea = 1024 * 1024;
// Files beyond this are not read (a million lines take some 70 MB).
inline constexpr qint64 MaximoArchivo = 256LL * 1024 * 1024;

// The column titles; a file may leave out the last (the detail).
QStringList columnas();

QByteArray escribe(const QVector<AlmacenModelos::LineaArchivo> &lineas, Csv::Convencion convencion);

// What is wrong with a line of the file (its number in the file, from 1).
struct Error {
    int linea = 0;
    QString mensaje;
};
struct LineaLeida {
    int linea = 0;
    AlmacenModelos::LineaArchivo datos;
    bool correcta = true; // no field of it was refused
};
struct Lectura {
    // Why the file as a whole is refused, "%1" standing for its name, "%2"
    // for the line; empty when it reads.
    QString falla;
    int lineaFallida = 0;
    // The rows with the file's number of fields, each read as far as it
    // goes: what the database says of a refused one is told too.
    QVector<LineaLeida> lineas;
    QVector<Error> errores; // the rows' own, in the file's order
};
// `anchos`: the widths of MA_MODELOS's text columns by name
// (AlmacenModelos::anchos); a column not there has no limit. `mayusculas`:
// the company writes in capitals, and sub-journals and names are taken so,
// as the screen takes them.
Lectura lee(const QByteArray &bytes, const QHash<QString, int> &anchos, bool mayusculas);
} // namespace ArchivoModelos
