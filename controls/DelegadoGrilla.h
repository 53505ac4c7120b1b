#pragma once
#include <QStyledItemDelegate>

class FlexGrid;

// How a flex grid draws its cells and where its editor goes: each column
// aligned as the grid says, the fixed column drawn like the titles, and the
// editor laid exactly over the cell it edits. The grid's editor belongs to
// the screen, which opens and closes it: what it confirms reaches the model
// through the screen's validation, never through the delegate.
class DelegadoGrilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoGrilla(FlexGrid *grilla);

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcion,
                              const QModelIndex &indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override;

private:
    FlexGrid *grilla_;
};
