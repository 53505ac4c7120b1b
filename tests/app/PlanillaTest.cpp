// The listing of a sub-journal's templates.
#include "AlAbrirse.h"
#include "FrmPlanilla.h"
#include "PantallaDePrueba.h"
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Runs `mira` on the listing window once it is shown, then closes it with Escape.
AlAbrirse conLaPlanilla(const std::function<void(FrmPlanilla &)> &mira)
{
    return AlAbrirse([mira](QDialog &d) {
        auto *v = qobject_cast<FrmPlanilla *>(&d);
        ASSERT_NE(v, nullptr);
        mira(*v);
        Tecla(d, Qt::Key_Escape);
    });
}
} // namespace

TEST(PlanillaTest, ListsTheSubJournalsTemplatesAndExportsThem)
{
    PantallaDePrueba t("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) "
                       "VALUES ('CP', 'SIN CUENTA', 1, '9999', 'D', 1);");
    t.subdiario->setText("cp");
    QList<QStringList> filas;
    QString titulo;
    QTemporaryDir dir;
    const QString csv = dir.filePath("planilla.csv");
    {
    const AlAbrirse al = conLaPlanilla([&](FrmPlanilla &v) {
            titulo = v.windowTitle();
            filas = v.filasMostradas();
            EXPECT_TRUE(v.exportaCsv(csv));
            v.findChild<QTableView *>()->sortByColumn(7, Qt::DescendingOrder); // by amount
            EXPECT_EQ(v.filasMostradas().first()[7], "102850,00");
            EXPECT_EQ(v.filasMostradas().last()[7], "0,00");
    });
    t.tecla(Qt::Key_F9);
    ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(titulo, "Asientos Modelo - Subdiario CP");
    // Every line of the sub-journal's templates whose account exists, in order.
    ASSERT_EQ(filas.size(), 6);
    // The last column marks the templates that do not balance: these do.
    EXPECT_EQ(filas[0], QStringList({"CP", "COMPRA MERCADERIA", "1105010010001", "Mercaderías Ferretería", "1", "D", "", "0,00", "0,00", "0,00", ""}));
    EXPECT_EQ(filas[3], QStringList({"CP", "SERVICIO DE ENERGIA", "5302020010001", "Energía Eléctrica", "0", "D", "Consumo bimestral",
                                     "85000,00", "102850,00", "102850,00", ""}));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")); // spreadsheets then read the accents right
    const QStringList lineas = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    EXPECT_EQ(lineas[0], "TIPO_REG;NOMBRE;CUENTA;DESCRIPCION;DV;DEBE-HABER;DETALLE;IMPORTE;TOTAL DEBE;TOTAL HABER;DIFERENCIA");
    EXPECT_EQ(lineas[5], "CP;SERVICIO DE ENERGIA;1104010010001;IVA Crédito Fiscal;4;D;IVA 21 %;17850,00;102850,00;102850,00;");
}

TEST(PlanillaTest, WithoutASubJournalNothingIsListed)
{
    PantallaDePrueba t;
    const AlAbrirse al = conLaPlanilla([](FrmPlanilla &) {});
    t.tecla(Qt::Key_F9);
    EXPECT_FALSE(al.seAbrio());
    EXPECT_TRUE(t.mensajes().isEmpty());
}

namespace {
// The pages of a PDF file, as its page objects count them.
int paginasDelPdf(const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

QString textos(const QList<PaginasPlanilla::Texto> &t)
{
    QStringList r;
    for (const auto &x : t)
        r << x.texto;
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
        FrmPlanilla v("Asientos Modelo", {"A", "B"}, filas, dialogs);
        QTemporaryDir dir;
        ASSERT_TRUE(v.guardaPdf(dir.filePath("p.pdf")));
        QFile f(dir.filePath("p.pdf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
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
        EXPECT_EQ(textos(p.encabezado.mid(0, 4)), QString("Distribuidora Modelo S.A.|Página %1 de 3|"
                                                          "Asientos Modelo - Subdiario CP (Compras)|%2")
                                                      .arg(n + 1)
                                                      .arg(hoy));
        EXPECT_EQ(textos(p.encabezado.mid(4)), "TIPO_REG|NOMBRE|CUENTA|DESCRIPCION|DV|DEBE-HABER|DETALLE|IMPORTE|"
                                               "TOTAL DEBE|TOTAL HABER|DIFERENCIA");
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
                EXPECT_GT(fila[c].caja.top(), titulo.caja.bottom()) << c;
            }
            impresas << celdas;
        }
        // Amounts to the right, texts to the left.
        for (int c : {7, 8, 9})
            EXPECT_TRUE(p.encabezado[4 + c].alineacion.testFlag(Qt::AlignRight)) << c;
        for (int c : {1, 2, 3, 6})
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
    pdf.setResolution(1200);
    QFont letra = QGuiApplication::font();
    letra.setPointSize(9);
    const QFontMetrics m(letra, &pdf);
    const QString codigo = "1101010010001", importe = "9999999999.99", descripcion = QString(80, u'D');
    const QStringList columnas{"CUENTA", "DESCRIPCION", "IMPORTE"};
    const PaginasPlanilla planilla({"Empresa", "Titulo", QDate(2026, 1, 2)}, columnas,
                                   {{codigo, descripcion, importe}, {"11", "corta", "1.00"}}, {false, false, true});
    const int naturales =
        m.horizontalAdvance(codigo) + m.horizontalAdvance(descripcion) + m.horizontalAdvance(importe);
    // What is painted: the text itself, or cut short.
    const auto cabe = [&](const PaginasPlanilla::Texto &t) {
        return m.elidedText(t.texto, Qt::ElideRight, t.caja.width()) == t.texto;
    };
    struct Caso {
        const char *nombre;
        int ancho;
        bool codigoEImporteEnteros, descripcionEntera;
    };
    for (const Caso &c : {Caso{"sobra lugar", naturales * 2, true, true},
                          Caso{"angosta", naturales / 2, true, false},
                          Caso{"ni los importes caben", m.horizontalAdvance(importe) / 2, false, false}}) {
        SCOPED_TRACE(c.nombre);
        const QVector<PaginasPlanilla::Pagina> paginas = planilla.arma(QSize(c.ancho, 4000), m);
        ASSERT_EQ(paginas.size(), 1);
        const QList<PaginasPlanilla::Texto> &fila = paginas[0].filas.at(0);
        ASSERT_EQ(fila.size(), 3);
        EXPECT_EQ(cabe(fila[0]) && cabe(fila[2]), c.codigoEImporteEnteros);
        EXPECT_EQ(cabe(fila[1]), c.descripcionEntera);
        EXPECT_LE(fila[2].caja.right(), c.ancho) << "within the page";
    }
}

