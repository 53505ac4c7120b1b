/*
 * Checks that a database file built from demo.sql stays usable by the stock sqlite3 shell and by
 * Python's sqlite3 module. Both tools read every table and view and write rows. The program then
 * sees their edits through its own comparisons, and the tools in turn see the program's new row
 * with the integrity check still ok. A second test loads the program's SQLite extension into the
 * shell and checks that it supplies the ES_CI and FECHA collations plus LEN, CHARINDEX and a
 * Unicode-aware upper.
 */
#include "BaseDePrueba.h"
#include "Connection.h"
#include "ImprimeQt.h"
#include "Recordset.h"
#include "SoloEmbebida.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// What a tool printed (standard output, then what it complained about).
QString corre(const QString &programa, const QStringList &argumentos, const QString &entrada = {})
{
    // entrada goes to the tool's standard input, and closing the write channel lets a tool reading
    // a script see end of input. The wait is capped at 30 seconds. The exit status is never
    // checked; only printed text reaches the caller.
    QProcess p;
    p.start(programa, argumentos);
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Reads every table and view, writes a row and an edit, checks integrity.
const char *GuionPython = R"py(
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
objetos = con.execute("SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite%'").fetchall()
for (nombre,) in objetos:
    con.execute('SELECT * FROM "%s"' % nombre).fetchall()
print("objetos", len(objetos))
con.execute("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA) VALUES ('vt', 'ñandú de python  ', 1, '1101010010001')")
con.execute("UPDATE MA_SUBDIARIOS SET DESCRIPCION = 'Ventas (python)' WHERE trim(CODIGO) COLLATE NOCASE = 'vt'")
con.commit()
print(con.execute("PRAGMA integrity_check").fetchone()[0])
print(con.execute("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'del programa'").fetchone()[0])
)py";

struct HerramientasTest : ::testing::Test {
    BaseDePrueba base{BaseDePrueba::leeArchivoDb("demo.sql"), true};
    // findExecutable returns an empty string when the tool is not on the PATH, which SetUp turns
    // into a failure with a message.
    QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
    QString python3 = QStandardPaths::findExecutable("python3");

    void SetUp() override
    {
        SOLO_EMBEBIDA("el archivo abierto por el shell de SQLite y por Python");
        ASSERT_FALSE(sqlite3.isEmpty()) << "the sqlite3 shell is missing: scripts/dependencias.sh installs it";
        ASSERT_FALSE(python3.isEmpty()) << "python3 is missing";
    }
    QString shell(const QString &sql, const QStringList &opciones = {})
    {
        // Options come before -batch and the file so that -cmd can load the extension before the
        // piped SQL runs. Trimming lets single values compare as plain text.
        return corre(sqlite3, opciones + QStringList{"-batch", base.archivo()}, sql).trimmed();
    }
};

TEST_F(HerramientasTest, LasHerramientasLeenYEscribenLaBaseYElProgramaVeLoQueCambian)
{
    // The shell reads every table and view and writes, with nothing loaded.
    const QStringList objetos =
        shell("SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite%';").split('\n');
    // Guards against an empty or truncated list before every object is read.
    ASSERT_GT(objetos.size(), 40);
    QString lecturas;
    for (const QString &o : objetos)
        lecturas += "SELECT COUNT(*) FROM \"" + o + "\"; SELECT * FROM \"" + o + "\" LIMIT 1;\n";
    EXPECT_FALSE(shell(lecturas).contains("Error")) << "the shell reads all";
    EXPECT_EQ(shell("PRAGMA integrity_check;"), "ok");
    // trim and COLLATE NOCASE take the place of the program's comparisons in the plain shell.
    // changes() printing 1 shows exactly one account row matched.
    EXPECT_EQ(shell("UPDATE MA_CUENTAS SET DESCRIPCION = 'Caja (sqlite3)' WHERE trim(CODIGO) COLLATE NOCASE = "
                    "'1101010010001'; SELECT changes();"),
              "1");

    // Python's sqlite3 too.
    const QString python = corre(python3, {"-c", GuionPython, base.archivo()});
    // The script prints the object count, the integrity result, and how many rows the program has
    // written, still 0 at this point.
    EXPECT_EQ(python.trimmed(), QString("objetos %1\nok\n0").arg(objetos.size())) << python.toStdString();

    // The program sees what they changed, comparing as it always does.
    {
        Connection cn;
        cn.Open(base.connString());
        auto valor = [&](const QString &sql) {
            Recordset rs;
            rs.Open(sql, cn);
            return rs.Eof() ? QString("<ninguna>") : rs.Fields(0).Value().toString();
        };
        // The program's usual comparisons must match what the tools wrote: 'VT' finds Python's
        // 'vt', and 'ÑANDÚ DE PYTHON' finds 'ñandú de python  ' despite its case and trailing
        // blanks.
        EXPECT_EQ(valor("SELECT TOP 1 DESCRIPCION FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = '1101010010001'"),
                  "Caja (sqlite3)");
        EXPECT_EQ(valor("SELECT DESCRIPCION FROM MA_SUBDIARIOS WHERE CODIGO = 'VT'"), "Ventas (python)");
        EXPECT_EQ(valor("SELECT SECUENCIA FROM MA_MODELOS WHERE LTRIM(RTRIM(NOMBRE)) = 'ÑANDÚ DE PYTHON' "
                        "AND TIPO_REG = 'VT'"),
                  "1");
        long n = 0;
        // Execute reports the rows affected through n, which must be exactly 1.
        cn.Execute("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA) VALUES ('VT', 'del programa', 1)", n);
        EXPECT_EQ(n, 1);
    }

    // And the tools see what the program wrote; the file stays sound.
    EXPECT_EQ(shell("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE = 'del programa'; PRAGMA integrity_check;"), "1\nok");
    // The second Python run now ends with ok and then 1, because the program's row is counted.
    EXPECT_TRUE(corre(python3, {"-c", GuionPython, base.archivo()}).trimmed().endsWith("ok\n1"));
}

TEST_F(HerramientasTest, LaExtensionDaAlShellLasComparacionesDelPrograma)
{
    // -cmd runs .load before the piped SQL, so the extension is present for every statement in
    // that call.
    const QStringList cargada = {"-cmd", ".load " + QFileInfo(ASIENTOS_EXTENSION).absoluteFilePath()};
    // Expected results: ES_CI ignores case and trailing blanks and orders a before á before b.
    // FECHA equates a dd/mm/yyyy text with an ISO one, LIKE ignores case for Ñ, LEN drops trailing
    // blanks, and upper handles ñ and ú.
    EXPECT_EQ(shell("SELECT 'Ñandú' = 'ñANDÚ  ' COLLATE ES_CI, 'a' < 'á' COLLATE ES_CI, 'á' < 'b' COLLATE ES_CI,"
                    " '05/01/2024' = '2024-01-05 00:00' COLLATE FECHA, 'Ñandú' LIKE 'ñan%', LEN('ab  '),"
                    " CHARINDEX('Ñ', 'añb'), upper('ñandú');",
                    cargada),
              "1|1|1|1|1|2|2|ÑANDÚ");
    // The program's order of the chart of accounts, in the shell.
    EXPECT_EQ(shell("SELECT CODIGO FROM MA_SUBDIARIOS ORDER BY DESCRIPCION COLLATE ES_CI, CODIGO;", cargada)
                  .split('\n')
                  .size(),
              6);
    // Without it, the shell knows nothing of ES_CI.
    EXPECT_TRUE(shell("SELECT 'a' = 'A' COLLATE ES_CI;").contains("no such collation sequence: ES_CI"));
}

} // namespace
