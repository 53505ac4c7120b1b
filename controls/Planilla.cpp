/*
 * Shows the listing modally in an FrmPlanilla with the company set, and returns when the window
 * closes.
 */
#include "Planilla.h"
#include "FrmPlanilla.h"

void Planilla::MuestraPlanilla(const QStringList &columnas, const QVector<QVector<QVariant>> &filas,
                               const QString &titulo, const QString &empresa, Dialogs &dialogs, QWidget *padre)
{
    FrmPlanilla ventana(titulo, columnas, filas, dialogs, padre);
    ventana.setEmpresa(empresa);
    ventana.exec();
}
