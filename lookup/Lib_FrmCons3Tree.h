#pragma once
#include "Utilidades.h"
#include <QDialog>
#include <QStringList>
#include <QVariant>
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
// every lookup, as the list window.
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
    Lib_FrmCons3Tree(DB_Dll &db, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- Properties ----
    QString SQL;
    QString CampoDevuelto;
    std::optional<QStringList> CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QVariant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = true;
    std::optional<QStringList> Valores;
    std::optional<QStringList> Cantidades;
    bool UsaCantidades = false;

    // ---- Procedures and events ----
    void Form_Load();
    void Form_Unload();
    void ArmarTreeVAutomatico();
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
    // The value a chosen node gives for CampoDevuelto, looked up in its
    // table; nothing for a CampoDevuelto the window does not know.
    std::optional<QString> valorDeNodo(const QString &codigo, bool marcado);

    DB_Dll &db_;
    Dialogs &dialogs_;
    Utilidades util_;
};
