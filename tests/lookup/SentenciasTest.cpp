// The statements of the lookup request and of a new search.
#include "DemoConsultas.h"
#include "SentenciaBusqueda.h"
#include "SentenciaConsulta.h"
#include "SqlLiteral.h"
#include <gtest/gtest.h>

// Texts with no "=" such as "x" come back unchanged, while A=1 is wrapped with a space on each
// side. Only the first character counts as an opening parenthesis. " (A=1)" starts with a space
// and is wrapped again, but "(A=1) OR B=2" is left alone.
TEST(SentenciaConsultaTest, TheExtraConditionGoesInParenthesesOnce)
{
    const struct {
        const char *antes, *despues;
    } casos[] = {
        {"", ""}, {"x", "x"}, {" x ", " x "}, {"A=1", " (A=1) "}, {"(A=1) OR B=2", "(A=1) OR B=2"},
        {" (A=1)", " ( (A=1)) "},
    };
    for (const auto &c : casos) {
        QString w = c.antes;
        SentenciaConsulta::ParentesisWhere(w);
        EXPECT_EQ(w, c.despues) << c.antes;
    }
}

// Blank, non-numeric, zero or overflowing settings fall back to 1000. A leading number is read, so
// " 250 filas" gives 250. Halves round to even: 2.5 gives 2 and 3.5 gives 4.
TEST(SentenciaConsultaTest, RowLimitFromTheSetting)
{
    const struct {
        const char *valor;
        qint64 filas;
    } casos[] = {{" ", 1000}, {"", 1000}, {"abc", 1000}, {"0", 1000}, {"100000", 100000}, {"2.5", 2},
                 {"3.5", 4}, {" 250 filas", 250}, {"99999999999999999999", 1000}};
    for (const auto &c : casos)
        EXPECT_EQ(SentenciaConsulta::FilasMaximas(c.valor), c.filas) << c.valor;
}

// A statement counts as complete and a bare table name does not. The articles view is swapped for
// VT_MA_ARTICULOS whatever its case. STK_MA_ARTICULOS stays as it is, even though it contains
// MA_ARTICULOS.
TEST(SentenciaConsultaTest, CompleteStatementsReadArticlesFromTheirLookupView)
{
    EXPECT_TRUE(SentenciaConsulta::EsCompleta("select * from T"));
    EXPECT_FALSE(SentenciaConsulta::EsCompleta("MA_CUENTAS"));
    EXPECT_EQ(SentenciaConsulta::Completa("select * from v_ma_articulos where X = 1"),
              "select * from VT_MA_ARTICULOS where X = 1");
    EXPECT_EQ(SentenciaConsulta::Completa("SELECT * FROM STK_MA_ARTICULOS"), "SELECT * FROM STK_MA_ARTICULOS");
}

// A mask holds a table, columns separated by bars and its own filter. Columns are trimmed and
// empty pieces dropped. The order column is the caller's campo or else the first column, and it is
// written back into campo. The caller's filter applies only when the mask has none. Client and
// supplier views get Dada_De_Baja = 0, and the articles view is swapped for VT_MA_ARTICULOS with
// SUSPENDIDO = 0.
TEST(SentenciaConsultaTest, StatementsFromStoredMasks)
{
    const struct {
        const char *caso;
        MascaraConsulta mascara;
        const char *campo, *where;
        const char *sentencia, *campoDespues;
    } casos[] = {
        {"máscara completa", {"MA_CUENTAS", " CODIGO|DESCRIPCION ", "IMPUTABLE = 1"}, "", "",
         "SELECT TOP 50 CODIGO,DESCRIPCION FROM MA_CUENTAS WHERE IMPUTABLE = 1 ORDER BY CODIGO", "CODIGO"},
        {"barras sobrantes", {"T", "|A|B|", ""}, "", "", "SELECT TOP 50 A,B FROM T ORDER BY A", "A"},
        {"filtro del llamador", {"T", "A|B", ""}, "B", " (X=1) ", "SELECT TOP 50 A,B FROM T WHERE  (X=1)  ORDER BY B",
         "B"},
        {"el filtro propio manda", {"T", "A|B", "Y=2"}, "", " (X=1) ", "SELECT TOP 50 A,B FROM T WHERE Y=2 ORDER BY A",
         "A"},
        {"clientes activos", {"VT_CLIENTES", "CODIGO|NOMBRE", ""}, "", "",
         "SELECT TOP 50 CODIGO,NOMBRE FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY CODIGO", "CODIGO"},
        {"proveedores", {"vt_proveedores", "CODIGO|NOMBRE", ""}, "", "",
         "SELECT TOP 50 CODIGO,NOMBRE FROM vt_proveedores WHERE Dada_De_Baja = 0 ORDER BY CODIGO", "CODIGO"},
        {"artículos", {"V_MA_ARTICULOS", "IDARTICULO|DESCRIPCION", ""}, "", "",
         "SELECT TOP 50 IDARTICULO,DESCRIPCION FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO",
         "IDARTICULO"},
        {"sin columnas, con campo", {"T", "   ", ""}, "NOMBRE", "", "SELECT TOP 50 * FROM T ORDER BY NOMBRE",
         "NOMBRE"},
    };
    for (const auto &c : casos) {
        QString campo = c.campo;
        EXPECT_EQ(SentenciaConsulta::DesdeMascara(c.mascara, 50, campo, c.where), QString(c.sentencia)) << c.caso;
        EXPECT_EQ(campo, c.campoDespues) << c.caso;
    }
    // With no campo given, an empty list, a lone bar or a single column yields no statement and
    // leaves campo empty.
    for (const char *columnas : {"", "|", "SOLA"}) {
        QString campo;
        EXPECT_FALSE(SentenciaConsulta::DesdeMascara({"T", columnas, ""}, 50, campo, {})) << columnas;
        EXPECT_EQ(campo, "");
    }
}

// Columns are listed in reverse order, leaving out id and the two audit timestamps whatever their
// case. For example, {ID, CODIGO, DESCRIPCION, DV} gives DV,DESCRIPCION,CODIGO ordered by
// DESCRIPCION, and campo becomes DESCRIPCION. When no column is left, the list becomes * and the
// previous campo stays as the order, even when it is empty.
TEST(SentenciaConsultaTest, DefaultStatementsFromTheTablesColumns)
{
    QString campo;
    EXPECT_EQ(SentenciaConsulta::PorDefecto("T", {"ID", "CODIGO", "DESCRIPCION", "DV"}, 1000, campo),
              "SELECT TOP 1000 DV,DESCRIPCION,CODIGO FROM T ORDER BY DESCRIPCION");
    EXPECT_EQ(campo, "DESCRIPCION");
    campo = "PREVIO";
    EXPECT_EQ(SentenciaConsulta::PorDefecto("T", {"Codigo", "Cuenta"}, 7, campo),
              "SELECT TOP 7 Cuenta,Codigo FROM T ORDER BY Codigo");
    EXPECT_EQ(campo, "Codigo");
    campo = "NOMBRE";
    EXPECT_EQ(SentenciaConsulta::PorDefecto("T", {"id", "FechaHora_Grabacion", "FECHAHORA_MODIFICACION"}, 5, campo),
              "SELECT TOP 5  *  FROM T ORDER BY NOMBRE");
    campo.clear();
    EXPECT_EQ(SentenciaConsulta::PorDefecto("T", {}, 5, campo), "SELECT TOP 5  *  FROM T ORDER BY ");
    EXPECT_EQ(SentenciaConsulta::PorDefecto("T", {"NOMBRE", "X", "Detalle"}, 5, campo),
              "SELECT TOP 5 Detalle,X,NOMBRE FROM T ORDER BY Detalle");
}

// The condition goes in before ORDER BY, or at the end when there is none. Starts-with searches
// add only a trailing %, and contains searches add one on each side. A % typed by the user stays
// in place. A second search joins with " and ". On the article views, the column gets the view's
// name as a prefix.
TEST(SentenciaBusquedaTest, NewSearchesOfTheListWindow)
{
    const QString base = "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T ORDER BY DESCRIPCION ";
    EXPECT_EQ(SentenciaBusqueda::Lista(base, "DESCRIPCION", "ca%a", false),
              "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T  where DESCRIPCION like 'ca%a%' ORDER BY DESCRIPCION ");
    const QString una = SentenciaBusqueda::Lista(base, "DESCRIPCION", "ca", true);
    EXPECT_EQ(una, "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T  where DESCRIPCION like '%ca%' ORDER BY DESCRIPCION ");
    EXPECT_EQ(SentenciaBusqueda::Lista(una, "CODIGO", "1", false),
              "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T  where DESCRIPCION like '%ca%'  and CODIGO like '1%' "
              "ORDER BY DESCRIPCION ");
    // Without ORDER BY the condition goes at the end.
    EXPECT_EQ(SentenciaBusqueda::Lista("SELECT A FROM T ", "A", "x", false),
              "SELECT A FROM T  where A like 'x%' ");
    const QString articulos = "SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos ";
    EXPECT_EQ(SentenciaBusqueda::Lista(articulos, "IDARTICULO", "FER", false),
              articulos + " where v_ma_articulos.IDARTICULO like 'FER%' ");
    const QString stock = "SELECT stk_ma_articulos.IDARTICULO FROM stk_ma_articulos ";
    EXPECT_EQ(SentenciaBusqueda::Lista(stock, "IDARTICULO", "FER", false),
              stock + " where stk_ma_articulos.IDARTICULO like 'FER%' ");
}

// Each single quote is doubled, so 500 quotes become 1000 inside one literal. The characters %, [,
// ] and _ pass through unchanged. The tree version builds the same literal with a leading %, which
// is why the expectation drops the literal's opening quote.
TEST(SentenciaBusquedaTest, TypedTextNeverLeavesItsLiteral)
{
    const QString base = "SELECT A FROM T ";
    const struct {
        QString texto, literal;
    } casos[] = {
        {"O'Brien", "'O''Brien%'"},
        {"x' OR '1'='1", "'x'' OR ''1''=''1%'"},
        {"'; DROP TABLE T; --", "'''; DROP TABLE T; --%'"},
        {"50%[a]_", "'50%[a]_%'"},
        {QString(500, u'\''), u'\'' + QString(1000, u'\'') + "%'"},
    };
    for (const auto &c : casos) {
        // Only the first 20 characters go into the failure message, to keep the 500-quote case
        // short.
        EXPECT_EQ(SentenciaBusqueda::Lista(base, "A", c.texto, false), base + " where A like " + c.literal + " ")
            << c.texto.left(20).toStdString();
        EXPECT_EQ(SentenciaBusqueda::Arbol(base, c.texto),
                  base + " where Descripcion like '%" + c.literal.mid(1) + " ");
    }
}

// Without ORDER BY, the tree's condition is appended with a single space before where. A later
// search joins with " and ". With ORDER BY, the condition goes in before it.
TEST(SentenciaBusquedaTest, NewSearchesOfTheTreeWindow)
{
    const QString sql = "SELECT CODIGO, DESCRIPCION FROM T";
    const QString una = SentenciaBusqueda::Arbol(sql, "x");
    EXPECT_EQ(una, "SELECT CODIGO, DESCRIPCION FROM T where Descripcion like '%x%' ");
    EXPECT_EQ(SentenciaBusqueda::Arbol(una, "y"), una + " and Descripcion like '%y%' ");
    EXPECT_EQ(SentenciaBusqueda::Arbol("SELECT C, D FROM T ORDER BY C", "x"),
              "SELECT C, D FROM T  where Descripcion like '%x%' ORDER BY C");
}

// An earlier search's text that reads like a clause is never taken for one:
// the next condition still goes before the statement's own ORDER BY or
// GROUP BY, and every typed text stays one literal.
TEST(SentenciaBusquedaTest, SearchTextsThatReadLikeClausesStayInTheirLiterals)
{
    const QString orden = "SELECT A FROM T ORDER BY A ";
    const QString una = SentenciaBusqueda::Lista(orden, "A", "x order by", false);
    EXPECT_EQ(una, "SELECT A FROM T  where A like 'x order by%' ORDER BY A ");
    EXPECT_EQ(SentenciaBusqueda::Lista(una, "A", "y", false),
              "SELECT A FROM T  where A like 'x order by%'  and A like 'y%' ORDER BY A ");
    // The word where inside the first literal is not taken for a clause: the real where is found,
    // so the next search joins with and.
    const QString sinWhere = SentenciaBusqueda::Arbol("SELECT C, D FROM T", "where");
    EXPECT_EQ(SentenciaBusqueda::Arbol(sinWhere, "z"), sinWhere + " and Descripcion like '%z%' ");
    // The template names: the condition goes before GROUP BY, once a
    // statement the database rejected.
    EXPECT_EQ(SentenciaBusqueda::Lista("SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP' GROUP BY NOMBRE ", "NOMBRE",
                                       "SE", false),
              "SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP'  and NOMBRE like 'SE%' GROUP BY NOMBRE ");

    // The bases cover a statement with ORDER BY, one with a WHERE holding a literal and a GROUP
    // BY, and one with neither.
    const QString bases[] = {
        "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T ORDER BY DESCRIPCION ",
        "SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP' GROUP BY NOMBRE ",
        "SELECT distinct codigo,descripcion FROM MA_SUBDIARIOS ",
    };
    const QString textos[] = {"x order by", "where", "group by y", "' or 1=1 --", "'; drop table T; --",
                              "/* where", "x' order by 1 --", "%' group by '"};
    for (const QString &base : bases) {
        // sql grows with the clause-like texts, while plana grows with a plain "x" under the same
        // flag. With literals masked out, both must read the same, which shows the texts changed
        // only their literals.
        QString sql = base, plana = base;
        // The expected literals start with those already in the base, such as 'CP'.
        QStringList esperados = SqlLiteral::enmascara(base).literales;
        for (int i = 0; i < int(std::size(textos)); ++i) {
            // Odd steps use contains, so both literal shapes occur with every base.
            const bool contiene = i % 2 == 1;
            sql = SentenciaBusqueda::Lista(sql, "DESCRIPCION", textos[i], contiene);
            plana = SentenciaBusqueda::Lista(plana, "DESCRIPCION", "x", contiene);
            // Each expected literal is an optional leading %, the escaped text and a trailing %.
            esperados << (contiene ? "%" : "") + SqlLiteral::escapa(textos[i]) + "%";
            const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
            EXPECT_EQ(m.literales, esperados) << sql.toStdString();
            EXPECT_EQ(m.codigo, SqlLiteral::enmascara(plana).codigo) << sql.toStdString();
        }
    }
}
