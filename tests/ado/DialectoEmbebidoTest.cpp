/*
 * Exercises the embedded dialect on two levels: `DialectoEmbebido::traduce`, which turns
 * server-style SQL into the list of statements SQLite accepts, and the collations, LIKE rules and
 * functions that `DialectoEmbebido::registra` installs on a raw sqlite3 handle. `TraduccionTest`
 * is parameterized: it feeds each `Traduccion` entry to `traduce` and compares the whole list of
 * pieces. `BaseEmbebida` opens a fresh in-memory database through Qt's QSQLITE driver for each
 * test and registers the dialect before any statement runs. Its helpers run SQL as written or
 * translated, read one value or one column, and compare two texts under ES_CI. The last tests
 * chain translation and execution to check end-to-end behaviour.
 */
#include "ImprimeQt.h"
#include "AppError.h"
#include "DialectoEmbebido.h"
#include "SqlLiteral.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ostream>


namespace {

// ------------------------------------------------------------ translation

struct Traduccion {
    // Case name; gtest prints it on failure and appends it to the test name.
    const char *caso;
    QString entrada;
    // Expected pieces in order; an empty list means the input holds nothing to run.
    QStringList salida;
};

// Makes gtest print only the case name instead of dumping the struct's bytes when a case fails.
void PrintTo(const Traduccion &t, std::ostream *os) { *os << t.caso; }

class TraduccionTest : public ::testing::TestWithParam<Traduccion> {};

TEST_P(TraduccionTest, DaLaSentenciaQueSqliteAcepta)
{
    // The list is compared as a whole, so the number, order and exact text of the pieces all
    // matter.
    EXPECT_EQ(DialectoEmbebido::traduce(GetParam().entrada), GetParam().salida);
}

// Outputs are exact, including blanks left where TOP n was cut (two blanks remain before `*` in
// `top_con_dos_blancos`). A TOP next to UNION is wrapped in `SELECT * FROM (...)` because a
// trailing LIMIT would otherwise limit the whole compound query.
const Traduccion Traducciones[] = {
    // Row limit.
    {"top_al_final", "SELECT TOP 1 * FROM MA_CUENTAS WHERE Codigo =  '1.1'",
     {"SELECT * FROM MA_CUENTAS WHERE Codigo =  '1.1' LIMIT 1"}},
    {"top_minusculas", "select top 1 * from Control_Acceso", {"select * from Control_Acceso LIMIT 1"}},
    {"top_con_dos_blancos", "SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 3 AND EsAjuste = 1",
     {"SELECT  * FROM MV_ASIENTOS WHERE PERIODO = 3 AND EsAjuste = 1 LIMIT 1"}},
    {"top_entre_parentesis", "SELECT TOP (10) CODIGO FROM T ORDER BY CODIGO",
     {"SELECT CODIGO FROM T ORDER BY CODIGO LIMIT 10"}},
    {"distinct_top", "SELECT DISTINCT TOP 5 codigo FROM T", {"SELECT DISTINCT codigo FROM T LIMIT 5"}},
    {"top_con_blanco_final",
     "SELECT TOP 1000 CODIGO,DESCRIPCION FROM T  where DESCRIPCION like 'ca%a%' ORDER BY DESCRIPCION ",
     {"SELECT CODIGO,DESCRIPCION FROM T  where DESCRIPCION like 'ca%a%' ORDER BY DESCRIPCION LIMIT 1000"}},
    {"top_en_subconsulta", "SELECT * FROM A WHERE X IN (SELECT TOP 1 Y FROM B ORDER BY Z) AND W = 1",
     {"SELECT * FROM A WHERE X IN (SELECT Y FROM B ORDER BY Z LIMIT 1) AND W = 1"}},
    {"top_en_ambos_niveles", "SELECT TOP 3 * FROM (SELECT TOP 10 A FROM B ORDER BY A DESC) ORDER BY A",
     {"SELECT * FROM (SELECT A FROM B ORDER BY A DESC LIMIT 10) ORDER BY A LIMIT 3"}},
    {"top_antes_de_union", "SELECT TOP 2 A FROM X UNION SELECT A FROM Y",
     {"SELECT * FROM (SELECT A FROM X LIMIT 2) UNION SELECT A FROM Y"}},
    {"top_despues_de_union", "SELECT A FROM X UNION ALL SELECT TOP 3 A FROM Y ORDER BY A",
     {"SELECT A FROM X UNION ALL SELECT * FROM (SELECT A FROM Y LIMIT 3) ORDER BY A"}},
    {"top_antes_de_comentario", "SELECT TOP 1 * FROM T -- el primero",
     {"SELECT * FROM T LIMIT 1 -- el primero"}},
    {"top_y_collate_sobre_el_mismo_literal", "SELECT TOP 1 * FROM ta_usuarios WHERE LTRIM(RTRIM(nombre)) ='ADMIN' ",
     {"SELECT * FROM ta_usuarios WHERE LTRIM(RTRIM(nombre)) ='ADMIN' COLLATE ES_CI LIMIT 1"}},
    {"top_y_collate_en_union", "SELECT TOP 1 A FROM X WHERE RTRIM(B) = 'b' UNION SELECT A FROM Y",
     {"SELECT * FROM (SELECT A FROM X WHERE RTRIM(B) = 'b' COLLATE ES_CI LIMIT 1) UNION SELECT A FROM Y"}},
    {"columna_llamada_top", "SELECT TOP FROM T", {"SELECT TOP FROM T"}},

    // DELETE forms.
    {"delete_asterisco",
     "DELETE * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'X' AND LTRIM(RTRIM(TIPO_REG)) = 'Y'",
     {"DELETE FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'X' COLLATE ES_CI AND LTRIM(RTRIM(TIPO_REG)) = 'Y' COLLATE ES_CI"}},
    {"delete_sin_from", "DELETE MA_MODELOS WHERE NOMBRE = 'X'", {"DELETE FROM MA_MODELOS WHERE NOMBRE = 'X'"}},
    {"delete_sin_from_con_dbo", "DELETE dbo.MA_MODELOS WHERE A = 1", {"DELETE FROM MA_MODELOS WHERE A = 1"}},
    {"delete_from_queda", "DELETE FROM T WHERE A = 1", {"DELETE FROM T WHERE A = 1"}},
    {"delete_de_clave_foranea", "CREATE TABLE H (P INT REFERENCES M(ID) ON DELETE CASCADE)",
     {"CREATE TABLE H (P INT REFERENCES M(ID) ON DELETE CASCADE)"}},

    // Functions.
    {"isnull", "SELECT ISNULL(A, '') FROM T", {"SELECT IFNULL(A, '') FROM T"}},
    {"left_right_y_left_join", "SELECT LEFT(CODIGO, 2), RIGHT (CODIGO,1) FROM T LEFT JOIN U ON T.A = U.A",
     {"SELECT SQL_LEFT(CODIGO, 2), SQL_RIGHT (CODIGO,1) FROM T LEFT JOIN U ON T.A = U.A"}},
    {"convert", "SELECT CONVERT(NVARCHAR(10), FECHA, 103) FROM T",
     {"SELECT CONVERT('NVARCHAR(10)', FECHA, 103) FROM T"}},
    {"convert_anidado", "SELECT CONVERT(INT, CONVERT(NVARCHAR, A)) FROM T",
     {"SELECT CONVERT('INT', CONVERT('NVARCHAR', A)) FROM T"}},
    {"partes_de_fecha", "SELECT DATEADD(day, 1, F), DATEDIFF(month, A, B), DATEPART(yy, F) FROM T",
     {"SELECT DATEADD('day', 1, F), DATEDIFF('month', A, B), DATEPART('yy', F) FROM T"}},
    {"convert_ya_con_texto", "SELECT CONVERT('INT', A) FROM T", {"SELECT CONVERT('INT', A) FROM T"}},

    // Server-only syntax.
    {"dbo_en_alter_table",
     "ALTER TABLE dbo.MA_MODELOS ADD OBS NVARCHAR(50) Null  CONSTRAINT DF_MA_MODELOS_OBS DEFAULT ('')",
     {"ALTER TABLE MA_MODELOS ADD OBS NVARCHAR(50) Null  CONSTRAINT DF_MA_MODELOS_OBS DEFAULT ('')"}},
    {"with_nolock", "SELECT * FROM T WITH (NOLOCK) WHERE A = 1", {"SELECT * FROM T WHERE A = 1"}},
    {"nolock_solo", "SELECT * FROM T (nolock)", {"SELECT * FROM T"}},
    {"prefijo_n", "INSERT INTO T (A) VALUES (N'Ñandú')", {"INSERT INTO T (A) VALUES ('Ñandú')"}},
    {"corchetes_quedan", "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM T WHERE [DEBE-HABER] = 'D'",
     {"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM T WHERE [DEBE-HABER] = 'D'"}},

    // Comparisons of function results.
    {"collate_tras_literal",
     "SELECT * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'a' and LTRIM(RTRIM(tipo_reg))='01' ORDER BY SECUENCIA",
     {"SELECT * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'a' COLLATE ES_CI and LTRIM(RTRIM(tipo_reg))='01' COLLATE ES_CI ORDER BY SECUENCIA"}},
    {"collate_tras_funcion",
     "SELECT * FROM M,C WHERE LTRIM(RTRIM(M.CUENTA)) = LTRIM(RTRIM(C.CODIGO)) AND M.X = 1",
     {"SELECT * FROM M,C WHERE LTRIM(RTRIM(M.CUENTA)) = LTRIM(RTRIM(C.CODIGO)) COLLATE ES_CI AND M.X = 1"}},
    {"collate_otros_operadores", "SELECT 1 FROM T WHERE UPPER(A) <> '' AND LOWER(B)>='m' AND RTRIM(C) != N'x'",
     {"SELECT 1 FROM T WHERE UPPER(A) <> '' COLLATE ES_CI AND LOWER(B)>='m' COLLATE ES_CI AND RTRIM(C) != 'x' COLLATE ES_CI"}},
    {"sin_collate_ante_numero", "SELECT * FROM T WHERE MONTH(FECHA_DESDE) = 3 AND LEN(A) > 0",
     {"SELECT * FROM T WHERE MONTH(FECHA_DESDE) = 3 AND LEN(A) > 0"}},
    {"sin_collate_con_columna_a_la_izquierda", "SELECT * FROM T WHERE A = 'x' AND (B) = 'y'",
     {"SELECT * FROM T WHERE A = 'x' AND (B) = 'y'"}},
    {"collate_ya_escrito", "SELECT * FROM T WHERE RTRIM(A) = 'x' COLLATE NOCASE",
     {"SELECT * FROM T WHERE RTRIM(A) = 'x' COLLATE NOCASE"}},

    // Splitting into statements.
    {"transaccion_en_lineas", "BEGIN TRANSACTION\nINSERT INTO T VALUES (1)\nCOMMIT TRANSACTION",
     {"BEGIN IMMEDIATE", "INSERT INTO T VALUES (1)", "COMMIT"}},
    {"tran_corto", "BEGIN TRAN; DELETE FROM T; ROLLBACK TRAN", {"BEGIN IMMEDIATE", "DELETE FROM T", "ROLLBACK"}},
    {"punto_y_coma", "INSERT INTO T VALUES ('a;b'); DELETE FROM T;", {"INSERT INTO T VALUES ('a;b')", "DELETE FROM T"}},
    {"lineas_go", "CREATE TABLE A (X INT)\nGO\nCREATE TABLE B (Y INT)\n  go  \n",
     {"CREATE TABLE A (X INT)", "CREATE TABLE B (Y INT)"}},
    {"go_como_columna", "SELECT GO FROM T", {"SELECT GO FROM T"}},
    {"set_nocount", "SET NOCOUNT ON\nUPDATE T SET A = 1\nSET NOCOUNT OFF", {"UPDATE T SET A = 1"}},
    {"piezas_vacias", " ; ;\n-- nada\n", {}},
    {"disparador_entero",
     "CREATE TRIGGER TR AFTER DELETE ON T BEGIN DELETE FROM U WHERE U.X = OLD.X; END; SELECT 1",
     {"CREATE TRIGGER TR AFTER DELETE ON T BEGIN DELETE FROM U WHERE U.X = OLD.X; END", "SELECT 1"}},

    // Literals never change, whatever they hold.
    {"literal_con_apostrofo_y_marcas",
     "INSERT INTO T (A) VALUES ('O''Brien -- no es comentario; TOP 5 [x')",
     {"INSERT INTO T (A) VALUES ('O''Brien -- no es comentario; TOP 5 [x')"}},
    {"literal_con_sentencias",
     "UPDATE T SET A = 'DELETE * FROM dbo.X WITH (NOLOCK)', B = 'ISNULL(LEFT(a),b)' WHERE C = 'N''y'",
     {"UPDATE T SET A = 'DELETE * FROM dbo.X WITH (NOLOCK)', B = 'ISNULL(LEFT(a),b)' WHERE C = 'N''y'"}},
    {"literal_con_top", "SELECT TOP 5 A FROM T WHERE B = 'SELECT TOP 5 x'",
     {"SELECT A FROM T WHERE B = 'SELECT TOP 5 x' LIMIT 5"}},
    {"literal_fechas_porcentajes_letras",
     "INSERT INTO T VALUES ('01/02/2024', '100%', '中文 Ωμέγα', 'CONVERT(INT, x)', N'')",
     {"INSERT INTO T VALUES ('01/02/2024', '100%', '中文 Ωμέγα', 'CONVERT(INT, x)', '')"}},
    {"literal_con_go_y_nocount", "INSERT INTO T VALUES ('a;\nGO\nSET NOCOUNT ON\nBEGIN TRANSACTION')",
     {"INSERT INTO T VALUES ('a;\nGO\nSET NOCOUNT ON\nBEGIN TRANSACTION')"}},
    // A rule that takes away what stood between two literals leaves them two.
    {"literales_que_quedarian_juntos", "SELECT ''N'x', 'a'dbo.'b' FROM T", {"SELECT '' 'x', 'a' 'b' FROM T"}},
    {"apostrofos_en_comentarios", "SELECT TOP 1 A FROM T -- it's\nWHERE B = 'x' /* don't */",
     {"SELECT A FROM T -- it's\nWHERE B = 'x' LIMIT 1 /* don't */"}},
    {"literal_que_parece_numero", "SELECT * FROM T WHERE LTRIM(A) = '5'",
     {"SELECT * FROM T WHERE LTRIM(A) = '5' COLLATE ES_CI"}},
};

// The name lambda turns each `caso` into a test-name suffix, so every `caso` must be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DialectoEmbebido, TraduccionTest, ::testing::ValuesIn(Traducciones),
                         [](const auto &info) { return std::string(info.param.caso); });

TEST(DialectoEmbebidoTraduce, ApostrofoSinCerrarOSurrogadoSueltoSonErroresLimpios)
{
    // An apostrophe left open makes translation throw instead of returning a cut statement.
    EXPECT_THROW(DialectoEmbebido::traduce("SELECT * FROM T WHERE A = 'abc"), AppError);
    // A high surrogate with no low surrogate after it, placed inside the literal.
    const QChar suelto(char16_t(0xD800));
    // The whole translation must fail; no piece may be returned, even though the text after the
    // bad character would parse as more SQL.
    EXPECT_THROW(DialectoEmbebido::traduce(QString("SELECT 1 WHERE A = 'x") + suelto + "' OR 1 = 1 --'"), AppError);
}

TEST(DialectoEmbebidoEnlaza, FechasComoTextoQueLeeLaColacionFecha)
{
    // Each date a row binds is written by hand; these are its edges.
    const DialectoEmbebido d(nullptr);
    // Milliseconds are dropped, not rounded (`08:04:09.999` gives `08:04:09`). Years below 1000
    // are padded to four digits. Years above 9999 are written in full. A negative year keeps its
    // sign before three digits (-44 gives `-044`).
    const struct {
        QVariant valor;
        QString enlazado;
    } casos[] = {
        {QDateTime(QDate(2026, 3, 5), QTime(8, 4, 9, 999)), QStringLiteral("2026-03-05 08:04:09")},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QStringLiteral("1999-12-31 23:59:59")},
        {QDateTime(QDate(987, 1, 2), QTime(0, 0)), QStringLiteral("0987-01-02 00:00:00")},
        {QDate(2026, 10, 20), QStringLiteral("2026-10-20")},
        {QDate(7, 1, 1), QStringLiteral("0007-01-01")},
        {QDate(12345, 6, 7), QStringLiteral("12345-06-07")},
        {QDate(-44, 3, 15), QStringLiteral("-044-03-15")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        // Only the string form of the bound value is checked, so a QString result and a
        // text-convertible result both pass.
        EXPECT_EQ(d.valorEnlazado(c.valor).toString(), c.enlazado);
    }
}

// ------------------------------------------------------- on a real database

class BaseEmbebida : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built from the fixture's address, so each test's connection gets its own name in Qt's
        // global connection registry.
        nombre_ = QStringLiteral("dialecto_%1").arg(quintptr(this));
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        // `:memory:` gives every connection its own empty database, so tests share no tables.
        db_.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
        // QSQLITE's `handle()` returns a QVariant that holds the `sqlite3*`; the cast reads that
        // pointer out of it.
        sqlite3 *handle = *static_cast<sqlite3 **>(db_.driver()->handle().data());
        ASSERT_NE(handle, nullptr);
        // Must run before any CREATE TABLE that names ES_CI or FECHA; SQLite rejects an unknown
        // collation sequence.
        DialectoEmbebido::registra(handle);
    }

    void TearDown() override
    {
        // Order matters: close the connection, release this fixture's copy of it, then remove the
        // name. Qt warns when a connection that some QSqlDatabase object still holds is removed.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre_);
    }

    // Runs the statement as written (no translation); fails the test on error.
    QSqlQuery ejecuta(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(db_);
        // Rows are read once from first to last, so Qt need not keep earlier rows for scrolling
        // back.
        q.setForwardOnly(true);
        // EXPECT rather than ASSERT: a failed prepare or exec marks the test failed, but the query
        // is still returned, so callers keep going.
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // Bound positionally, in list order, to each `?`; values are never spliced into the SQL
        // text.
        for (const QVariant &v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
    }

    // Runs every piece of the translation of a server statement.
    QSqlQuery ejecutaTraducida(const QString &sql)
    {
        // An empty translation is reported; the returned query is then one that never ran.
        const QStringList piezas = DialectoEmbebido::traduce(sql);
        EXPECT_FALSE(piezas.isEmpty()) << sql.toStdString();
        QSqlQuery ultima(db_);
        // Pieces run in order, and only the last one's query is returned, so callers read the
        // results of the final statement.
        for (const QString &p : piezas)
            ultima = ejecuta(p);
        return ultima;
    }

    QVariant valor(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q = ejecuta(sql, valores);
        // A missing row returns a marker text instead of a null QVariant, so "no row" and "NULL"
        // cannot be confused.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<sin filas>"));
    }

    QStringList columna(QSqlQuery q)
    {
        QStringList r;
        // Reads only the first column of every row; NULL becomes a marker so it differs from an
        // empty string.
        while (q.next())
            r << (q.value(0).isNull() ? QStringLiteral("<NULL>") : q.value(0).toString());
        return r;
    }

    void inserta(const QString &tabla, const QStringList &valores)
    {
        // One INSERT per value, bound, so values with apostrophes need no escaping; the table must
        // have a single column.
        for (const QString &v : valores)
            ejecuta(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(tabla), {v});
    }

    // -1, 0 or 1 as ES_CI orders a and b.
    int compara(const QString &a, const QString &b)
    {
        // SQLite uses an explicit COLLATE on either operand, so both comparisons run under ES_CI.
        // The row returns a less-than flag and an equality flag.
        QSqlQuery q = ejecuta(QStringLiteral("SELECT (? COLLATE ES_CI) < ?, (? COLLATE ES_CI) = ?"), {a, b, a, b});
        // 99 is no valid order, so any check that expects -1, 0 or 1 fails when no row comes back.
        if (!q.next())
            return 99;
        // Equality is tested first. For "abc" and "ABC" the second flag is 1, giving 0. For "a"
        // and "á" only the first flag is 1, giving -1.
        return q.value(1).toInt() ? 0 : (q.value(0).toInt() ? -1 : 1);
    }

    // Holds a copy of the registered connection; TearDown resets it before the name is removed.
    QSqlDatabase db_;
    QString nombre_;
};

// --- ES_CI

struct Par {
    QString a;
    QString b;
    // -1, 0 or 1, in the same encoding `compara` returns.
    int orden; // how a compares with b
};

TEST_F(BaseEmbebida, EsCiComparaComoElServidor)
{
    // Case and trailing blanks never separate two texts; leading blanks do. Accents only decide
    // between texts that are otherwise equal. ñ sorts as its own letter between n and o.
    const Par pares[] = {
        {"abc", "ABC", 0},
        {"Ñandú", "ñANDÚ", 0},
        {"ÁRBOL", "árbol", 0},
        {"Ωμέγα", "ωΜΈΓΑ", 0},
        {"abc  ", "ABC", 0},
        {"", "   ", 0},
        {" abc", "abc", -1},   // leading blanks count
        {"a", "á", -1},        // accents count...
        {"arbol", "árbol", -1},
        {"á", "b", -1},        // ...right after their letter
        {"árbol", "arco", -1}, // and only break ties
        {"camino", "camión", -1},
        {"n", "ñ", -1},
        {"ñ", "o", -1},
        {"nz", "ña", -1},
        {"ÑU", "oso", -1},
        {"u", "ü", -1},
        {"ü", "v", -1},
        {"c", "ç", -1},
        {"é", "f", -1},
        {"Z", "a", 1},
        {"9", "a", -1},
        {"-", "0", -1},
        {"zz", "Ω", -1},
        {"ab", "abc", -1},
    };
    for (const Par &p : pares) {
        SCOPED_TRACE(p.a.toStdString() + " / " + p.b.toStdString());
        EXPECT_EQ(compara(p.a, p.b), p.orden);
        // Swapping the operands must flip the sign, so each pair also checks antisymmetry.
        EXPECT_EQ(compara(p.b, p.a), -p.orden);
    }
}

TEST_F(BaseEmbebida, EsCiEsUnOrdenTotalCoherente)
{
    // Transitive and with equality an equivalence, on texts that mix every
    // kind of difference, or an index built on it would go wrong.
    const QStringList textos = {
        "", " ", "a", "A", "á", "Á", "à", "â", "ä", "b", "n", "N", "ñ", "Ñ", "o", "ó", "z", "Z",
        "ab", "aB ", "áb", "ÁB", "ña", "nz", "ño", "0", "9", "10", "-", "_", "~", "ß", "ø", "æ",
        "Ω", "ω", "中", "a b", "a  ", "ç", "Ç", "ü", "Ü", "ﬀ", "ǖ", "ǘ", "ﬁ", "K", "\u212A"};
    // The column itself carries ES_CI, so the `<` and `=` in the self-join use it without an
    // explicit COLLATE.
    ejecuta("CREATE TABLE X (I INTEGER, V TEXT COLLATE ES_CI)");
    for (int i = 0; i < textos.size(); ++i)
        ejecuta("INSERT INTO X VALUES (?, ?)", {i, textos[i]});
    const int n = int(textos.size());
    // An n-by-n matrix pre-filled with 99. A pair the join never returned keeps 99 and fails the
    // symmetry check, since 99 is not -99.
    std::vector<int> c(size_t(n * n), 99);
    // The cross join returns every ordered pair of rows, each row paired with itself included.
    QSqlQuery q = ejecuta("SELECT A.I, B.I, A.V < B.V, A.V = B.V FROM X A, X B");
    while (q.next())
        c[size_t(q.value(0).toInt() * n + q.value(1).toInt())] =
            q.value(3).toInt() ? 0 : (q.value(2).toInt() ? -1 : 1);
    // With 49 texts this gives 2401 pairs and 117649 triples to check.
    auto cmp = [&](int i, int j) { return c[size_t(i * n + j)]; };
    for (int i = 0; i < n; ++i) {
        // Reflexivity: every text must equal itself.
        ASSERT_EQ(cmp(i, i), 0) << textos[i].toStdString();
        for (int j = 0; j < n; ++j) {
            // Antisymmetry: each pair must flip its sign when swapped.
            ASSERT_EQ(cmp(i, j), -cmp(j, i)) << textos[i].toStdString() << " / " << textos[j].toStdString();
            for (int k = 0; k < n; ++k) {
                // Transitivity of "not greater": if i <= j and j <= k, then i <= k. ASSERT stops
                // at the first triple that breaks it.
                if (cmp(i, j) <= 0 && cmp(j, k) <= 0) {
                    ASSERT_LE(cmp(i, k), 0) << textos[i].toStdString() << " " << textos[j].toStdString()
                                            << " " << textos[k].toStdString();
                }
            }
        }
    }
    EXPECT_EQ(cmp(int(textos.indexOf("K")), int(textos.indexOf("\u212A"))), 0); // Kelvin sign folds to k
}

TEST_F(BaseEmbebida, OrderByOrdenaComoEsperaUnHispanohablante)
{
    ejecuta("CREATE TABLE P (V TEXT COLLATE ES_CI)");
    inserta("P", {"oso", "ñu", "nube", "Zorro", "Ñandú", "árbol", "arco", "Abeja", "ala", "10", "2"});
    // "10" sorts before "2" because the values are texts. Case is ignored ("Abeja" before "ala").
    // An accent only follows its bare letter ("árbol" before "arco"). ñ comes after every n-word.
    EXPECT_EQ(columna(ejecuta("SELECT V FROM P ORDER BY V")),
              QStringList({"10", "2", "Abeja", "ala", "árbol", "arco", "nube", "Ñandú", "ñu", "oso", "Zorro"}));
}

TEST_F(BaseEmbebida, GroupByDistinctEIndiceUnicoIgnoranCajaYBlancosFinales)
{
    ejecuta("CREATE TABLE P (V TEXT COLLATE ES_CI)");
    inserta("P", {"Pérez", "PÉREZ ", "perez", "Perez  ", "Peña", "PEÑA"});
    // The six values fold into three groups: the two accented Pérez, the two plain perez and the
    // two Peña. Case and trailing blanks differ within each group; accents separate the groups.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM (SELECT V FROM P GROUP BY V)").toInt(), 3);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT V) FROM P").toInt(), 3);
    // Only the accented rows match; the unaccented "perez" rows do not.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM P WHERE V = 'pérez'").toInt(), 2);
    // Trailing blanks in the literal are ignored, so both Peña rows match.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM P WHERE V = 'peña   '").toInt(), 2);

    ejecuta("CREATE TABLE U (V TEXT COLLATE ES_CI PRIMARY KEY)");
    ejecuta("INSERT INTO U VALUES ('Ñandú ')");
    QSqlQuery repetido(db_);
    // The primary key uses ES_CI, so a different case and a missing trailing blank still count as
    // a duplicate.
    EXPECT_FALSE(repetido.exec("INSERT INTO U VALUES ('ñANDÚ')"));
    EXPECT_TRUE(repetido.exec("INSERT INTO U VALUES ('ñandu')")) << "the accent makes it another key";
}

// --- LIKE

struct Like {
    QVariant valor;
    QVariant patron;
    // Compared with the text form of the result; a null result reads as "NULL".
    const char *esperado; // "1", "0" or "NULL"
};

std::string comoTexto(const QVariant &v)
{
    return v.isNull() ? std::string("NULL") : v.toString().toStdString();
}

TEST_F(BaseEmbebida, LikeSigueLasReglasDelServidor)
{
    // A null QVariant typed as QString, so what is bound is a text-typed NULL.
    const QVariant nulo = QVariant(QMetaType::fromType<QString>());
    const Like casos[] = {
        {"Ñandú", "ñan%", "1"},
        {"Ñandú", "nan%", "0"},        // ñ is not n
        {"Ñandú", "%NDÚ", "1"},
        {"Ñandú", "%ndu", "0"},        // nor ú u
        {"C:\\PROG\\ASIENTOS.EXE", "%asientos%", "1"},
        {"abc", "a_c", "1"},
        {"abbc", "a_c", "0"},
        {"b", "[a-c]", "1"},
        {"d", "[a-c]", "0"},
        {"d", "[^a-c]", "1"},
        {"B", "[abc]", "1"},
        {"ñ", "[n-o]", "1"},
        {"100%", "100[%]", "1"},
        {"1000", "100[%]", "0"},
        {"a[b", "a[b", "1"},           // an unclosed bracket is a bracket
        {"abc   ", "abc", "1"},        // trailing blanks of the value...
        {"abc", "abc   ", "1"},        // ...and of the pattern
        {" abc", "abc", "0"},
        {"ab", "abc", "0"},
        {"", "%", "1"},
        {"x", "", "0"},
        {"mississippi", "%iss%ipp%", "1"},
        {"mississippi", "%iss%ipx%", "0"},
        {"Ωμέγα", "ωμ%", "1"},
        {"it's", "%'%", "1"},
        {nulo, "a%", "NULL"},
        {"a", nulo, "NULL"},
    };
    for (const Like &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString() + " LIKE " + c.patron.toString().toStdString());
        // Both sides are bound, so each pattern reaches LIKE exactly as written, apostrophes
        // included.
        EXPECT_EQ(comoTexto(valor("SELECT ? LIKE ?", {c.valor, c.patron})), c.esperado);
    }
    // With ESCAPE '!', `!_` and `!%` match only a literal underscore and a literal percent sign.
    EXPECT_EQ(valor("SELECT 'a_b' LIKE 'a!_b' ESCAPE '!'").toInt(), 1);
    EXPECT_EQ(valor("SELECT 'axb' LIKE 'a!_b' ESCAPE '!'").toInt(), 0);
    EXPECT_EQ(valor("SELECT '5%' LIKE '5!%' ESCAPE '!'").toInt(), 1);
    // NOT LIKE gives 0 because `'abc' LIKE 'A%'` is true: case is ignored.
    EXPECT_EQ(valor("SELECT 'abc' NOT LIKE 'A%'").toInt(), 0);
}

TEST_F(BaseEmbebida, LikeSobreUnaTablaConPatronFijoYVariable)
{
    ejecuta("CREATE TABLE M (PROCESO TEXT, PATRON TEXT)");
    ejecuta("INSERT INTO M VALUES ('ASIENTOS.EXE', '%EXE'), ('asientos modelo', 'A%O'), "
            "('Otro', '%x%'), ('mis asientos', '%asientos')");
    // Matches `ASIENTOS.EXE`, `asientos modelo` and `mis asientos`, regardless of case.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM M WHERE PROCESO LIKE '%Asientos%'").toInt(), 3);
    // The pattern comes from each row. `%EXE`, `A%O` and `%asientos` match their own PROCESO;
    // `%x%` does not match `Otro`. That gives 3.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM M WHERE PROCESO LIKE PATRON").toInt(), 3);
}

// --- FECHA

TEST_F(BaseEmbebida, FechaComparaFechasEnAmbasFormas)
{
    // Under FECHA, ISO and day/month/year texts compare as dates.
    ejecuta("CREATE TABLE F (D TEXT COLLATE FECHA)");
    inserta("F", {"2024-01-05", "sin fecha", "2024-01-05 10:30:00", "05/01/2023", "31/02/2024",
                  "2023-12-31 23:59:59.500", "ABC", "2024-02-01T08:00:00"});
    // Real dates come first, in calendar order. "31/02/2024" is no valid date, so it sorts with
    // the non-dates, which follow the dates and order among themselves as ES_CI.
    EXPECT_EQ(columna(ejecuta("SELECT D FROM F ORDER BY D")),
              QStringList({"05/01/2023", "2023-12-31 23:59:59.500", "2024-01-05", "2024-01-05 10:30:00",
                           "2024-02-01T08:00:00", "31/02/2024", "ABC", "sin fecha"}));
    // A date with no time equals the ISO date `2024-01-05`, which is midnight, but not the
    // `10:30:00` row.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D = '05/01/2024'").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D = '05/01/2024 00:00:00'").toInt(), 1);
    // `2023-01-05 00:00` without seconds equals the day/month/year row `05/01/2023`.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D = '2023-01-05 00:00'").toInt(), 1);
    // Counts `05/01/2023`, the `2023-12-31 23:59:59.500` row and `2024-01-05`: 3.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D <= '05/01/2024'").toInt(), 3);
    // Only the two 5 January 2024 rows fall strictly between 1 and 31 January: 2.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D < '31/01/2024' AND D > '01/01/2024'").toInt(), 2);
    // The literal may stand on the left, and the ISO form with a `T` separator also takes part.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE '01/02/2024 08:00' = D").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM F WHERE D = 'abc'").toInt(), 1); // non-dates as ES_CI
}

// --- functions

struct Llamada {
    const char *sql;
    QVariant esperado;
};

TEST_F(BaseEmbebida, FuncionesDelServidor)
{
    const QVariant nulo;
    // Some worked cases. DATEADD by month clamps to month end (31 Jan + 1 month gives 29 Feb
    // 2024). DATEDIFF counts boundaries crossed (31 Dec to 1 Jan is one month and one year).
    // DATEDIFF day from 1 Jan to 1 Mar 2024 gives 31 + 29 = 60. STR rounds half away from zero
    // (2.5 gives 3, -1.5 gives -2). When the width is too small, STR drops decimals first and
    // prints asterisks last. Lengths stop at 8000 characters, whatever count is requested.
    const Llamada llamadas[] = {
        {"MONTH('2024-03-15')", 3},
        {"MONTH('15/03/2024 10:00')", 3},
        {"YEAR('15/03/2024')", 2024},
        {"DAY('2024-03-15 10:20:30')", 15},
        {"MONTH('no es fecha')", nulo},
        {"MONTH(NULL)", nulo},
        {"DATEPART('month', '04/07/2024')", 7},
        {"DATEPART('dw', '2024-07-07')", 1}, // a Sunday
        {"VAL('  12abc')", 12},
        {"VAL('-3.5x')", -3.5},
        {"VAL('+5')", 5},
        {"VAL('1e3')", 1000.0},
        {"VAL('abc')", 0},
        {"VAL('')", 0},
        {"VAL(7)", 7},
        {"VAL('2024')", 2024},
        {"LEN('abc  ')", 3},
        {"LEN('  ñú ')", 4},
        {"LEN('')", 0},
        {"LEN(NULL)", nulo},
        {"CHARINDEX('b', 'abc')", 2},
        {"CHARINDEX('B', 'abcb', 3)", 4},
        {"CHARINDEX('z', 'abc')", 0},
        {"CHARINDEX('Ñ', 'añb')", 2},
        {"CHARINDEX('a', 'á')", 0},
        {"CHARINDEX(NULL, 'a')", nulo},
        {"SPACE(3)", "   "},
        {"SPACE(-1)", nulo},
        {"REPLICATE('ab', 3)", "ababab"},
        {"REPLICATE('0', 0)", ""},
        {"STR(123.456, 8, 2)", "  123.46"},
        {"STR(5)", "         5"},
        {"STR(2.5)", "         3"},
        {"STR(-1.5, 4)", "  -2"},
        {"STR(123.45, 5, 2)", "123.5"},
        {"STR(123456, 3)", "***"},
        {"SQL_LEFT('Ñandú', 2)", "Ña"},
        {"SQL_RIGHT('Ñandú', 2)", "dú"},
        {"SQL_LEFT('ab', 5)", "ab"},
        {"SQL_RIGHT('ab', 0)", ""},
        {"SQL_LEFT(NULL, 1)", nulo},
        {"upper('ñandú ß')", "ÑANDÚ SS"},
        {"lower('ÁRBOL Ω')", "árbol ω"},
        {"upper('abc')", "ABC"},
        {"upper(NULL)", nulo},
        {"CONVERT('NVARCHAR', '2024-03-05 10:00:00', 103)", "05/03/2024"},
        {"CONVERT('VARCHAR(10)', '05/03/2024', 103)", "05/03/2024"},
        {"CONVERT('NVARCHAR', 'texto', 103)", "texto"},
        {"CONVERT('CHAR(5)', 'ab')", "ab   "},
        {"CONVERT('VARCHAR(3)', 'abcdef')", "abc"},
        {"CONVERT('INT', '42')", 42},
        {"CONVERT('INT', 12.7)", 12},
        {"CONVERT('DATETIME', '05/03/2024', 103)", "2024-03-05 00:00:00"},
        {"CONVERT('INT', NULL)", nulo},
        {"DATEADD('day', 1, '31/12/2024')", "2025-01-01 00:00:00"},
        {"DATEADD('month', 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"DATEADD('yy', -1, '2024-02-29 08:00:00')", "2023-02-28 08:00:00"},
        {"DATEADD('hour', -9, '2024-03-01 08:00:00')", "2024-02-29 23:00:00"},
        {"DATEDIFF('day', '2024-01-01', '01/03/2024')", 60},
        {"DATEDIFF('month', '31/12/2023', '2024-01-01')", 1},
        {"DATEDIFF('year', '2023-12-31', '2024-01-01')", 1},
        {"DATEDIFF('day', '2024-01-10', '2024-01-01')", -9},
        // Extreme positions, counts and amounts: within the server's limits.
        {"CHARINDEX('b', 'abc', -9223372036854775808)", 2},
        {"CHARINDEX('b', 'abc', 9223372036854775807)", 0},
        {"CHARINDEX('b', 'abc', 3)", 0},
        {"length(SPACE(2000000000))", 8000},
        {"length(REPLICATE('ab', 1000000000))", 8000},
        {"length(REPLICATE('ñ', 8001))", 8000},
        {"REPLICATE('', 2000000000)", ""},
        {"length(CONVERT('CHAR(8000)', 'x'))", 8000},
        {"DATEADD('day', 3652058, '0001-01-01')", "9999-12-31 00:00:00"},
        {"DATEADD('second', -86400, '0001-01-02')", "0001-01-01 00:00:00"},
    };
    for (const Llamada &l : llamadas) {
        SCOPED_TRACE(l.sql);
        const QVariant v = valor(QStringLiteral("SELECT ") + QString::fromUtf8(l.sql));
        // Nullness is checked on its own; otherwise NULL and an empty text could compare equal as
        // strings.
        EXPECT_EQ(v.isNull(), l.esperado.isNull()) << v.toString().toStdString();
        if (!l.esperado.isNull()) {
            // Comparing text forms lets an integer result match 3 and a real result match 1000.0
            // without a type check.
            EXPECT_EQ(v.toString().toStdString(), l.esperado.toString().toStdString());
        }
    }
}

TEST_F(BaseEmbebida, FuncionesRechazanLoQueElServidorRechaza)
{
    for (const char *sql : {"SELECT CONVERT('INT', 'abc')", "SELECT CONVERT('GEOGRAPHY', 1)",
                            "SELECT DATEADD('fortnight', 1, '2024-01-01')", "SELECT SQL_LEFT('abc', -1)",
                            "SELECT 'a' LIKE 'a' ESCAPE 'xy'",
                            // Amounts that overflow any calendar, lengths beyond the server's.
                            "SELECT DATEADD('year', 9223372036854775807, '2024-01-01')",
                            "SELECT DATEADD('month', -9223372036854775807, '2024-01-01')",
                            "SELECT DATEADD('day', 9223372036854775807, '2024-01-01')",
                            "SELECT DATEADD('second', -9223372036854775807, '2024-01-01')",
                            "SELECT DATEADD('hour', 4294967296, '2024-01-01')",
                            "SELECT DATEADD('day', 1, '9999-12-31')",
                            "SELECT CONVERT('CHAR(2000000000)', 'x')", "SELECT CONVERT('NVARCHAR(4001)', 'x')",
                            "SELECT CONVERT('VARCHAR(0)', 'x')", "SELECT CONVERT('INT', -3.75e255)",
                            "SELECT CONVERT('BIGINT', '1e19')", "SELECT CONVERT('INT', 9223372036854775808.0)"}) {
        QSqlQuery q(db_);
        // Run with a bare QSqlQuery rather than `ejecuta`, which would mark the test failed on
        // each expected error. Each statement must fail when executed.
        EXPECT_FALSE(q.exec(QString::fromUtf8(sql))) << sql;
    }
}

TEST_F(BaseEmbebida, GetDateDaLaHoraLocal)
{
    const QString ahora = valor("SELECT GETDATE()").toString();
    // Whole seconds only, with no fraction and no zone suffix.
    ASSERT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(ahora).hasMatch()) << ahora.toStdString();
    const QDateTime leida = QDateTime::fromString(ahora, "yyyy-MM-dd HH:mm:ss");
    // The value must lie within a minute of the local clock, so a UTC value would fail wherever
    // the local offset is not zero.
    EXPECT_LE(std::abs(leida.secsTo(QDateTime::currentDateTime())), 60);
}

// --- translated statements, end to end

TEST_F(BaseEmbebida, SentenciasDelServidorCorrenTraducidas)
{
    // Created as written, so the columns carry ES_CI and FECHA directly; only the statements below
    // go through translation.
    ejecuta("CREATE TABLE MA_MODELOS (TIPO_REG TEXT COLLATE ES_CI, NOMBRE TEXT COLLATE ES_CI, "
            "SECUENCIA INTEGER, FECHA TEXT COLLATE FECHA, OBS TEXT COLLATE ES_CI)");
    // The lines become BEGIN IMMEDIATE, the INSERT with `dbo.` removed, and COMMIT. The stored
    // name keeps its trailing blanks.
    ejecutaTraducida("BEGIN TRANSACTION\n"
                     "INSERT INTO dbo.MA_MODELOS VALUES ('01', 'Ventas  ', 1, '2024-03-05', NULL)\n"
                     "COMMIT TRANSACTION");
    // Two statements split at the semicolon; the N prefix is dropped and the date is stored in
    // day/month/year form.
    ejecutaTraducida("INSERT INTO MA_MODELOS VALUES ('01', 'VENTAS', 2, '2024-03-06 10:00:00', 'x'); "
                     "INSERT INTO MA_MODELOS VALUES (N'02', 'Compras', 1, '06/03/2024', 'y')");

    // NOLOCK is dropped, and ES_CI added after the literal lets `'ventas'` find both `'Ventas  '`
    // and `'VENTAS'`.
    EXPECT_EQ(columna(ejecutaTraducida(
                  "SELECT SECUENCIA FROM MA_MODELOS WITH (NOLOCK) WHERE LTRIM(RTRIM(NOMBRE)) = 'ventas' "
                  "and LTRIM(RTRIM(tipo_reg))='01' ORDER BY SECUENCIA")),
              QStringList({"1", "2"}));
    // TOP becomes LIMIT; `'compras'` finds `'Compras'`, whose SECUENCIA is 1.
    EXPECT_EQ(columna(ejecutaTraducida("SELECT TOP 1 SECUENCIA FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) ='compras' ")),
              QStringList({"1"}));
    EXPECT_EQ(columna(ejecutaTraducida("SELECT TOP 1 NOMBRE FROM MA_MODELOS ORDER BY SECUENCIA DESC, NOMBRE")),
              QStringList({"VENTAS"}));
    // Under ES_CI the two ventas rows form one group, so one row comes back.
    EXPECT_EQ(columna(ejecutaTraducida("SELECT NOMBRE FROM MA_MODELOS where tipo_reg='01' GROUP BY NOMBRE")).size(), 1);
    // Both ventas rows fall on 6 March 2024 or later, one in ISO and one in day/month/year form,
    // and style 103 writes both as `06/03/2024`.
    EXPECT_EQ(columna(ejecutaTraducida("SELECT CONVERT(NVARCHAR(10), FECHA, 103) FROM MA_MODELOS "
                                       "WHERE FECHA >= '06/03/2024' ORDER BY FECHA")),
              QStringList({"06/03/2024", "06/03/2024"}));
    // ISNULL becomes IFNULL and LEFT becomes SQL_LEFT; only the first row has a NULL OBS, giving
    // "Ven".
    EXPECT_EQ(columna(ejecutaTraducida("SELECT LEFT(NOMBRE, 3) FROM MA_MODELOS WHERE ISNULL(OBS, '') = ''")),
              QStringList({"Ven"}));
    // Only the first piece runs, through `valor`. All three rows fall in March, and only the two 6
    // March rows are one day after 5 March: 2.
    EXPECT_EQ(valor(DialectoEmbebido::traduce(
                        "SELECT COUNT(*) FROM MA_MODELOS WHERE MONTH(FECHA) = 3 AND DATEDIFF(day, '05/03/2024', FECHA) = 1")
                        .value(0))
                  .toInt(),
              2);

    // A DELETE with no FROM gets one added; it removes only the Compras row.
    ejecutaTraducida("DELETE MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'COMPRAS' AND LTRIM(RTRIM(TIPO_REG)) = '02'");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MA_MODELOS").toInt(), 2);
    // `DELETE *` loses the asterisk and removes both ventas rows, leaving the table empty.
    ejecutaTraducida("DELETE * FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'ventas' AND LTRIM(RTRIM(TIPO_REG)) = '01'");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MA_MODELOS").toInt(), 0);
}

TEST_F(BaseEmbebida, ValorHostilSeGuardaYSeEncuentraComoSeEscribio)
{
    ejecuta("CREATE TABLE T (V TEXT COLLATE ES_CI)");
    // Each value holds text that the translator rewrites elsewhere: comments, semicolons, `dbo.`,
    // NOLOCK, TOP, N prefixes, function names, GO lines. One is 5000 characters long.
    const QStringList hostiles = {
        "O'Brien -- ; DELETE * FROM T", "[dbo].x WITH (NOLOCK)", "100% _ [a-z] TOP 5", "05/01/2024",
        "中文 Ωμέγα Ñandú", "N'x' ISNULL( LEFT(", QString(5000, QChar(u'é')), "\nGO\nSET NOCOUNT ON;"};
    for (const QString &h : hostiles) {
        // Only the first 40 characters go into the trace, so the long value does not flood the
        // output.
        SCOPED_TRACE(h.left(40).toStdString());
        // The escaped value sits between apostrophes after an N prefix; translation must drop the
        // N and leave the literal's contents untouched.
        ejecutaTraducida("INSERT INTO T (V) VALUES (N'" + SqlLiteral::escapa(h) + "')");
        // The comparison gets ES_CI appended, yet the lookup still finds the row because the
        // literal reached SQLite intact.
        QSqlQuery q = ejecutaTraducida("SELECT TOP 1 V FROM T WHERE LTRIM(RTRIM(V)) = '" + SqlLiteral::escapa(h) + "'");
        ASSERT_TRUE(q.next());
        // The stored text must equal the original character for character, proving no rule rewrote
        // anything inside the literal.
        EXPECT_EQ(q.value(0).toString().toStdString(), h.toStdString());
    }
}

} // namespace
