#include "Planilla.h"
#include "AppError.h"
#include "Connection.h"
#include "Dialogs.h"
#include "FrmPlanilla.h"
#include "Recordset.h"

void Planilla::MuestraPlanilla(const QString &sentencia, Connection &cn, const QString &titulo, Dialogs &dialogs,
                               QWidget *padre)
{
    Recordset rs;
    try {
        rs.Open(sentencia, cn);
    } catch (const AppError &e) {
        dialogs.MsgBox(e.Description, Msg::OkOnly | Msg::Critical, titulo);
        return;
    }
    QStringList columnas;
    for (const Columna &c : rs.columnas())
        columnas.append(c.nombre);
    const QVector<QVector<QVariant>> filas = rs.GetRows();
    rs.Close();
    FrmPlanilla ventana(titulo, columnas, filas, dialogs, padre);
    ventana.exec();
}
