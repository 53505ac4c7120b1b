#pragma once
#include "PedidoConsulta.h"
#include "ResultadoConsulta.h"
#include "Utilidades.h"
#include <QDialog>
#include <optional>

class ArbolNodos;
class DB_Dll;
class Dialogs;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// The tree lookup window: the rows of a two-column statement (a code and
// its description) as a tree in which a longer code after a shorter one is
// its child. The user picks a node, or checks several, and the window
// returns codes of families, positions or cost centres. Modal and fresh for
// every lookup, as the list window; of what it is asked it reads SQL,
// CampoDevuelto and CheckBoxes, and it gives back ValorDevuelto and Valores.
//
// Keys: Enter chooses, Escape cancels; typing in the box selects the first
// node whose code or description begins with the text; F5 searches the
// database for descriptions holding the text; Up, Down, Page Up and Page
// Down go from the box to the tree; Space checks a node and the three
// levels below it.
//
// Object names: the window "Lib_FrmCons3Tree", the tree "TreeV", the box
// "CmbSearch_0", the buttons "CmdAceptar", "CmdCancelar" and "CmdNueva".
class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    Lib_FrmCons3Tree(DB_Dll &db, Dialogs &dialogs, PedidoConsulta pedido, QWidget *parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- Properties ----
    PedidoConsulta Pedido;
    ResultadoConsulta Resultado;

    // ---- Procedures and events ----
    void Form_Load();
    void Form_Unload();
    void CmbSearch_Change();
    // Answers whether it took the key.
    bool CmbSearch_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void TreeV_NodeCheck(QTreeWidgetItem *Node);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();

    // ---- Controls ----
    ArbolNodos *TreeV = nullptr;
    QLineEdit *CmbSearch = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    void armaVentana();
    // The tree of the statement's rows, under the root "Consulta...".
    void ArmarTreeVAutomatico();
    // The value a chosen node gives for CampoDevuelto, looked up in its
    // table; nothing for a CampoDevuelto the window does not know.
    std::optional<QString> valorDeNodo(const QString &codigo, bool marcado);

    DB_Dll &db_;
    Dialogs &dialogs_;
    Utilidades util_;
};
