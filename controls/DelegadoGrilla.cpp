/*
 * Draws a FlexGrid's cells with the alignment its flex-grid codes ask for, paints the fixed
 * columns like the title row, and lays an editor over a cell's rectangle, whoever the editor's
 * parent is.
 */
#include "DelegadoGrilla.h"
#include "FlexGrid.h"

namespace {
Qt::Alignment alineacionQt(int codigo)
{
    // Codes 0–2 give left, 3–5 centre, and any other value, negative ones included, right; all are
    // centred vertically. The grid's default of 1 gives left.
    switch (codigo) {
    case 0: case 1: case 2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: case 4: case 5: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}
} // namespace

DelegadoGrilla::DelegadoGrilla(FlexGrid *grilla) : QStyledItemDelegate(grilla), grilla_(grilla) {}

void DelegadoGrilla::initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcion, indice);
    opcion->displayAlignment = alineacionQt(grilla_->ColAlignment(indice.column()));
    if (indice.column() < grilla_->FixedCols()) {
        // The fixed column looks like the title row.
        opcion->backgroundBrush = grilla_->palette().button();
        // Clearing the selected state keeps the selection highlight off the fixed column.
        opcion->state &= ~QStyle::State_Selected;
    }
}

void DelegadoGrilla::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcion,
                                          const QModelIndex &) const
{
    const QWidget *vista = grilla_->viewport();
    // opcion.rect is in viewport coordinates, so an editor parented to another widget gets the
    // corner mapped into that parent's coordinates.
    const QPoint origen = editor->parentWidget() == vista
                              ? opcion.rect.topLeft()
                              : vista->mapTo(editor->parentWidget(), opcion.rect.topLeft());
    editor->setGeometry(QRect(origen, opcion.rect.size()));
}
