#pragma once
#include <QHash>
#include <QTableWidget>
#include <functional>

// A flex grid as the screens use it, over Qt's table widget. Row 0 is the
// fixed title row (the view's header, so it stays on screen while the rows
// scroll); column 0 is a fixed column of row numbers. Row and Col are the
// grid's current cell, which follows the user's navigation; LeaveCell runs
// while Row and Col still name the cell being left, then EnterCell on the
// new one. Measures are in twips.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const { return rowCount() + 1; }
    void setRows(int filas);
    int Cols() const { return columnCount(); }
    void setCols(int columnas);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }
    int Row() const { return fila_; }
    void setRow(int fila);
    int Col() const { return col_; }
    void setCol(int col);
    // The first row of the scrolling part shown at the top.
    int TopRow() const;
    void setTopRow(int fila);

    QString Text() const { return TextMatrix(fila_, col_); }
    void setText(const QString &t) { setTextMatrix(fila_, col_, t); }
    QString TextMatrix(int fila, int col) const;
    void setTextMatrix(int fila, int col, const QString &t);

    // Widths in twips of the suite's grid font (a digit is 80 twips): the
    // grid widens them to its own font, so a column holds the same characters.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // 1 left, 4 centre, 7 right (… 8 right-bottom): the flex grid's codes.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alineacion);
    int FillStyle = 0;

    // The current cell, relative to the grid's own top-left corner.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    int Left() const;
    int Top() const;
    int Height() const;

    // Empties every cell, titles included.
    void Clear();
    void AddItem(const QString &texto);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Drops every handler: the screen that set them is going away.
    void desconecta();

    std::function<void()> Click, DblClick, EnterCell, LeaveCell, GotFocus, Scroll;
    std::function<void(int &keyAscii)> KeyPress;

protected:
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QTableWidgetItem *celda(int filaVista, int col, const QString &texto = QString());
    void vaA(int fila, int col);
    QRect rectCelda() const;
    double escala() const;
    Qt::Alignment alineacionQt(int col) const;

    QHash<int, int> anchos_; // twips as set, by column
    bool anchoFijado_ = false;
    int fila_ = 0;
    int col_ = 0;
    bool moviendo_ = false;
    QList<int> alineaciones_;
};
