#include "BotonesDialogo.h"
#include "DialogoCambios.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "ReemplazoCuenta.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget *tablaDeCambios(const ReemplazoCuenta &reemplazo, QWidget *parent)
{
    const QVector<ReemplazoCuenta::Cambio> &cambios = reemplazo.cambios();
    auto *tabla = new QTableWidget(int(cambios.size()), 4, parent);
    tabla->setObjectName(QStringLiteral("CambiosReemplazo"));
    tabla->setHorizontalHeaderLabels(
        {QStringLiteral("Subdiario"), QStringLiteral("Nombre"), QStringLiteral("Línea"), QStringLiteral("Cambio")});
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->verticalHeader()->hide();
    for (int f = 0; f < cambios.size(); ++f) {
        const ReemplazoCuenta::Cambio &c = cambios[f];
        tabla->setItem(f, 0, new QTableWidgetItem(c.uso.clave.subdiario));
        tabla->setItem(f, 1, new QTableWidgetItem(c.uso.clave.nombre));
        auto *linea = new QTableWidgetItem(QString::number(c.uso.linea));
        linea->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabla->setItem(f, 2, linea);
        tabla->setItem(f, 3, new QTableWidgetItem(c.admitido ? Textos::SeReemplaza : Textos::QuedaFueraDeRango));
    }
    tabla->resizeColumnsToContents();
    tabla->horizontalHeader()->setStretchLastSection(true);
    if (!cambios.isEmpty())
        tabla->setCurrentCell(0, 0);
    return tabla;
}
} // namespace

DialogoCambios::DialogoCambios(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoCambios"));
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
    tabla->setFocus();
}

bool DialogoCambios::confirma(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent)
{
    DialogoCambios d(reemplazo, resumen, parent);
    return d.exec() == QDialog::Accepted;
}
