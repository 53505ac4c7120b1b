#pragma once
#include <QHash>
#include <QTableView>
#include <functional>

class DelegadoGrilla;

// A flex grid as the screens use it: a view of a table model, with the
// flex-grid members the screens' procedures name, each read from the model
// or the view. Row 0 is the fixed title row (the view's header, so it stays
// on screen while the rows scroll): grid row r is the model's row r - 1.
// Column 0 is a fixed column of row numbers. Row and Col are the current
// cell, which follows the user's navigation; LeaveCell runs while Row and
// Col still name the cell being left, then EnterCell on the new one.
// Measures are in twips.
//
// The grid holds no text of its own: what a cell shows is the model's. The
// in-cell editor is the screen's, placed over the current cell by the
// grid's delegate.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    // The model's rows are the grid's rows below the titles; it answers
    // setRows and AddItem (see Filas).
    void setModel(QAbstractItemModel *modelo) override;

    int Rows() const;
    void setRows(int filas);
    int Cols() const;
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
    QString TextMatrix(int fila, int col) const;

    // Widths in twips of the suite's grid font (a digit is 80 twips): the
    // grid widens them to its own font, so a column holds the same characters.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Shows a column wider or narrower than set (a column stretched with
    // the window); ColWidth keeps telling the width set.
    void setAnchoVisible(int col, int pixeles);
    // 1 left, 4 centre, 7 right (… 8 right-bottom): the flex grid's codes.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alineacion);

    // The current cell, relative to the grid's own top-left corner, and the
    // grid's height: the rule that keeps the current row in view reads them
    // (the editor is placed by the delegate, not by measures).
    int CellTop() const;
    int CellHeight() const;
    int Height() const;

    // Back to the first row and column, at the top.
    void Clear();
    // One more row at the end.
    void AddItem(const QString &texto);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Lays the editor over the current cell, as the delegate places one.
    void ubicaEditor(QWidget *editor) const;

    // Drops every handler: the screen that set them is going away.
    void desconecta();

    std::function<void()> Click, DblClick, EnterCell, LeaveCell, GotFocus, Scroll;
    std::function<void(int &keyAscii)> KeyPress;

    // What the grid asks of its model beyond reading it: how many rows it
    // shows. A model that is not one of these has the rows it has.
    class Filas {
    public:
        virtual ~Filas() = default;
        virtual void setFilas(int filas) = 0;
    };

protected:
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void vaA(int fila, int col);
    QRect rectCelda() const;
    double escala() const;

    DelegadoGrilla *delegado_ = nullptr;
    QHash<int, int> anchos_;       // twips as set, by column
    QHash<int, int> alineaciones_; // the flex grid's codes, by column
    bool anchoFijado_ = false;
    int fila_ = 0;
    int col_ = 0;
    bool moviendo_ = false;
};
