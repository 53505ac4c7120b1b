/*
 * Sets up a table view that owns its ModeloFilas and CabeceraFiltros, both parented to the view,
 * and works with whole rows: one selected at a time, read and set by view row. The horizontal
 * scroll bar drives the header's ajustaCajas so its boxes keep to the columns as they scroll.
 */
#include "ListaFiltrable.h"
#include "CabeceraFiltros.h"
#include "ModeloFilas.h"
#include <QScrollBar>

ListaFiltrable::ListaFiltrable(QWidget *parent)
    : QTableView(parent), modelo_(new ModeloFilas(this)), cabecera_(new CabeceraFiltros(this))
{
    setHorizontalHeader(cabecera_);
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's line height plus 4 pixels; a 16-pixel font gives
    // 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    cabecera_->setSectionResizeMode(QHeaderView::Interactive);
    cabecera_->setStretchLastSection(false);
    // Scrolling sideways moves the captions; the boxes go with them.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, cabecera_, &CabeceraFiltros::ajustaCajas);
}

int ListaFiltrable::filaSeleccionada() const
{
    const QModelIndexList filas = selectionModel()->selectedRows();
    // With single selection at most one row is selected, and its view row is returned.
    return filas.isEmpty() ? -1 : filas.first().row();
}

void ListaFiltrable::seleccionaFila(int fila)
{
    // Rows out of range, -1 among them, leave the selection as it is.
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    // Only up or down: the columns the user scrolled to stay in sight.
    const int lado = horizontalScrollBar()->value();
    const QModelIndex i = modelo_->index(fila, 0);
    // ClearAndSelect with Rows replaces any selection with the whole row and makes its first cell
    // current.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
    horizontalScrollBar()->setValue(lado);
}
