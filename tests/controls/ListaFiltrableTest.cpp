/*
 * Tests a filterable list whose header carries one search box per column, and a tree of nodes
 * placed by relative and looked up by key. The list test loads rows through the list's model, sets
 * up the boxes and column widths, shows the window and waits for it to be exposed before
 * measuring. It then checks the boxes against their columns again after a resize and after a
 * horizontal scroll. The tree test builds four nodes and checks parents, lookup, the repeated-key
 * error, the marked signal and clearing.
 */
#include "ArbolNodos.h"
#include "AppError.h"
#include "CabeceraFiltros.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Each box over its column: same left edge, a little narrower.
void cajasSobreColumnas(const ListaFiltrable &l)
{
    // Positions are taken relative to the header's viewport, so after a horizontal scroll a column
    // off to the left gives its box a negative x.
    const CabeceraFiltros *c = l.cabecera();
    for (int i = 0; i < c->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->caja(i)->x(), c->sectionViewportPosition(i));
        // For example, a 150-pixel section needs a 147-pixel box, and a section narrowed to 60
        // needs 57.
        EXPECT_EQ(c->caja(i)->width(), c->sectionSize(i) - 3);
        EXPECT_LT(c->caja(i)->geometry().bottom(), c->viewport()->geometry().top()); // above the captions
    }
}
} // namespace

TEST(ListaFiltrableTest, SearchBoxesFollowTheirColumnsAsTheyAreResizedAndScrolled)
{
    ListaFiltrable l;
    ModeloFilas::Carga filas;
    // Fifty rows in a 200-pixel-high window, and five 150-pixel columns (750 in all) in a
    // 300-pixel width, so the list scrolls both ways.
    for (int f = 0; f < 50; ++f)
        filas.agregaFila(std::vector<QString>{QString::number(f), "uno", "dos", "tres", "cuatro"});
    l.modelo()->carga(std::move(filas), {"A", "B", "C", "D", "E"});
    // The boxes are defined after the load, one for each of the five captioned columns.
    l.cabecera()->defineCajas(5);
    for (int i = 0; i < 5; ++i)
        l.cabecera()->resizeSection(i, 150);
    l.resize(300, 200);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    cajasSobreColumnas(l);

    l.cabecera()->resizeSection(0, 60);
    cajasSobreColumnas(l);
    // Scrolling to the far right moves the first 60-pixel column fully out of view.
    l.horizontalScrollBar()->setValue(l.horizontalScrollBar()->maximum());
    EXPECT_LT(l.cabecera()->caja(0)->x(), 0); // scrolled out to the left
    cajasSobreColumnas(l);

    // Row 40 lies below the visible rows, so selecting it makes the list scroll.
    l.seleccionaFila(40);
    EXPECT_EQ(l.filaSeleccionada(), 40);
    EXPECT_EQ(l.horizontalScrollBar()->value(), l.horizontalScrollBar()->maximum()); // only up or down
    // Asking for fewer boxes afterwards brings the count down to two.
    l.cabecera()->defineCajas(2);
    EXPECT_EQ(l.cabecera()->cajas(), 2);
}

TEST(ArbolNodosTest, PlacesNodesByRelativeAndRefusesARepeatedKey)
{
    ArbolNodos a;
    a.setCasillas(true);
    QSignalSpy marcados(&a, &ArbolNodos::nodoMarcado);
    // A null relative with Siguiente gives a top-level node, and Hijo makes a child of the
    // relative. Siguiente from uno adds a sibling under uno's parent, raiz.
    QTreeWidgetItem *raiz = a.agrega(nullptr, ArbolNodos::Siguiente, "A", "Consulta...");
    QTreeWidgetItem *uno = a.agrega(raiz, ArbolNodos::Hijo, "A1", "1 - Uno");
    QTreeWidgetItem *dos = a.agrega(uno, ArbolNodos::Siguiente, "A2", "2 - Dos");
    QTreeWidgetItem *once = a.agrega(uno, ArbolNodos::Hijo, "A11", "11 - Once");
    EXPECT_EQ(uno->parent(), raiz);
    EXPECT_EQ(dos->parent(), raiz);
    EXPECT_EQ(once->parent(), uno);
    // The order is the order of insertion, not tree order: once, a child of uno, still comes after
    // dos.
    EXPECT_EQ(a.nodos(), (QList<QTreeWidgetItem *>{raiz, uno, dos, once}));
    // Lookup by key ignores letter case, while clave gives back the key as it was given.
    EXPECT_EQ(a.nodo("a11"), once);
    EXPECT_EQ(a.clave(once), "A11");
    try {
        // "a2" differs from the existing "A2" only by case and is still refused, and the failed
        // call adds nothing.
        a.agrega(raiz, ArbolNodos::Hijo, "a2", "otra vez");
        FAIL() << "a repeated key must fail";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, ArbolNodos::ClaveRepetida);
        EXPECT_EQ(e.Description, "La clave no es única en la colección.");
    }
    EXPECT_EQ(a.nodos().size(), 4);

    a.setMarcado(dos, true); // the program's own marks raise nothing
    EXPECT_TRUE(a.marcado(dos));
    EXPECT_EQ(marcados.count(), 0);
    // Setting the check state on the item itself stands for the user. This raises nodoMarcado with
    // the item as its first argument, unlike setMarcado.
    once->setCheckState(0, Qt::Checked); // as the user's click does
    ASSERT_EQ(marcados.count(), 1);
    EXPECT_EQ(marcados.first().first().value<QTreeWidgetItem *>(), once);
    // Clearing empties the key lookup as well as the tree.
    a.limpia();
    EXPECT_TRUE(a.nodos().isEmpty());
    EXPECT_EQ(a.nodo("A1"), nullptr);
}
