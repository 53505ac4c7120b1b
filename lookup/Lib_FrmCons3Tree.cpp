/*
 * Shows a lookup statement's rows as a tree of codes under one root node. Each row's first column
 * is its code and its second its description, and the code's length decides whether the row goes
 * beside or under the node before it. Typing in the box selects the first node whose code or
 * description begins with the text. The new-search key narrows Pedido.SQL through
 * SentenciaBusqueda and reloads. On choice, the code of the current node, or of each checked node,
 * is resolved against the table of the returned column and written to Resultado.
 */
#include "Lib_FrmCons3Tree.h"
#include "ArbolNodos.h"
#include "BotonesConsulta.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Pasos.h"
#include "SentenciaBusqueda.h"
#include "TablaTeclas.h"
#include "Texto.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// The prefix of every node key, and the whole key of the root; dropping the first character gives
// back the row's code.
const QString ClaveRaiz = QStringLiteral("A");

// The table and column where a returned column's codes live.
struct Origen {
    const char *tabla;
    const char *columna;
};

// Only these three returned columns have a source table; for any other CampoDevuelto, valorDeNodo
// returns nothing.
std::optional<Origen> origenDe(const QString &campo)
{
    if (Texto::iguales(campo, QStringLiteral("IDFAMILIA")))
        return Origen{"V_TA_FAMILIAS", "IDFAMILIA"};
    if (Texto::iguales(campo, QStringLiteral("IDPOSICION")))
        return Origen{"MA_POSICIONES", "IDPOSICION"};
    if (Texto::iguales(campo, QStringLiteral("CODIGO")))
        return Origen{"TA_CCOSTO", "CODIGO"};
    return std::nullopt;
}
} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(DB_Dll &db, Dialogs &dialogs, PedidoConsulta pedido, QWidget *parent)
    : QDialog(parent), Pedido(std::move(pedido)), db_(db), dialogs_(dialogs), util_(dialogs)
{
    // A failure the window passes over goes to the program's error log too.
    util_.setAnotador(db.Anotador());
    armaVentana();
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::armaVentana()
{
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    setModal(true);
    CmbSearch = new QLineEdit(this);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch_0"));
    CmbSearch->setToolTip(TablaTeclas::ayudaNuevaBusqueda());
    CmbSearch->installEventFilter(this);
    connect(CmbSearch, &QLineEdit::textChanged, this, &Lib_FrmCons3Tree::CmbSearch_Change);
    TreeV = new ArbolNodos(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    // A double-click chooses the node, so it does not also expand it.
    TreeV->setExpandsOnDoubleClick(false);
    connect(TreeV, &ArbolNodos::nodoMarcado, this, &Lib_FrmCons3Tree::TreeV_NodeCheck);
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });

    const BotonesConsulta botones(this);
    CmdAceptar = botones.aceptar;
    CmdCancelar = botones.cancelar;
    CmdNueva = botones.nueva;
    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdNueva_Click);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(CmbSearch);
    todo->addWidget(TreeV, 1);
    todo->addLayout(botones.fila);
    setTabOrder(CmbSearch, TreeV);
    setTabOrder(TreeV, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    setTabOrder(CmdCancelar, CmdNueva);
    resize(480, 520);
}

void Lib_FrmCons3Tree::Form_Load()
{
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("FORM_LOAD")); });
    // Steps are joined with &&, so a failing step keeps the later ones from running.
    pasos.paso([&] { Resultado.Valores = QStringList(); }) && pasos.paso([&] {
        TreeV->limpia();
        TreeV->setCasillas(Pedido.CheckBoxes);
    }) && pasos.paso([&] { ArmarTreeVAutomatico(); });
    // Focus goes to the box whatever the steps did.
    CmbSearch->setFocus();
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico()
{
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("ArmarTreeVAutomatico")); });
    QTreeWidgetItem *nodo = nullptr;
    Recordset rs;
    bool abierto = false;
    const bool seguir =
        pasos.paso([&] {
            TreeV->limpia();
            TreeV->setCasillas(Pedido.CheckBoxes);
        }) &&
        pasos.paso([&] {
            nodo = TreeV->agrega(nullptr, ArbolNodos::Siguiente, ClaveRaiz, QStringLiteral("Consulta..."));
            nodo->setExpanded(true);
            TreeV->setCurrentItem(nodo);
        }) &&
        pasos.paso([&] { abierto = db_.AbrirRecordset(Pedido.SQL, rs, &db_.gCnn, Ado::OpenDynamic, Ado::LockReadOnly); });
    // The tree keeps at most the root when a step failed or the statement did not open.
    if (!seguir || !abierto || !nodo)
        return;
    // Every row is fetched before the set is closed, so the tree is built without holding the
    // database open.
    const QVector<QVector<QVariant>> filas = rs.GetRows();
    db_.CierraRecordset(rs);
    for (const QVector<QVariant> &fila : filas) {
        // If a row is shorter than two columns, value returns an empty QVariant for the missing
        // column.
        const QString codigo = Utilidades::ValorTexto(fila.value(0));
        // A row without a code has no key of its own: it is left out.
        if (codigo.trimmed().isEmpty())
            continue;
        // With keys A, A01, A0101, A0102 and A02: A01 is longer than A and becomes its child.
        // A0101 becomes a child of A01. A0102 is as long as A0101 and becomes its sibling. A02
        // climbs back to A01 and becomes its sibling. Parents must therefore come before their
        // children in the rows.
        const QString clave = ClaveRaiz + codigo;
        const QString texto = codigo + QStringLiteral(" - ") + Utilidades::ValorTexto(fila.value(1));
        // Each row goes next to or under the row before it, climbing while
        // its code is shorter.
        while (clave.size() < TreeV->clave(nodo).size() && nodo->parent())
            nodo = nodo->parent();
        const auto relacion =
            clave.size() == TreeV->clave(nodo).size() ? ArbolNodos::Siguiente : ArbolNodos::Hijo;
        // A node that cannot be added ends the build, keeping the nodes placed so far.
        if (!pasos.paso([&] { nodo = TreeV->agrega(nodo, relacion, clave, texto); }))
            return;
    }
}

void Lib_FrmCons3Tree::Form_Unload()
{
    try {
        TreeV->limpia();
    } catch (const AppError &e) {
        dialogs_.MsgBox(e.Description, Msg::OkOnly | Msg::Critical, QStringLiteral("Aviso al Operador"));
    }
}

// ---- Searching ----

void Lib_FrmCons3Tree::CmbSearch_Change()
{
    // The text is split at its first "-". For "0101 - Ferreteria", the search "fer" matches on the
    // description, with letter case ignored. An empty box matches the first node that has a dash.
    const QString buscado = CmbSearch->text();
    for (QTreeWidgetItem *n : TreeV->nodos()) {
        const QString texto = n->text(0);
        const qsizetype guion = texto.indexOf(u'-');
        if (guion < 0)
            continue; // the root: no code, no description
        if (texto.left(guion).trimmed().startsWith(buscado, Qt::CaseInsensitive) ||
            texto.mid(guion + 1).trimmed().startsWith(buscado, Qt::CaseInsensitive)) {
            TreeV->setCurrentItem(n);
            TreeV->scrollToItem(n);
            return;
        }
    }
}

bool Lib_FrmCons3Tree::CmbSearch_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    if (TablaTeclas::es(TablaTeclas::nuevaBusqueda(), KeyCode, Shift)) {
        // As in the list: a statement the search cannot read is left as it
        // was, and the load tells what the database makes of it.
        Pasos::Silencioso().paso([&] { Pedido.SQL = SentenciaBusqueda::Arbol(Pedido.SQL, CmbSearch->text()); });
        CmbSearch->clear();
        Form_Load();
        return true;
    }
    switch (KeyCode) {
    // These keys move focus to the tree without being passed on to the box.
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        TreeV->setFocus();
        return true;
    default:
        return false;
    }
}

bool Lib_FrmCons3Tree::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the box is filtered; the tree and the buttons keep their own key handling.
    if (objeto == CmbSearch && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        return CmbSearch_KeyDown(k->key(), k->modifiers());
    }
    return false;
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    // Rebuilds from the current Pedido.SQL, including any condition added by the new-search key,
    // and leaves the box as it is.
    ArmarTreeVAutomatico();
}

// ---- Checks, choice and cancellation ----

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem *Node)
{
    // Children, grandchildren and great-grandchildren follow the node.
    const std::function<void(QTreeWidgetItem *, int)> baja = [&](QTreeWidgetItem *padre, int niveles) {
        if (niveles == 0)
            return;
        for (int i = 0; i < padre->childCount(); ++i) {
            QTreeWidgetItem *hijo = padre->child(i);
            // Each child copies its parent's state after the parent was set, so the node's state
            // flows three levels down.
            TreeV->setMarcado(hijo, TreeV->marcado(padre));
            baja(hijo, niveles - 1);
        }
    };
    // The node itself is not changed here; only its descendants follow it.
    baja(Node, 3);
}

// Traced by case: a column outside the three returns nothing. A checked family or cost centre
// returns its trimmed code with no database read. Otherwise the code is looked up in the source
// table, and a match returns that row's value of CampoDevuelto. With no match, a checked node
// returns nothing and an unchecked one returns the empty text.
std::optional<QString> Lib_FrmCons3Tree::valorDeNodo(const QString &codigo, bool marcado)
{
    const QString &campo = Pedido.CampoDevuelto;
    const auto origen = origenDe(campo);
    if (!origen)
        return std::nullopt;
    // Checked families and cost centres are their own codes.
    if (marcado && !Texto::iguales(campo, QStringLiteral("IDPOSICION")))
        return codigo.trimmed();
    Recordset rs;
    QString valor;
    const bool hay = db_.ExisteEnTabla(QLatin1String(origen->tabla), codigo, QLatin1String(origen->columna), &rs, 8);
    if (hay)
        valor = Utilidades::ValorTexto(rs.Fields(campo).Value());
    db_.CierraRecordset(rs);
    if (marcado && !hay)
        return std::nullopt;
    return valor;
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("HScroll1_Change")); });
    // Each checked node is tried in turn, and a node whose value is nothing adds no entry.
    if (Pedido.CheckBoxes) {
        if (!Resultado.Valores)
            Resultado.Valores = QStringList();
        for (QTreeWidgetItem *n : TreeV->nodos()) {
            if (!TreeV->marcado(n))
                continue;
            pasos.paso([&] {
                // Removing the key's first character gives the code; for the root, that is the
                // empty text.
                if (const auto valor = valorDeNodo(TreeV->clave(n).mid(1), true))
                    Resultado.Valores->append(*valor);
            });
        }
    } else if (QTreeWidgetItem *n = TreeV->currentItem()) {
        pasos.paso([&] {
            if (const auto valor = valorDeNodo(TreeV->clave(n).mid(1), false))
                Resultado.ValorDevuelto = *valor;
        });
    }
    QDialog::accept();
}

void Lib_FrmCons3Tree::CmdCancelar_Click()
{
    // Cancelling empties the value and makes both collections no collection.
    Resultado.ValorDevuelto = QString();
    Pedido.CmpsDevueltos.reset();
    Resultado.Valores.reset();
    QDialog::reject();
}

void Lib_FrmCons3Tree::reject()
{
    // Escape, and closing the window from its frame, cancel the same way as the button.
    CmdCancelar_Click();
}
