#include "Planilla.h"
#include "FrmPlanilla.h"

void Planilla::MuestraPlanilla(const QStringList &columnas, const QVector<QVector<QVariant>> &filas,
                               const QString &titulo, Dialogs &dialogs, QWidget *padre)
{
    FrmPlanilla ventana(titulo, columnas, filas, dialogs, padre);
    ventana.exec();
}
