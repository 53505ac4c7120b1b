/*
 * Tests the text store of a column and the row model built on it. ColumnaTexto keeps strings one
 * byte a character until a character beyond Latin-1 arrives, and then two bytes a character. Its
 * tests check that every text survives that switch, that prefix matching skips leading blanks and
 * folds case, and that comparison puts accented letters with their base letters. The ModeloFilas
 * tests load rows through a Carga and check stable case-blind sorting that keeps the selection,
 * prefix search in view order, rewritten cells, check marks, colour and bold, and a load with
 * captions only.
 */
#include "ColumnaTexto.h"
#include "ModeloFilas.h"
#include <QBrush>
#include <QFont>
#include <QItemSelectionModel>
#include <gtest/gtest.h>
#include <vector>

namespace {
// One agregaFila per inner vector; an empty outer list gives a load with no rows.
ModeloFilas::Carga filas(const std::vector<std::vector<QString>> &celdas)
{
    ModeloFilas::Carga c;
    for (const auto &f : celdas)
        c.agregaFila(f);
    return c;
}

// Rows are read in the model's current order, so after a sort the list comes out sorted.
QStringList columna(const ModeloFilas &m, int c)
{
    QStringList r;
    for (int f = 0; f < m.rowCount(); ++f)
        r.append(m.texto(f, c));
    return r;
}
} // namespace

TEST(ColumnaTextoTest, KeepsEveryTextAcrossTheSwitchToTwoByteCharacters)
{
    // The empty text and the surrounding blanks must come back exactly. "日本" arrives after six
    // texts that fit one byte a character, so those six must survive the widening.
    const QStringList textos = {"Caja", "", "  Ñandú ", "Año", "Fondo € fijo", "última", "日本"};
    ColumnaTexto c;
    for (const QString &t : textos)
        c.agrega(t);
    ASSERT_EQ(c.size(), textos.size());
    for (qsizetype i = 0; i < textos.size(); ++i)
        EXPECT_EQ(c.texto(i), textos[i]) << i;
}

TEST(ColumnaTextoTest, PrefixesIgnoreBlanksAndLetterCaseInBothWidths)
{
    for (bool anchos : {false, true}) {
        SCOPED_TRACE(anchos ? "UTF-16" : "Latin-1");
        ColumnaTexto c;
        c.agrega(u"  Ñandú Azul");
        c.agrega(u"árbol");
        c.agrega(u"Arco");
        // "€" lies beyond Latin-1, so this branch forces the two-byte width while every
        // expectation stays the same.
        if (anchos)
            c.agrega(u"€");
        EXPECT_TRUE(c.empiezaCon(0, u"ñANDÚ"));
        EXPECT_TRUE(c.empiezaCon(0, u""));
        // Case is folded but accents are kept: "nandu" does not match "Ñandú".
        EXPECT_FALSE(c.empiezaCon(0, u"nandu"));
        EXPECT_TRUE(c.empiezaCon(1, u"ÁRB"));
        // A prefix longer than the text fails: "Arco" has no fifth character to match the "s".
        EXPECT_FALSE(c.empiezaCon(2, u"arcos"));
        EXPECT_EQ(c.compara(2, 2), 0);
        EXPECT_GT(c.compara(2, 1), 0); // "árbol" before "arco": á goes with a
    }
}

TEST(ModeloFilasTest, SortsStablyIgnoringCaseAndKeepsTheSelectedRow)
{
    ModeloFilas m;
    m.carga(filas({{"3", "beta"}, {"1", "Alfa"}, {"2", "BETA"}, {"4", "alfa"}}), {"Código", "Nombre"});
    QItemSelectionModel seleccion(&m);
    // Row 2 holds code "2". The checks below follow that code through both sorts, which requires
    // the sort to move the selection model's current index with its row.
    seleccion.setCurrentIndex(m.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    m.sort(1, Qt::AscendingOrder);
    // The sort is stable: "Alfa" (1) and "alfa" (4) are equal without case and keep load order,
    // and "beta" (3) stays before "BETA" (2).
    EXPECT_EQ(columna(m, 0), (QStringList{"1", "4", "3", "2"}));
    EXPECT_EQ(m.texto(seleccion.currentIndex().row(), 0), "2");
    m.sort(1, Qt::DescendingOrder);
    // Descending keeps ties in load order too (3 before 2, 1 before 4) rather than reversing them.
    EXPECT_EQ(columna(m, 0), (QStringList{"3", "2", "1", "4"}));
    EXPECT_EQ(m.texto(seleccion.currentIndex().row(), 0), "2");
}

TEST(ModeloFilasTest, SortsInSpanishOrderInBothWidths)
{
    // Á goes with A, Ñ after N; the second list holds a character beyond
    // Latin-1, so its column keeps two bytes a character.
    for (const QString extra : {"Zorro", "Zorro 中"}) {
        ModeloFilas m;
        m.carga(filas({{"1", "Ñandú"}, {"2", "Nube"}, {"3", extra}, {"4", "avión"}, {"5", "Oso"}, {"6", "Árbol"},
                       {"7", "nada"}}),
                {"Código", "Nombre"});
        m.sort(1, Qt::AscendingOrder);
        EXPECT_EQ(columna(m, 1), (QStringList{"Árbol", "avión", "nada", "Nube", "Ñandú", "Oso", extra}));
    }
}

TEST(ModeloFilasTest, FindsPrefixesInViewOrderAndInRewrittenCells)
{
    ModeloFilas m;
    m.carga(filas({{"10", " Caja chica"}, {"20", "Banco"}, {"30", "caja grande"}}), {"C", "D"});
    // The leading blank of " Caja chica" is skipped, so row 0 matches "CAJA".
    EXPECT_EQ(m.buscaPrefijo(1, u"CAJA"), 0);
    m.sort(0, Qt::DescendingOrder);
    // After the descending sort by code, view row 0 is "30", "caja grande", so the search answers
    // in view rows rather than load rows.
    EXPECT_EQ(m.buscaPrefijo(1, u"caja"), 0);
    EXPECT_EQ(m.texto(0, 0), "30");
    EXPECT_EQ(m.buscaPrefijo(1, u"cajón"), -1);
    // A column beyond the two loaded gives -1.
    EXPECT_EQ(m.buscaPrefijo(5, u"x"), -1);

    // setTexto addresses view rows as well: after the descending sort, row 1 is code "20".
    m.setTexto(1, 1, "Cajón"); // "Banco" in view row 1
    // The rewritten text can be searched at once, accent included, and is the text that data
    // returns.
    EXPECT_EQ(m.buscaPrefijo(1, u"cajó"), 1);
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), "Cajón");
    m.sort(1, Qt::AscendingOrder);
    // " Caja chica" sorts before "caja grande" because the blank and the case are ignored, and
    // "Cajón" sorts after both, since its "ó" follows the "a" of "caja".
    EXPECT_EQ(columna(m, 1), (QStringList{" Caja chica", "caja grande", "Cajón"}));
}

TEST(ModeloFilasTest, ChecksColoursAndBoldTypePerRow)
{
    ModeloFilas::Carga c;
    // Going by the checks below, the first row is loaded checked, red and bold. The second takes
    // the defaults, which give no foreground and no font data.
    c.agregaFila(std::vector<QString>{"A"}, true, Qt::red, true);
    c.agregaFila(std::vector<QString>{"B"});
    ModeloFilas m;
    m.carga(std::move(c), {"Col"});
    // The mark loaded for row 0 stays hidden until the model is made checkable, and then shows.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::CheckStateRole).isValid()); // no check boxes yet
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    m.setMarcable(true);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Checking through setData is accepted and read back through marcada.
    EXPECT_TRUE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.marcada(1));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::FontRole).isValid());
}

TEST(ModeloFilasTest, WithoutRowsTheColumnsAreTheCaptions)
{
    ModeloFilas m;
    // With an empty load the column count comes from the captions alone, and a prefix search finds
    // nothing, even with an empty prefix.
    m.carga(ModeloFilas::Carga(), {"A", "B", "C"});
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "C");
    EXPECT_EQ(m.buscaPrefijo(0, u""), -1);
}
