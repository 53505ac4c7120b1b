/*
 * Tests the one-time upgrade of a company file made by the earlier version. The fixture builds
 * that file, and the first test reads every row and several collation-dependent queries with the
 * old dialect. It then opens the file through Connection to trigger the upgrade, and checks that
 * the orders, rows and views match. It also checks that plain SQLite now reads the file, and that
 * a second open leaves schema_version unchanged. The second test opens a file another handle holds
 * for writing and expects a refusal that leaves the file untouched. The last test checks
 * ActualizacionEmbebida::haceFalta against a table of definitions.
 */
#include "ActualizacionEmbebida.h"
#include "AppError.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "DialectoEmbebido.h"
#include "ImprimeQt.h"
#include "Recordset.h"
#include "SoloEmbebida.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A file opened with SQLite alone, as a tool opens it; with `dialecto`,
// with the program's collations and functions too (as the earlier version
// of the program read its own files).
class Archivo {
public:
    explicit Archivo(const QString &ruta, bool dialecto = false)
    {
        sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // The collations and functions are registered on this handle only.
        if (dialecto)
            DialectoEmbebido::registra(db_);
    }
    ~Archivo() { sqlite3_close(db_); }

    // Every row of the statement, its columns joined; "error: ..." when it fails.
    QStringList filas(const QString &sql) const
    {
        QStringList r;
        sqlite3_stmt *st = nullptr;
        // A statement that fails to prepare yields a single "error: " row.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {"error: " + QString::fromUtf8(sqlite3_errmsg(db_))};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList columnas;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                // NULL columns are shown as "<NULL>" so that they differ from empty text.
                columnas << (t ? QString::fromUtf8(t) : QStringLiteral("<NULL>"));
            }
            r << columnas.join(u'|');
        }
        // A step error after some rows is appended after those rows.
        if (rc != SQLITE_DONE)
            r << "error: " + QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return r;
    }
    bool ejecuta(const QString &sql) { return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3 *db_ = nullptr;
};

// Orders the earlier version gave through its columns' collations; the
// program now asks for them in its statements.
const char *const Ordenes[] = {
    "SELECT NOMBRE, SECUENCIA FROM MA_MODELOS ORDER BY NOMBRE, TIPO_REG, SECUENCIA",
    "SELECT CODIGO FROM MA_CUENTAS ORDER BY DESCRIPCION DESC, CODIGO",
    "SELECT PERIODO FROM MV_EJERCICIOS ORDER BY [Fecha Desde] DESC",
    "SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'ñandú' AND TIPO_REG = 'vt'",
    "SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO > '5' ORDER BY CODIGO",
};

struct ActualizacionEmbebidaTest : ::testing::Test {
    QTemporaryDir dir;
    // Fields are initialized in declaration order, so dir exists before ruta takes a path inside
    // it.
    QString ruta = dir.filePath("anterior.db");
    QString conexion = "Provider=SQLITE;Data Source=" + ruta + ";";

    // A company file as the earlier version made it.
    void SetUp() override
    {
        SOLO_EMBEBIDA("la actualización del formato de un archivo anterior");
        Connection::CreaArchivoEmbebido(ruta);
        Connection cn;
        cn.Open(conexion);
        // Turns off SQLite's syncing to disk to speed up building the file.
        cn.EjecutaScriptEmbebido("PRAGMA synchronous = OFF");
        cn.EjecutaScriptEmbebido(BaseDePrueba::leeArchivoDb("esquema_1.sql"));
        cn.EjecutaScriptEmbebido(BaseDePrueba::leeArchivoDb("demo.sql"));
        // Four rows whose names and types differ only by case, accents or trailing spaces, so that
        // the orders and the count in Ordenes depend on how text is compared.
        cn.EjecutaScriptEmbebido("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA) VALUES "
                                 "('VT ', 'ÑANDÚ  ', 1), ('vt', 'nandu', 2), ('Vt', 'ñandú', 3), ('VT', 'Árbol', 4)");
    }

    // Every row of every table (or view), as stored.
    static QStringList todo(const Archivo &a, const char *tipo = "table")
    {
        QStringList r;
        // The names come from sqlite_schema, skipping SQLite's internal objects whose names start
        // with "sqlite".
        for (const QString &tabla : a.filas(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = '%1' "
                                                           "AND name NOT LIKE 'sqlite%' ORDER BY name").arg(tipo)))
            r << tabla << a.filas("SELECT * FROM \"" + tabla + "\"" + (tipo[0] == 't' ? " ORDER BY rowid" : ""));
        return r;
    }
};

TEST_F(ActualizacionEmbebidaTest, UnArchivoAnteriorSeActualizaUnaVezSinPerderNada)
{
    QStringList antes, ordenesAntes;
    {
        // Read with the old dialect before any Connection opens the file, so antes is the data
        // before the upgrade.
        Archivo anterior(ruta, true);
        antes = todo(anterior);
        for (const char *sql : Ordenes)
            ordenesAntes << anterior.filas(sql);
        // Without the dialect, plain SQLite fails on the unknown collation.
        EXPECT_TRUE(Archivo(ruta).filas("SELECT COUNT(*) FROM MA_MODELOS").first().startsWith("error: no such collation"))
            << "what a tool met before";
    }
    // A read error here would make every later comparison meaningless, so the test stops.
    ASSERT_FALSE(antes.join("").contains("error:"));

    {
        Connection cn;
        // Opening through Connection performs the upgrade; the same queries then run through the
        // program's Recordset.
        cn.Open(conexion);
        QStringList ordenesDespues;
        for (const char *sql : Ordenes) {
            Recordset rs;
            rs.Open(QString::fromUtf8(sql), cn);
            for (const auto &fila : rs.GetRows()) {
                QStringList columnas;
                for (const QVariant &v : fila)
                    columnas << v.toString();
                ordenesDespues << columnas.join(u'|');
            }
        }
        EXPECT_EQ(ordenesDespues, ordenesAntes);
    }

    Archivo herramienta(ruta);
    EXPECT_EQ(herramienta.filas("PRAGMA integrity_check"), QStringList{"ok"});
    // After the upgrade, no definition names either of the earlier collations.
    EXPECT_EQ(herramienta.filas("SELECT name FROM sqlite_schema WHERE sql LIKE '%COLLATE ES_CI%' OR sql LIKE '%COLLATE FECHA%'"),
              QStringList());
    // Every stored row is there, as it was; every view reads.
    EXPECT_EQ(todo(herramienta), antes);
    const QStringList vistas = todo(herramienta, "view");
    EXPECT_GT(vistas.size(), 30);
    EXPECT_FALSE(vistas.join("").contains("error:"));
    EXPECT_TRUE(herramienta.filas("SELECT sql FROM sqlite_schema WHERE name = 'IX_MA_MODELOS'").first().contains("trim("));

    // Once only.
    const QStringList version = herramienta.filas("PRAGMA schema_version");
    {
        Connection cn;
        cn.Open(conexion);
    }
    EXPECT_EQ(herramienta.filas("PRAGMA schema_version"), version);
}

TEST_F(ActualizacionEmbebidaTest, SiNoPuedeActualizarDejaElArchivoComoEstaba)
{
    Archivo otro(ruta, true);
    // BEGIN IMMEDIATE takes and holds the write lock, keeping this handle's transaction open.
    ASSERT_TRUE(otro.ejecuta("BEGIN IMMEDIATE; INSERT INTO MA_MODELOS (NOMBRE) VALUES ('otro usuario')"));
    Connection cn;
    // A one-second timeout keeps the wait for the lock short.
    cn.CommandTimeout = 1;
    try {
        cn.Open(conexion);
        FAIL() << "opened a file another user holds";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.Description.contains("El archivo quedó como estaba")) << e.Description.toStdString();
        EXPECT_EQ(cn.State(), Ado::StateClosed);
    }
    ASSERT_TRUE(otro.ejecuta("COMMIT"));
    // After the commit, the file still names the earlier collation, so it was not upgraded.
    EXPECT_FALSE(otro.filas("SELECT name FROM sqlite_schema WHERE sql LIKE '%ES_CI%'").isEmpty());
    // With the lock released, the open now succeeds, and the other handle's committed row
    // survives.
    cn.Open(conexion);
    EXPECT_EQ(Archivo(ruta).filas("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'otro usuario'"), QStringList{"1"});
}

} // namespace

TEST(ActualizacionEmbebidaHaceFalta, SoloUnaColacionPropiaNombradaEnElCodigoDeUnaDefinicion)
{
    // haceFalta is true only when a COLLATE clause names ES_CI or FECHA, in any case or spacing,
    // on a column or in an index. A column named ES_CI or the text inside a string literal does
    // not count.
    const struct {
        const char *definicion;
        bool haceFalta;
    } casos[] = {
        {"CREATE TABLE T (FECHA DATETIME, ES_CI TEXT COLLATE NOCASE)", false},
        {"CREATE TABLE T (A TEXT COLLATE ES_CI)", true},
        {"CREATE TABLE T (A TEXT\n\tcollate\n  es_ci NOT NULL)", true},
        {"CREATE TABLE T (F DATETIME COLLATE Fecha)", true},
        {"CREATE TABLE T (A TEXT DEFAULT ' COLLATE ES_CI' COLLATE NOCASE)", false},
        {"CREATE TABLE T (A TEXT COLLATE NOCASE, B TEXT COLLATE BINARY, C TEXT COLLATE ES_CI)", true},
        {"CREATE TABLE T (A TEXT); CREATE INDEX I ON T (A COLLATE FECHA)", true},
    };
    for (const auto &c : casos) {
        sqlite3 *db = nullptr;
        // Each case gets a fresh in-memory database, so definitions never mix.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // As the earlier version made its files: with its collations there.
        DialectoEmbebido::registra(db);
        ASSERT_EQ(sqlite3_exec(db, c.definicion, nullptr, nullptr, nullptr), SQLITE_OK) << c.definicion;
        EXPECT_EQ(ActualizacionEmbebida::haceFalta(db), c.haceFalta) << c.definicion;
        sqlite3_close(db);
    }
}
