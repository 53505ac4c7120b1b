/*
 * Checks that the embedded dialect's rewriting of text lookups finds exactly the rows an ES_CI
 * comparison finds over a full table scan, that lookups by code use the schema's indexes, and that
 * grouping, distinct rows and order follow ES_CI. SetUp writes one row per entry of Valores
 * through SQLite's own interface and only then opens the program's Connection. programa runs a
 * statement through Recordset and so through the translation; fuerzaBruta runs the reference
 * comparison; plan gathers the query plans of the statements the connection would send.
 */
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Recordset.h"
#include "SqlLiteral.h"
#include "SoloEmbebida.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Texts that ES_CI takes for one another in every way it can (letter case,
// Spanish letters, accents, characters that fold into others, trailing
// blanks), and some it must not (leading blanks, other white space).
const QStringList Valores = {
    "Ñandú", "ñandú", "ÑANDÚ  ", "nandu", "ñandu", " Ñandú", "\tÑandú", QString("Ñandú") + QChar(0xA0),
    "kilo", QString(QChar(0x212A)) + "ilo", "KILO ", QString(QChar(0x17F)) + "ol", "SOL", "sol\t",
    "", "   ", "árbol", "ARBOL", "Árbol ", "x'y", "X'Y", "ß", QString(QChar(0x1E9E)), "SS",
    "i", QString(QChar(0x130)), QString(QChar(0x131)), "Ω", QString(QChar(0x3C9)), QString(QChar(0x2126)),
    QString(QChar(0xFB00)), "ff", "1.1.01", "1.1.01 ", "1.1.1"};

// The embedded database with the program's schema, written to by a tool:
// SQLite with nothing of the program loaded.
struct BusquedaPorClaveTest : ::testing::Test {
    BaseDePrueba base{QString(), true};
    Connection cn;

    void SetUp() override
    {
        SOLO_EMBEBIDA("filas escritas con la interfaz propia de SQLite y el índice de su archivo");
        sqlite3 *herramienta = nullptr;
        // Opened read-write without SQLITE_OPEN_CREATE, so the file must already exist with the
        // program's schema.
        ASSERT_EQ(sqlite3_open_v2(base.archivo().toUtf8().constData(), &herramienta, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(herramienta, "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA) VALUES (?, ?, ?)",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        int secuencia = 0;
        for (const QString &v : Valores) {
            const QByteArray utf8 = v.toUtf8();
            // The condition reads secuencia before the increment: the row with SECUENCIA 1 gets
            // "vt ", row 2 gets "VT", and so on alternately. SQLITE_STATIC is fine here because
            // string literals outlive the statement.
            sqlite3_bind_text(st, 1, secuencia % 2 ? "VT" : "vt ", -1, SQLITE_STATIC);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 dies at the end of each
            // iteration; the explicit size keeps the empty value as an empty text rather than
            // NULL.
            sqlite3_bind_text(st, 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            // SECUENCIA runs from 1 in Valores order, so a row's SECUENCIA is its position in
            // Valores plus one, and the lists compared below are these numbers.
            sqlite3_bind_int(st, 3, ++secuencia);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            // Reset so the same prepared insert can run again with new bindings.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // The tool's handle is closed before the program opens the file, so every written row is
        // already committed when cn reads it.
        sqlite3_close(herramienta);
        cn.Open(base.connString());
    }

    // The rows the program's statement finds.
    QList<int> programa(const QString &sql)
    {
        Recordset rs;
        rs.Open(sql, cn);
        QList<int> r;
        for (const auto &fila : rs.GetRows())
            r << fila[0].toInt();
        // Sorted, so the comparison ignores the order in which rows come back.
        std::sort(r.begin(), r.end());
        return r;
    }

    // The rows the comparison finds when SQLite reads the whole table with
    // ES_CI, the value bound as a parameter: no translation, no index.
    QList<int> fuerzaBruta(const QString &condicion, const QString &valor)
    {
        QSqlQuery q(cn.baseDatos());
        // NOT INDEXED forces a full scan, and the bound value never passes through the literal
        // translation, so the result depends only on ES_CI itself.
        EXPECT_TRUE(q.prepare("SELECT SECUENCIA FROM MA_MODELOS NOT INDEXED WHERE " + condicion));
        q.addBindValue(valor);
        EXPECT_TRUE(q.exec());
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }

    // Column 3 of EXPLAIN QUERY PLAN is SQLite's detail text; one line per plan row, over every
    // statement sentenciasPara yields.
    QString plan(const QString &sql)
    {
        QString r;
        for (const QString &s : cn.sentenciasPara(sql)) {
            QSqlQuery q(cn.baseDatos());
            EXPECT_TRUE(q.exec("EXPLAIN QUERY PLAN " + s)) << s.toStdString();
            while (q.next())
                r += q.value(3).toString() + '\n';
        }
        return r;
    }
};

TEST_F(BusquedaPorClaveTest, LaClaveDelIndiceNoCambiaLasFilasHalladas)
{
    QStringList buscados = Valores;
    // Extra searched texts with no stored twin: doubled blanks on both sides, a lone s, a longer
    // word, and a text holding two quotes.
    buscados << "ÑANDÚ" << "  ñandú  " << "Kilo" << "s" << "SOLES" << "1.1.01   " << "X''Y";
    for (const QString &v : std::as_const(buscados)) {
        SCOPED_TRACE(v.toStdString());
        const QString literal = "'" + SqlLiteral::escapa(v) + "'";
        EXPECT_EQ(programa("SELECT SECUENCIA FROM MA_MODELOS WHERE NOMBRE = " + literal),
                  fuerzaBruta("NOMBRE COLLATE ES_CI = ?", v));
        EXPECT_EQ(programa("SELECT SECUENCIA FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = " + literal),
                  fuerzaBruta("LTRIM(RTRIM(NOMBRE)) = ? COLLATE ES_CI", v));
        EXPECT_EQ(programa("SELECT SECUENCIA FROM MA_MODELOS WHERE NOMBRE IN ('SOL', " + literal + ", 'árbol')"),
                  fuerzaBruta("NOMBRE COLLATE ES_CI IN ('SOL', ?, 'árbol')", v));
        // 'vt' must match both stored forms of TIPO_REG, "vt " and "VT", so both halves of the
        // rows remain candidates.
        EXPECT_EQ(programa("SELECT SECUENCIA FROM MA_MODELOS WHERE LTRIM(RTRIM(tipo_reg))='vt' AND RTRIM(NOMBRE) = " +
                           literal),
                  fuerzaBruta("LTRIM(RTRIM(tipo_reg)) = 'vt' COLLATE ES_CI AND RTRIM(NOMBRE) = ? COLLATE ES_CI", v));
    }
}

TEST_F(BusquedaPorClaveTest, LasBusquedasPorCodigoUsanElIndice)
{
    EXPECT_TRUE(plan("SELECT TOP 1 * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'x' and LTRIM(RTRIM(tipo_reg))='VT' "
                     "ORDER BY SECUENCIA")
                    .contains("USING INDEX IX_MA_MODELOS"));
    EXPECT_TRUE(plan("SELECT TOP 1  * FROM MA_CUENTAS WHERE LTRIM(RTRIM(Codigo)) ='1.1.01'")
                    .contains("USING INDEX IX_MA_CUENTAS_CODIGO"));
    EXPECT_TRUE(plan("SELECT * FROM MA_CUENTAS WHERE CodigoOpcional =  'Ñ1'")
                    .contains("USING INDEX IX_MA_CUENTAS_CodigoOpcional"));
    EXPECT_TRUE(plan("SELECT CODIGO, DV FROM MA_CUENTAS WHERE CODIGO IN ('1.1.01', 'kſ', '2')")
                    .contains("USING INDEX IX_MA_CUENTAS_CODIGO"));
    // Through the restricted synonym (a view) too.
    EXPECT_TRUE(plan("SELECT * FROM SS_MA_CUENTAS WHERE Codigo =  'ab'").contains("USING INDEX IX_MA_CUENTAS_CODIGO"));
    EXPECT_TRUE(plan("SELECT * FROM V_TA_CPTE WHERE CODIGO = 'FA  ' AND UNEGOCIO = '   1' ORDER BY TALONARIO ASC")
                    .contains("USING INDEX IX_TA_TALONARIOS"));
}

TEST_F(BusquedaPorClaveTest, OrdenGruposYFilasDistintasComoElServidor)
{
    auto cuenta = [&](const QString &sql) {
        QSqlQuery q(cn.baseDatos());
        EXPECT_TRUE(q.exec(sql));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int grupos = cuenta("SELECT COUNT(*) FROM (SELECT NOMBRE FROM MA_MODELOS GROUP BY NOMBRE COLLATE ES_CI)");
    // Valores holds 35 texts, so fewer than 25 groups means ES_CI merged at least eleven of them.
    EXPECT_LT(grupos, Valores.size() - 10);
    // 'vt ' and 'VT' are one sub-journal: every row counts.
    EXPECT_EQ(programa("SELECT COUNT(*) AS N FROM (SELECT NOMBRE FROM MA_MODELOS WHERE tipo_reg = 'VT' GROUP BY NOMBRE)"),
              QList<int>{grupos});
    EXPECT_EQ(programa("SELECT COUNT(*) AS N FROM (SELECT DISTINCT NOMBRE FROM MA_MODELOS)"), QList<int>{grupos});
    Recordset rs;
    // Ties are broken by SECUENCIA: ſol (13) comes before SOL (14). ß and ẞ are absent, so 'ss'
    // matches only SS here.
    rs.Open("SELECT NOMBRE FROM MA_MODELOS WHERE NOMBRE IN ('nandu', 'ñandu', 'SOL', 'árbol', 'ARBOL', 'ss') "
            "ORDER BY NOMBRE, SECUENCIA",
            cn);
    QStringList orden;
    for (const auto &fila : rs.GetRows())
        orden << fila[0].toString();
    EXPECT_EQ(orden, QStringList({"ARBOL", "árbol", "Árbol ", "nandu", "ñandu", QString(QChar(0x17F)) + "ol", "SOL",
                                  "SS"}));
}

} // namespace
