#include "AppError.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Recordset.h"
#include "SoloEmbebida.h"
#include "SqlLiteral.h"
#include <gtest/gtest.h>
#include <optional>

#include <string>

// A query read through its prepared shape answers what the ordinary way
// answers: the same columns, the same rows (values and their types), the
// same failure.
namespace {

const char *kTablas = R"(
CREATE TABLE CUENTAS (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO VARCHAR(15), DESCRIPCION VARCHAR(50),
                      ALTA DATETIME, SALDO MONEY, NIVEL SMALLINT, FOTO BLOB);
CREATE INDEX IX_CUENTAS_CODIGO ON CUENTAS (trim(CODIGO) COLLATE NOCASE);
INSERT INTO CUENTAS (CODIGO, DESCRIPCION, ALTA, SALDO, NIVEL, FOTO) VALUES
    ('1110', 'Caja', '2026-03-25', 10.5, 6, x'00ff'),
    ('  1120  ', 'Bancos', '2026-01-02 10:30:00', NULL, 6, NULL),
    ('KILO', 'Kilo', NULL, -3, 5, NULL),
    ('kılo', 'Kilo con ı', NULL, 0, 5, NULL),
    ('ſol', 'Sol con ſ', NULL, 7, 4, NULL),
    ('O''Brien', 'Apóstrofo', '25/03/2026', 1, 4, NULL),
    ('', 'Vacía', NULL, NULL, NULL, NULL);
CREATE TABLE NUMEROS (ORDEN INTEGER, TEXTO VARCHAR(10));
INSERT INTO NUMEROS VALUES (1, '10'), (2, '20'), (3, 'x'), (4, '40');
CREATE TABLE TEXTOS (CLASE VARCHAR(10), TEXTO VARCHAR(20));
INSERT INTO TEXTOS VALUES ('ascii', 'Caja 1'), ('ascii', ''), ('ascii', 'a' || char(0) || 'b'), ('ascii', char(127)),
    ('otros', 'Ñandú'), ('otros', char(128)), ('otros', char(119070)), ('otros', CAST(x'41ff42' AS TEXT)),
    ('otros', CAST(x'41c3' AS TEXT)), ('otros', 'ñ' || char(0) || 'b');
)";

// A query and the values its literals take, one reading per row.
struct Caso {
    const char *sentencia; // %1, %2: the values, between apostrophes in the text
    std::vector<std::vector<const char *>> valores;
};

const Caso kCasos[] = {
    {"SELECT * FROM CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = '%1'",
     // the keys of a value change in number (k and ſ have others) and
     // become ranges past 64 combinations
     {{"1110"}, {" 1120 "}, {"kilo"}, {"KILO"}, {"1110"}, {"sol"}, {"   "}, {"O''Brien"}, {"x'' OR ''1''=''1"},
      {"kkkkkkk"}, {"1120"}, {"nada"}}},
    {"SELECT TOP 1 CODIGO, SALDO FROM CUENTAS WHERE CODIGO = '%1' ORDER BY ID", {{"1110"}, {"kilo"}, {"ſol"}, {"1110"}}},
    {"SELECT CODIGO FROM CUENTAS WHERE CODIGO IN ('%1', '%2') ORDER BY ID",
     {{"1110", "kilo"}, {"k", "K"}, {"1110", "1110"}, {"KILO", "sol"}, {"1120", "1110"}}},
    {"SELECT ALTA FROM CUENTAS WHERE ALTA = '%1'", {{"25/03/2026"}, {"2026-03-25"}, {"2026-01-02 10:30"}, {"x"}}},
    {"SELECT COUNT(*) AS N FROM CUENTAS WHERE DESCRIPCION LIKE '%1'", {{"c%"}, {"%A%"}, {"K_lo"}, {"c%"}}},
    // Texts of ASCII alone, and others: beyond it, beyond 16 bits, bytes that are not UTF-8.
    {"SELECT TEXTO, LENGTH(TEXTO) AS L FROM TEXTOS WHERE CLASE = '%1'", {{"ascii"}, {"otros"}, {"ascii"}}},
    {"SELECT CLASE FROM TEXTOS WHERE TEXTO = '%1'", {{"Ñandú"}, {"Caja 1"}, {"ÑANDÚ"}}},
    // A literal the result's column names show.
    {"SELECT '%1' FROM CUENTAS WHERE NIVEL = 6", {{"uno"}, {"dos"}, {"uno"}}},
    {"SELECT '%1' AS V, NIVEL FROM CUENTAS WHERE NIVEL = 6", {{"uno"}, {"dos"}}},
    // Several statements; a failure at once; a failure after two rows.
    {"SELECT 1; SELECT CODIGO FROM CUENTAS WHERE CODIGO = '%1'", {{"1110"}, {"kilo"}}},
    {"SELECT * FROM NO_EXISTE WHERE CODIGO = '%1'", {{"1110"}, {"1120"}}},
    {"SELECT CONVERT(INT, TEXTO) AS N FROM NUMEROS WHERE TEXTO <> '%1'", {{"40"}, {"10"}, {"x"}, {"40"}}},
    {"SELECT CODIGO FROM CUENTAS WHERE DESCRIPCION = '%1", {{"Caja"}}},
};

QString texto(const Caso &caso, const std::vector<const char *> &valores)
{
    QString sql = QString::fromUtf8(caso.sentencia);
    for (const char *v : valores)
        sql = sql.arg(QString::fromUtf8(v));
    return sql;
}

// All a reading tells: columns, each row as handed over, and how it ended.
std::string lectura(Connection &cn, const QString &sql)
{
    std::string r;
    Recordset rs;
    rs.PorFila = [&](const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera) {
        if (primera) {
            r += "[nueva lectura]";
            for (const Columna &c : columnas)
                r += " " + c.nombre.toStdString() + ":" + std::to_string(c.tipo) + ":" + std::to_string(c.tamano)
                    + (c.identidad ? "*" : "");
            r += "\n";
        }
        for (const QVariant &v : fila)
            r += std::string(v.typeName() ? v.typeName() : "nulo") + "=" + v.toString().toStdString() + " | ";
        r += "\n";
    };
    try {
        rs.Open(sql, cn);
        for (const Columna &c : rs.columnas())
            r += " " + c.nombre.toStdString() + ":" + std::to_string(c.tipo);
        r += " fin";
    } catch (const AppError &e) {
        r += "falla " + std::to_string(e.Number) + " " + e.SQLState.toStdString() + " " +
             std::to_string(e.NativeError) + " " + e.Description.toStdString();
    }
    return r;
}

struct ConsultasPreparadasTest : ::testing::Test {
    std::optional<BaseDePrueba> base; // SQLite's own tables: made once the test runs here
    Connection preparada;
    Connection ordinaria;

    void SetUp() override
    {
        SOLO_EMBEBIDA("las consultas que la base embebida guarda preparadas");
        base.emplace(QString::fromUtf8(kTablas));
        preparada.Open(base->connString());
        ordinaria.Open(base->connString());
        ordinaria.PreparaConsultas = false;
    }
};

TEST_F(ConsultasPreparadasTest, LasMismasRespuestasQueSinPrepararlas)
{
    for (const Caso &caso : kCasos) {
        for (const auto &valores : caso.valores) {
            const QString sql = texto(caso, valores);
            SCOPED_TRACE(sql.toStdString());
            const std::string esperada = lectura(ordinaria, sql);
            EXPECT_EQ(lectura(preparada, sql), esperada);
            EXPECT_EQ(lectura(preparada, sql), esperada) << "read again";
        }
    }
    EXPECT_GT(preparada.consultasReutilizadas(), 20);
    EXPECT_EQ(ordinaria.consultasReutilizadas(), 0);
}

// Each row as text, its values' kinds included.
std::string filaEnTexto(const QVector<QVariant> &fila)
{
    std::string r;
    for (const QVariant &v : fila)
        r += std::string(v.typeName() ? v.typeName() : "nulo") + "=" + v.toString().toStdString() + " | ";
    return r + "\n";
}

TEST_F(ConsultasPreparadasTest, LeidaPorValorCadaValorDaLasFilasDeSuPropiaSentencia)
{
    // The cases with one literal: one reading per value, the statement
    // prepared once, answers each value what its own statement answers
    // read the ordinary way, in order, values with apostrophes and blanks
    // included.
    for (const Caso &caso : kCasos) {
        const QString escrita = QString::fromUtf8(caso.sentencia);
        if (escrita.count(QStringLiteral("'%1'")) != 1 || escrita.contains(QStringLiteral("%2")) ||
            escrita.contains(QStringLiteral("NO_EXISTE")) || escrita.contains(QStringLiteral("CONVERT")))
            continue;
        SCOPED_TRACE(caso.sentencia);
        QStringList valores;
        std::string esperada;
        for (const auto &v : caso.valores) {
            valores << SqlLiteral::valorDe(QString::fromUtf8(v[0]));
            QList<Columna> columnas;
            esperada += "valor " + std::to_string(valores.size() - 1) + "\n";
            ordinaria.lee(texto(caso, v), {}, columnas, [&](QVector<QVariant> &&f) { esperada += filaEnTexto(f); });
        }
        std::string leida;
        qsizetype ultimo = -1;
        QList<Columna> columnas;
        preparada.leePorValor(escrita.arg(QStringLiteral("?")), valores, {}, columnas,
                              [&](qsizetype i, QVector<QVariant> &&f) {
                                  ASSERT_GE(i, ultimo);
                                  for (; ultimo < i; ++ultimo)
                                      leida += "valor " + std::to_string(ultimo + 1) + "\n";
                                  leida += filaEnTexto(f);
                              });
        for (; ultimo + 1 < valores.size(); ++ultimo)
            leida += "valor " + std::to_string(ultimo + 1) + "\n";
        EXPECT_EQ(leida, esperada);
    }
    // Codes whose keys take one shape: the statement is prepared once and
    // run again for each value.
    QList<Columna> columnas;
    const qint64 antes = preparada.consultasReutilizadas();
    qsizetype filas = 0;
    preparada.leePorValor("SELECT CODIGO FROM CUENTAS WHERE CODIGO = '?'", {"1110", "O'Brien", "nada", "1110"}, {},
                          columnas, [&](qsizetype, QVector<QVariant> &&) { ++filas; });
    EXPECT_EQ(filas, 3);
    EXPECT_GE(preparada.consultasReutilizadas() - antes, 3);
    // Only each value's first row, when asked: the first its own statement
    // gives, prepared or the ordinary way (7 has none).
    const QStringList niveles{"4", "5", "7", "6"};
    for (Connection *cn : {&preparada, &ordinaria}) {
        std::string primeras;
        cn->leePorValor(
            "SELECT CODIGO, NIVEL FROM CUENTAS WHERE NIVEL >= '?' ORDER BY NIVEL, ID", niveles, {}, columnas,
            [&](qsizetype i, QVector<QVariant> &&f) { primeras += std::to_string(i) + ": " + filaEnTexto(f); }, true);
        std::string esperadas;
        for (qsizetype k = 0; k < niveles.size(); ++k) {
            std::string todas;
            ordinaria.lee(
                QStringLiteral("SELECT CODIGO, NIVEL FROM CUENTAS WHERE NIVEL >= '%1' ORDER BY NIVEL, ID").arg(niveles[k]),
                {}, columnas, [&](QVector<QVariant> &&f) { todas += filaEnTexto(f); });
            if (!todas.empty())
                esperadas += std::to_string(k) + ": " + todas.substr(0, todas.find('\n') + 1);
        }
        EXPECT_NE(esperadas.find("3: "), std::string::npos);
        EXPECT_EQ(primeras, esperadas);
    }
    // A statement that fails fails as its first reading would.
    try {
        preparada.leePorValor("SELECT * FROM NO_EXISTE WHERE CODIGO = '?'", {"1110", "1120"}, {}, columnas,
                              [](qsizetype, QVector<QVariant> &&) { FAIL() << "no row"; });
        FAIL() << "a missing table must fail";
    } catch (const AppError &e) {
        EXPECT_EQ(e.SQLState, "42S02");
    }
}

TEST_F(ConsultasPreparadasTest, UnEsquemaCambiadoSeLeeDeNuevo)
{
    const QString sql = "SELECT CODIGO FROM CUENTAS WHERE CODIGO = 'kilo'";
    ASSERT_EQ(lectura(preparada, sql), lectura(ordinaria, sql));
    ASSERT_EQ(lectura(preparada, sql), lectura(ordinaria, sql));
    const qint64 antes = preparada.consultasReutilizadas();
    ASSERT_GT(antes, 0);
    // Another connection makes the column one that compares byte for byte:
    // 'kilo' no longer finds 'KILO'.
    ordinaria.EjecutaScriptEmbebido("DROP TABLE CUENTAS; CREATE TABLE CUENTAS (CODIGO BLOB, DESCRIPCION BLOB);"
                                    "INSERT INTO CUENTAS VALUES ('KILO', 'Kilo');");
    const std::string despues = lectura(ordinaria, sql);
    EXPECT_EQ(despues.find("KILO"), std::string::npos) << despues;
    EXPECT_EQ(lectura(preparada, sql), despues);
    EXPECT_EQ(lectura(preparada, "SELECT * FROM CUENTAS WHERE CODIGO = 'KILO'"),
              lectura(ordinaria, "SELECT * FROM CUENTAS WHERE CODIGO = 'KILO'"));
    // This connection's own change too.
    preparada.EjecutaScriptEmbebido("ALTER TABLE CUENTAS ADD COLUMN NUEVA VARCHAR(5) DEFAULT 'n'");
    EXPECT_EQ(lectura(preparada, "SELECT * FROM CUENTAS WHERE CODIGO = 'KILO'"),
              lectura(ordinaria, "SELECT * FROM CUENTAS WHERE CODIGO = 'KILO'"));
}

TEST_F(ConsultasPreparadasTest, UnCambioDeFilasRepetidoSePreparaUnaVezYSeEjecutaUnaVezAunqueFalle)
{
    // One shape with other literals each time: the rows it changes, as
    // another connection reads them.
    const struct {
        const char *codigo;
        long afectadas;
    } casos[] = {{"1110", 1}, {"1120 ", 1}, {"nada", 0}, {"O''Brien", 1}, {"1110", 1}};
    const qint64 antes = preparada.consultasReutilizadas();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        long n = -1;
        preparada.Execute(QString("UPDATE CUENTAS SET DESCRIPCION = 'cambiada %1' WHERE LTRIM(RTRIM(CODIGO)) = '%1'")
                              .arg(c.codigo),
                          n);
        EXPECT_EQ(n, c.afectadas);
    }
    EXPECT_EQ(preparada.consultasReutilizadas() - antes, 4);
    EXPECT_NE(lectura(ordinaria, "SELECT DESCRIPCION FROM CUENTAS WHERE CODIGO = '  1120  '").find("cambiada 1120"),
              std::string::npos);
    EXPECT_NE(lectura(ordinaria, "SELECT DESCRIPCION FROM CUENTAS WHERE CODIGO = 'O''Brien'").find("cambiada O'Brien"),
              std::string::npos);
    // A statement that fails after changing a row keeps that change (FAIL)
    // and is told at once: it never runs a second time to tell it.
    ordinaria.EjecutaScriptEmbebido("CREATE TABLE CONTADOR (ID INTEGER PRIMARY KEY, N INTEGER);"
                                    "INSERT INTO CONTADOR VALUES (1, 0), (2, 0);"
                                    "CREATE TRIGGER FALLA_DOS BEFORE UPDATE ON CONTADOR WHEN NEW.ID = 2 "
                                    "BEGIN SELECT RAISE(FAIL, 'falla en la fila 2'); END;");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        long n = 0;
        try {
            preparada.Execute("UPDATE CONTADOR SET N = N + 1 WHERE ID IN (1, 2) AND 'x' = 'x'", n);
            ADD_FAILURE() << "no falló";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.Description.contains("falla en la fila 2")) << e.Description.toStdString();
        }
        EXPECT_NE(lectura(ordinaria, "SELECT N FROM CONTADOR WHERE ID = 1").find("=" + std::to_string(vez) + " "),
                  std::string::npos);
    }
    // A schema changed by another connection: the change is translated again.
    ordinaria.EjecutaScriptEmbebido("ALTER TABLE CUENTAS ADD COLUMN NUEVA VARCHAR(5)");
    long n = 0;
    preparada.Execute("UPDATE CUENTAS SET DESCRIPCION = 'otra' WHERE LTRIM(RTRIM(CODIGO)) = '1110'", n);
    EXPECT_EQ(n, 1);
}

TEST_F(ConsultasPreparadasTest, UnaConexionCerradaYAbiertaEmpiezaDeCero)
{
    const QString sql = "SELECT CODIGO FROM CUENTAS WHERE CODIGO = '1110'";
    const std::string esperada = lectura(ordinaria, sql);
    EXPECT_EQ(lectura(preparada, sql), esperada);
    preparada.Close();
    preparada.Open(base->connString());
    EXPECT_EQ(lectura(preparada, sql), esperada);
    EXPECT_EQ(preparada.consultasReutilizadas(), 0);
}

} // namespace
