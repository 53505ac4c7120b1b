// New searches (F5) in the screen's lookups, typed by a user without
// administrator rights: text shaped like statements only ever searches,
// one search after another; the database stays as it was and every list
// holds the rows that match, or none.
#include "AlAbrirse.h"
#include "CabeceraFiltros.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "PantallaDePrueba.h"
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Rows whose texts read like statements, for the searches to find.
const QString kFilasComoSentencias = R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) VALUES
    ('CP', 'X ORDER BY NOMBRE', 1, '1105010010001', 'D', 0),
    ('CP', ''' OR 1=1 --', 1, '1105010010001', 'D', 0),
    ('CP', 'WHERE; GROUP BY /* X', 1, '1105010010001', 'D', 0);
INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION, Resumido) VALUES ('ZZ', '''; drop table MA_MODELOS; --', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, NIVEL, IMPUTABLE, Reservada) VALUES
    ('1105010010099', 'Where x order by ''y''', '7', 6, 1, 0);
)";

// Typed one after another, F5 after each; "Nueva Busqueda" between series.
const QStringList kSeries[] = {
    {"%", "*", "' or 1=1 --"},
    {"x", "x order by", "x order by nombre"},
    {"'", "' or", "' or 1=1 --"},
    {"where", "where;", "where; group by /*"},
    {"'; drop table MA_MODELOS; --", "--", "/*", ";"},
};

Lib_FrmCons3 &lista(QDialog &d)
{
    auto *v = qobject_cast<Lib_FrmCons3 *>(&d);
    if (!v)
        throw std::runtime_error("no es la ventana de lista");
    return *v;
}

void eligeCon(QDialog &v, const QString &texto)
{
    Teclea(v, texto);
    Tecla(v, Qt::Key_Return);
}

// Every row of every table, and the schema.
QStringList volcado(PantallaDePrueba &t)
{
    // The schema as each database describes it.
    const bool servidor = t.enServidor();
    QStringList r = t.filas(servidor ? "SELECT table_name, column_name, data_type FROM information_schema.columns "
                                       "WHERE table_schema = 'public' ORDER BY table_name, column_name"
                                     : "SELECT type, name, sql FROM sqlite_master ORDER BY name");
    for (const QString &tabla : t.filas(servidor ? "SELECT table_name FROM information_schema.tables "
                                                   "WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
                                                   "ORDER BY table_name"
                                                 : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        QStringList filas = t.filas("SELECT * FROM [" + tabla + "]");
        filas.sort();
        r << tabla << filas;
    }
    return r;
}

// The rows a search for `texto` finds: its beginning, or anywhere with the
// LIKE setting on; "%" (and "*" typed without the setting) stands for any
// text; letter case ignored; a null matches nothing.
bool encuentra(const QString &valor, const QString &texto, bool like)
{
    if (valor == "<null>")
        return false;
    const QString patron = like ? "%" + texto + "%" : QString(texto).replace('*', '%') + "%";
    QString re;
    for (QChar c : patron)
        re += c == '%' ? QStringLiteral(".*") : QRegularExpression::escape(QString(c));
    return QRegularExpression("^" + re + "$", QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption)
        .match(valor)
        .hasMatch();
}

// The first column of the rows listed, sorted.
QStringList listadas(Lib_FrmCons3 &v)
{
    QStringList r;
    for (int i = 0; i < v.ListView1->modelo()->rowCount(); ++i)
        r << v.ListView1->modelo()->texto(i, 0);
    r.sort();
    return r;
}

// In every box of the open list, each series of searches; after every F5,
// the list holds the rows of the first list that match all the searches so
// far, and nothing was said.
void buscaEnTodasLasCajas(QDialog &d, PantallaDePrueba &t, bool like)
{
    Lib_FrmCons3 &v = lista(d);
    const QString deVuelta = v.Pedido.SQL + " "; // what "Nueva Busqueda" loads
    const QStringList todas = t.filas(t.db.SS_TSinonimos(v.Pedido.SQL));
    ASSERT_FALSE(todas.isEmpty());
    ASSERT_EQ(v.ListView1->modelo()->rowCount(), todas.size());
    for (int caja = 0; caja < v.ListView1->cabecera()->count(); ++caja) {
        for (const QStringList &serie : kSeries) {
            QStringList buscados;
            for (const QString &texto : serie) {
                SCOPED_TRACE(v.Pedido.SQL.toStdString());
                v.CmbSearch(caja)->setFocus();
                Teclea(d, texto);
                Tecla(d, Qt::Key_F5);
                buscados << texto;
                QStringList esperadas;
                for (const QString &fila : todas) {
                    const QStringList valores = fila.split('|');
                    if (std::all_of(buscados.begin(), buscados.end(),
                                    [&](const QString &b) { return encuentra(valores[caja], b, like); }))
                        esperadas << valores[0].trimmed();
                }
                esperadas.sort();
                EXPECT_EQ(listadas(v), esperadas) << "caja " << caja << ": " << texto.toStdString();
                EXPECT_EQ(t.mensajes(), QStringList());
            }
            Tecla(d, Qt::Key_N, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.Pedido.SQL == deVuelta; }));
        }
    }
}

class BusquedasTest : public ::testing::TestWithParam<bool> {};
} // namespace

TEST_P(BusquedasTest, StatementShapedSearchesChangeNothingAndListTheRowsThatMatch)
{
    const bool like = GetParam();
    PantallaDePrueba t(kFilasComoSentencias +
                           QString("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'UsaConsultaLIKE';")
                               .arg(like ? "SI" : "NO"),
                       "operador");
    ASSERT_FALSE(t.db.gEsAdmin);
    const QStringList antes = volcado(t);

    // The sub-journals, then the names of CP's templates.
    {
        AlAbrirse al([&](QDialog &d) {
            buscaEnTodasLasCajas(d, t, like);
            eligeCon(d, "cp");
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    ASSERT_EQ(t.subdiario->Text(), "CP");
    {
        AlAbrirse al([&](QDialog &d) {
            buscaEnTodasLasCajas(d, t, like);
            Tecla(d, Qt::Key_Escape);
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    // A new template: the account of its first line, then its check digit.
    t.escribe("PRUEBA");
    for (int columna : {1, 2}) {
        AlAbrirse al([&](QDialog &d) {
            buscaEnTodasLasCajas(d, t, like);
            eligeCon(d, "1105010010001");
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio()) << "columna " << columna;
    }
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1105010010001");
    EXPECT_EQ(t.grilla->TextMatrix(1, 2), "1");
    EXPECT_EQ(t.mensajes(), QStringList());
    EXPECT_EQ(volcado(t), antes);
}

INSTANTIATE_TEST_SUITE_P(ConYSinLike, BusquedasTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Contiene" : "Comienza"; });

TEST(BusquedaDeNombresTest, F5ListsTheNamesOfTheSubJournalThatBeginWithTheText)
{
    PantallaDePrueba t(R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) VALUES
    ('CP', 'SEGURO DEL LOCAL', 1, '1105010010001', 'D', 0),
    ('CP', 'SEGURO DEL LOCAL', 2, '2101010010001', 'H', 0),
    ('CP', 'CASE', 1, '1105010010001', 'D', 0),
    ('VT', 'SERVICIOS VARIOS', 1, '1101010010002', 'D', 0);
)");
    t.escribe("CP");
    QStringList primera, segunda;
    QString sentencia;
    {
        AlAbrirse al([&](QDialog &d) {
            Lib_FrmCons3 &v = lista(d);
            Teclea(d, "se");
            Tecla(d, Qt::Key_F5);
            sentencia = v.Pedido.SQL;
            primera = listadas(v);
            Teclea(d, "seg");
            Tecla(d, Qt::Key_F5);
            segunda = listadas(v);
            Tecla(d, Qt::Key_Return);
        });
        t.tecla(Qt::Key_F7);
        ASSERT_TRUE(al.seAbrio());
    }
    EXPECT_EQ(sentencia, "SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP'  and NOMBRE like 'se%' GROUP BY NOMBRE  ");
    EXPECT_EQ(primera, QStringList({"SEGURO DEL LOCAL", "SERVICIO DE ENERGIA"}));
    EXPECT_EQ(segunda, QStringList({"SEGURO DEL LOCAL"}));
    EXPECT_EQ(t.nombre->Text(), "SEGURO DEL LOCAL");
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "2101010010001"); // the chosen template loaded
    EXPECT_EQ(t.mensajes(), QStringList());
}
