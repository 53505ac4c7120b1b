// The tree window on the demo company and on small code tables.
#include "ArbolNodos.h"
#include "DemoConsultas.h"
#include "Lib_FrmCons3Tree.h"
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Two tables for the tree. ARBOL read by ORDEN yields the codes 1, 11, 111, 12, 2, so nesting and
// a return to a shorter prefix both occur. CADENA holds a chain of five codes, each extending the
// one before, plus 2, to see how far checking a node reaches.
const char *kArbol = R"(
CREATE TABLE ARBOL (ORDEN INTEGER, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40));
INSERT INTO ARBOL VALUES (1, '1', 'Uno'), (2, '11', 'Once'), (3, '111', 'Ciento once'), (4, '12', 'Doce'),
                         (5, '2', 'Dos');
CREATE TABLE CADENA (CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40));
INSERT INTO CADENA VALUES ('1', 'Uno'), ('11', 'Once'), ('111', 'Ciento once'), ('1111', 'Mil ciento once'),
                          ('11111', 'Once mil'), ('2', 'Dos');
)";

// Builds a tree window from a statement, the returned column and the checkbox flag, then loads,
// shows and activates it. The test fails here if the window never becomes active, because the key
// presses sent later go to the active window.
struct Arbol {
    Lib_FrmCons3Tree v;
    Arbol(DemoConsultas &d, const QString &sql, const QString &campo = {}, bool casillas = false)
        : v(d.db, d.dialogs, PedidoConsulta{.SQL = sql, .CampoDevuelto = campo, .CheckBoxes = casillas})
    {
        v.Form_Load();
        v.show();
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    }
    // Node keys are "A" followed by the row's code, and the root's key is "A" alone, so
    // nodo("111") looks up "A111".
    QTreeWidgetItem *nodo(const QString &codigo) { return v.TreeV->nodo("A" + codigo); }
    // Returns the key of the node's parent. A missing node or a node without a parent yields
    // "(ninguno)", so a wrong shape shows up in the failure message instead of dereferencing null.
    QString padre(const QString &codigo)
    {
        const QTreeWidgetItem *n = nodo(codigo);
        return n && n->parent() ? v.TreeV->clave(n->parent()) : QString("(ninguno)");
    }
    QString seleccionado() { return v.TreeV->clave(v.TreeV->currentItem()); }
};
} // namespace

// Each code hangs under the nearest earlier code that begins it. For 12, arriving after 111,
// neither 111 nor 11 begins it, but 1 does, so its parent is A1; 2 has no such code and hangs from
// the root.
TEST(ArbolTest, ALongerCodeAfterAShorterOneIsItsChild)
{
    DemoConsultas demo(kArbol);
    Arbol a(demo, "SELECT CODIGO, DESCRIPCION FROM ARBOL ORDER BY ORDEN");
    EXPECT_EQ(a.v.windowTitle(), "Consulta...");
    // Six nodes: the root, titled like the window, plus one per row.
    ASSERT_EQ(a.v.TreeV->nodos().size(), 6);
    EXPECT_EQ(a.v.TreeV->nodos().first()->text(0), "Consulta...");
    // A node's text is the code, " - " and the description.
    EXPECT_EQ(a.nodo("111")->text(0), "111 - Ciento once");
    const struct {
        const char *codigo, *padre;
    } forma[] = {{"1", "A"}, {"11", "A1"}, {"111", "A11"}, {"12", "A1"}, {"2", "A"}};
    for (const auto &f : forma)
        EXPECT_EQ(a.padre(f.codigo), f.padre) << f.codigo;
    EXPECT_TRUE(a.v.TreeV->nodos().first()->isExpanded());
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

// The empty code and the NULL code add no node. The second '11' raises error 35602 once, and after
// the Ignore answer the build goes on.
TEST(ArbolTest, EmptyCodesAreLeftOutAndARepeatedCodeIsReported)
{
    DemoConsultas demo(kArbol);
    demo.Ejecuta("INSERT INTO ARBOL VALUES (6, '', 'Sin código'), (7, NULL, 'Nulo'), (8, '11', 'Otra vez once'),"
                  " (9, '21', 'Veintiuno');");
    // The only queued answer is Ignore, so a second dialog would find no answer and the size check
    // below would fail.
    demo.dialogs.respuestas = {Msg::Ignore};
    Arbol a(demo, "SELECT CODIGO, DESCRIPCION FROM ARBOL ORDER BY ORDEN");
    ASSERT_EQ(demo.dialogs.preguntas.size(), 1);
    EXPECT_EQ(demo.dialogs.preguntas.first().prompt,
              "Se ha producido el error N° 35602:\nLa clave no es única en la colección.\n\nRutina: ArmarTreeVAutomatico");
    EXPECT_EQ(demo.dialogs.preguntas.first().title, "Error en ArmarTreeVAutomatico");
    // Row 8 repeats 11 and adds nothing, while row 9 still lands under 2.
    EXPECT_EQ(a.v.TreeV->nodos().size(), 7); // root, the five rows and 21
    EXPECT_EQ(a.padre("21"), "A2");
    // The first row with a code keeps the node and its text; the repeat does not replace it.
    EXPECT_EQ(a.nodo("11")->text(0), "11 - Once");

    // A statement with no rows still gives the root node with its title.
    Arbol vacio(demo, "SELECT CODIGO, DESCRIPCION FROM ARBOL WHERE CODIGO = 'nada'");
    ASSERT_EQ(vacio.v.TreeV->nodos().size(), 1);
    EXPECT_EQ(vacio.v.TreeV->nodos().first()->text(0), "Consulta...");
}

// CADENA read by code forms the chain 1 > 11 > 111 > 1111 > 11111. Space on a node sets that node
// and the three levels under it to the node's new state. The first Space checks A1 to A1111. The
// second Space unchecks those four but leaves A11111, which was checked by hand. Space on 11 then
// reaches down to A11111.
TEST(ArbolTest, CheckingANodeCarriesToThreeLevelsBelow)
{
    DemoConsultas demo(kArbol);
    Arbol a(demo, "SELECT CODIGO, DESCRIPCION FROM CADENA ORDER BY CODIGO", "CODIGO", true);
    // The tree takes focus so that Space goes to it and not to the search box, which has focus at
    // first.
    a.v.TreeV->setFocus();
    a.v.TreeV->setCurrentItem(a.nodo("1"));
    Tecla(a.v, Qt::Key_Space);
    // Lists the keys of the checked nodes in nodos() order, which is also the order the assertions
    // expect.
    auto marcados = [&] {
        QStringList r;
        for (QTreeWidgetItem *n : a.v.TreeV->nodos())
            if (a.v.TreeV->marcado(n))
                r.append(a.v.TreeV->clave(n));
        return r;
    };
    EXPECT_EQ(marcados(), (QStringList{"A1", "A11", "A111", "A1111"})); // a fourth level keeps its state
    a.v.TreeV->setMarcado(a.nodo("11111"), true);
    Tecla(a.v, Qt::Key_Space);
    EXPECT_EQ(marcados(), (QStringList{"A11111"}));
    a.v.TreeV->setCurrentItem(a.nodo("11"));
    Tecla(a.v, Qt::Key_Space);
    EXPECT_EQ(marcados(), (QStringList{"A11", "A111", "A1111", "A11111"}));
    // Return closes the window and returns the checked codes without their "A" prefix.
    Tecla(a.v, Qt::Key_Return);
    EXPECT_FALSE(a.v.isVisible());
    EXPECT_EQ(a.v.Resultado.Valores, (QStringList{"11", "111", "1111", "11111"}));
}

// Text typed in the search box selects the first node whose code or description begins with it.
// Text that matches nothing keeps the last selection. F5 filters the statement by description,
// empties the box and rebuilds the tree. Down moves focus into the tree, and Alt+N reruns the
// current statement.
TEST(ArbolTest, TypingSelectsByCodeOrDescriptionAndF5SearchesTheDatabase)
{
    DemoConsultas demo;
    Arbol a(demo, "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", "IDFAMILIA");
    // Focus starts on the search box, so Teclea types into it.
    EXPECT_EQ(QApplication::focusWidget(), a.v.CmbSearch);
    EXPECT_EQ(a.v.CmbSearch->toolTip(), "F5 realiza nueva busqueda");
    Teclea(a.v, "CA");
    EXPECT_EQ(a.seleccionado(), "A21"); // Cables y Conductores
    Tecla(a.v, Qt::Key_Backspace);
    Tecla(a.v, Qt::Key_Backspace);
    Teclea(a.v, "12");
    EXPECT_EQ(a.seleccionado(), "A12");
    Teclea(a.v, "9");
    EXPECT_EQ(a.seleccionado(), "A12"); // nothing begins with 129

    a.v.CmbSearch->setText("or");
    Tecla(a.v, Qt::Key_F5);
    // The condition is placed before the statement's own ORDER BY, which leaves two spaces before
    // where.
    EXPECT_EQ(a.v.Pedido.SQL, "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS  where Descripcion like '%or%' "
                              "ORDER BY IDFAMILIA");
    EXPECT_EQ(a.v.CmbSearch->text(), "");
    // After the rebuild only rows whose description contains "or" remain, under the root.
    QStringList claves;
    for (QTreeWidgetItem *n : a.v.TreeV->nodos())
        claves.append(a.v.TreeV->clave(n));
    EXPECT_EQ(claves, (QStringList{"A", "A11", "A111", "A122", "A21", "A33"})); // "or" anywhere
    Tecla(a.v, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), a.v.TreeV);
    a.v.TreeV->setCurrentItem(a.nodo("21"));
    Tecla(a.v, Qt::Key_N, Qt::AltModifier); // "Nueva Busqueda" rebuilds the current statement
    // The rebuild is awaited until the tree again has six nodes and the current item is the root.
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.v.TreeV->nodos().size() == 6 && a.seleccionado() == "A"; }));
}

// For each case the test types a description, presses Return and reads ValorDevuelto. The column
// name matches without regard to case ("IdFamilia"). The fourth case writes an empty value over
// "antes".
TEST(ArbolTest, ChoosesFamiliesPositionsAndCostCentres)
{
    DemoConsultas demo("INSERT INTO TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('4', 'Sin centro');");
    const struct {
        const char *sql, *campo, *teclea;
        QString devuelto;
    } casos[] = {
        {"SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", "IdFamilia", "tuercas", "112"},
        {"SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", "IDPOSICION", "7318", "7318"},
        {"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO", "CODIGO", "distrib", "32"},
        {"SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", "CODIGO", "sin centro", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        Arbol a(demo, c.sql, c.campo);
        // The "antes" preset tells a value the window wrote apart from one it never touched.
        a.v.Resultado.ValorDevuelto = "antes";
        Teclea(a.v, c.teclea);
        Tecla(a.v, Qt::Key_Return);
        EXPECT_FALSE(a.v.isVisible());
        EXPECT_EQ(a.v.Resultado.ValorDevuelto, c.devuelto);
    }
    // Return with a column the window does not handle leaves ValorDevuelto untouched, unlike the
    // empty value written above.
    Arbol otro(demo, "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO", "DESCRIPCION");
    otro.v.Resultado.ValorDevuelto = "antes";
    Tecla(otro.v, Qt::Key_Return);
    EXPECT_EQ(otro.v.Resultado.ValorDevuelto, "antes"); // a column the window does not know

    Arbol posiciones(demo, "SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", "IDPOSICION", true);
    posiciones.v.TreeV->setFocus();
    posiciones.v.TreeV->setCurrentItem(posiciones.nodo("82"));
    Tecla(posiciones.v, Qt::Key_Space);
    Tecla(posiciones.v, Qt::Key_Return);
    // Checking 82 returns it and the positions under it, in tree order.
    EXPECT_EQ(posiciones.v.Resultado.Valores, (QStringList{"82", "8204", "820411", "8205", "820540", "820559"}));
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

// A request with arbol set opens the tree window through Hace. The request's Checks turns into the
// window's CheckBoxes. After a return, Checks is cleared and CampoDevuelto is emptied.
TEST(ArbolTest, EscapeCancelsAndTheRequestOpensTheTreeWhenAsked)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "IDFAMILIA";
    consulta->Checks = true;
    // AlAbrirse runs this callback on the dialog once it opens. Typing selects a family, Down
    // moves focus into the tree, and Space checks that family and its sub-levels.
    AlAbrirse al([](QDialog &d) {
        auto &v = dynamic_cast<Lib_FrmCons3Tree &>(d);
        EXPECT_TRUE(v.Pedido.CheckBoxes);
        Teclea(d, "pintur");
        Tecla(d, Qt::Key_Down);
        Tecla(d, Qt::Key_Space);
        Tecla(d, Qt::Key_Return);
    });
    Pedido p{"SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"};
    p.arbol = true;
    consulta->Cantidades = QStringList{"de antes"};
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_EQ(consulta->Valores, (QStringList{"3", "31", "32", "33"}));
    EXPECT_EQ(consulta->Cantidades, QStringList{"de antes"}); // the tree gives no quantities
    EXPECT_FALSE(consulta->Checks);
    EXPECT_EQ(consulta->CampoDevuelto, "");

    // CampoDevuelto is set again because the previous call emptied it.
    consulta->CampoDevuelto = "IDFAMILIA";
    // Escape cancels. Both the single value and the list come back empty.
    AlAbrirse cancela([](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    p.Hace(*consulta);
    ASSERT_TRUE(cancela.seAbrio());
    EXPECT_EQ(consulta->ValorDevuelto, "");
    EXPECT_FALSE(consulta->Valores);
}
