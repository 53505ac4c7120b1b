#pragma once
#include <QHash>
#include <QList>
#include <QTreeWidget>

// A tree of nodes with keys: each node is added next to or under another
// one, is found by its key (letter case ignored), and the nodes can be
// walked in the order they were added. A key may be used only once.
class ArbolNodos : public QTreeWidget {
    Q_OBJECT
public:
    enum Relacion { Siguiente, Hijo };
    static constexpr long ClaveRepetida = 35602;

    explicit ArbolNodos(QWidget *parent = nullptr);

    // Adds a node: a child of `relativo`, or its next sibling; with no
    // relative, a node of the first level. Throws AppError ClaveRepetida
    // when the key is taken.
    QTreeWidgetItem *agrega(QTreeWidgetItem *relativo, Relacion relacion, const QString &clave, const QString &texto);
    QTreeWidgetItem *nodo(const QString &clave) const;
    QString clave(const QTreeWidgetItem *nodo) const;
    const QList<QTreeWidgetItem *> &nodos() const { return orden_; }
    void limpia();

    void setCasillas(bool v);
    bool marcado(const QTreeWidgetItem *nodo) const;
    void setMarcado(QTreeWidgetItem *nodo, bool v);

signals:
    // The user checked or unchecked a node (not raised by setMarcado).
    void nodoMarcado(QTreeWidgetItem *nodo);

private:
    QHash<QString, QTreeWidgetItem *> porClave_;
    QList<QTreeWidgetItem *> orden_;
    bool casillas_ = false;
    bool marcando_ = false;
};
