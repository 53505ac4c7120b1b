// The statement editor reads and changes code only: what stands inside a
// literal, a comment or a bracketed name is never taken for a clause.
#include "AppError.h"
#include "EditorSentencia.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// Builds an editor, adds one condition and returns the resulting text; each case of the next test
// is checked this way.
QString conCondicion(const QString &sql, const QString &condicion)
{
    EditorSentencia e(sql);
    e.agregaCondicion(condicion);
    return e.texto();
}
} // namespace

TEST(EditorSentenciaTest, AConditionGoesToTheOutermostWhereBeforeItsClosingClauses)
{
    // Traced on the second case: the WHERE ends before ORDER BY, so " and " plus the condition
    // goes in right before ORDER, after the blank already there. With no outer WHERE, " where "
    // plus the condition goes before the first closing clause, or at the end. A trailing line
    // comment first gets a line break, and a top-level OR in the existing WHERE is wrapped in
    // parentheses.
    const struct {
        const char *caso;
        QString sql, esperado;
    } casos[] = {
        {"sin where", "SELECT A FROM T", "SELECT A FROM T where X like 'a%' "},
        {"antes de ORDER BY, tras su blanco", "SELECT A FROM T WHERE B=1 ORDER BY A ",
         "SELECT A FROM T WHERE B=1  and X like 'a%' ORDER BY A "},
        {"GROUP BY", "SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP' GROUP BY NOMBRE ",
         "SELECT NOMBRE FROM MA_MODELOS where tipo_reg='CP'  and X like 'a%' GROUP BY NOMBRE "},
        {"HAVING sin WHERE", "SELECT A, COUNT(*) N FROM T GROUP BY A HAVING COUNT(*) > 1",
         "SELECT A, COUNT(*) N FROM T  where X like 'a%' GROUP BY A HAVING COUNT(*) > 1"},
        {"HAVING tras el WHERE", "SELECT A FROM T WHERE B=1 HAVING COUNT(*) > 1",
         "SELECT A FROM T WHERE B=1  and X like 'a%' HAVING COUNT(*) > 1"},
        {"WHERE y ORDER BY de una subconsulta", "SELECT A FROM (SELECT TOP 5 A FROM U WHERE B=1 ORDER BY A) Q",
         "SELECT A FROM (SELECT TOP 5 A FROM U WHERE B=1 ORDER BY A) Q where X like 'a%' "},
        {"subconsulta dentro del WHERE", "SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C=1 GROUP BY B) ORDER BY A",
         "SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C=1 GROUP BY B)  and X like 'a%' ORDER BY A"},
        {"ORDER BY de OVER", "SELECT ROW_NUMBER() OVER (ORDER BY A) N FROM T",
         "SELECT ROW_NUMBER() OVER (ORDER BY A) N FROM T where X like 'a%' "},
        {"palabras en literales", "SELECT 'x order by y' O FROM T WHERE_ = 'where' ",
         "SELECT 'x order by y' O FROM T WHERE_ = 'where'  where X like 'a%' "},
        {"palabras en un comentario", "SELECT A FROM T /* WHERE B ORDER BY C */ ORDER BY A",
         "SELECT A FROM T /* WHERE B ORDER BY C */  where X like 'a%' ORDER BY A"},
        {"palabras en nombres", "SELECT [where], \"order by\" FROM T ORDER BY [where]",
         "SELECT [where], \"order by\" FROM T  where X like 'a%' ORDER BY [where]"},
        {"palabras más largas", "SELECT BORDER FROM ORDERS_WHERE GROUPBY",
         "SELECT BORDER FROM ORDERS_WHERE GROUPBY where X like 'a%' "},
        {"mayúsculas y comentario entre las palabras", "select a from t Where b=1 order /* c */ By a",
         "select a from t Where b=1  and X like 'a%' order /* c */ By a"},
        {"comentario de línea al final", "SELECT A FROM T -- where",
         "SELECT A FROM T -- where\n where X like 'a%' "},
        {"comentario de línea cerrado", "SELECT A FROM T -- where\nORDER BY A",
         "SELECT A FROM T -- where\n where X like 'a%' ORDER BY A"},
        // Without parentheses the AND would take the last term only.
        {"OR del WHERE", "SELECT A FROM T WHERE B=1 OR C=2 ORDER BY A",
         "SELECT A FROM T WHERE (B=1 OR C=2)  and X like 'a%' ORDER BY A"},
        {"OR al final", "SELECT A FROM T where b=1 or c=2 ", "SELECT A FROM T where (b=1 or c=2)  and X like 'a%' "},
        {"OR antes de un comentario de línea", "SELECT A FROM T WHERE B=1 OR C=2 -- c",
         "SELECT A FROM T WHERE (B=1 OR C=2) -- c\n and X like 'a%' "},
        {"OR entre paréntesis", "SELECT A FROM T WHERE (B=1 OR C=2) AND D=3",
         "SELECT A FROM T WHERE (B=1 OR C=2) AND D=3 and X like 'a%' "},
        {"OR en un literal", "SELECT A FROM T WHERE B='1 OR 2'", "SELECT A FROM T WHERE B='1 OR 2' and X like 'a%' "},
        {"OR de una subconsulta", "SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C=1 OR C=2)",
         "SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C=1 OR C=2) and X like 'a%' "},
    };
    // Every case adds the same condition, written with a trailing blank.
    for (const auto &c : casos)
        EXPECT_EQ(conCondicion(c.sql, "X like 'a%' "), c.esperado) << c.caso;
}

TEST(EditorSentenciaTest, ConditionsAddUpAndAConditionWithoutItsBlankStillEndsApart)
{
    EditorSentencia e("SELECT A FROM T ORDER BY A");
    e.agregaCondicion("A = 1");
    e.agregaCondicion("B = 'x or y'");
    e.agregaCondicion("C = 1 or D = 2");
    // "A = 1" has no blank of its own, yet a blank follows it before " and ", so one is supplied
    // when missing. The OR of the last condition stays bare while nothing follows it.
    EXPECT_EQ(e.texto(), "SELECT A FROM T  where A = 1  and B = 'x or y'  and C = 1 or D = 2 ORDER BY A");
    // The last one's OR is now the WHERE's own.
    e.agregaCondicion("E = 1");
    // Adding after it wraps the whole WHERE, the earlier added conditions included, in one pair of
    // parentheses.
    EXPECT_EQ(e.texto(),
              "SELECT A FROM T  where (A = 1  and B = 'x or y'  and C = 1 or D = 2)  and E = 1 ORDER BY A");
}

TEST(EditorSentenciaTest, WhatItCannotReadIsRefusedAndLeftAsItWas)
{
    const QString sentencias[] = {
        "SELECT A FROM T WHERE B = 'x", "SELECT A FROM T WHERE B = 'it''s", "SELECT [A FROM T", "SELECT \"A FROM T",
        "SELECT A FROM T /* WHERE", "SELECT A FROM T /*/",
    };
    for (const QString &s : sentencias) {
        try {
            EditorSentencia e(s);
            // Reached only when the constructor accepts the text.
            ADD_FAILURE() << "leída: " << s.toStdString();
        } catch (const AppError &e) {
            // The refusal is an AppError numbered InvalidArgument.
            EXPECT_EQ(e.Number, AppError::InvalidArgument) << s.toStdString();
        }
    }
    EditorSentencia e("SELECT A FROM T");
    // A condition that cannot be read throws, and the text is left as it was, as the final
    // comparison shows.
    for (const char *condicion : {"A = 'x", "[A = 1", "A = 1 /*"})
        EXPECT_THROW(e.agregaCondicion(condicion), AppError) << condicion;
    // A condition ending in a line comment ends its line.
    e.agregaCondicion("A = 1 -- uno");
    // The added line break keeps anything later placed after the condition out of the comment.
    EXPECT_EQ(e.texto(), "SELECT A FROM T where A = 1 -- uno\n");
}

TEST(EditorSentenciaTest, ANameIsReplacedOnlyWhereTheCodeNamesIt)
{
    // Only whole names in code change, matched without regard to case, whether bare, qualified or
    // in brackets. The same text in a literal, a comment, a longer name, a variable or a bracketed
    // name holding more is kept.
    const struct {
        QString sql, esperado;
    } casos[] = {
        {"select * from v_ma_articulos where X = 1", "select * from VT_MA_ARTICULOS where X = 1"},
        {"SELECT V_MA_ARTICULOS.IDARTICULO FROM dbo.V_MA_ARTICULOS",
         "SELECT VT_MA_ARTICULOS.IDARTICULO FROM dbo.VT_MA_ARTICULOS"},
        {"SELECT * FROM [V_MA_ARTICULOS]", "SELECT * FROM [VT_MA_ARTICULOS]"},
        {"SELECT * FROM V_MA_ARTICULOS WHERE D = 'V_MA_ARTICULOS' -- V_MA_ARTICULOS",
         "SELECT * FROM VT_MA_ARTICULOS WHERE D = 'V_MA_ARTICULOS' -- V_MA_ARTICULOS"},
        {"SELECT * FROM STK_MA_ARTICULOS, XV_MA_ARTICULOS, V_MA_ARTICULOS2, @V_MA_ARTICULOS, [V_MA_ARTICULOS X]",
         "SELECT * FROM STK_MA_ARTICULOS, XV_MA_ARTICULOS, V_MA_ARTICULOS2, @V_MA_ARTICULOS, [V_MA_ARTICULOS X]"},
        {"SELECT /* V_MA_ARTICULOS */ 1", "SELECT /* V_MA_ARTICULOS */ 1"},
    };
    for (const auto &c : casos) {
        EditorSentencia e(c.sql);
        e.reemplazaNombre(u"V_MA_ARTICULOS", "VT_MA_ARTICULOS");
        EXPECT_EQ(e.texto(), c.esperado);
    }
    EditorSentencia e("SELECT * FROM T");
    // An empty name, one with a blank, one carrying a quote or comment, or one already bracketed
    // is refused with AppError, and the text stays unchanged.
    for (const char *por : {"", "T U", "T'--", "[T]"})
        EXPECT_THROW(e.reemplazaNombre(u"T", por), AppError) << por;
    EXPECT_EQ(e.texto(), "SELECT * FROM T");
}

// The restricted synonyms' rule, by statement, is in tests/ado/SinonimosTest.cpp;
// here, what the editor itself answers for.
TEST(EditorSentenciaTest, ATableChangesNameAndTheColumnsItQualifiesStillNameIt)
{
    // In a SELECT the old name stays on as an alias so qualified columns like T.A still resolve,
    // unless the table already has one; quoted names keep their quotes. In UPDATE and DELETE no
    // alias is added and the qualifiers themselves are renamed. Literals, comments and the longer
    // name TT are left alone.
    const struct {
        QString sql, esperado;
    } casos[] = {
        {"SELECT T.A FROM T -- T.B\nWHERE T.C = 'T.D'", "SELECT T.A FROM U T -- T.B\nWHERE T.C = 'T.D'"},
        {"SELECT \"T\".A FROM \"T\"", "SELECT \"T\".A FROM \"U\" \"T\""},
        {"SELECT T.A FROM T /* alias */ X", "SELECT T.A FROM U /* alias */ X"},
        {"SELECT A FROM T, TT WHERE TT.B = 1", "SELECT A FROM U, TT WHERE TT.B = 1"},
        {"UPDATE T SET A = 1 WHERE T.B = 2", "UPDATE U SET A = 1 WHERE U.B = 2"},
        {"DELETE FROM /* c */ T WHERE T.B = 2", "DELETE FROM /* c */ U WHERE U.B = 2"},
    };
    for (const auto &c : casos) {
        EditorSentencia e(c.sql);
        e.cambiaTabla(u"T", "U");
        EXPECT_EQ(e.texto(), c.esperado);
    }
    EditorSentencia e("SELECT * FROM T");
    // The names reemplazaNombre refuses are refused here too, with the text unchanged.
    for (const char *por : {"", "T U", "T'--", "[T]"})
        EXPECT_THROW(e.cambiaTabla(u"T", por), AppError) << por;
    EXPECT_EQ(e.texto(), "SELECT * FROM T");
}

TEST(EditorSentenciaTest, TopLevelClauses)
{
    const struct {
        QString sql;
        const char16_t *clave;
        // clausula gives the top-level clause's text without surrounding blanks or line breaks, or
        // nullopt when the keyword appears only in a subquery, an OVER, a literal or a comment.
        std::optional<QString> clausula;
        // primerNombre gives the clause's first name with its brackets and schema, skipping a
        // leading comment. It is empty when the clause is absent or starts with a subquery.
        QString primerNombre;
    } casos[] = {
        {"SELECT A FROM T ORDER BY A DESC ", u"ORDER BY", "A DESC", "A"},
        {"SELECT A FROM (SELECT TOP 1 A FROM T ORDER BY A) X", u"ORDER BY", std::nullopt, ""},
        {"SELECT ROW_NUMBER() OVER (ORDER BY A) N FROM T", u"ORDER BY", std::nullopt, ""},
        {"SELECT A FROM T WHERE B = 'x ORDER BY A'", u"ORDER BY", std::nullopt, ""},
        {"SELECT A FROM T -- ORDER BY A", u"ORDER BY", std::nullopt, ""},
        {"SELECT A FROM dbo.T WHERE B=1", u"FROM", "dbo.T", "dbo.T"},
        {"SELECT A FROM [dbo].[Mi Tabla] X ORDER BY A", u"FROM", "[dbo].[Mi Tabla] X", "[dbo].[Mi Tabla]"},
        {"SELECT A FROM T,U", u"FROM", "T,U", "T"},
        {"SELECT A FROM\nT\nWHERE B=1", u"FROM", "T", "T"},
        {"SELECT 'a from b' A FROM /* from c */ T", u"FROM", "/* from c */ T", "T"},
        {"SELECT A FROM (SELECT A FROM T) X", u"FROM", "(SELECT A FROM T) X", ""},
        {"SELECT 1", u"FROM", std::nullopt, ""},
        // Conditions as callers write them.
        {" WHERE M.NIVEL = 5", u"WHERE", "M.NIVEL = 5", "M.NIVEL"},
        {"where A = 1", u"WHERE", "A = 1", "A"},
        {"A IN (SELECT B FROM U WHERE C = 1)", u"WHERE", std::nullopt, ""},
        {"DV = ' WHERE '", u"WHERE", std::nullopt, ""},
    };
    // Fragments are read like whole statements, so a condition that starts with WHERE yields its
    // WHERE clause.
    for (const auto &c : casos) {
        const EditorSentencia e(c.sql);
        EXPECT_EQ(e.clausula(c.clave), c.clausula) << c.sql.toStdString();
        EXPECT_EQ(e.primerNombre(c.clave), c.primerNombre) << c.sql.toStdString();
    }
}

TEST(EditorSentenciaTest, WordsAndNamesOfTheCode)
{
    const struct {
        QString sql;
        // tienePalabra looks for the keyword as a whole word in code, even right after a
        // parenthesis. nombra looks for the whole table name, bracketed or not, and califica needs
        // the name before a dot as a qualifier. algunNombreContiene matches part of any name
        // without regard to case, bracketed names included. None of them looks into literals or
        // comments.
        bool select, nombraStk, calificaV, articulos;
    } casos[] = {
        {"select * from stk_ma_articulos", true, true, false, true},
        {"SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos", true, false, true, true},
        {"SELECT IDARTICULO FROM [STK_MA_ARTICULOS]", true, true, false, true},
        {"SELECT [v_ma_articulos].X, [Mis Articulos] FROM T", true, false, true, true},
        {"SELECT vt_ma_articulos.X FROM vt_ma_articulos", true, false, false, true},
        {"MA_SELECTOS", false, false, false, false},
        {"(select 1)", true, false, false, false},
        {"[SELECT] 'select' -- select", false, false, false, false},
        {"SELECT A FROM T WHERE B = 'stk_ma_articulos v_ma_articulos.X articulos' /* articulos */", true, false,
         false, false},
        {"SELECT A FROM XSTK_MA_ARTICULOS", true, false, false, true},
    };
    for (const auto &c : casos) {
        const EditorSentencia e(c.sql);
        EXPECT_EQ(e.tienePalabra(u"SELECT"), c.select) << c.sql.toStdString();
        EXPECT_EQ(e.nombra(u"STK_MA_ARTICULOS"), c.nombraStk) << c.sql.toStdString();
        EXPECT_EQ(e.califica(u"V_MA_ARTICULOS"), c.calificaV) << c.sql.toStdString();
        EXPECT_EQ(e.algunNombreContiene(u"articulos"), c.articulos) << c.sql.toStdString();
    }
}

TEST(EditorSentenciaTest, TheRowLimitOfTheOutermostSelect)
{
    // The limit read, and the statement with a limit of 1001 instead
    // (unchanged where there is none to change).
    const struct {
        QString sql;
        std::optional<qint64> tope;
        // tope reads TOP n or TOP (n) of the outermost SELECT only, past comments and literals; a
        // limit that is not a number counts as none.
        QString conOtroTope;
    } casos[] = {
        {"SELECT TOP 1000 CODIGO FROM MA_CUENTAS ORDER BY CODIGO", 1000,
         "SELECT TOP 1001 CODIGO FROM MA_CUENTAS ORDER BY CODIGO"},
        {"select distinct top (25) A FROM T", 25, "select distinct top (1001) A FROM T"},
        {"SELECT /* top 3 */ TOP 7 A FROM T WHERE B = 'TOP 7'", 7,
         "SELECT /* top 3 */ TOP 1001 A FROM T WHERE B = 'TOP 7'"},
        {"SELECT A FROM T", std::nullopt, "SELECT A FROM T"},
        {"SELECT A FROM (SELECT TOP 5 A FROM T) X", std::nullopt, "SELECT A FROM (SELECT TOP 5 A FROM T) X"},
        {"SELECT 'TOP 5' A FROM T", std::nullopt, "SELECT 'TOP 5' A FROM T"},
        {"SELECT [TOP] A FROM T", std::nullopt, "SELECT [TOP] A FROM T"},
        {"SELECT TOP N A FROM T", std::nullopt, "SELECT TOP N A FROM T"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(EditorSentencia(c.sql).tope(), c.tope) << c.sql.toStdString();
        EditorSentencia e(c.sql);
        // cambiaTope reports whether it found a limit to change and keeps the parentheses when
        // they were there, so tope then reads 1001.
        EXPECT_EQ(e.cambiaTope(1001), c.tope.has_value()) << c.sql.toStdString();
        EXPECT_EQ(e.texto(), c.conOtroTope);
        EXPECT_EQ(e.tope(), c.tope ? std::optional<qint64>(1001) : std::nullopt) << c.sql.toStdString();
    }
}
