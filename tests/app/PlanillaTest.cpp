// The listing of a sub-journal's templates.
#include "AlAbrirse.h"
#include "FrmPlanilla.h"
#include "PantallaDePrueba.h"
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

TEST(PlanillaTest, SavesAPdf)
{
    ScriptedDialogs dialogs;
    FrmPlanilla v("Asientos Modelo", {"A", "B"}, {{QVariant("x"), QVariant(1)}}, dialogs);
    QTemporaryDir dir;
    ASSERT_TRUE(v.guardaPdf(dir.filePath("p.pdf")));
    QFile f(dir.filePath("p.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_TRUE(v.comoHtml().contains("<td>x</td>"));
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
