/*
 * Drives the lookup request end to end on the demo company. Each test builds a DemoConsultas,
 * takes a Consulta and sets up an AlAbrirse whose callback runs while the list window is open.
 * Only then does it call ConsultaSearch through Pedido::Hace, which returns once the window has
 * closed. The callback reads the window's statement, rows and labels and presses keys, with Return
 * or Escape ending it. Afterwards the test checks what the request returned, what became of the
 * caller's Pedido fields, and that no message box was asked.
 */
#include "CabeceraFiltros.h"
#include "DemoConsultas.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// qobject_cast gives null for any other dialog, and throwing turns that into a failed test instead
// of a null dereference inside the callback.
Lib_FrmCons3 &lista(QDialog &d)
{
    auto *v = qobject_cast<Lib_FrmCons3 *>(&d);
    if (!v)
        throw std::runtime_error("no es la ventana de lista");
    return *v;
}
} // namespace

TEST(ConsultaCuentasTest, OpensWithTheMaskAndWidthsTypingSelectsAndEnterReturnsTheCode)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    // The column is CODIGO, and the returned value below shows the name is matched without case.
    consulta->CampoDevuelto = "Codigo";
    QString sentencia;
    QList<int> anchos;
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        sentencia = v.Pedido.SQL;
        for (int i = 0; i < v.ListView1->cabecera()->count(); ++i)
            anchos.append(v.ListView1->cabecera()->sectionSize(i));
        EXPECT_EQ(QApplication::focusWidget(), v.CmbSearch(0));
        // Focus starts in the code box, and Tab moves it to the second box, which searches the
        // description column.
        Tecla(d, Qt::Key_Tab); // to the description's box
        Teclea(d, "caja v");
        EXPECT_EQ(v.CmbSearch(1)->text(), "caja v");
        EXPECT_EQ(QApplication::focusWidget(), v.CmbSearch(1));
        // Typing selects the first row whose description begins with the text, without a new
        // query.
        EXPECT_EQ(v.ListView1->modelo()->texto(v.ListView1->filaSeleccionada(), 1), "Caja Ventas Salón");
        Tecla(d, Qt::Key_Return);
    });
    // Only sql is set, and a bare table name makes that table's mask apply.
    Pedido p{"MA_CUENTAS"};
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    // The statement comes from the mask: TOP 1000, the mask's bar-separated columns joined by
    // commas, its filter as WHERE, and ORDER BY the first column. Each clause ends in a space.
    EXPECT_EQ(sentencia, "SELECT TOP 1000 CODIGO,DESCRIPCION,DV,CodigoOpcional FROM MA_CUENTAS WHERE IMPUTABLE = 1 "
                         "ORDER BY CODIGO ");
    // The expected sizes fit 15 twips a pixel, rounded: 2000/15 = 133.3 gives 133, and 500/15 =
    // 33.3 gives 33.
    EXPECT_EQ(anchos, (QList<int>{133, 320, 33, 100})); // 2000, 4800, 500 and 1500 twips
    EXPECT_EQ(consulta->ValorDevuelto.toString(), "1101010010002");
    // The request writes the search column it chose back into the caller's field.
    EXPECT_EQ(p.campoBusqueda, "CODIGO");
    // No message box was asked at any point during the lookup.
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

TEST(ConsultaCuentasTest, EscapeReturnsEmptyTextAndNoCollections)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "Codigo";
    consulta->ValorDevuelto = "antes";
    AlAbrirse al([](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    Pedido p{"MA_CUENTAS"};
    p.campos = QStringList{"CODIGO"};
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    // Escape leaves an empty QString, checked by type and not just by comparing equal to an empty
    // text.
    EXPECT_EQ(consulta->ValorDevuelto.typeId(), QMetaType::QString);
    EXPECT_EQ(consulta->ValorDevuelto, "");
    EXPECT_FALSE(consulta->Valores);
    // Escape also clears the caller's column list and CampoDevuelto, so both must be set again
    // before the next lookup.
    EXPECT_FALSE(p.campos); // the caller's collection is gone
    EXPECT_EQ(consulta->CampoDevuelto, "");
}

TEST(ConsultaCuentasTest, F5NarrowsOnTheDatabaseAndNuevaBusquedaGoesBack)
{
    // With UsaConsultaLIKE set to si the text matches anywhere in the description. With NO it
    // matches from the start.
    for (const bool like : {false, true}) {
        SCOPED_TRACE(like ? "LIKE" : "comienzo");
        DemoConsultas demo(QString("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'UsaConsultaLIKE';")
                               .arg(like ? "si" : "NO"));
        auto consulta = demo.Consulta();
        consulta->CampoDevuelto = "Codigo";
        const QString primera =
            "SELECT TOP 1000 CODIGO,DESCRIPCION,DV,CodigoOpcional FROM MA_CUENTAS WHERE IMPUTABLE = 1 ORDER BY CODIGO ";
        const int todas = demo.Filas("SELECT * FROM MA_CUENTAS WHERE IMPUTABLE = 1");
        AlAbrirse al([&](QDialog &d) {
            Lib_FrmCons3 &v = lista(d);
            ASSERT_EQ(v.ListView1->modelo()->rowCount(), todas);
            Tecla(d, Qt::Key_Tab);
            // 'caja*a' becomes 'caja%a%': the star turns into % and a closing % is added. In LIKE
            // mode, 'ventas' becomes '%ventas%'.
            Teclea(d, like ? "ventas" : "caja*a");
            Tecla(d, Qt::Key_F5);
            const QString condicion = like ? "DESCRIPCION like '%ventas%' " : "DESCRIPCION like 'caja%a%' ";
            // F5 joins the condition to the WHERE with " and ", before ORDER BY, keeping the
            // doubled spaces the expected text shows. It then empties the box.
            EXPECT_EQ(v.Pedido.SQL,
                      "SELECT TOP 1000 CODIGO,DESCRIPCION,DV,CodigoOpcional FROM MA_CUENTAS WHERE IMPUTABLE = 1  "
                      "and " + condicion + "ORDER BY CODIGO  ");
            EXPECT_EQ(v.CmbSearch(1)->text(), "");
            EXPECT_EQ(v.ListView1->modelo()->rowCount(),
                      demo.Filas("SELECT * FROM MA_CUENTAS WHERE IMPUTABLE = 1 AND " + condicion));
            EXPECT_LT(v.ListView1->modelo()->rowCount(), todas);
            Tecla(d, Qt::Key_N, Qt::AltModifier); // "&Nueva Busqueda", pressed for a moment
            // qWaitFor keeps processing events until the first statement, now ending in one more
            // space, is back, or until its timeout passes.
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.Pedido.SQL == primera + " "; }));
            EXPECT_EQ(v.ListView1->modelo()->rowCount(), todas);
            // Nueva Busqueda also returns focus to the first box.
            EXPECT_EQ(QApplication::focusWidget(), v.CmbSearch(0));
            Tecla(d, Qt::Key_Escape);
        });
        Pedido{"MA_CUENTAS"}.Hace(*consulta);
        ASSERT_TRUE(al.seAbrio());
        EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
    }
}

TEST(ConsultaCuentasTest, TheWindowSaysWhenTheRowLimitLeavesRowsOut)
{
    const struct {
        const char *topConsArt;
        bool limitada;
    } casos[] = {{"4", true}, {"100000", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.topConsArt);
        DemoConsultas demo(QString("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'TopConsArt';")
                               .arg(c.topConsArt));
        auto consulta = demo.Consulta();
        consulta->CampoDevuelto = "Codigo";
        const QString busqueda = "SELECT * FROM MA_CUENTAS WHERE IMPUTABLE = 1 AND DESCRIPCION LIKE 'caja v%'";
        AlAbrirse al([&](QDialog &d) {
            Lib_FrmCons3 &v = lista(d);
            // The line shows only when the limit left rows out.
            EXPECT_EQ(v.LblLimite->isVisible(), c.limitada);
            if (c.limitada) {
                EXPECT_EQ(v.ListView1->modelo()->rowCount(), 4);
                EXPECT_EQ(v.LblLimite->text(), "Se muestran las primeras 4 filas. F5 busca en la base de datos.");
            }
            // A search that finds fewer than the limit shows them all.
            Tecla(d, Qt::Key_Tab);
            Teclea(d, "caja v");
            Tecla(d, Qt::Key_F5);
            // F5 queries the database with the description condition. Fewer than 4 rows match, as
            // the checks after the window closes require, so the line hides.
            EXPECT_EQ(v.ListView1->modelo()->rowCount(), demo.Filas(busqueda));
            EXPECT_FALSE(v.LblLimite->isVisible());
            Tecla(d, Qt::Key_N, Qt::AltModifier);
            // Nueva Busqueda reloads the capped list, which has more rows than the search found.
            // The line's state then returns to what it was at opening.
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.ListView1->modelo()->rowCount() > demo.Filas(busqueda); }));
            EXPECT_EQ(v.LblLimite->isVisible(), c.limitada);
            Tecla(d, Qt::Key_Escape);
        });
        Pedido{"MA_CUENTAS"}.Hace(*consulta);
        ASSERT_TRUE(al.seAbrio());
        EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
        // These guard the case: the search must find some rows, but fewer than the limit of 4.
        ASSERT_GT(demo.Filas(busqueda), 0);
        ASSERT_LT(demo.Filas(busqueda), 4);
    }
}

TEST(ConsultaCuentasTest, TheRowLimitLineOnlyWhenMoreRowsThanTheLimitExist)
{
    DemoConsultas base;
    const int todas = base.Filas("SELECT * FROM MA_CUENTAS WHERE IMPUTABLE = 1");
    const int cajas = base.Filas("SELECT * FROM MA_CUENTAS WHERE IMPUTABLE = 1 AND DESCRIPCION LIKE 'caja%'");
    // These keep the five cases distinct: cajas − 1 is at least 1, and todas − 1 is above cajas.
    ASSERT_GT(cajas, 1);
    ASSERT_LT(cajas, todas - 1);
    // The list as it opens, then after F5 searches "caja": the rows shown
    // and whether the line says that the limit left some out.
    const struct {
        int tope;
        int alAbrir;
        bool limitadaAlAbrir;
        int trasBuscar;
        bool limitadaTrasBuscar;
    } casos[] = {
        {todas, todas, false, cajas, false},
        {todas + 1, todas, false, cajas, false},
        {todas - 1, todas - 1, true, cajas, false},
        {cajas, cajas, true, cajas, false},
        {cajas - 1, cajas - 1, true, cajas - 1, true},
    };
    // The line appears only when more rows exist than the limit. tope = todas shows every row with
    // no line, while todas − 1 shows one fewer with the line. At tope = cajas − 1 the caja search
    // is capped too, so the line stays.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tope);
        // Each case gets a fresh fixture, so one limit never carries into the next case.
        DemoConsultas demo(QString("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'TopConsArt';").arg(c.tope));
        auto consulta = demo.Consulta();
        consulta->CampoDevuelto = "Codigo";
        const auto linea = [](int filas) {
            return QString("Se muestran las primeras %1 filas. F5 busca en la base de datos.").arg(filas);
        };
        AlAbrirse al([&](QDialog &d) {
            Lib_FrmCons3 &v = lista(d);
            EXPECT_EQ(v.ListView1->modelo()->rowCount(), c.alAbrir);
            EXPECT_EQ(v.LblLimite->isVisible(), c.limitadaAlAbrir);
            if (c.limitadaAlAbrir)
                EXPECT_EQ(v.LblLimite->text(), linea(c.alAbrir));
            Tecla(d, Qt::Key_Tab);
            Teclea(d, "caja");
            Tecla(d, Qt::Key_F5);
            EXPECT_EQ(v.ListView1->modelo()->rowCount(), c.trasBuscar);
            EXPECT_EQ(v.LblLimite->isVisible(), c.limitadaTrasBuscar);
            if (c.limitadaTrasBuscar)
                EXPECT_EQ(v.LblLimite->text(), linea(c.trasBuscar));
            Tecla(d, Qt::Key_Escape);
        });
        Pedido{"MA_CUENTAS"}.Hace(*consulta);
        ASSERT_TRUE(al.seAbrio());
        EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
    }
}

TEST(ConsultaCuentasTest, ASearchTextNeverAltersTheStatement)
{
    // The quote is doubled in the script's literal, so the stored description holds a single
    // quote, a bracket and a percent sign.
    DemoConsultas demo("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, IMPUTABLE) VALUES ('9', 'O''Brien [50%]', 1);");
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "Codigo";
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        Tecla(d, Qt::Key_Tab);
        Teclea(d, "o'brien");
        Tecla(d, Qt::Key_F5);
        // The typed quote is doubled inside the literal, so it stays part of the text.
        EXPECT_TRUE(v.Pedido.SQL.contains("DESCRIPCION like 'o''brien%'"));
        ASSERT_EQ(v.ListView1->modelo()->rowCount(), 1);
        // F5 emptied the box, so this is the whole text. It matches no description instead of
        // widening the condition.
        Teclea(d, "x' OR '1'='1");
        Tecla(d, Qt::Key_F5);
        EXPECT_EQ(v.ListView1->modelo()->rowCount(), 0);
        Tecla(d, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.ListView1->modelo()->rowCount() > 1; }));
        v.CmbSearch(1)->setFocus();
        Teclea(d, "o'brien [[]50[%]]");
        Tecla(d, Qt::Key_F5); // brackets are the pattern's, as the server reads them
        EXPECT_EQ(v.ListView1->modelo()->rowCount(), 1);
        // This bracket is never closed. The test goes on and, at the end, expects no message box
        // from it.
        Teclea(d, "o'brien [5");
        Tecla(d, Qt::Key_F5);
        Tecla(d, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.ListView1->modelo()->rowCount() > 1; }));
        // This is set directly rather than typed. Each of the 500 quotes is doubled in the
        // statement, and nothing matches.
        v.CmbSearch(1)->setText(QString(500, u'\''));
        v.CmbSearch(1)->setFocus();
        Tecla(d, Qt::Key_F5);
        EXPECT_EQ(v.ListView1->modelo()->rowCount(), 0);
        Tecla(d, Qt::Key_Escape);
    });
    Pedido{"MA_CUENTAS"}.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
    // The inserted row is still there after every search.
    EXPECT_EQ(demo.Filas("SELECT * FROM MA_CUENTAS WHERE CODIGO = '9'"), 1);
}

TEST(ConsultaTablaTest, ATableWithoutAMaskGetsTheDefaultStatement)
{
    DemoConsultas demo("CREATE TABLE T (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40), DV CHAR(1));"
                       "INSERT INTO T (CODIGO, DESCRIPCION, DV) VALUES ('B', 'Beta', '1'), ('A', 'Alfa', '2');");
    // The row limit is removed from the configuration, yet the statement below still asks for TOP
    // 1000.
    demo.Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt';");
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "CODIGO";
    QString sentencia;
    bool ordena = true;
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        sentencia = v.Pedido.SQL;
        ordena = v.Pedido.OrdenarPorLwv;
        // The first row is Alfa, although B was inserted first, so the rows come sorted by
        // description.
        EXPECT_EQ(v.ListView1->modelo()->texto(0, 1), "Alfa");
        Tecla(d, Qt::Key_Return);
    });
    Pedido p{"T"};
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    // Without a mask the columns come as DV, DESCRIPCION, CODIGO, sorted and searched by
    // DESCRIPCION, and the list is told not to sort itself.
    EXPECT_EQ(sentencia, "SELECT TOP 1000 DV,DESCRIPCION,CODIGO FROM T ORDER BY DESCRIPCION ");
    EXPECT_FALSE(ordena);
    EXPECT_EQ(p.campoBusqueda, "DESCRIPCION");
    // Return takes the selected first row, Alfa, whose CODIGO is A.
    EXPECT_EQ(consulta->ValorDevuelto, "A");
}

TEST(ConsultaTablaTest, WithoutTheMaskFileTheTablesColumnsMakeTheStatement)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    // The mask path points at a file that does not exist in the test's folder.
    consulta->gRutaMascaraConsultas = demo.Carpeta() + "/no-existe.zqt";
    QString sentencia;
    AlAbrirse al([&](QDialog &d) {
        sentencia = lista(d).Pedido.SQL;
        Tecla(d, Qt::Key_Escape);
    });
    Pedido{"MA_SUBDIARIOS"}.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_EQ(sentencia, "SELECT TOP 1000 Resumido,DESCRIPCION,CODIGO FROM MA_SUBDIARIOS ORDER BY DESCRIPCION ");
}

TEST(ConsultaTablaTest, AMaskWithoutASearchColumnSaysSoAndOpensNothing)
{
    DemoConsultas demo;
    QFile mascaras(demo.Carpeta() + "/consultas.zqt");
    ASSERT_TRUE(mascaras.open(QIODevice::Append));
    // This is a record for SIN_COLUMNAS: 100 blank description bytes, the name padded to 100, 1000
    // blanks for columns and filter, then CRLF, 1202 bytes in all.
    mascaras.write(QByteArray(100, ' ') + QByteArray("SIN_COLUMNAS").leftJustified(100, ' ') + QByteArray(1000, ' ') +
                   "\r\n");
    mascaras.close();
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "CODIGO";
    consulta->ValorDevuelto = "antes";
    consulta->Valores = QStringList{"v"};
    // The table is asked for in lower case, and the record still matches without case.
    Pedido p{"sin_columnas"};
    p.campos = QStringList{"X"};
    {
        AlAbrirse al([](QDialog &) {});
        // The request stops after one message, before opening anything. The returned value, the
        // collections and the caller's fields stay as they were.
        p.Hace(*consulta);
        EXPECT_FALSE(al.seAbrio());
    }
    ASSERT_EQ(demo.dialogs.preguntas.size(), 1);
    EXPECT_EQ(demo.dialogs.preguntas.first().prompt, "Debe configurar la consulta para esta tabla");
    EXPECT_EQ(demo.dialogs.preguntas.first().title, "Aviso al operador");
    EXPECT_EQ(demo.dialogs.preguntas.first().botones, Msg::OkOnly | Msg::Information);
    EXPECT_EQ(consulta->ValorDevuelto, "antes");
    EXPECT_EQ(consulta->Valores, QStringList{"v"});
    EXPECT_EQ(consulta->CampoDevuelto, "CODIGO");
    EXPECT_EQ(p.campos, QStringList{"X"});

    QString sentencia;
    AlAbrirse otra([&](QDialog &d) {
        sentencia = lista(d).Pedido.SQL;
        Tecla(d, Qt::Key_Escape);
    });
    Pedido conCampo{"SIN_COLUMNAS"};
    conCampo.campoBusqueda = "NOMBRE";
    conCampo.where = "A=1";
    conCampo.Hace(*consulta);
    // Given a search column, the request uses SELECT *. The caller's where is wrapped in spaces
    // and parentheses and written back in that form.
    EXPECT_EQ(sentencia, "SELECT TOP 1000 * FROM SIN_COLUMNAS WHERE  (A=1)  ORDER BY NOMBRE ");
    EXPECT_EQ(conCampo.where, " (A=1) ");
}

TEST(ConsultaTablaTest, ACheckBoxListReturnsItsCheckedValues)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "Codigo";
    consulta->Checks = true;
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        EXPECT_TRUE(v.Pedido.CheckBoxes);
        v.ListView1->setFocus();
        // Space on the first row, AM, checks it. VT and CP were already checked by the default
        // values.
        Tecla(d, Qt::Key_Space); // AM
        Tecla(d, Qt::Key_Return);
    });
    Pedido p{"MA_SUBDIARIOS"};
    p.valoresDefault = "vt;cp";
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    // Codes come back as the table holds them, in list order, even though the defaults were given
    // in lower case.
    EXPECT_EQ(consulta->Valores, (QStringList{"AM", "CP", "VT"}));
    EXPECT_EQ(consulta->Cantidades, QStringList());
    // Checks and CampoDevuelto are cleared once the lookup ends.
    EXPECT_FALSE(consulta->Checks);
    EXPECT_EQ(consulta->CampoDevuelto, "");
}

TEST(ConsultaTablaTest, CompleteStatementsReadArticlesFromTheirViewAndSortThemselves)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "IDARTICULO";
    QString sentencia;
    bool ordena = false;
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        sentencia = v.Pedido.SQL;
        ordena = v.Pedido.OrdenarPorLwv;
        EXPECT_EQ(v.ListView1->modelo()->texto(0, 0), "ELE-0001");
        // No box was used yet, so the typed text goes to the first box and matches codes.
        Teclea(d, "pin-0004");
        Tecla(d, Qt::Key_Return);
    });
    // The view name is swapped for VT_MA_ARTICULOS. With no ORDER BY, the list is left to sort
    // itself.
    Pedido{"select IDARTICULO, DESCRIPCION from v_ma_articulos where IDARTICULO > 'E'"}.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_EQ(sentencia, "select IDARTICULO, DESCRIPCION from VT_MA_ARTICULOS where IDARTICULO > 'E' ");
    EXPECT_TRUE(ordena);
    // The value comes back as the code is stored, in upper case.
    EXPECT_EQ(consulta->ValorDevuelto, "PIN-0004");
}

TEST(ConsultaTablaTest, TheListIsAskedWhatTheRequestHoldsAndWhatItsCallerPasses)
{
    // The demo's configuration colours articles by stock; the caller gives
    // the first text, the columns to collect and asks for quantities.
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "IDARTICULO";
    consulta->UsaCantidades = true;
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        const ModeloFilas *filas = v.ListView1->modelo();
        EXPECT_EQ(v.CmbSearch(0)->text(), "pin-0002");
        const int fila = v.ListView1->filaSeleccionada();
        ASSERT_GE(fila, 0);
        EXPECT_EQ(filas->texto(fila, 0), "PIN-0002");
        EXPECT_EQ(filas->color(fila), QColor(0, 0, 192)); // stock above its reorder point
        EXPECT_TRUE(filas->negrita(fila));
        v.ListView1->setFocus();
        // Insert on the selected row sets its quantity to 1.
        Tecla(d, Qt::Key_Insert);
        Tecla(d, Qt::Key_Return);
    });
    Pedido p{"SELECT IDARTICULO, DESCRIPCION, Stock, PUNTOPEDIDO, '0.00' AS [**Cantidad**] FROM VT_MA_ARTICULOS "
             "ORDER BY IDARTICULO"};
    p.clave = "pin-0002";
    p.campos = QStringList{"**Cantidad**", "Descripcion"};
    p.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_EQ(consulta->ValorDevuelto, "PIN-0002");
    // Valores follows the caller's campos order: first the quantity, written with the locale's
    // decimal point, then the description.
    EXPECT_EQ(consulta->Valores, (QStringList{"1" + QLocale().decimalPoint() + "0", "Látex exterior blanco 10 l"}));
    EXPECT_EQ(consulta->Cantidades, QStringList());
    // The caller's campos is cleared after the lookup.
    EXPECT_FALSE(p.campos);
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

TEST(ConsultaCuentasTest, ASearchThatFindsNothingSaysSo)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    consulta->CampoDevuelto = "Codigo";
    AlAbrirse al([&](QDialog &d) {
        Lib_FrmCons3 &v = lista(d);
        EXPECT_GT(v.ListView1->modelo()->rowCount(), 0);
        // The empty-list line stays hidden while there are rows.
        EXPECT_FALSE(v.LblVacia->isVisible());
        Tecla(d, Qt::Key_Tab);
        Teclea(d, "no hay tal cuenta");
        Tecla(d, Qt::Key_F5);
        EXPECT_EQ(v.ListView1->modelo()->rowCount(), 0);
        EXPECT_TRUE(v.LblVacia->isVisible());
        EXPECT_EQ(v.LblVacia->text(), "No se encontró ninguna fila.");
        // Back to the first search, with its rows: nothing more to say.
        Tecla(d, Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.ListView1->modelo()->rowCount() > 0; }));
        EXPECT_FALSE(v.LblVacia->isVisible());
        Tecla(d, Qt::Key_Escape);
    });
    Pedido{"MA_CUENTAS"}.Hace(*consulta);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

TEST(ConsultaTablaTest, ATitleNamesTheNextLookupOnly)
{
    DemoConsultas demo;
    auto consulta = demo.Consulta();
    QStringList titulos;
    // The first pass sets a title, and the second leaves Titulo alone.
    for (const char *titulo : {"Modelos que usan la cuenta 1101010010001 (Caja)", ""}) {
        if (*titulo)
            consulta->Titulo = titulo;
        consulta->CampoDevuelto = "CODIGO";
        AlAbrirse al([&](QDialog &d) {
            titulos << d.windowTitle();
            Tecla(d, Qt::Key_Escape);
        });
        Pedido{"SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS"}.Hace(*consulta);
        ASSERT_TRUE(al.seAbrio());
    }
    // The second window shows the default title, so Titulo applied only to the first lookup.
    EXPECT_EQ(titulos, (QStringList{"Modelos que usan la cuenta 1101010010001 (Caja)", "Consulta..."}));
}
