#pragma once
#include "ArchivoModelos.h"
#include <QDialog>
#include <QString>
#include <QVector>

// The errors of a templates' file, by its line, when nothing is imported:
// Enter or Escape closes it.
class DialogoErroresImportacion : public QDialog {
public:
    // Rows beyond these are counted, not listed: the first ones show what
    // to mend.
    static constexpr int MaximoMostrado = 1000;

    DialogoErroresImportacion(const QVector<ArchivoModelos::Error> &errores, const QString &resumen,
                              QWidget *parent = nullptr);

    static void muestra(const QVector<ArchivoModelos::Error> &errores, const QString &resumen, QWidget *parent);
};
