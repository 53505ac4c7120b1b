/*
 * Maps the flex grid's model onto a QTableView: grid rows start at 1 below the title row, so grid
 * row r is model row r - 1. fila_ and col_ hold the current cell, and vaA is the one place it
 * changes, with LeaveCell and then EnterCell around the change. User moves arrive through
 * currentChanged and code moves through setRow and setCol; moviendo_ stops the two from feeding
 * back into each other. Widths are kept in twips and scaled to this font. The screen sets the
 * handlers, which are std::function members, and desconecta clears them.
 */
#include "FlexGrid.h"
#include "DelegadoGrilla.h"
#include "Teclas.h"
#include "Twips.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <cmath>

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent), delegado_(new DelegadoGrilla(this))
{
    setItemDelegate(delegado_);
    // No edit triggers: the view never opens an editor of its own.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // With tab navigation off, Tab moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum of zero lets narrow twips widths take effect without Qt raising them.
    horizontalHeader()->setMinimumSectionSize(0);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setCornerButtonEnabled(false);
    // A column the user widens is measured anew; one set keeps its twips exact.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        // setAnchoVisible also raises anchoFijado_, so a stretched column keeps the twips ColWidth
        // reports.
        if (!anchoFijado_)
            anchos_.remove(col);
    });
}

void FlexGrid::setModel(QAbstractItemModel *modelo)
{
    QTableView::setModel(modelo);
    // A new model puts the current cell back on the title row without calling LeaveCell or
    // EnterCell.
    fila_ = 0;
    col_ = 0;
}

void FlexGrid::desconecta()
{
    Click = DblClick = EnterCell = LeaveCell = GotFocus = Scroll = nullptr;
    KeyPress = nullptr;
}

int FlexGrid::Rows() const
{
    // The +1 counts the title row; with no model only the title row exists.
    return model() ? model()->rowCount() + 1 : 1;
}

void FlexGrid::setRows(int filas)
{
    // setRows(5) asks a Filas model for 4 rows; other models keep their count. The current row is
    // then clamped without calling any handler.
    if (auto *f = dynamic_cast<Filas *>(model()))
        f->setFilas(qMax(0, filas - 1));
    if (fila_ >= Rows())
        fila_ = qMax(0, Rows() - 1);
}

int FlexGrid::Cols() const
{
    return model() ? model()->columnCount() : 0;
}

QString FlexGrid::TextMatrix(int fila, int col) const
{
    if (!model() || col < 0 || col >= Cols() || fila < 0 || fila >= Rows())
        return {};
    // Row 0 is the header, so its texts come from headerData.
    if (fila == 0)
        return model()->headerData(col, Qt::Horizontal).toString();
    return model()->index(fila - 1, col).data().toString();
}

void FlexGrid::setRow(int fila)
{
    vaA(qBound(0, fila, Rows() - 1), col_);
}

void FlexGrid::setCol(int col)
{
    // The qMax keeps the upper bound at 0 when there are no columns, so the column becomes 0.
    vaA(fila_, qBound(0, col, qMax(0, Cols() - 1)));
}

void FlexGrid::vaA(int fila, int col)
{
    // Moving to the same cell calls no handler.
    if (fila == fila_ && col == col_)
        return;
    if (LeaveCell)
        LeaveCell();
    fila_ = fila;
    col_ = col;
    // The title row has no model index, so the view's current index stays where it is. moviendo_
    // tells currentChanged that the move comes from here.
    if (fila >= 1 && model()) {
        moviendo_ = true;
        setCurrentIndex(model()->index(fila - 1, col));
        moviendo_ = false;
    }
    if (EnterCell)
        EnterCell();
}

void FlexGrid::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (moviendo_ || !actual.isValid())
        return;
    // The setCurrentIndex below calls currentChanged again with the first scrolling column, and
    // that call runs vaA.
    if (actual.column() < FixedCols() && Cols() > FixedCols()) {
        // The user never lands on the fixed column.
        setCurrentIndex(model()->index(actual.row(), FixedCols()));
        return;
    }
    vaA(actual.row() + 1, actual.column());
}

QModelIndex FlexGrid::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    QModelIndex i = QTableView::moveCursor(accion, modificadores);
    // Left from column 1 would land on column 0; it is turned back to column 1.
    if (i.isValid() && i.column() < FixedCols() && Cols() > FixedCols())
        i = model()->index(i.row(), FixedCols());
    return i;
}

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    // rowAt gives -1 when no row is at the top, as with an empty model; the answer is then 1.
    return r < 0 ? 1 : r + 1;
}

void FlexGrid::setTopRow(int fila)
{
    // With ScrollPerItem the scroll bar counts rows: setTopRow(5) sets it to 4.
    verticalScrollBar()->setValue(qMax(0, fila - 1));
}

double FlexGrid::escala() const
{
    // The suite's widths count 80 twips a digit; this font's digits may be wider.
    const double digito = QFontMetricsF(font()).horizontalAdvance(u'0');
    // The ratio of this font's digit to the suite's digit, never below 1, so columns only widen. A
    // digit twice the suite's width gives 2.
    return qMax(1.0, digito / (80.0 / Twips::PorPixel));
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return 0;
    // A width that was set comes back exactly. Otherwise the pixel width is divided by the scale
    // and turned into twips; a hidden column reports 0.
    return anchos_.value(col, Twips::dePixeles(int(std::lround(columnWidth(col) / escala()))));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    // A width of zero or less hides the column and leaves its stored twips untouched.
    setColumnHidden(col, twips <= 0);
    if (twips <= 0)
        return;
    anchoFijado_ = true;
    setColumnWidth(col, int(std::lround(Twips::aPixeles(twips) * escala())));
    anchoFijado_ = false;
    anchos_[col] = twips;
}

void FlexGrid::setAnchoVisible(int col, int pixeles)
{
    anchoFijado_ = true;
    setColumnWidth(col, pixeles);
    anchoFijado_ = false;
}

int FlexGrid::ColAlignment(int col) const
{
    return alineaciones_.value(col, 1);
}

void FlexGrid::setColAlignment(int col, int alineacion)
{
    if (col < 0 || col >= Cols())
        return;
    alineaciones_[col] = alineacion;
    // The delegate reads the alignment as it paints, so a repaint is enough.
    viewport()->update();
}

QRect FlexGrid::rectCelda() const
{
    // The title row has no model index, so its rectangle comes from the header section, mapped to
    // the grid's coordinates.
    if (fila_ == 0) {
        const QHeaderView *h = horizontalHeader();
        return QRect(h->mapTo(this, QPoint(h->sectionViewportPosition(col_), 0)),
                     QSize(h->sectionSize(col_), h->height()));
    }
    const QRect r = visualRect(model()->index(fila_ - 1, col_));
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

int FlexGrid::CellTop() const { return Twips::dePixeles(rectCelda().top()); }
int FlexGrid::CellHeight() const { return Twips::dePixeles(rectCelda().height()); }
int FlexGrid::Height() const { return Twips::dePixeles(height()); }

void FlexGrid::Clear()
{
    fila_ = 0;
    col_ = 0;
    // currentChanged ignores an invalid index, so Clear calls neither LeaveCell nor EnterCell.
    setCurrentIndex(QModelIndex());
    setTopRow(1);
}

void FlexGrid::AddItem(const QString &)
{
    // The text is not used: only a Filas model gains a row.
    setRows(Rows() + 1);
}

void FlexGrid::ubicaEditor(QWidget *editor) const
{
    // Nothing is placed while the title row is current.
    if (fila_ < 1 || !model())
        return;
    const QModelIndex i = model()->index(fila_ - 1, col_);
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    opcion.rect = visualRect(i);
    delegado_->updateEditorGeometry(editor, opcion, i);
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    // A key that produces a character, other than Tab, goes only to KeyPress. Arrows, Tab and
    // other keys without a character reach the view's own navigation.
    int ascii = Teclas::caracter(e);
    if (ascii != 0 && ascii != Teclas::Tab) {
        if (KeyPress)
            KeyPress(ascii);
        // Typed characters never start the view's own search by initial.
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    if (GotFocus)
        GotFocus();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    if (Click)
        Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (DblClick)
        DblClick();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Runs after the scroll, so TopRow already gives the new top row.
    if (Scroll)
        Scroll();
}
