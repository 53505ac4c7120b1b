// Article lists: stock colours, the stock-shortage note and quantities.
#include "VentanaLista.h"
#include <QDateTime>
#include <QLocale>

namespace {
// Articles with every stock level, and one whose texts hold apostrophes.
const char *kArticulos = R"(
INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, PUNTOPEDIDO) VALUES
    ('T-1', 'Igual al punto', 10), ('T-2', 'Sobre el punto', 10), ('T-3', 'Sin punto ni stock', 0),
    ('T-4', 'Sin punto con stock', 0), ('T-5', 'Bajo el punto', 10), ('T-''6', 'Llave ''inglesa''', 0);
INSERT INTO MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES
    ('T-1', '01', 10), ('T-2', '01', 11), ('T-4', '01', 5), ('T-5', '01', 3);
)";

// The reorder point PUNTOPEDIDO and the Stock column drive the colours. Rows are read by
// IDARTICULO, and T-'6 comes first.
const QString Articulos = "SELECT IDARTICULO, DESCRIPCION, Stock, PUNTOPEDIDO FROM VT_MA_ARTICULOS "
                          "WHERE IDARTICULO LIKE 'T-%' ORDER BY IDARTICULO";

// Copies the demo's stock display setting and its four level colours into the request. The tests
// call it before the window opens.
void deStockDeLaDemo(PedidoConsulta &p, DemoConsultas &d)
{
    p.MuestraStock = d.Cfg("MostrarStockenConsultas");
    p.StkNivel1 = d.Cfg("Stk_Nivel1");
    p.StkNivel2 = d.Cfg("Stk_Nivel2");
    p.StkNivel3 = d.Cfg("Stk_Nivel3");
    p.StkNivel4 = d.Cfg("Stk_Nivel4");
}

// A locale for one test.
struct ConLocale {
    // Sets the default locale for the test's scope. The destructor restores the C locale, not
    // whatever locale was the default before.
    explicit ConLocale(const QLocale &l) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(QLocale::c()); }
};
} // namespace

// Stock above a reorder point of zero is level 1, above a positive point is level 2, below it is
// level 3. Equal stock, no stock or a negative point gives level 4. Colour numbers pack red in the
// low byte, then green, then blue: 12582912 is 0xC00000, so blue is 192; 33023 is 0x80FF, so red
// is 255 and green is 128.
TEST(StockTest, LevelsByReorderPointAndStock)
{
    const struct {
        int punto, stock, nivel;
    } casos[] = {{0, 5, 1}, {10, 11, 2}, {10, 3, 3}, {10, 10, 4}, {0, 0, 4}, {0, -2, 4}, {-1, 5, 4}};
    for (const auto &c : casos)
        EXPECT_EQ(Lib_FrmCons3::NivelStock(Moneda::deEntero(c.punto), Moneda::deEntero(c.stock)), c.nivel)
            << c.punto << " " << c.stock;
    EXPECT_EQ(Lib_FrmCons3::ColorDeNumero(12582912), QColor(0, 0, 192));
    EXPECT_EQ(Lib_FrmCons3::ColorDeNumero(33023), QColor(255, 128, 0));
}

// With the demo's settings, level 1 paints green, 2 blue, 3 red and 4 orange, each row in bold.
// T-5 is below its point and so shows red.
TEST(ListaArticulosTest, RowsAreColouredAndBoldByStockLevel)
{
    DemoConsultas demo(kArticulos);
    Ventana w(demo, Articulos);
    deStockDeLaDemo(w.v.Pedido, demo);
    w.abre();
    ASSERT_EQ(w.columna(0), (QStringList{"T-'6", "T-1", "T-2", "T-3", "T-4", "T-5"}));
    const QColor verde(0, 128, 0), azul(0, 0, 192), rojo(255, 0, 0), naranja(255, 128, 0);
    const QList<QColor> esperados = {naranja, naranja, azul, naranja, verde, rojo};
    for (int f = 0; f < esperados.size(); ++f) {
        EXPECT_EQ(w.filas().color(f), esperados[f]) << f;
        EXPECT_TRUE(w.filas().negrita(f)) << f;
    }
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
    // The statement is an article list: F12 asks about the selected article.
    w.alLista();
    demo.dialogs.respuestas = {Msg::No};
    Tecla(w.v, Qt::Key_F12);
    EXPECT_EQ(demo.dialogs.preguntas.size(), 1);
}

// Rows stay plain, in no colour and no bold, when the setting is a blank, when Stock is empty or
// not a number, or when the reorder column is absent.
TEST(ListaArticulosTest, NoColourWithoutTheSettingOrWithoutAReadableStock)
{
    DemoConsultas demo(kArticulos);
    const struct {
        const char *caso;
        QString sql;
        QString muestra;
    } casos[] = {
        {"clave ausente", Articulos, " "},
        {"stock vacío", "SELECT IDARTICULO, '' AS Stock, PUNTOPEDIDO FROM VT_MA_ARTICULOS", "SI"},
        {"stock que no es número", "SELECT IDARTICULO, 'mucho' AS Stock, PUNTOPEDIDO FROM VT_MA_ARTICULOS", "SI"},
        {"sin punto de pedido", "SELECT IDARTICULO, Stock FROM VT_MA_ARTICULOS", "SI"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ventana w(demo, c.sql);
        deStockDeLaDemo(w.v.Pedido, demo);
        // Only MuestraStock changes after the demo's settings are copied.
        w.v.Pedido.MuestraStock = c.muestra;
        w.abre();
        ASSERT_GT(w.filas().rowCount(), 0);
        for (int f = 0; f < w.filas().rowCount(); ++f)
            EXPECT_FALSE(w.filas().color(f).isValid() || w.filas().negrita(f)) << f;
    }
    // An unreadable stock value is skipped quietly rather than reported for each row.
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty()); // not one error dialog per row
}

// The first F12 is answered No and writes nothing. The second is answered Yes and records the
// article under the test user with its description and the current time. Apostrophes come through
// in both the prompt and the stored row.
TEST(ListaArticulosTest, F12NotesTheSelectedArticleAsAShortage)
{
    DemoConsultas demo(kArticulos);
    Ventana w(demo, Articulos);
    w.abre();
    w.alLista();
    demo.dialogs.respuestas = {Msg::No, Msg::Yes};
    Tecla(w.v, Qt::Key_F12); // first row: T-'6, answered No
    EXPECT_EQ(demo.Filas("SELECT * FROM V_MV_FALTANTES WHERE IdArticulo LIKE 'T-%'"), 0);
    Tecla(w.v, Qt::Key_F12); // answered Yes
    ASSERT_EQ(demo.dialogs.preguntas.size(), 2);
    const auto &p = demo.dialogs.preguntas.last();
    EXPECT_EQ(p.prompt, "Desea informar el articulo T-'6 Llave 'inglesa'\r\ncomo un faltante de stock?");
    EXPECT_EQ(p.title, "Atención!");
    EXPECT_EQ(p.botones, Msg::YesNo | Msg::Question);

    Recordset rs;
    // The quotes inside the description are doubled so it matches the stored text Llave 'inglesa'.
    rs.Open("SELECT * FROM V_MV_FALTANTES WHERE Usuario = '" + BaseDePrueba::usuarioDeLasPruebas() +
                "' AND Descripcion = 'Llave ''inglesa'''",
            demo.db.gCnn);
    ASSERT_EQ(rs.RecordCount(), 1);
    // The stored code is padded to 25 characters: four for T-'6 plus 21 spaces.
    EXPECT_EQ(rs.Fields("IdArticulo").Value().toString(), "T-'6" + QString(21, u' '));
    const QDateTime cuando = rs.Fields("FechaHora").Value().toDateTime();
    // The recorded time lies within a minute of now, in either direction.
    EXPECT_LE(qAbs(cuando.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(w.v.isVisible()); // the window stays open
}

// With no selected row, or on a list that is not of articles, F12 asks nothing and adds no
// shortage row.
TEST(ListaArticulosTest, F12WithoutASelectedRowOrOnOtherListsDoesNothing)
{
    DemoConsultas demo(kArticulos);
    Ventana articulos(demo, Articulos);
    articulos.abre();
    articulos.v.ListView1->selectionModel()->clear();
    articulos.alLista();
    Tecla(articulos.v, Qt::Key_F12);
    Ventana subdiarios(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS");
    subdiarios.abre();
    subdiarios.alLista();
    Tecla(subdiarios.v, Qt::Key_F12);
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
    EXPECT_EQ(demo.Filas("SELECT * FROM V_MV_FALTANTES"), 1); // the demo's own note
}

// The test runs under the C locale and under Spanish (Argentina). Insert adds one to the quantity
// and checks the row. Delete brings 1 down to the fixed text "0.00" and clears the check.
// Shift+Insert asks for a quantity; a cancelled or zero answer resets the row the same way.
// Non-zero quantities use the locale's decimal point, while the zero text always uses a dot.
TEST(CantidadesTest, InsertDeleteAndShiftInsertChangeTheQuantityAndTheCheckMark)
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Argentina)}) {
        ConLocale conLocale(locale);
        // The locale's decimal separator: "." in C and "," in Spanish (Argentina).
        const QString coma = QLocale().decimalPoint();
        SCOPED_TRACE(coma.toStdString());
        DemoConsultas demo(kArticulos);
        Ventana w(demo, "SELECT IDARTICULO, DESCRIPCION, CASE IDARTICULO WHEN 'T-1' THEN '2.50' WHEN 'T-2' THEN '1' "
                        "ELSE '0.00' END AS [**Cantidad**] FROM MA_ARTICULOS WHERE IDARTICULO LIKE 'T-%' "
                        "ORDER BY IDARTICULO");
        w.v.Pedido.UsaCantidades = true;
        w.v.Pedido.CheckBoxes = true;
        w.abre();
        w.alLista();
        auto cantidad = [&](int fila) { return w.filas().texto(fila, 2); };
        w.v.ListView1->seleccionaFila(1); // T-1: 2.50
        Tecla(w.v, Qt::Key_Insert);
        // 2.50 plus one shows as 3.5, with no trailing zero. A typed 7 below shows two decimals.
        EXPECT_EQ(cantidad(1), "3" + coma + "5");
        EXPECT_TRUE(w.filas().marcada(1));

        w.v.ListView1->seleccionaFila(2); // T-2: 1
        w.filas().setMarcada(2, true);
        Tecla(w.v, Qt::Key_Delete);
        EXPECT_EQ(cantidad(2), "0.00");
        EXPECT_FALSE(w.filas().marcada(2));
        Tecla(w.v, Qt::Key_Delete);
        EXPECT_EQ(cantidad(2), "0.00");

        // The three input boxes get "7", then a cancel (nullopt), then "0".
        demo.dialogs.textos = {QString("7"), std::nullopt, QString("0")};
        w.v.ListView1->seleccionaFila(3);
        Tecla(w.v, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(cantidad(3), "7" + coma + "00");
        EXPECT_TRUE(w.filas().marcada(3));
        for (int vez = 0; vez < 2; ++vez) { // cancelled, then 0: no quantity
            Tecla(w.v, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(cantidad(3), "0.00");
            EXPECT_FALSE(w.filas().marcada(3));
        }
        ASSERT_EQ(demo.dialogs.preguntas.size(), 3);
        EXPECT_EQ(demo.dialogs.preguntas.first().prompt, "Ingrese la Cantidad del Articulo...");
        EXPECT_EQ(demo.dialogs.preguntas.first().title, "Carga de Datos");
        EXPECT_TRUE(demo.dialogs.preguntas.first().esInputBox);
    }
}

// With quantities enabled but no **Cantidad** column, Insert reports error 3265 from the key
// handler rather than changing a row.
TEST(CantidadesTest, AListWithoutTheQuantityColumnSaysSo)
{
    DemoConsultas demo(kArticulos);
    Ventana w(demo, Articulos);
    w.v.Pedido.UsaCantidades = true;
    w.abre();
    w.alLista();
    Tecla(w.v, Qt::Key_Insert);
    ASSERT_EQ(demo.dialogs.preguntas.size(), 1);
    EXPECT_EQ(demo.dialogs.preguntas.first().prompt,
              "Se ha producido el error N° 3265:\nLa lista no tiene la columna **Cantidad**.\n\nRutina: ListView1_KeyDown");
    EXPECT_EQ(demo.dialogs.preguntas.first().title, "Error en ListView1_KeyDown");
}
