/*
 * Shows the errors of an import as a table of line number and message under a summary, with a
 * single Close button. muestra runs the dialog modally and ignores its result, because there is
 * nothing to choose: the dialog only reports.
 */
#include "DialogoErroresImportacion.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "TablaVistaPrevia.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

DialogoErroresImportacion::DialogoErroresImportacion(const QVector<ArchivoModelos::Error> &errores,
                                                     const QString &resumen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoErroresImportacion"));
    setWindowTitle(Textos::TituloImportar);
    QString texto = resumen;
    // Only when the list is longer than the table shows does the summary say so: with 1500 errors,
    // PrimerosErrores is added with 1000, and 1000 rows are listed.
    if (errores.size() > MaximoMostrado)
        texto += u' ' + Textos::PrimerosErrores.arg(MaximoMostrado);
    auto *etiqueta = new QLabel(texto, this);
    etiqueta->setObjectName(QStringLiteral("ResumenImportacion"));
    etiqueta->setWordWrap(true);
    QVector<QStringList> filas;
    // Stops at whichever is smaller, the number of errors or MaximoMostrado.
    for (qsizetype i = 0; i < errores.size() && i < MaximoMostrado; ++i)
        filas.append({QString::number(errores[i].linea), errores[i].mensaje});
    QTableWidget *tabla = tablaVistaPrevia(QStringLiteral("ErroresImportacion"),
                                           {QStringLiteral("Línea"), QStringLiteral("Error")}, filas, {0}, this);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *cerrar = botones->button(QDialogButtonBox::Close);
    cerrar->setText(QStringLiteral("Cerrar"));
    // Being the default button, Enter closes the dialog; Escape ends in QDialog::reject as well.
    cerrar->setDefault(true);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(etiqueta);
    layout->addWidget(tabla);
    layout->addWidget(botones);
    resize(720, 400);
    tabla->setFocus();
}

void DialogoErroresImportacion::muestra(const QVector<ArchivoModelos::Error> &errores, const QString &resumen,
                                        QWidget *parent)
{
    DialogoErroresImportacion d(errores, resumen, parent);
    d.exec();
}
