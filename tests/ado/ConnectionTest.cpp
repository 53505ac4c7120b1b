/*
 * Tests what Connection makes of statements in each dialect, the Spanish messages for what the
 * embedded file refuses, and the SQL log. PorDialecto sets a connection string for each dialect
 * and compares what sentenciasPara and pasosPara produce for one query and one script, opening
 * only the embedded database. ConexionEmbebida runs statements on the test database to check
 * synonyms, the caller's Reescritura options and the messages for a full disk, a read-only file or
 * a moved file. The BitacoraSql tests capture the log's entries and check each one's shape, with
 * and without a server.
 */
#include "BitacoraCapturada.h"
#include "AppError.h"
#include "DescribePasos.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Recordset.h"
#include "SoloEmbebida.h"
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every statement reaches the database through the connection, which gives
// it the synonyms of a user who is no administrator and its dialect's
// translation, whoever opens or runs it.
namespace {

// Three level-6 accounts, one of them reserved (1190), plus the COPIA table that the script fills.
const char *kCuentas = R"(
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, NIVEL, Reservada) VALUES ('1110', 'Caja', 6, 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, NIVEL, Reservada) VALUES ('1120', 'Bancos', 6, 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, NIVEL, Reservada) VALUES ('1190', 'Caja fuerte', 6, 1);
CREATE TABLE COPIA (CODIGO VARCHAR(15));
)";

// A query and a script as the program writes them.
const QString kConsulta = "SELECT TOP 1 CODIGO FROM MA_CUENTAS WHERE NIVEL = 6 ORDER BY CODIGO DESC";
// A script in one string whose transaction words each dialect handles in its own way.
const QString kLote = "BEGIN TRANSACTION INSERT INTO COPIA SELECT CODIGO FROM MA_CUENTAS WHERE NIVEL >= 0 "
                      "COMMIT TRANSACTION";

struct CasoDialecto {
    const char *nombre;
    const char *connString; // empty: the embedded test database
    QStringList consulta;   // what the database receives for kConsulta, for a user who is no administrator
    // What describe gives for the steps pasosPara makes of kLote.
    std::vector<std::string> lote;
};

// Lets gtest name the parameter by its case name in failure messages.
std::ostream &operator<<(std::ostream &os, const CasoDialecto &c) { return os << c.nombre; }

struct PorDialecto : ::testing::TestWithParam<CasoDialecto> {
    BaseDePrueba base{QString::fromUtf8(kCuentas), true};
    Connection cn;

    void SetUp() override
    {
        const QString cs = QString::fromLatin1(GetParam().connString);
        if (cs.isEmpty()) {
            SOLO_EMBEBIDA("el caso de la base embebida; el servidor tiene el suyo");
            cn.Open(base.connString());
        } else {
            // Only the string is set and nothing is opened; the expectations compare the text a
            // server would receive.
            cn.setConnectionString(cs); // no server here: what it would receive
        }
        // Not an administrator, so table names turn into their SS_ synonyms.
        cn.setUsuarioAdministrador(false);
    }
};

TEST_P(PorDialecto, UnaConsultaRecibeLosSinonimosYLaTraduccion)
{
    EXPECT_EQ(cn.sentenciasPara(kConsulta), GetParam().consulta);
}

TEST_P(PorDialecto, UnGuionRecibeLosSinonimosYLaTraduccionPasoAPaso)
{
    // The expected lists show which dialects keep BEGIN and COMMIT inside one statement and which
    // split them into separate steps.
    EXPECT_EQ(describe(cn.pasosPara(kLote)), GetParam().lote);
}

TEST_P(PorDialecto, ElAdministradorLeeLasTablasPorSuNombre)
{
    // An administrator reads the tables by name, so no SS_ synonym may appear.
    cn.setUsuarioAdministrador(true);
    for (const QString &s : cn.sentenciasPara(kConsulta))
        EXPECT_FALSE(s.contains("SS_")) << s.toStdString();
    // The marker goes for everybody: the table itself.
    cn.setUsuarioAdministrador(false);
    // The @Admin_ marker turns into the plain table name even for a user who is no administrator.
    for (const QString &s : cn.sentenciasPara("SELECT * FROM @Admin_MA_CUENTAS WHERE NIVEL = 6"))
        EXPECT_TRUE(s.contains(" MA_CUENTAS ") && !s.contains("SS_") && !s.contains("@")) << s.toStdString();
}

TEST_P(PorDialecto, LoQueSePideComoEscritoLlegaComoEscrito)
{
    const QString escrita = "SELECT CODIGO FROM MA_CUENTAS WHERE [NIVEL] = 6 ORDER BY CODIGO";
    const QStringList recibida = cn.sentenciasPara(escrita, Reescritura::comoEscrita());
    ASSERT_EQ(recibida.size(), 1);
    EXPECT_FALSE(recibida.first().contains("SS_")) << recibida.first().toStdString();
    // The embedded database still gets translated even when asked for the text as written, so only
    // other dialects must match exactly.
    if (cn.dialecto().tipo() != Ado::Dialecto::Embebido) // SQLite reads no other dialect
        EXPECT_EQ(recibida.first(), escrita);
}

// TOP 1 becomes LIMIT 1 for Postgres and the embedded file and ROWNUM <= 1 for Oracle; only the
// embedded one gains COLLATE ES_CI on the ORDER BY.
INSTANTIATE_TEST_SUITE_P(
    Dialectos, PorDialecto,
    ::testing::Values(
        CasoDialecto{"SqlServer", "PROVIDER=SQLOLEDB;Server=srv;Database =conta;UId=ana;Pwd=p;",
                     {"SELECT TOP 1 CODIGO FROM SS_MA_CUENTAS WHERE NIVEL = 6 ORDER BY CODIGO DESC"},
                     {"SQL BEGIN TRANSACTION INSERT INTO COPIA SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL >= 0 "
                      "COMMIT TRANSACTION"}},
        CasoDialecto{"Oracle", "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=ana;Password=p;",
                     {"SELECT  CODIGO FROM SS_MA_CUENTAS WHERE NIVEL = 6    AND ROWNUM <= 1  ORDER BY CODIGO DESC"},
                     {"BEGIN", "SQL INSERT INTO COPIA SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL >= 0", "COMMIT"}},
        CasoDialecto{"Postgres", "Provider=POSTGRES;Server=srv;Database=conta;UId=ana;Pwd=p;",
                     {"SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL = 6 ORDER BY CODIGO DESC LIMIT 1"},
                     {"BEGIN", "SQL INSERT INTO COPIA SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL >= 0", "COMMIT"}},
        CasoDialecto{"Embebido", "",
                     {"SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL = 6 ORDER BY CODIGO COLLATE ES_CI DESC LIMIT 1"},
                     {"SQL BEGIN IMMEDIATE", "SQL INSERT INTO COPIA SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL >= 0",
                      "SQL COMMIT"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

struct ConexionEmbebida : ::testing::Test {
    BaseDePrueba base{QString::fromUtf8(kCuentas), true};
    Connection cn;
    void SetUp() override { cn.Open(base.connString()); }

    // Codes of every row, in the order the statement returns them.
    QStringList codigos(const QString &sql)
    {
        Recordset rs;
        rs.Open(sql, cn);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields("CODIGO").Value().toString();
        return r;
    }
};

// Opened straight on the connection, not through the data-access class.
TEST_F(ConexionEmbebida, CualquieraQueAbraOEjecuteRecibeLasReescrituras)
{
    // Without the setting, the tables are read directly, so the highest level-6 code is the
    // reserved 1190; as a non-administrator it is 1120.
    EXPECT_EQ(codigos(kConsulta), QStringList{"1190"}) << "a connection no session told: the tables themselves";
    cn.setUsuarioAdministrador(false);
    EXPECT_EQ(codigos(kConsulta), QStringList{"1120"}) << "the reserved account is not the user's";

    long n = -1;
    cn.Execute(kLote, n);
    // The synonym hides the reserved account, so the script copies two rows, 1110 and 1120.
    EXPECT_EQ(n, 2);
    cn.setUsuarioAdministrador(true);
    EXPECT_EQ(codigos("SELECT CODIGO FROM COPIA ORDER BY CODIGO"), QStringList({"1110", "1120"}));

    // What the caller wants less of, it says.
    cn.setUsuarioAdministrador(false);
    Recordset rs;
    // comoEscrita skips the synonyms, so all three level-6 accounts count, the reserved one
    // included.
    rs.Open("SELECT CODIGO FROM MA_CUENTAS WHERE NIVEL = 6 ", cn, Ado::OpenForwardOnly, Ado::LockReadOnly, -1,
            Reescritura::comoEscrita());
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(ConexionEmbebida, ElTextoDelLlamadorQuedaConLosSinonimos)
{
    cn.setUsuarioAdministrador(false);
    QString queda;
    Reescritura r;
    // queda receives the caller's text after the synonyms only: no LIMIT or collation from the
    // dialect appears in it.
    r.queda = &queda;
    // The second pass reuses the prepared statement and must still fill queda.
    for (int vez = 0; vez < 2; ++vez) { // a query read again takes its prepared shape
        Recordset rs;
        rs.Open("SELECT * FROM MA_CUENTAS WHERE CODIGO = 'x' ", cn, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, r);
        EXPECT_EQ(queda, "SELECT * FROM SS_MA_CUENTAS WHERE CODIGO = 'x' ");
        queda.clear();
    }
    // SoloMarcas replaces only the @Admin_ marker in names; the same characters inside a string
    // literal stay.
    r.sinonimos = Reescritura::Sinonimos::SoloMarcas;
    long n = 0;
    cn.Execute("DELETE FROM @Admin_COPIA WHERE CODIGO = '@Admin_'", n, r);
    EXPECT_EQ(queda, "DELETE FROM COPIA WHERE CODIGO = '@Admin_'");
}

// What the embedded file refuses in daily use (a full disk, a file that
// cannot be written) is told in Spanish, by every way a change reaches it; a
// statement's own fault keeps the engine's words.
TEST_F(ConexionEmbebida, LoQueElArchivoRehusaSeDiceEnCastellano)
{
    SOLO_EMBEBIDA("los textos del motor embebido; el servidor dice los suyos");
    // 200000 characters cannot fit in a database limited to one page, so the insert must fail for
    // lack of space.
    const QString relleno = QString(200000, u'x');
    struct Caso {
        const char *nombre;
        const char *antes;
        QString sentencia;
        const char *dice;
    };
    const Caso casos[] = {
        {"disco lleno", "PRAGMA max_page_count = 1", "INSERT INTO COPIA VALUES ('" + relleno + "')",
         "No queda espacio en el disco de la base de datos: libere espacio e intente nuevamente."},
        {"sólo lectura", "PRAGMA query_only = 1", "INSERT INTO COPIA VALUES ('1')",
         "La base de datos es de sólo lectura: no se puede grabar en ella."},
        {"sólo lectura, por el conjunto de registros", "PRAGMA query_only = 1", QString(),
         "La base de datos es de sólo lectura: no se puede grabar en ella."},
        {"tabla que no existe", "PRAGMA query_only = 0", "INSERT INTO NOHAY VALUES ('1')", "no such table"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        long n = 0;
        cn.Execute(c.antes, n, Reescritura::comoEscrita());
        try {
            // An empty sentencia takes the Recordset path: AddNew and Update instead of Execute.
            if (c.sentencia.isEmpty()) {
                Recordset rs;
                rs.Open("SELECT CODIGO FROM COPIA", cn, Ado::OpenKeyset, Ado::LockOptimistic);
                rs.AddNew();
                rs.Fields("CODIGO").setValue(QStringLiteral("1"));
                rs.Update();
            } else {
                cn.Execute(c.sentencia, n);
            }
            // Reached only when the write did not throw.
            ADD_FAILURE() << "la escritura no falló";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.Description.contains(QString::fromUtf8(c.dice))) << e.Description.toStdString();
        }
    }
}

// A file moved away while the program has it open is not written behind
// the user's back, and the message says what happened.
TEST_F(ConexionEmbebida, UnArchivoMovidoMientrasSeUsaNoSeGrabaYSeDiceAsi)
{
    SOLO_EMBEBIDA("el archivo propio");
    // Renamed while cn holds it open; it is put back at the end so the file exists again under its
    // name.
    ASSERT_TRUE(QFile::rename(base.archivo(), base.archivo() + ".movido"));
    long n = 0;
    try {
        cn.Execute("INSERT INTO COPIA VALUES ('1')", n);
        ADD_FAILURE() << "se grabó en el archivo movido";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Description.toStdString(), "El archivo de la base de datos se movió o se borró mientras el "
                                               "programa lo usaba: cierre el programa y vuelva a abrirlo.");
    }
    ASSERT_TRUE(QFile::rename(base.archivo() + ".movido", base.archivo()));
}

TEST(ConexionEmbebidaAlAbrir, UnArchivoQueNoEsUnaBaseSeDiceEnCastellano)
{
    SOLO_EMBEBIDA("un archivo propio, no el servidor");
    // A temporary folder, so the bad file needs no manual removal.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("malo.db"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una base de datos, aunque se llame así\n");
    f.close();
    Connection cn;
    try {
        cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + u';');
        ADD_FAILURE() << "se abrió";
    } catch (const AppError &e) {
        // Only the ending is fixed; what comes before the colon is not checked.
        EXPECT_TRUE(e.Description.endsWith(QStringLiteral(": El archivo no es una base de datos.")))
            << e.Description.toStdString();
    }
}

// ---------------------------------------------------------------- the log

using Bitacora = BitacoraCapturada;

TEST(BitacoraSql, ApagadaNoEscribeNada)
{
    BaseDePrueba base{QString::fromUtf8(kCuentas), true};
    QStringList vistas;
    // A captureless lambda is needed to pass as a QtMessageHandler, so the list it fills is
    // reached through this static pointer.
    static QStringList *destino = nullptr;
    destino = &vistas;
    // Collects only messages of the asientos.sql category; nothing else sets up the log here, so
    // none must appear.
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &t) {
        if (destino && c.category && QLatin1String(c.category) == QLatin1String("asientos.sql"))
            destino->append(t);
    });
    {
        Connection cn;
        cn.Open(base.connString());
        Recordset rs;
        rs.Open(kConsulta, cn);
    }
    // The previous handler is restored before asserting, so a failure cannot leave this one
    // installed.
    qInstallMessageHandler(anterior);
    destino = nullptr;
    EXPECT_TRUE(vistas.isEmpty()) << vistas.join('\n').toStdString();
}

TEST(BitacoraSql, CadaSentenciaComoSeEscribioYComoLaRecibioLaBase)
{
    BaseDePrueba base{QString::fromUtf8(kCuentas), true};
    Bitacora bitacora;
    Connection cn;
    cn.Open(base.connString());
    cn.setUsuarioAdministrador(false);
    // Run twice: the second time the query is prepared, and both entries must look the same.
    for (int vez = 0; vez < 2; ++vez) { // prepared the second time
        Recordset rs;
        rs.Open("SELECT TOP 1 CODIGO FROM MA_CUENTAS WHERE CODIGO = '1110'", cn);
    }
    long n = 0;
    cn.Execute(kLote, n);
    // A failing statement is logged too, with its error after falló.
    EXPECT_THROW(cn.Execute("DELETE FROM NO_EXISTE", n), AppError);

    QStringList l = bitacora.lineas();
    // A server's session is prepared first; its transaction calls are
    // entries of their own, written as they end (within the script's).
    QStringList llamadas;
    // On a server, entry 1 prepares the session and is dropped; the BEGIN and COMMIT calls then
    // sit at 3 and 4, before the script's own entry, and are moved to llamadas. Both paths then
    // leave five entries: opening, two queries, the script and the failed delete.
    if (base.enServidor()) {
        ASSERT_GE(l.size(), 2) << bitacora.todo().toStdString();
        EXPECT_TRUE(l[1].contains("  escrita:  SET datestyle = 'ISO, DMY'\n")) << l[1].toStdString();
        l.removeAt(1);
        ASSERT_GE(l.size(), 6) << bitacora.todo().toStdString();
        llamadas = {l[3], l[4]};
        l.remove(3, 2);
    }
    ASSERT_EQ(l.size(), 5) << bitacora.todo().toStdString();
    EXPECT_TRUE(l[0].startsWith(base.enServidor() ? "abre: Provider=POSTGRES;Server=" : "abre: Provider=SQLITE;Data Source="))
        << l[0].toStdString();
    for (int i : {1, 2}) {
        EXPECT_TRUE(l[i].contains(" ms\n  escrita:  SELECT TOP 1 CODIGO FROM MA_CUENTAS WHERE CODIGO = '1110'\n"
                                  "  recibida: SELECT CODIGO FROM SS_MA_CUENTAS WHERE "))
            << l[i].toStdString();
        // The rest of the WHERE clause depends on the dialect, so only the literal and the LIMIT
        // are checked.
        EXPECT_TRUE(l[i].contains("'1110'") && l[i].contains("LIMIT 1")) << l[i].toStdString();
    }
    // The embedded file takes the transaction's words; ODBC, the driver's calls.
    const QString insercion = "  recibida: INSERT INTO COPIA SELECT CODIGO FROM SS_MA_CUENTAS WHERE NIVEL >= 0\n";
    // The embedded entry lists each step it received; on a server only the insert is listed,
    // without its final newline because it ends the entry.
    EXPECT_TRUE(l[3].endsWith("  escrita:  " + kLote +
                              (base.enServidor() ? "\n" + insercion.chopped(1)
                                                 : "\n  recibida: BEGIN IMMEDIATE\n" + insercion + "  recibida: COMMIT")))
        << l[3].toStdString();
    if (base.enServidor()) {
        EXPECT_TRUE(llamadas[0].endsWith("  escrita:  BEGIN TRANSACTION\n  recibida: BEGIN")) << llamadas[0].toStdString();
        EXPECT_TRUE(llamadas[1].endsWith("  escrita:  COMMIT TRANSACTION\n  recibida: COMMIT")) << llamadas[1].toStdString();
    }
    EXPECT_TRUE(l[4].contains("escrita:  DELETE FROM NO_EXISTE\n  recibida: DELETE FROM NO_EXISTE\n  falló:    "))
        << l[4].toStdString();
    EXPECT_TRUE(l[4].contains("NO_EXISTE", Qt::CaseInsensitive));
}

// Checks that the password pair is removed from the logged connection string, including a quoted
// value holding ; and a doubled quote, while statements that contain the password's text are
// logged in full.
TEST(BitacoraSql, LaAperturaSeCuentaSinLaClaveYCadaSentenciaEntera)
{
    SOLO_EMBEBIDA("las claves inventadas de la prueba sólo abren un archivo, que no pide ninguna");
    BaseDePrueba base{QString::fromUtf8(kCuentas), true};
    // Statements that hold each password's text as data: they are logged
    // as written, whatever the password.
    const QString texto = "x s3creto MA_CUENTAS";
    const struct {
        const char *enLaConexion;
        const char *clave;
    } casos[] = {{"Password=s3creto", "s3creto"}, {"Pwd=\"s3;cr\"\"eto\"", "s3;cr\"eto"}, {"Pwd=x", "x"},
                 {"PWD = MA_CUENTAS", "MA_CUENTAS"}};
    QStringList primeras;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.enLaConexion);
        Bitacora bitacora;
        {
            Connection cn;
            // The pair comes after User Id, so removing it must leave exactly the string up to
            // User Id=ana;.
            cn.Open(base.connString() + "User Id=ana;" + c.enLaConexion + ";");
            Recordset rs;
            rs.Open("SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = '" + texto + "'", cn);
            long n = 0;
            cn.Execute("UPDATE COPIA SET CODIGO = '" + texto + "' WHERE 1 = 0", n);
        }
        QStringList l = bitacora.lineas();
        ASSERT_EQ(l.size(), 3) << bitacora.todo().toStdString();
        EXPECT_EQ(l[0], "abre: " + base.connString() + "User Id=ana;");
        EXPECT_TRUE(l[1].contains("escrita:  SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = '" + texto + "'"))
            << l[1].toStdString();
        EXPECT_TRUE(l[2].contains("escrita:  UPDATE COPIA SET CODIGO = '" + texto + "' WHERE 1 = 0")) << l[2].toStdString();
        for (QString &linea : l)
            linea.remove(QRegularExpression("^[0-9.]+ ms\n"));
        if (primeras.isEmpty())
            primeras = l;
        // Every case must give the same entries as the first, so no password changed what was
        // logged.
        EXPECT_EQ(l, primeras);
    }
}

} // namespace
