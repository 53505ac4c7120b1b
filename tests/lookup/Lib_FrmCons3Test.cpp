// The list window on the demo company, driven with keys as a user would.
#include "CabeceraFiltros.h"
#include "VentanaLista.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "Twips.h"

TEST(EleccionTest, CheckBoxesStartFromTheDefaultValuesAndReturnTheCheckedRows)
{
    DemoConsultas demo;
    // The fields set on the request before abre are the ones the window opens with.
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS ORDER BY CODIGO");
    w.v.Pedido.CheckBoxes = true;
    w.v.Pedido.CampoDevuelto = "Codigo";
    // Entries are split on semicolons, trimmed and compared without case against whole codes. vt
    // and CP check rows 5 and 3, and C checks none.
    w.v.Pedido.ValoresDefault = "vt; CP;C;";
    w.v.Resultado.ValorDevuelto = "antes";
    w.abre();
    ASSERT_EQ(w.columna(0), (QStringList{"AM", "BC", "CJ", "CP", "SU", "VT"}));
    QList<bool> marcas;
    for (int f = 0; f < 6; ++f)
        marcas.append(w.filas().marcada(f));
    EXPECT_EQ(marcas, (QList<bool>{false, false, false, true, false, true})); // "C" is no whole value
    w.alLista();
    // Space toggles the current row, AM. Three presses of Down reach CP, row 3, where Space
    // unchecks it.
    Tecla(w.v, Qt::Key_Space); // the first row
    Tecla(w.v, Qt::Key_Down);
    Tecla(w.v, Qt::Key_Down);
    Tecla(w.v, Qt::Key_Down);
    Tecla(w.v, Qt::Key_Space); // CP off
    Tecla(w.v, Qt::Key_Return);
    EXPECT_FALSE(w.v.isVisible());
    EXPECT_EQ(w.v.Resultado.Valores, (QStringList{"AM", "VT"}));
    // With check boxes the result goes to Valores, and ValorDevuelto keeps its earlier value.
    EXPECT_EQ(w.v.Resultado.ValorDevuelto, "antes");

    Ventana ninguna(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS");
    ninguna.v.Pedido.CheckBoxes = true;
    ninguna.v.Pedido.CampoDevuelto = "CODIGO";
    ninguna.abre();
    // Without default values, no row starts checked.
    for (int f = 0; f < ninguna.filas().rowCount(); ++f)
        EXPECT_FALSE(ninguna.filas().marcada(f));
}

TEST(EleccionTest, ReturnsTheNamedColumnsOfTheSelectedRow)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS ORDER BY CODIGO");
    // The name is trimmed and compared without case against the CODIGO column.
    w.v.Pedido.CampoDevuelto = "codigo ";
    // Each name is looked up without case. NADA matches no column, and its first place comes back
    // empty.
    w.v.Pedido.CmpsDevueltos = QStringList{"NADA", "Descripcion", "NADA", "codigo"};
    w.abre();
    // Row 1 in code order is BC, Bancos. The click selects it and the double click accepts it.
    const QPoint bancos = w.v.ListView1->visualRect(w.filas().index(1, 1)).center();
    QTest::mouseClick(w.v.ListView1->viewport(), Qt::LeftButton, {}, bancos);
    QTest::mouseDClick(w.v.ListView1->viewport(), Qt::LeftButton, {}, bancos);
    EXPECT_FALSE(w.v.isVisible());
    EXPECT_EQ(w.v.Resultado.Valores, (QStringList{"", "Bancos", "Bancos", "BC"}));
    EXPECT_EQ(w.v.Resultado.ValorDevuelto, "BC");

    Ventana sin(demo, "SELECT CODIGO FROM MA_SUBDIARIOS");
    sin.v.Pedido.CampoDevuelto = "CODIGO";
    sin.v.Resultado.ValorDevuelto = "antes";
    sin.abre();
    // With nothing selected, Return closes and returns nothing: ValorDevuelto keeps its value and
    // Valores is empty.
    sin.v.ListView1->selectionModel()->clear();
    Tecla(sin.v, Qt::Key_Return);
    EXPECT_FALSE(sin.v.isVisible());
    EXPECT_EQ(sin.v.Resultado.ValorDevuelto, "antes");
    EXPECT_EQ(sin.v.Resultado.Valores, QStringList());
}

TEST(EleccionTest, EscapeCancels)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT CODIGO FROM MA_SUBDIARIOS");
    w.v.Pedido.CampoDevuelto = "CODIGO";
    w.v.Pedido.CmpsDevueltos = QStringList{"CODIGO"};
    w.v.Resultado.ValorDevuelto = "antes";
    w.abre();
    Tecla(w.v, Qt::Key_Escape);
    EXPECT_FALSE(w.v.isVisible());
    // Escape leaves an empty QString and clears both Valores and CmpsDevueltos.
    EXPECT_EQ(w.v.Resultado.ValorDevuelto.typeId(), QMetaType::QString);
    EXPECT_EQ(w.v.Resultado.ValorDevuelto, "");
    EXPECT_FALSE(w.v.Resultado.Valores);
    EXPECT_FALSE(w.v.Pedido.CmpsDevueltos);
}

TEST(ColumnasTest, PriceCaptionsFromTheConfigurationAndWidthsFromTheColumnSizes)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT IDARTICULO, PRECIO3, PRECIO8, SUSPENDIDO FROM V_MA_ARTICULOS");
    w.v.Pedido.CampoDevuelto = "PRECIO3";
    w.abre();
    // IndiceColumna counts from 1 and finds columns by caption, trimmed and without case, with 0
    // meaning no such caption. PRECIO3 is captioned Lista Gremio, column 2, and PRECIO8 is Lista
    // Web, column 3.
    EXPECT_EQ(w.v.IndiceColumna(" lista gremio "), 2);
    EXPECT_EQ(w.v.IndiceColumna("Lista Web"), 3);
    EXPECT_EQ(w.v.IndiceColumna("PRECIO3"), 0);
    EXPECT_EQ(w.v.ListView1->cabecera()->sectionSize(0), w.anchoEnLetras(25));
    Tecla(w.v, Qt::Key_Return);
    // Once its caption is replaced, PRECIO3 names no column, so nothing is returned.
    EXPECT_EQ(w.v.Resultado.ValorDevuelto, ""); // no column is captioned PRECIO3

    Ventana posiciones(demo, "SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES");
    posiciones.abre();
    // Counting from 1, DESCRIPCION is the second column.
    EXPECT_EQ(posiciones.v.IndiceColumna("DESCRIPCION"), 2);
    EXPECT_EQ(posiciones.v.ListView1->cabecera()->sectionSize(0), posiciones.anchoEnLetras(12));
    EXPECT_EQ(posiciones.v.ListView1->cabecera()->sectionSize(1), posiciones.anchoEnLetras(60)); // 100 at most 60
    EXPECT_EQ(posiciones.v.CmbSearch(1)->toolTip(), "F5 realiza nueva busqueda");
    EXPECT_EQ(posiciones.v.windowTitle(), "Consulta...");
    EXPECT_EQ(posiciones.v.CmdAceptar->text(), "&Aceptar");
    EXPECT_TRUE(posiciones.v.CmdAceptar->isDefault());
    EXPECT_EQ(posiciones.v.CmdCancelar->text(), "&Cancelar");
    EXPECT_EQ(posiciones.v.CmdNueva->text(), "&Nueva Busqueda");
}

TEST(ColumnasTest, TheWindowIsAsWideAsItsColumnsUpToTheScreen)
{
    // The expected values fit the list's width plus 640 twips, capped at the screen's width less
    // 480. So 3000 gives 3640, and 24000 gives 15360 − 480 = 14880, as does 14640.
    EXPECT_EQ(Lib_FrmCons3::AnchoVentana(12 * 2000, 15360), 14880);
    EXPECT_EQ(Lib_FrmCons3::AnchoVentana(3000, 15360), 3640);
    EXPECT_EQ(Lib_FrmCons3::AnchoVentana(14640, 15360), 14880); // list + 360 reaches the screen
}

TEST(ColumnasTest, ClickingAColumnSortsAndEachClickFlipsTheOrder)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS");
    w.abre(); // no ORDER BY: the list sorts itself by its first column
    EXPECT_EQ(w.columna(0), (QStringList{"AM", "BC", "CJ", "CP", "SU", "VT"}));
    const CabeceraFiltros *c = w.v.ListView1->cabecera();
    auto clic = [&](int seccion) {
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {},
                          QPoint(c->sectionViewportPosition(seccion) + 5, c->viewport()->height() / 2));
    };
    // Each click flips a single order, whichever column is clicked. The list is ascending at
    // opening, then descending on column 1 (Ventas first), ascending on it again, and descending
    // on column 0 (VT first).
    clic(1);
    EXPECT_EQ(w.columna(1).first(), "Ventas");
    clic(1);
    EXPECT_EQ(w.columna(1).first(), "Amortizaciones y Ajustes");
    clic(0);
    EXPECT_EQ(w.columna(0).first(), "VT");

    Ventana ordenada(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS ORDER BY DESCRIPCION");
    // Told not to sort itself, the list keeps the statement's order by description: Amortizaciones
    // (AM) first, Bancos (BC) second, Ventas (VT) last.
    ordenada.v.Pedido.OrdenarPorLwv = false;
    ordenada.abre();
    EXPECT_EQ(ordenada.columna(0).first(), "AM");
    EXPECT_EQ(ordenada.columna(0).last(), "VT");
    EXPECT_EQ(ordenada.columna(0).at(1), "BC"); // the database's order
}

TEST(TeclasTest, KeysTypedInTheListGoToTheLastBoxUsed)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS ORDER BY CODIGO");
    w.abre();
    QLineEdit *descripcion = w.v.CmbSearch(1);
    descripcion->setFocus();
    // The box with focus is painted cyan and turns white again when it loses focus.
    EXPECT_EQ(descripcion->palette().color(QPalette::Base), QColor(0, 255, 255));
    Tecla(w.v, Qt::Key_Down); // to the list
    EXPECT_EQ(QApplication::focusWidget(), w.v.ListView1);
    EXPECT_EQ(descripcion->palette().color(QPalette::Base), QColor(Qt::white));
    // The window remembers box 1 as the last one used, so letters typed in the list go there.
    EXPECT_EQ(w.v.BusquedaActual, 1);
    Teclea(w.v, "K");
    EXPECT_EQ(descripcion->text(), "K");
    EXPECT_EQ(QApplication::focusWidget(), descripcion);
    // K plus x, then two Backspaces, leaves the box empty again, so the next letters give ca. That
    // prefix selects CJ by its description.
    Tecla(w.v, Qt::Key_Up);
    Teclea(w.v, "x");
    Tecla(w.v, Qt::Key_Backspace);
    Tecla(w.v, Qt::Key_Backspace);
    Teclea(w.v, "ca");
    EXPECT_EQ(descripcion->text(), "ca");
    EXPECT_EQ(w.filas().texto(w.v.ListView1->filaSeleccionada(), 0), "CJ");
    Teclea(w.v, "zz"); // nothing begins so: the selection stays
    EXPECT_EQ(w.filas().texto(w.v.ListView1->filaSeleccionada(), 0), "CJ");
    // Busqueda returns a 1-based row, with 0 for none. BC is row 2 in code order once the text is
    // trimmed. A negative column still finds row 2, and empty text matches row 1.
    EXPECT_EQ(w.v.Busqueda(0, " bc "), 2);
    EXPECT_EQ(w.v.Busqueda(-3, "b"), 2);
    EXPECT_EQ(w.v.Busqueda(1, ""), 1);
    EXPECT_EQ(w.v.Busqueda(1, "nada"), 0);
}

TEST(CargaTest, TheFirstTextSearchesAndARejectedStatementIsReportedOnce)
{
    DemoConsultas demo;
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS ORDER BY CODIGO");
    // FiltroInicial is put in the first box and searched when the window opens.
    w.v.Pedido.FiltroInicial = "su";
    w.abre();
    EXPECT_EQ(w.v.CmbSearch(0)->text(), "su");
    EXPECT_EQ(w.filas().texto(w.v.ListView1->filaSeleccionada(), 0), "SU");

    Ventana vacia(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS WHERE CODIGO = 'nada'");
    vacia.v.Pedido.CampoDevuelto = "CODIGO";
    vacia.v.Resultado.ValorDevuelto = "antes";
    vacia.abre();
    EXPECT_EQ(vacia.filas().rowCount(), 0);
    // With no rows, the statement's columns are still there.
    EXPECT_EQ(vacia.filas().columnCount(), 2);
    Teclea(vacia.v, "x");
    // Return on an empty list closes the window without changing ValorDevuelto.
    Tecla(vacia.v, Qt::Key_Return);
    EXPECT_FALSE(vacia.v.isVisible());
    EXPECT_EQ(vacia.v.Resultado.ValorDevuelto, "antes");

    Ventana mala(demo, "SELECT NADA FROM NO_EXISTE");
    mala.abre();
    // The rejected statement is reported exactly once, and the list stays empty.
    ASSERT_EQ(demo.dialogs.preguntas.size(), 1);
    EXPECT_TRUE(demo.dialogs.preguntas.first().prompt.startsWith("Ha ocurrido el Siguiente Error ("));
    // The server names the table as it folds it, in lower case.
    EXPECT_TRUE(demo.dialogs.preguntas.first().prompt.contains(demo.base_.enServidor() ? "no_existe" : "NO_EXISTE"));
    EXPECT_TRUE(demo.dialogs.preguntas.first().title.contains("AbrirRecordset"));
    EXPECT_EQ(mala.filas().rowCount(), 0);
    Tecla(mala.v, Qt::Key_Return);
    EXPECT_FALSE(mala.v.isVisible());
}

TEST(AnchosTest, WidthsAreRememberedPerTableAndWrittenBackWhenAsked)
{
    DemoConsultas demo;
    const QString ruta = demo.Carpeta() + "/CONSULTASLEN.ZQT";
    auto escribe = [&](const QByteArray &datos) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    };
    auto lee = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no está)");
    };
    const QString sql = "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS";
    escribe("\"B\",\"1|\"\r\n\"MA_SUBDIARIOS\",\"1000|\"\r\n\"C\",\"2|\"\r\n\"ma_subdiarios\",\"1500|\"\r\n");
    {
        Ventana w(demo, sql);
        w.abre();
        const CabeceraFiltros *c = w.v.ListView1->cabecera();
        // The later of the two lines for the table counts: 1500 twips at 15 a pixel is 100.
        EXPECT_EQ(c->sectionSize(0), 100);               // the later line's 1500 twips
        EXPECT_EQ(c->sectionSize(1), w.anchoEnLetras(50)); // no entry: its own width
        w.v.ListView1->cabecera()->resizeSection(1, 200);
        // GrabarCfg asks for the widths to be written when the window unloads.
        w.v.Pedido.GrabarCfg = true;
        Tecla(w.v, Qt::Key_Escape);
        w.v.Form_Unload();
        EXPECT_EQ(w.filas().rowCount(), 0);
    }
    // The table's lines, in any case, are replaced by one last line: 100 px becomes 1500 twips and
    // 200 px becomes 3000.
    EXPECT_EQ(lee(), "\"B\",\"1|\"\r\n\"C\",\"2|\"\r\n\"MA_SUBDIARIOS\",\"1500|3000|\"\r\n");
    // No .AUX file is left in the folder afterwards.
    EXPECT_FALSE(QFile::exists(demo.Carpeta() + "/CONSULTASLEN.AUX"));

    escribe("\"MA_SUBDIARIOS\",\"99999999999|abc|\"\r\n\"STK_MA_ARTICULOS\",\"15|\"\r\n");
    {
        Ventana w(demo, sql);
        w.abre(); // no crash: the width is as wide as a column can be
        // The oversized width is held at the header's maximum section size. abc ends the entries,
        // so column 1 keeps its own width.
        EXPECT_EQ(w.v.ListView1->cabecera()->sectionSize(0), w.v.ListView1->cabecera()->maximumSectionSize());
        EXPECT_EQ(w.v.ListView1->cabecera()->sectionSize(1), w.anchoEnLetras(50));
        // This window is built before the file is rewritten. Its widths are read at abre, so the
        // new content is what counts.
        Ventana stock(demo, "SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos");
        escribe("\"STK_MA_ARTICULOS\",\"15|\"\r\n\"VT_MA_ARTICULOS\",\"1500|3000|\"\r\n");
        stock.abre();
        // The stk_ table reads the VT_MA_ARTICULOS line, where 1500 and 3000 twips give 100 and
        // 200 px.
        EXPECT_EQ(stock.v.ListView1->cabecera()->sectionSize(0), 100);
        EXPECT_EQ(stock.v.ListView1->cabecera()->sectionSize(1), 200);
        // And they are saved under the view's name too.
        stock.v.ListView1->cabecera()->resizeSection(0, 150);
        stock.v.Pedido.GrabarCfg = true;
        Tecla(stock.v, Qt::Key_Escape);
        stock.v.Form_Unload();
        // 150 px is saved as 2250 twips under the view's name, and the STK_MA_ARTICULOS line is
        // left as it was.
        EXPECT_EQ(lee(), "\"STK_MA_ARTICULOS\",\"15|\"\r\n\"VT_MA_ARTICULOS\",\"2250|3000|\"\r\n");
    }
    QFile::remove(ruta);
    Ventana sinArchivo(demo, sql);
    sinArchivo.abre();
    // Without the file, each column keeps its own width and no message is asked.
    EXPECT_EQ(sinArchivo.v.ListView1->cabecera()->sectionSize(0), sinArchivo.anchoEnLetras(10));
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}

TEST(AnchosTest, AFailedWriteIsReportedAndTheFileKeptAsItWas)
{
    DemoConsultas demo;
    const QByteArray antes = "\"MA_SUBDIARIOS\",\"1000|\"\r\n";
    QFile f(demo.Carpeta() + "/CONSULTASLEN.ZQT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(antes);
    f.close();
    // The message for the failed write names this folder's path, and the widths file keeps its
    // bytes.
    ASSERT_TRUE(QDir(demo.Carpeta()).mkdir("CONSULTASLEN.AUX")); // cannot be written as a file
    Ventana w(demo, "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS");
    w.abre();
    w.v.Pedido.GrabarCfg = true;
    Tecla(w.v, Qt::Key_Escape);
    w.v.Form_Unload();
    ASSERT_EQ(demo.dialogs.preguntas.size(), 1);
    EXPECT_TRUE(demo.dialogs.preguntas.first().prompt.startsWith("No se pudo grabar el archivo " + demo.Carpeta() +
                                                                 "/CONSULTASLEN.AUX: "));
    EXPECT_EQ(demo.dialogs.preguntas.first().title, "Aviso al Operador");
    // The failure is reported as critical, with an OK button only.
    EXPECT_EQ(demo.dialogs.preguntas.first().botones, Msg::OkOnly | Msg::Critical);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST(AnchosTest, WidthsSavedInAFolderOfTheirOwnLeaveTheDefaultsAsTheyWere)
{
    DemoConsultas demo;
    const QByteArray defecto = "\"B\",\"1|\"\r\n\"MA_SUBDIARIOS\",\"1000|\"\r\n";
    const QString rutaDefecto = demo.Carpeta() + "/CONSULTASLEN.ZQT";
    {
        QFile f(rutaDefecto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(defecto);
    }
    QTemporaryDir usuario;
    // Neither this folder nor its parent exists yet, so saving has to create them.
    const QString carpetaUsuario = usuario.path() + "/datos/Asientos Modelo"; // not there yet
    const QString sql = "SELECT CODIGO, DESCRIPCION FROM MA_SUBDIARIOS";
    auto abre = [&](Ventana &w) {
        w.v.Pedido.CarpetaGrabacion = carpetaUsuario;
        w.abre();
    };
    int segunda = 0;
    {
        Ventana w(demo, sql);
        abre(w);
        // Before anything is saved, widths come from the program folder's file: 1000/15 = 66.7,
        // shown as 67.
        EXPECT_EQ(w.v.ListView1->cabecera()->sectionSize(0), 67); // the default's 1000 twips
        segunda = w.v.ListView1->cabecera()->sectionSize(1);
        w.v.ListView1->cabecera()->resizeSection(0, 150);
        w.v.Pedido.GrabarCfg = true;
        Tecla(w.v, Qt::Key_Escape);
        w.v.Form_Unload();
    }
    QFile guardado(carpetaUsuario + "/CONSULTASLEN.ZQT");
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(),
              "\"B\",\"1|\"\r\n\"MA_SUBDIARIOS\",\"2250|" + QByteArray::number(Twips::dePixeles(segunda)) + "|\"\r\n");
    EXPECT_FALSE(QFile::exists(carpetaUsuario + "/CONSULTASLEN.AUX"));
    // The user's alone: the folders made for it and the file.
    const auto propios = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The 0x7077 mask keeps the owner, group and others bits and drops Qt's bits for the current
    // user. So only owner read, write and search may be set on each folder made.
    EXPECT_EQ(QFile::permissions(usuario.path() + "/datos") & 0x7077, propios);
    EXPECT_EQ(QFile::permissions(carpetaUsuario) & 0x7077, propios);
    EXPECT_EQ(QFile::permissions(guardado.fileName()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(rutaDefecto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The program folder's file is left untouched.
    EXPECT_EQ(f.readAll(), defecto);

    // From then on the saved widths are the ones read.
    Ventana otra(demo, sql);
    abre(otra);
    // The next window reads the user's file and gets back 150.
    EXPECT_EQ(otra.v.ListView1->cabecera()->sectionSize(0), 150);
    EXPECT_TRUE(demo.dialogs.preguntas.isEmpty());
}
