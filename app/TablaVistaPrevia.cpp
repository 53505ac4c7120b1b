/*
 * Builds the read-only preview table from rows of texts, filling only the cells that rows and
 * titles both reach.
 */
#include "TablaVistaPrevia.h"
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *tablaVistaPrevia(const QString &nombre, const QStringList &titulos, const QVector<QStringList> &filas,
                               const QList<int> &derecha, QWidget *parent)
{
    auto *tabla = new QTableWidget(int(filas.size()), int(titulos.size()), parent);
    tabla->setObjectName(nombre);
    tabla->setHorizontalHeaderLabels(titulos);
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->verticalHeader()->hide();
    for (int f = 0; f < filas.size(); ++f) {
        // A row longer than the titles loses its extra texts; a shorter one leaves its last cells
        // without an item.
        for (int c = 0; c < titulos.size() && c < filas[f].size(); ++c) {
            auto *celda = new QTableWidgetItem(filas[f][c]);
            if (derecha.contains(c))
                celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla->setItem(f, c, celda);
        }
    }
    tabla->resizeColumnsToContents();
    tabla->horizontalHeader()->setStretchLastSection(true);
    // With no rows there is no cell for the cursor.
    if (!filas.isEmpty())
        tabla->setCurrentCell(0, 0);
    return tabla;
}
