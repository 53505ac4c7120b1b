#include "FlexGrid.h"
#include "Teclas.h"
#include "Twips.h"
#include <QHeaderView>
#include <cmath>
#include <QKeyEvent>
#include <QScrollBar>

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setCornerButtonEnabled(false);
    // A column the user widens is measured anew; one set keeps its twips exact.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        if (!anchoFijado_)
            anchos_.remove(col);
    });
}

void FlexGrid::desconecta()
{
    Click = DblClick = EnterCell = LeaveCell = GotFocus = Scroll = nullptr;
    KeyPress = nullptr;
}

void FlexGrid::setRows(int filas)
{
    const int antes = rowCount();
    setRowCount(qMax(0, filas - 1));
    for (int r = antes; r < rowCount(); ++r)
        celda(r, 0);
    if (fila_ >= filas)
        fila_ = qMax(0, filas - 1);
}

void FlexGrid::setCols(int columnas)
{
    setColumnCount(qMax(0, columnas));
    while (alineaciones_.size() < columnas)
        alineaciones_.append(1);
    if (col_ >= columnas)
        col_ = qMax(0, columnas - 1);
}

QTableWidgetItem *FlexGrid::celda(int filaVista, int col, const QString &texto)
{
    QTableWidgetItem *it = item(filaVista, col);
    if (!it) {
        it = new QTableWidgetItem(texto);
        it->setTextAlignment(alineacionQt(col));
        if (col == 0) {
            // The fixed column looks like the title row and is not typed on.
            it->setBackground(palette().button());
            it->setFlags(Qt::ItemIsEnabled);
        }
        setItem(filaVista, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int fila, int col) const
{
    if (col < 0 || col >= columnCount() || fila < 0 || fila > rowCount())
        return {};
    if (fila == 0) {
        const QTableWidgetItem *h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *it = item(fila - 1, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int fila, int col, const QString &t)
{
    if (col < 0 || col >= columnCount() || fila < 0 || fila > rowCount())
        return;
    if (fila == 0) {
        QTableWidgetItem *h = horizontalHeaderItem(col);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(col, h);
        }
        h->setText(t);
        // Titles read from the left: right-aligned ones carry trailing blanks.
        h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    if (QTableWidgetItem *it = item(fila - 1, col))
        it->setText(t);
    else
        celda(fila - 1, col, t); // a new cell takes its text before the view sees it: one change, not two
}

void FlexGrid::setRow(int fila)
{
    vaA(qBound(0, fila, Rows() - 1), col_);
}

void FlexGrid::setCol(int col)
{
    vaA(fila_, qBound(0, col, qMax(0, Cols() - 1)));
}

void FlexGrid::vaA(int fila, int col)
{
    if (fila == fila_ && col == col_)
        return;
    if (LeaveCell)
        LeaveCell();
    fila_ = fila;
    col_ = col;
    if (fila >= 1) {
        moviendo_ = true;
        setCurrentCell(fila - 1, col);
        moviendo_ = false;
    }
    if (EnterCell)
        EnterCell();
}

void FlexGrid::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableWidget::currentChanged(actual, anterior);
    if (moviendo_ || !actual.isValid())
        return;
    if (actual.column() < FixedCols() && Cols() > FixedCols()) {
        // The user never lands on the fixed column.
        setCurrentCell(actual.row(), FixedCols());
        return;
    }
    vaA(actual.row() + 1, actual.column());
}

QModelIndex FlexGrid::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    QModelIndex i = QTableWidget::moveCursor(accion, modificadores);
    if (i.isValid() && i.column() < FixedCols() && Cols() > FixedCols())
        i = model()->index(i.row(), FixedCols());
    return i;
}

int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void FlexGrid::setTopRow(int fila)
{
    verticalScrollBar()->setValue(qMax(0, fila - 1));
}

double FlexGrid::escala() const
{
    // The suite's widths count 80 twips a digit; this font's digits may be wider.
    const double digito = QFontMetricsF(font()).horizontalAdvance(u'0');
    return qMax(1.0, digito / (80.0 / Twips::PorPixel));
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return 0;
    return anchos_.value(col, Twips::dePixeles(int(std::lround(columnWidth(col) / escala()))));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    setColumnHidden(col, twips <= 0);
    if (twips <= 0)
        return;
    anchoFijado_ = true;
    setColumnWidth(col, int(std::lround(Twips::aPixeles(twips) * escala())));
    anchoFijado_ = false;
    anchos_[col] = twips;
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < alineaciones_.size() ? alineaciones_[col] : 1;
}

Qt::Alignment FlexGrid::alineacionQt(int col) const
{
    switch (ColAlignment(col)) {
    case 0: case 1: case 2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: case 4: case 5: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}

void FlexGrid::setColAlignment(int col, int alineacion)
{
    if (col < 0 || col >= columnCount())
        return;
    alineaciones_[col] = alineacion;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alineacionQt(col));
}

QRect FlexGrid::rectCelda() const
{
    if (fila_ == 0) {
        const QHeaderView *h = horizontalHeader();
        return QRect(h->mapTo(this, QPoint(h->sectionViewportPosition(col_), 0)),
                     QSize(h->sectionSize(col_), h->height()));
    }
    const QRect r = visualRect(model()->index(fila_ - 1, col_));
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

int FlexGrid::CellLeft() const { return Twips::dePixeles(rectCelda().left()); }
int FlexGrid::CellTop() const { return Twips::dePixeles(rectCelda().top()); }
int FlexGrid::CellWidth() const { return Twips::dePixeles(rectCelda().width()); }
int FlexGrid::CellHeight() const { return Twips::dePixeles(rectCelda().height()); }
int FlexGrid::Left() const { return Twips::dePixeles(x()); }
int FlexGrid::Top() const { return Twips::dePixeles(y()); }
int FlexGrid::Height() const { return Twips::dePixeles(height()); }

void FlexGrid::Clear()
{
    for (int c = 0; c < columnCount(); ++c) {
        setTextMatrix(0, c, QString());
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem *it = item(r, c))
                it->setText(QString());
    }
}

void FlexGrid::AddItem(const QString &texto)
{
    const int r = rowCount();
    insertRow(r);
    const QStringList partes = texto.split(u'\t');
    for (int c = 0; c < columnCount(); ++c)
        celda(r, c, c < partes.size() ? partes[c] : QString());
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    int ascii = Teclas::caracter(e);
    if (ascii != 0 && ascii != Teclas::Tab) {
        if (KeyPress)
            KeyPress(ascii);
        // Typed characters never start the view's own search by initial.
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void FlexGrid::focusInEvent(QFocusEvent *e)
{
    QTableWidget::focusInEvent(e);
    if (GotFocus)
        GotFocus();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    QTableWidget::mouseReleaseEvent(e);
    if (Click)
        Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    if (DblClick)
        DblClick();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (Scroll)
        Scroll();
}
