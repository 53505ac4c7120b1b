/*
 * Keeps a key-to-item hash and an insertion-order list beside the tree, so lookups by key and
 * walks in the order of addition do not depend on where a node sits. Keys are case-folded for the
 * hash, while each item keeps the spelling it was given. The flag marcando_ is raised around every
 * check-state change the code makes, so the itemChanged handler reports only the user's clicks as
 * nodoMarcado. Check boxes exist only while casillas_ is on.
 */
#include "ArbolNodos.h"
#include "AppError.h"

namespace {
constexpr int RolClave = Qt::UserRole;
} // namespace

ArbolNodos::ArbolNodos(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *n, int columna) {
        // itemChanged fires for any change to the item's data, so only column 0 changes made
        // outside the class's own marking count, and only while boxes are shown.
        if (!marcando_ && casillas_ && columna == 0)
            emit nodoMarcado(n);
    });
}

QTreeWidgetItem *ArbolNodos::agrega(QTreeWidgetItem *relativo, Relacion relacion, const QString &clave,
                                    const QString &texto)
{
    // The folded key means "Caja" and "CAJA" collide and the second one throws before any item is
    // built.
    const QString k = clave.toCaseFolded();
    if (porClave_.contains(k))
        throw AppError(ClaveRepetida, QStringLiteral("La clave no es única en la colección."));
    QTreeWidgetItem *nuevo = new QTreeWidgetItem;
    nuevo->setText(0, texto);
    nuevo->setData(0, RolClave, clave);
    // Without auto-tristate, checking a parent leaves its children's boxes as they are.
    nuevo->setFlags((nuevo->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    // Held through the insertion so that no itemChanged raised meanwhile is taken for a user's
    // check.
    marcando_ = true;
    if (casillas_)
        nuevo->setCheckState(0, Qt::Unchecked);
    // A top-level relativo with Siguiente yields no parent, so the node is inserted right after it
    // at the first level; with Hijo, relativo itself is the parent.
    QTreeWidgetItem *padre = !relativo ? nullptr : relacion == Hijo ? relativo : relativo->parent();
    if (padre) {
        padre->addChild(nuevo);
    } else if (relacion == Siguiente && relativo) {
        insertTopLevelItem(indexOfTopLevelItem(relativo) + 1, nuevo);
    } else {
        addTopLevelItem(nuevo);
    }
    marcando_ = false;
    porClave_.insert(k, nuevo);
    orden_.append(nuevo);
    return nuevo;
}

QTreeWidgetItem *ArbolNodos::nodo(const QString &clave) const
{
    return porClave_.value(clave.toCaseFolded());
}

QString ArbolNodos::clave(const QTreeWidgetItem *nodo) const
{
    return nodo ? nodo->data(0, RolClave).toString() : QString();
}

void ArbolNodos::limpia()
{
    clear();
    porClave_.clear();
    orden_.clear();
}

void ArbolNodos::setCasillas(bool v)
{
    casillas_ = v;
    marcando_ = true;
    // orden_ reaches nodes at every depth, which a walk of the top-level items would not.
    for (QTreeWidgetItem *n : std::as_const(orden_)) {
        if (v)
            n->setCheckState(0, Qt::Unchecked);
        else
            n->setData(0, Qt::CheckStateRole, QVariant());
    }
    marcando_ = false;
}

bool ArbolNodos::marcado(const QTreeWidgetItem *nodo) const
{
    return casillas_ && nodo && nodo->checkState(0) == Qt::Checked;
}

void ArbolNodos::setMarcado(QTreeWidgetItem *nodo, bool v)
{
    if (!casillas_ || !nodo)
        return;
    marcando_ = true;
    nodo->setCheckState(0, v ? Qt::Checked : Qt::Unchecked);
    marcando_ = false;
}
