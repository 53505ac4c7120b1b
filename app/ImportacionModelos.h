#pragma once
#include "AlmacenModelos.h"
#include "ArchivoModelos.h"
#include <QVector>
#include <optional>

class Contable;
class DB_Dll;

// What importing a templates' file would write, checked before anything
// is: each line against the database (its sub-journal exists, its account
// exists, may be posted to and lies within the sub-journal's ranges), the
// lines gathered by template (each line number once in a template), and
// which templates are stored already. A line refused for a field of its
// own is checked all the same: every error of a line is told at once.
class ImportacionModelos {
public:
    struct Modelo {
        AlmacenModelos::Clave clave;
        QVector<AlmacenModelos::LineaArchivo> lineas; // by line number
        bool existe = false;
    };

    // Nothing when a lookup failed (it was reported); a reading that
    // cannot be made throws.
    static std::optional<ImportacionModelos> prepara(const ArchivoModelos::Lectura &lectura,
                                                     AlmacenModelos &almacen, DB_Dll &db, Contable &contable);

    // Every error of the file, by its line, a line's in the order checked.
    const QVector<ArchivoModelos::Error> &errores() const { return errores_; }
    // The file's templates, in the order they first appear.
    const QVector<Modelo> &modelos() const { return modelos_; }
    int lineas() const;
    int existentes() const;
    // What is written: the new templates, and those stored already whose
    // flag in `reemplaza` (one per template, in order) is set.
    QVector<AlmacenModelos::ModeloImportado> aEscribir(const QVector<bool> &reemplaza) const;

private:
    bool compruebaCuentas(const ArchivoModelos::Lectura &lectura, DB_Dll &db, Contable &contable);
    void agrupa(const ArchivoModelos::Lectura &lectura);

    QVector<ArchivoModelos::Error> errores_;
    QVector<Modelo> modelos_;
};
