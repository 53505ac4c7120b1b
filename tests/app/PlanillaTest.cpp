// The listing of a sub-journal's templates.
#include "AlAbrirse.h"
#include "FrmPlanilla.h"
#include "PantallaDePrueba.h"
#include <QDate>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Types `ruta` and Enter in the next file dialog, whenever it opens.
struct AlDialogoDeArchivo {
    // Polls every 10 ms from construction instead of looking once, because the file dialog only
    // appears later, while the code under test handles its key, and the timer keeps firing inside
    // whatever event loop is running then.
    QTimer timer;
    // Set only after a visible file dialog was found and typed into; a test checks it to tell a
    // dialog that was answered from one that never opened.
    bool abierto = false;
    explicit AlDialogoDeArchivo(const QString &ruta)
    {
        // The lambda captures `this`, and the timer is a member, so it stops with the struct: the
        // object must live until the dialog has been answered.
        QObject::connect(&timer, &QTimer::timeout, [this, ruta] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // Any other modal widget, or a dialog not yet shown, is skipped and the next tick
            // looks again.
            if (!d || !d->isVisible())
                return;
            // Stopping before typing keeps a later tick from typing the path a second time into a
            // dialog that is still open or closing.
            timer.stop();
            abierto = true;
            // The dialog is made active first so the keys land in it and not in the window that
            // opened it.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            Teclea(*d, ruta);
            Tecla(*d, Qt::Key_Return);
        });
        timer.start(10);
    }
};

// Runs `mira` on the listing window once it is shown, then closes it with Escape.
AlAbrirse conLaPlanilla(const std::function<void(FrmPlanilla &)> &mira)
{
    // If the dialog is not a FrmPlanilla the assertion returns from the lambda, so neither `mira`
    // nor the Escape runs.
    return AlAbrirse([mira](QDialog &d) {
        auto *v = qobject_cast<FrmPlanilla *>(&d);
        ASSERT_NE(v, nullptr);
        mira(*v);
        // Escape closes the listing, which gives control back to the test after the key that
        // opened it.
        Tecla(d, Qt::Key_Escape);
    });
}
} // namespace

TEST(PlanillaTest, ListsTheSubJournalsTemplatesAndExportsThem)
{
    // Plants one more template line on account 9999; the six rows expected below do not include
    // it.
    PantallaDePrueba t("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) "
                       "VALUES ('CP', 'SIN CUENTA', 1, '9999', 'D', 1);");
    // Set straight into the field in lower case, without typing; the title checked below shows it
    // as CP.
    t.subdiario->setText("cp");
    QList<QStringList> filas;
    QString titulo;
    QTemporaryDir dir;
    const QString csv = dir.filePath("planilla.csv");
    {
    // The block ends the AlAbrirse before the checks below run, once F9 has opened and closed the
    // window.
    const AlAbrirse al = conLaPlanilla([&](FrmPlanilla &v) {
            titulo = v.windowTitle();
            filas = v.filasMostradas();
            EXPECT_TRUE(v.exportaCsv(csv));
            // Sorted by an amount, each row still tells its template's line.
            v.findChild<QTableView *>()->sortByColumn(7, Qt::AscendingOrder); // Haber
            const QList<QStringList> ordenadas = v.filasMostradas();
            // Columns 1 to 7 run from Modelo to Haber. Sorted by Haber ascending, the 0,00 line
            // comes first, the 102850,00 line next, and the last row has no Haber.
            EXPECT_EQ(ordenadas[0].mid(1, 7),
                      QStringList({"COMPRA MERCADERIA", "3", "2101010010001", "6", "Proveedores", "", "0,00"}));
            EXPECT_EQ(ordenadas[1].mid(1, 7),
                      QStringList({"SERVICIO DE ENERGIA", "3", "2101010010001", "6", "Proveedores", "", "102850,00"}));
            EXPECT_EQ(ordenadas.last()[7], "");
    });
    // F9 opens the listing; the callback runs while its window is shown, and F9 returns once
    // Escape has closed it.
    t.tecla(Qt::Key_F9);
    // Fails the test when F9 opened no dialog at all.
    ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(titulo, "Asientos Modelo - Subdiario CP");
    // Every line of the sub-journal's templates whose account exists, in order.
    ASSERT_EQ(filas.size(), 6);
    // The last column marks the templates that do not balance: these do.
    // Each amount under its side, as the screen's grid shows it.
    EXPECT_EQ(filas[0], QStringList({"CP", "COMPRA MERCADERIA", "1", "1105010010001", "1", "Mercaderías Ferretería",
                                     "0,00", "", "", "0,00", "0,00", ""}));
    EXPECT_EQ(filas[2], QStringList({"CP", "COMPRA MERCADERIA", "3", "2101010010001", "6", "Proveedores", "",
                                     "0,00", "", "0,00", "0,00", ""}));
    // The totals add the template's debit lines: 85000,00 here plus the 17850,00 VAT line seen in
    // the CSV gives 102850,00, equal to Total Haber, so Diferencia stays empty.
    EXPECT_EQ(filas[3], QStringList({"CP", "SERVICIO DE ENERGIA", "1", "5302020010001", "0", "Energía Eléctrica",
                                     "85000,00", "", "Consumo bimestral", "102850,00", "102850,00", ""}));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")); // spreadsheets then read the accents right
    // The three leading bytes are skipped before decoding, and lines are split on CRLF.
    const QStringList lineas = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    // The titles the window shows.
    EXPECT_EQ(lineas[0], "Subdiario;Modelo;Línea;Cuenta;DV;Descripción;Debe;Haber;Detalle;Total Debe;Total Haber;"
                         "Diferencia");
    EXPECT_EQ(lineas[5], "CP;SERVICIO DE ENERGIA;2;1104010010001;4;IVA Crédito Fiscal;17850,00;;IVA 21 %;102850,00;"
                         "102850,00;");
}

TEST(PlanillaTest, WithoutASubJournalNothingIsListed)
{
    PantallaDePrueba t;
    const AlAbrirse al = conLaPlanilla([](FrmPlanilla &) {});
    t.tecla(Qt::Key_F9);
    // With no sub-journal, F9 neither opens the listing nor asks anything: no message is left in
    // the scripted dialogs.
    EXPECT_FALSE(al.seAbrio());
    EXPECT_TRUE(t.mensajes().isEmpty());
}

// The listing opens as wide as its columns, within the screen: every
// amount and line number shows whole, without scrolling sideways.
TEST(PlanillaTest, TheWindowShowsTheAmountsWhole)
{
    PantallaDePrueba t;
    // The constructor put the focus on the sub-journal field, so this types CP there and presses
    // Return.
    t.escribe("CP");
    QStringList cortadas;
    QRect ventana;
    {
        const AlAbrirse al = conLaPlanilla([&](FrmPlanilla &v) {
            ventana = v.frameGeometry();
            auto *tabla = v.findChild<QTableView *>();
            const QHeaderView *h = tabla->horizontalHeader();
            // One focus-frame margin plus one pixel on each side of a cell; a section narrower
            // than its widest text plus this margin counts as cut.
            const int margen = 2 * (tabla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabla) + 1);
            const QAbstractItemModel *m = tabla->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                // A column counts as numeric when any of its rows is right-aligned; only those
                // columns are checked.
                bool aDerecha = false;
                int ancho = 0;
                for (int r = 0; r < m->rowCount(); ++r) {
                    aDerecha = aDerecha || m->index(r, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
                    // The widest text of the column, measured with the table's own font.
                    ancho = qMax(ancho, tabla->fontMetrics().horizontalAdvance(m->index(r, c).data().toString()));
                }
                const int desde = h->sectionViewportPosition(c);
                // A numeric column is cut when it starts left of the viewport, ends past its right
                // edge (it would need sideways scrolling), or is narrower than its text.
                if (aDerecha && (desde < 0 || desde + h->sectionSize(c) > tabla->viewport()->width() ||
                                 h->sectionSize(c) < ancho + margen))
                    cortadas << m->headerData(c, Qt::Horizontal).toString();
            }
        });
        t.tecla(Qt::Key_F9);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(cortadas, QStringList());
    // The whole frame must fit the primary screen's available area; the width is printed when it
    // does not.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(ventana)) << ventana.width();
}

// Saving the listing as PDF or CSV, by its keys, says where the file went.
TEST(PlanillaTest, SavingAFileSaysWhereItWent)
{
    const struct Caso {
        Qt::Key tecla;
        const char *archivo, *mensaje;
    } casos[] = {
        {Qt::Key_P, "listado.pdf", "Se guardó el listado en \"%1\"."},
        {Qt::Key_E, "listado.csv", "Se exportó el listado a \"%1\"."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.archivo);
        PantallaDePrueba t;
        t.escribe("CP");
        QString antes, despues;
        {
            const AlAbrirse al = conLaPlanilla([&](FrmPlanilla &v) {
                auto *estado = v.findChild<QLabel *>("lblEstado");
                ASSERT_NE(estado, nullptr);
                antes = estado->text();
                // The path has no extension; the file names expected below carry .pdf or .csv. The
                // helper lives until the callback returns, after the wait below.
                const AlDialogoDeArchivo dialogo(t.dir.filePath("listado")); // the extension comes by itself
                // Alt+P saves the PDF and Alt+E exports the CSV, per the cases above.
                Tecla(v, c.tecla, Qt::AltModifier);
                // qWaitFor spins the event loop, so the file dialog's timer fires and the save
                // finishes, until the status label shows text.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !estado->text().isEmpty(); }));
                EXPECT_TRUE(dialogo.abierto);
                despues = estado->text();
            });
            t.tecla(Qt::Key_F9);
            ASSERT_TRUE(al.seAbrio());
        }
        const QString archivo = t.dir.filePath(c.archivo);
        EXPECT_EQ(antes, "");
        EXPECT_EQ(despues, QString::fromUtf8(c.mensaje).arg(archivo));
        EXPECT_GT(QFileInfo(archivo).size(), 0);
        // No message box: the saved path is told only in the status label.
        EXPECT_TRUE(t.mensajes().isEmpty());
    }
}

namespace {
// The pages of a PDF file, as its page objects count them.
int paginasDelPdf(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Read as Latin-1 so every byte maps to one character. "/Page" followed by anything but "s"
    // skips the "/Pages" tree nodes and counts only page objects; -1 means the file could not be
    // read.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

QString textos(const QList<PaginasPlanilla::Texto> &t)
{
    QStringList r;
    for (const auto &x : t)
        r << x.texto;
    // Texts joined with '|', so a whole header compares as one string.
    return r.join('|');
}
} // namespace

TEST(PlanillaTest, SavesAPdfWithAPageForEveryScreenfulOfRows)
{
    const struct {
        int filas;
        bool variasPaginas;
    } casos[] = {{1, false}, {300, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filas);
        ScriptedDialogs dialogs;
        QVector<QVector<QVariant>> filas;
        for (int i = 0; i < c.filas; ++i)
            filas.append({QVariant(QString("x%1").arg(i)), QVariant(i)});
        // Built directly from a title, two column names and the rows, with no database or main
        // screen behind it.
        FrmPlanilla v("Asientos Modelo", {"A", "B"}, filas, dialogs);
        QTemporaryDir dir;
        ASSERT_TRUE(v.guardaPdf(dir.filePath("p.pdf")));
        QFile f(dir.filePath("p.pdf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first five bytes are the PDF signature.
        EXPECT_TRUE(f.read(5) == "%PDF-");
        const int paginas = paginasDelPdf(dir.filePath("p.pdf"));
        EXPECT_EQ(paginas > 1, c.variasPaginas) << paginas;
        EXPECT_GE(paginas, 1);
    }
}

TEST(PlanillaTest, EveryPrintedPageHasTheHeaderAndTheAmountsAlignedRight)
{
    PantallaDePrueba t;
    t.escribe("CP");
    QVector<PaginasPlanilla::Pagina> paginas;
    QStringList columnas;
    QList<QStringList> mostradas;
    {
        const AlAbrirse al = conLaPlanilla([&](FrmPlanilla &v) {
            mostradas = v.filasMostradas();
            // A page with room for the header and two rows.
            const QFontMetrics m(v.font());
            const int alto = m.height() + m.leading();
            // The page is six and a half lines tall. With two rows per page, the six rows shown
            // give the three pages asserted below.
            paginas = v.paginas().arma(QSize(2000, 6 * alto + alto / 2), m);
        });
        t.tecla(Qt::Key_F9);
        ASSERT_TRUE(al.seAbrio());
    }
    ASSERT_EQ(mostradas.size(), 6);
    ASSERT_EQ(paginas.size(), 3);
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    QList<QStringList> impresas;
    for (int n = 0; n < paginas.size(); ++n) {
        SCOPED_TRACE(n);
        const auto &p = paginas[n];
        // The first four header texts are the company, "Página n de 3", the title with the
        // sub-journal's name, and today's date; the rest are the column titles.
        EXPECT_EQ(textos(p.encabezado.mid(0, 4)), QString("Distribuidora Modelo S.A.|Página %1 de 3|"
                                                          "Asientos Modelo - Subdiario CP (Compras)|%2")
                                                      .arg(n + 1)
                                                      .arg(hoy));
        EXPECT_EQ(textos(p.encabezado.mid(4)), "Subdiario|Modelo|Línea|Cuenta|DV|Descripción|Debe|Haber|Detalle|"
                                               "Total Debe|Total Haber|Diferencia");
        // The page number and the date to the right of the page.
        EXPECT_TRUE(p.encabezado[1].alineacion.testFlag(Qt::AlignRight));
        EXPECT_TRUE(p.encabezado[3].alineacion.testFlag(Qt::AlignRight));
        for (const auto &fila : p.filas) {
            QStringList celdas;
            for (int c = 0; c < fila.size(); ++c) {
                celdas << fila[c].texto;
                // Under its title, each text on the same side as the title.
                const auto &titulo = p.encabezado[4 + c];
                EXPECT_EQ(fila[c].caja.left(), titulo.caja.left()) << c;
                EXPECT_EQ(fila[c].caja.right(), titulo.caja.right()) << c;
                EXPECT_EQ(fila[c].alineacion, titulo.alineacion) << c;
                // Each cell's box matches its title's left and right edges and alignment, and lies
                // below the title.
                EXPECT_GT(fila[c].caja.top(), titulo.caja.bottom()) << c;
            }
            impresas << celdas;
        }
        // Line numbers and amounts to the right, texts to the left.
        for (int c : {2, 6, 7, 9, 10})
            EXPECT_TRUE(p.encabezado[4 + c].alineacion.testFlag(Qt::AlignRight)) << c;
        for (int c : {1, 3, 5, 8})
            EXPECT_TRUE(p.encabezado[4 + c].alineacion.testFlag(Qt::AlignLeft)) << c;
    }
    // Every row once, in the order shown.
    EXPECT_EQ(impresas, mostradas);
}

TEST(PlanillaTest, AFileNamedWithoutExtensionGetsItsOwn)
{
    ScriptedDialogs dialogs;
    FrmPlanilla v("Asientos Modelo", {"A", "B"}, {{QVariant("x"), QVariant(1)}}, dialogs);
    QTemporaryDir dir;
    for (const char *sufijo : {"csv", "pdf"}) {
        QString elegido;
        {
            AlAbrirse al([&](QDialog &d) {
                Teclea(d, dir.filePath("informe"));
                Tecla(d, Qt::Key_Return);
            });
            // The third argument is the extension added when the typed name has none: "informe"
            // becomes "informe.csv", then "informe.pdf".
            elegido = v.pideArchivo("Exportar", QString("(*.%1)").arg(sufijo), sufijo);
            ASSERT_TRUE(al.seAbrio());
        }
        EXPECT_EQ(elegido, dir.filePath(QString("informe.") + sufijo));
    }
    // A name with an extension of its own keeps it.
    AlAbrirse al([&](QDialog &d) {
        Teclea(d, dir.filePath("informe.txt"));
        Tecla(d, Qt::Key_Return);
    });
    // "informe.txt" already has an extension, so it is kept even under the CSV filter.
    EXPECT_EQ(v.pideArchivo("Exportar", "(*.csv)", "csv"), dir.filePath("informe.txt"));
}

TEST(PlanillaTest, TheCsvFollowsTheLocaleSeparatorsAndQuotesWhatNeedsIt)
{
    const struct Caso {
        QLocale local;
        QStringList lineas;
    } casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain),
         {"NOMBRE;IMPORTE", "\"PAGO; \"\"A\"\"\";1234,50", "UNO, DOS;0,05"}},
        {QLocale::c(), {"NOMBRE,IMPORTE", "\"PAGO; \"\"A\"\"\",1234.50", "\"UNO, DOS\",0.05"}},
    };
    // The default locale is process-wide; it is saved here and put back after the cases.
    const QLocale antes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.local.name().toStdString());
        QLocale::setDefault(c.local);
        ScriptedDialogs dialogs;
        FrmPlanilla v("Asientos Modelo", {"NOMBRE", "IMPORTE"},
                      {{QVariant("PAGO; \"A\""), QVariant::fromValue(Moneda::deDiezmilesimos(12345000))},
                       {QVariant("UNO, DOS"), QVariant::fromValue(Moneda::deDiezmilesimos(500))}},
                      dialogs);
        QTemporaryDir dir;
        ASSERT_TRUE(v.exportaCsv(dir.filePath("p.csv")));
        QFile f(dir.filePath("p.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts), c.lineas);
    }
    QLocale::setDefault(antes);
}

// Across a page too narrow for every column, a long description is cut
// short before an account code or an amount is; only amounts wider than
// the page themselves narrow every column alike.
TEST(PlanillaTest, ANarrowPageCutsTheLongTextsBeforeTheCodesAndTheAmounts)
{
    // Measured as a PDF at a printer's resolution draws it.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("m.pdf"));
    // 1200 dots per inch; the metrics below take the writer as their paint device, so widths are
    // measured at that resolution.
    pdf.setResolution(1200);
    QFont letra = QGuiApplication::font();
    letra.setPointSize(9);
    const QFontMetrics m(letra, &pdf);
    // A 13-digit code, a 13-character amount and an 80-character description, all in the first
    // row.
    const QString codigo = "1101010010001", importe = "9999999999.99", descripcion = QString(80, u'D');
    const QStringList columnas{"CUENTA", "DESCRIPCION", "IMPORTE"};
    // The flags list has one entry per column, and it is set only for IMPORTE.
    const PaginasPlanilla planilla({"Empresa", "Titulo", QDate(2026, 1, 2)}, columnas,
                                   {{codigo, descripcion, importe}, {"11", "corta", "1.00"}}, {false, false, true});
    // The width the first row needs with nothing cut.
    const int naturales =
        m.horizontalAdvance(codigo) + m.horizontalAdvance(descripcion) + m.horizontalAdvance(importe);
    // What is painted: the text itself, or cut short.
    const auto cabe = [&](const PaginasPlanilla::Texto &t) {
        // A text fits when eliding it at its box width leaves it unchanged.
        return m.elidedText(t.texto, Qt::ElideRight, t.caja.width()) == t.texto;
    };
    struct Caso {
        const char *nombre;
        int ancho;
        bool codigoEImporteEnteros, descripcionEntera;
    };
    // Twice the natural width keeps all three whole; half cuts only the description; half the
    // amount's own width cuts even the code and the amount.
    for (const Caso &c : {Caso{"sobra lugar", naturales * 2, true, true},
                          Caso{"angosta", naturales / 2, true, false},
                          Caso{"ni los importes caben", m.horizontalAdvance(importe) / 2, false, false}}) {
        SCOPED_TRACE(c.nombre);
        // A 4000-unit page height keeps both rows on a single page.
        const QVector<PaginasPlanilla::Pagina> paginas = planilla.arma(QSize(c.ancho, 4000), m);
        ASSERT_EQ(paginas.size(), 1);
        const QList<PaginasPlanilla::Texto> &fila = paginas[0].filas.at(0);
        ASSERT_EQ(fila.size(), 3);
        EXPECT_EQ(cabe(fila[0]) && cabe(fila[2]), c.codigoEImporteEnteros);
        EXPECT_EQ(cabe(fila[1]), c.descripcionEntera);
        // Even when the amount is cut, its box ends within the page width.
        EXPECT_LE(fila[2].caja.right(), c.ancho) << "within the page";
    }
}

