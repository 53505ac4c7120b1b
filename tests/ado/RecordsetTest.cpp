/*
 * Exercises Recordset and Connection against a test database built from kTablas. It covers moving
 * and reading rows, typed fields, adding rows one at a time or in batches, and how failures are
 * reported. Most tests read results back through a second Recordset, so what reached the database
 * is checked rather than what the set holds. Several tests rely on the ES_CI collation making text
 * comparisons ignore letter case, and on MONEY amounts coming back as exact Moneda values.
 */
#include "AppError.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Moneda.h"
#include "Recordset.h"
#include "SentenciasEnviadas.h"
#include "SoloEmbebida.h"
#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
// The three MA_MODELOS rows, SECUENCIA 1 to 3, are what most reads walk. IMPORTE 1234.5678 comes
// back as Moneda::deDiezmilesimos(12345678), so that factory takes the amount times 10000.
// Control_Acceso and Unicos start empty for the add and refusal tests.
const char *kTablas = R"(
CREATE TABLE Control_Acceso (ID INTEGER PRIMARY KEY AUTOINCREMENT, Maquina VARCHAR(30) COLLATE ES_CI,
                             Ingreso VARCHAR(20) COLLATE ES_CI);
CREATE TABLE MA_MODELOS (TIPO_REG VARCHAR(4) COLLATE ES_CI, NOMBRE VARCHAR(30) COLLATE ES_CI,
                         SECUENCIA SMALLINT, CUENTA VARCHAR(15) COLLATE ES_CI, [DEBE-HABER] CHAR(1) COLLATE ES_CI,
                         IMPORTE MONEY, fechahora_grabacion DATETIME COLLATE FECHA);
INSERT INTO MA_MODELOS VALUES ('VE', 'Venta', 1, '1110', 'D', 1234.5678, '2026-03-25 10:30:00');
INSERT INTO MA_MODELOS VALUES ('VE', 'Venta', 2, '4110', 'H', 0.1, NULL);
INSERT INTO MA_MODELOS VALUES ('VE', 'Venta', 3, '2110', 'H', 99999999999.9999, NULL);
CREATE TABLE Unicos (C VARCHAR(5) UNIQUE);
)";

// gtest builds a new fixture per test, so each test gets its own BaseDePrueba built from kTablas.
struct RecordsetTest : ::testing::Test {
    BaseDePrueba base{QString::fromUtf8(kTablas)};
    Connection cn;
    void SetUp() override { cn.Open(base.connString()); }
};
} // namespace

TEST_F(RecordsetTest, MovesAcrossRowsWithBofAndEof)
{
    Recordset rs;
    rs.Open("SELECT * FROM MA_MODELOS ORDER BY SECUENCIA", cn);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.BOF());
    // Field names match in any letter case: secuencia, SECUENCIA and Secuencia find the same
    // column.
    EXPECT_EQ(rs.Fields("secuencia").Value().toInt(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("SECUENCIA").Value().toInt(), 3);
    // Past the last row Eof is set, and a further MoveNext throws instead of staying put.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.MoveNext(), AppError);
    // From Eof the first MovePrevious lands on row 3, the second on row 2.
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields("Secuencia").Value().toInt(), 2);
    // MoveFirst then MovePrevious reaches BOF without throwing, unlike MoveNext past Eof.
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    // Reading a field while at BOF throws NoCurrentRecord.
    try {
        rs.Fields("CUENTA").Value();
        FAIL() << "no current row must fail";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, AppError::NoCurrentRecord);
    }
    // GetRows gives every row whatever the current position: 3 here, although the set is at BOF.
    EXPECT_EQ(rs.GetRows().size(), 3);
}

TEST_F(RecordsetTest, EmptyResultIsBothBofAndEof)
{
    Recordset rs;
    rs.Open("SELECT * FROM MA_MODELOS WHERE NOMBRE = 'nadie'", cn);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 7); // columns are known without rows
}

TEST_F(RecordsetTest, FieldsKnowTheirTypesSizesAndValues)
{
    Recordset rs;
    rs.Open("SELECT * FROM MA_MODELOS ORDER BY SECUENCIA", cn);
    // DefinedSize comes from the declared VARCHAR(15); SMALLINT and MONEY map to Ado::SmallInt and
    // Ado::Currency.
    EXPECT_EQ(rs.Fields("CUENTA").DefinedSize(), 15);
    EXPECT_EQ(rs.Fields("SECUENCIA").Type(), Ado::SmallInt);
    EXPECT_EQ(rs.Fields("IMPORTE").Type(), Ado::Currency);
    // The bracketed name finds the column declared as [DEBE-HABER]; the batch test finds it
    // without brackets too.
    EXPECT_EQ(rs.Fields("[DEBE-HABER]").Value().toString(), "D");
    EXPECT_EQ(rs.Fields("IMPORTE").Value().value<Moneda>(), Moneda::deDiezmilesimos(12345678));
    EXPECT_EQ(rs.Fields("fechahora_grabacion").Value().toDateTime(),
              QDateTime(QDate(2026, 3, 25), QTime(10, 30)));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("IMPORTE").Value().value<Moneda>(), Moneda::deDiezmilesimos(1000));
    EXPECT_TRUE(rs.Fields("fechahora_grabacion").Value().isNull());
    rs.MoveNext();
    // The largest amount, 99999999999.9999, comes back with all 15 digits exact.
    EXPECT_EQ(rs.Fields("IMPORTE").Value().value<Moneda>(), Moneda::deDiezmilesimos(999999999999999));
    try {
        // An unknown name throws ItemNotFound on Fields itself, before any Value call.
        rs.Fields("NO_EXISTE");
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, AppError::ItemNotFound);
    }
}

TEST_F(RecordsetTest, AddNewAppendsARowAndReadsBackItsIdentity)
{
    Recordset rs;
    // Control_Acceso is empty, so the set starts without rows; OpenDynamic with LockOptimistic is
    // what lets it take AddNew.
    rs.Open("Select top 1 * from Control_Acceso", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    for (int vuelta = 1; vuelta <= 2; ++vuelta) {
        rs.AddNew();
        rs.Fields("Maquina").setValue(QStringLiteral("PC-O'HARA"));
        rs.Fields("Ingreso").setValue(QStringLiteral("25/03/26 10:30"));
        // After Update the set reads back the AUTOINCREMENT ID: 1 and then 2, because the table
        // starts empty.
        rs.Update();
        EXPECT_EQ(rs.Fields("ID").Value().toInt(), vuelta);
    }
    Recordset leido;
    leido.Open("SELECT Maquina FROM Control_Acceso WHERE ID = 2", cn);
    EXPECT_EQ(leido.Fields("Maquina").Value().toString(), "PC-O'HARA");
}

TEST_F(RecordsetTest, AddNewStoresExactAmountsAndRefusesWrongTypes)
{
    Recordset rs;
    rs.Open("SELECT top 1 * FROM MA_MODELOS", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    rs.AddNew();
    // Mixed-case field names are accepted, as are a C string, an int, a Moneda and a QDateTime.
    rs.Fields("Tipo_Reg").setValue("CO");
    rs.Fields("Secuencia").setValue(7);
    rs.Fields("Importe").setValue(QVariant::fromValue(Moneda::deDiezmilesimos(3)));
    rs.Fields("fechahora_grabacion").setValue(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    rs.Update();
    try {
        rs.AddNew();
        // Letters given to the MONEY column throw WrongType.
        rs.Fields("Importe").setValue("doce");
        FAIL() << "letters in an amount must be refused";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, AppError::WrongType);
    }
    // CancelUpdate drops the half-built row, so only the CO row is stored.
    rs.CancelUpdate();
    EXPECT_THROW(rs.Fields("CUENTA").setValue("1234567890123456"), AppError); // not adding

    Recordset leido;
    // 'co' finds 'CO' through ES_CI, and the day-first text finds the stored timestamp, so both
    // values were stored the way their columns compare them.
    leido.Open("SELECT * FROM MA_MODELOS WHERE TIPO_REG = 'co' AND fechahora_grabacion = '01/12/2026 08:00'", cn);
    ASSERT_EQ(leido.RecordCount(), 1);
    EXPECT_EQ(leido.Fields("IMPORTE").Value().value<Moneda>(), Moneda::deDiezmilesimos(3));
}

TEST_F(RecordsetTest, ASetKeptToAddRowsLetsThemGoAndGoesOnAdding)
{
    // The save keeps one set open for the program's life: what it added
    // must not pile up in it, and it must go on adding after letting go.
    Recordset rs;
    rs.Open("SELECT top 1 * FROM MA_MODELOS", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    const long leidas = rs.RecordCount();
    auto agrega = [&](int secuencia) {
        rs.AddNew();
        rs.Fields("Tipo_Reg").setValue("KP");
        rs.Fields("Secuencia").setValue(secuencia);
        rs.Update();
    };
    agrega(1);
    agrega(2);
    // Added rows stay in the set: two adds raise RecordCount by 2.
    EXPECT_EQ(rs.RecordCount(), leidas + 2);
    // olvidaFilas empties the set and leaves it at Eof, yet it can still add: the next row becomes
    // its only row and the current one.
    rs.olvidaFilas();
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    agrega(3);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("Secuencia").Value().toInt(), 3);

    Recordset leido;
    leido.Open("SELECT SECUENCIA FROM MA_MODELOS WHERE TIPO_REG = 'KP' ORDER BY SECUENCIA", cn);
    ASSERT_EQ(leido.RecordCount(), 3);
    // All three rows reached the table, including the two the set let go of.
    EXPECT_EQ(leido.Fields(0).Value().toInt(), 1);
}

TEST_F(RecordsetTest, AppendedRowsStoreEachValueAsQtsSqliteDriverStoresIt)
{
    SOLO_EMBEBIDA("las filas van a SQLite directamente");
    // The rows a recordset appends go to SQLite directly; each kind of
    // value must land as Qt's driver would store it (kind and value).
    cn.EjecutaScriptEmbebido("CREATE TABLE Valores (V); CREATE TABLE ValoresQt (V);");
    // Covers null, a null and an empty QString, text with apostrophes and non-Latin letters,
    // integers of several widths, an unsigned, a double, a bool, date and time kinds, bytes
    // containing a zero byte, and a Moneda amount.
    const QVariant valores[] = {
        QVariant(), QVariant(QString()), QStringLiteral(""), QStringLiteral("Año O'Hara"),
        QString(u'a') + QChar(0xD800) + u'b' /* a lone surrogate */, QStringLiteral("中文 Ωμέγα €"), 42, QVariant::fromValue(qint16(7)),
        qlonglong(1) << 40, 2.5, true, QDateTime(QDate(2026, 3, 25), QTime(10, 30, 15, 123)), QDate(2026, 3, 25),
        QTime(8, 5, 3), QByteArray("\0\1x", 3), QVariant::fromValue(Moneda::deDiezmilesimos(12345678)), 3u,
    };
    Recordset rs;
    rs.Open("SELECT top 1 * FROM Valores", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    // The reference rows go through Qt's driver with a prepared statement, each value first passed
    // through the dialect's valorEnlazado.
    QSqlQuery qt(cn.baseDatos());
    ASSERT_TRUE(qt.prepare("INSERT INTO ValoresQt (V) VALUES (?)"));
    for (const QVariant &v : valores) {
        rs.AddNew();
        rs.Fields("V").setValue(v);
        rs.Update();
        qt.bindValue(0, cn.dialecto().valorEnlazado(v));
        ASSERT_TRUE(qt.exec());
    }
    auto guardados = [&](const char *tabla) {
        QStringList r;
        QSqlQuery q(cn.baseDatos());
        // typeof plus quote shows both the storage class and the exact stored value. Ordering by
        // rowid keeps insertion order, so row i of each table comes from valores[i].
        EXPECT_TRUE(q.exec(QString("SELECT typeof(V) || ' ' || quote(V) FROM %1 ORDER BY rowid").arg(tabla)));
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    const QStringList directos = guardados("ValoresQt");
    // Both tables must hold one row per value before they are compared row by row.
    EXPECT_EQ(directos.size(), qsizetype(std::size(valores)));
    EXPECT_EQ(guardados("Valores"), directos);
}

TEST_F(RecordsetTest, ARefusedRowIsNotAddedAndTheNextOneIs)
{
    Recordset rs;
    rs.Open("SELECT top 1 * FROM Unicos", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    for (const char *c : {"A", "B"}) {
        rs.AddNew();
        rs.Fields("C").setValue(QString(c));
        rs.Update();
    }
    rs.AddNew();
    rs.Fields("C").setValue(QStringLiteral("A"));
    try {
        // The third 'A' breaks the UNIQUE constraint on C, so Update throws IntegrityViolation.
        rs.Update();
        FAIL() << "a repeated value must be refused";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, AppError::IntegrityViolation);
        // The server's driver tells its own state for a repeated key.
        EXPECT_EQ(e.SQLState, base.enServidor() ? "23505" : "23000");
    }
    // CancelUpdate drops the refused row before the next one is started.
    rs.CancelUpdate();
    rs.AddNew();
    rs.Fields("C").setValue(QStringLiteral("C"));
    rs.Update();
    Recordset leido;
    leido.Open("SELECT C FROM Unicos ORDER BY C", cn);
    QStringList guardados;
    for (; !leido.Eof(); leido.MoveNext())
        guardados << leido.Fields("C").Value().toString();
    // A, B, C: the refused row never landed, and the set went on adding afterwards.
    EXPECT_EQ(guardados, (QStringList{"A", "B", "C"}));
}

TEST_F(RecordsetTest, ReadOnlyAndJoinedResultsTakeNoRows)
{
    Recordset rs;
    rs.Open("SELECT * FROM MA_MODELOS", cn);
    // Opened with the default arguments, the set refuses AddNew.
    EXPECT_THROW(rs.AddNew(), AppError);
    Recordset unido;
    // A result drawn from two tables refuses AddNew even when opened dynamic and optimistic.
    unido.Open("SELECT * FROM MA_MODELOS, Control_Acceso", cn, Ado::OpenDynamic, Ado::LockOptimistic);
    EXPECT_THROW(unido.AddNew(), AppError);
}

TEST(ConnectionTest, MissingEmbeddedFileIsAFailureNotANewDatabase)
{
    SOLO_EMBEBIDA("un archivo que falta");
    QTemporaryDir dir;
    const QString archivo = dir.filePath("no-existe.db");
    Connection cn;
    try {
        cn.Open("Provider=SQLITE;Data Source=" + archivo + ";");
        FAIL();
    } catch (const AppError &e) {
        // The failure message names the missing path.
        EXPECT_TRUE(e.Description.contains(archivo));
    }
    ASSERT_EQ(cn.Errors().size(), 1);
    EXPECT_EQ(cn.Errors().first().SQLState, "08001");
    // A failed Open must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST(ConnectionTest, FailedStatementFillsTheErrorListAndTransactionsRollBack)
{
    BaseDePrueba base("CREATE TABLE T (A VARCHAR(5) COLLATE ES_CI PRIMARY KEY);");
    Connection cn;
    cn.Open(base.connString());
    long n = 0;
    cn.BeginTrans();
    // Two statements in one Execute both run inside the open transaction.
    cn.Execute("INSERT INTO T VALUES ('a'); INSERT INTO T VALUES ('b')", n);
    EXPECT_THROW(cn.Execute("INSERT INTO T VALUES ('A')", n), AppError); // same key, letter case ignored
    ASSERT_EQ(cn.Errors().size(), 1);
    // The server and the embedded database report different states for the same repeated key.
    EXPECT_EQ(cn.Errors().first().SQLState, base.enServidor() ? "23505" : "23000");
    EXPECT_EQ(cn.Errors().first().Number, AppError::IntegrityViolation);
    // RollbackTrans undoes both earlier inserts, so the table then reads empty.
    cn.RollbackTrans();
    Recordset rs;
    rs.Open("SELECT * FROM T", cn);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_THROW(cn.Execute("SELECT * FROM NoHay", n), AppError);
    // After a later failure, the first entry reports that one: TableMissing for the unknown table.
    EXPECT_EQ(cn.Errors().first().Number, AppError::TableMissing);
}

TEST_F(RecordsetTest, HandsRowsToItsReaderAsTheyAreReadAndKeepsNone)
{
    Recordset rs;
    QList<int> secuencias;
    QList<bool> primeras;
    // Called once per row while Open reads, with the column list, the row's values, and true only
    // for the first row.
    rs.PorFila = [&](const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera) {
        // Index 2 is SECUENCIA, since TIPO_REG and NOMBRE come first in MA_MODELOS.
        EXPECT_EQ(columnas.at(2).nombre, "SECUENCIA");
        secuencias.append(fila.at(2).toInt());
        primeras.append(primera);
    };
    rs.Open("SELECT * FROM MA_MODELOS ORDER BY SECUENCIA DESC", cn);
    EXPECT_EQ(secuencias, (QList<int>{3, 2, 1}));
    EXPECT_EQ(primeras, (QList<bool>{true, false, false}));
    EXPECT_EQ(rs.FieldCount(), 7);
    // With PorFila set, the set ends at Eof with RecordCount 0, while FieldCount still gives the 7
    // columns.
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
}

// In batch mode the rows wait for UpdateBatch, which writes them together:
// more than one statement takes, rows that give different columns, exact
// values; the statements sent are few, whatever the number of rows.
TEST_F(RecordsetTest, RowsKeptForABatchAreWrittenTogetherAndExactly)
{
    Recordset rs;
    // LockBatchOptimistic makes Update keep each row until UpdateBatch instead of writing it.
    rs.Open("SELECT top 1 * FROM MA_MODELOS", cn, Ado::OpenDynamic, Ado::LockBatchOptimistic);
    const QDateTime cuando(QDate(2026, 12, 1), QTime(8, 0, 5));
    constexpr int Filas = 600; // 7 columns: more than one statement's worth
    for (int i = 1; i <= Filas; ++i) {
        rs.AddNew();
        rs.Fields("Tipo_Reg").setValue("LO");
        rs.Fields("Nombre").setValue(QStringLiteral("D'ALGO"));
        rs.Fields("Secuencia").setValue(i);
        rs.Fields("Cuenta").setValue(QString::number(1000 + i));
        rs.Fields("DEBE-HABER").setValue(i % 2 ? "D" : "H");
        rs.Fields("Importe").setValue(QVariant::fromValue(Moneda::deDiezmilesimos(i * 10001LL)));
        if (i != 300) // a row that gives one column less
            rs.Fields("fechahora_grabacion").setValue(cuando);
        rs.Update();
    }
    // pendientes counts the kept rows: all 600, while the table still holds none of them.
    EXPECT_EQ(rs.pendientes(), Filas);
    auto escritas = [&] {
        Recordset l;
        l.Open("SELECT COUNT(*) FROM MA_MODELOS WHERE TIPO_REG = 'LO'", cn);
        return l.Fields(0).Value().toInt();
    };
    EXPECT_EQ(escritas(), 0);
    {
        // The block limits log to the UpdateBatch call, so toma gives only the statements it sent.
        SentenciasEnviadas log;
        rs.UpdateBatch();
        // 285 rows of 7 columns a statement: 299 rows, then the one with
        // 6 columns, then 300 more.
        EXPECT_EQ(log.toma().size(), 2 + 1 + 2);
    }
    EXPECT_EQ(rs.pendientes(), 0);
    EXPECT_EQ(escritas(), Filas);
    Recordset leido;
    leido.Open("SELECT NOMBRE, CUENTA, [DEBE-HABER], IMPORTE, fechahora_grabacion FROM MA_MODELOS "
               "WHERE TIPO_REG = 'LO' AND SECUENCIA IN (1, 300, 600) ORDER BY SECUENCIA",
               cn);
    const QVector<QVector<QVariant>> &f = leido.GetRows();
    ASSERT_EQ(f.size(), 3);
    // Secuencia 1 is odd, so it holds D, 1001 and 10001 ten-thousandths; 300 has no time; 600 is
    // even, so H and 600 × 10001.
    EXPECT_EQ(f[0][0].toString(), "D'ALGO");
    EXPECT_EQ(f[0][1].toString(), "1001");
    EXPECT_EQ(f[0][2].toString(), "D");
    EXPECT_EQ(f[0][3].value<Moneda>(), Moneda::deDiezmilesimos(10001));
    EXPECT_EQ(f[0][4].toDateTime(), cuando);
    EXPECT_TRUE(f[1][4].isNull());
    EXPECT_EQ(f[2][2].toString(), "H");
    EXPECT_EQ(f[2][3].value<Moneda>(), Moneda::deDiezmilesimos(600 * 10001LL));
}

// A batch that fails writes nothing of its statement and keeps its rows;
// CancelBatch drops what is kept, and what is added next is written alone.
TEST_F(RecordsetTest, ABatchThatFailsOrIsCancelledLeavesNothingKept)
{
    Recordset rs;
    // Unicos' UNIQUE column makes a repeated value fail the whole batch.
    rs.Open("SELECT top 1 * FROM Unicos", cn, Ado::OpenDynamic, Ado::LockBatchOptimistic);
    auto agrega = [&](const char *c) {
        rs.AddNew();
        rs.Fields("C").setValue(c);
        rs.Update();
    };
    agrega("a");
    agrega("b");
    agrega("a");
    // All three one-column rows go in one statement, so the repeated 'a' fails it and not even 'a'
    // and 'b' land.
    EXPECT_THROW(rs.UpdateBatch(), AppError);
    EXPECT_EQ(rs.pendientes(), 3); // none written: kept for the writing to be repeated
    rs.CancelBatch();
    agrega("x");
    // The second CancelBatch drops x before it is written, so only c reaches the table.
    rs.CancelBatch();
    agrega("c");
    rs.UpdateBatch();
    Recordset leido;
    leido.Open("SELECT C FROM Unicos ORDER BY C", cn);
    ASSERT_EQ(leido.RecordCount(), 1);
    EXPECT_EQ(leido.Fields(0).Value().toString(), "c");
}
