/*
 * Builds a modal dialog listing each change a ReemplazoCuenta holds, one row each with
 * sub-journal, name, line number and whether that line is replaced or left out of range, under a
 * summary label and the dialog's buttons. confirma builds the dialog on the stack, runs it with
 * exec, and answers true only when it was accepted; the dialog is gone once confirma returns.
 */
#include "BotonesDialogo.h"
#include "DialogoCambios.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "ReemplazoCuenta.h"
#include "TablaVistaPrevia.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget *tablaDeCambios(const ReemplazoCuenta &reemplazo, QWidget *parent)
{
    QVector<QStringList> filas;
    filas.reserve(reemplazo.cambios().size());
    // One row per Cambio, in the order cambios() gives them; admitido alone picks the text of the
    // last column.
    for (const ReemplazoCuenta::Cambio &c : reemplazo.cambios())
        filas.append({c.uso.clave.subdiario, c.uso.clave.nombre, QString::number(c.uso.linea),
                      c.admitido ? Textos::SeReemplaza : Textos::QuedaFueraDeRango});
    return tablaVistaPrevia(QStringLiteral("CambiosReemplazo"),
                            {QStringLiteral("Subdiario"), QStringLiteral("Nombre"), QStringLiteral("Línea"),
                             QStringLiteral("Cambio")},
                            filas, {2}, parent);
}
} // namespace

DialogoCambios::DialogoCambios(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoCambios"));
    // The title names both codes, the current one as %1 and the new one as %2.
    setWindowTitle(QStringLiteral("Reemplazar la cuenta %1 por %2").arg(reemplazo.actual(), reemplazo.nueva()));
    auto *texto = new QLabel(resumen, this);
    texto->setObjectName(QStringLiteral("ResumenReemplazo"));
    texto->setWordWrap(true);
    QTableWidget *tabla = tablaDeCambios(reemplazo, this);
    auto *botones = botonesDialogo(this, QStringLiteral("Reemplazar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(tabla);
    layout->addWidget(botones);
    resize(620, 360);
    // The focus starts on the table, not on the summary.
    tabla->setFocus();
}

bool DialogoCambios::confirma(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent)
{
    DialogoCambios d(reemplazo, resumen, parent);
    return d.exec() == QDialog::Accepted;
}
