/*
 * Checks how partesLoteOracle cuts a script into the pieces to run. It compares describe's
 * rendering of the result with expected strings: "BEGIN", "COMMIT" or "ROLLBACK" for a transaction
 * call, and "SQL " plus the text for each statement. Each CasoLote row runs through one
 * parameterised test named after the row, so a failure names the script that broke. One more test
 * checks that a literal left open is refused with InvalidArgument. A table of cases checks that
 * descartaSentencia empties the statements that must not be sent, both in its result and in the
 * caller's string.
 */
#include "AppError.h"
#include "DescribePasos.h"
#include "LoteOracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One script and the pieces it must give, in order; an empty piezas means the script yields
// nothing to run.
struct CasoLote {
    // Also the test name suffix. The generator at the end of INSTANTIATE returns it unchanged, so
    // it must be unique and made only of letters, digits and underscores.
    const char *nombre;
    QString script;
    std::vector<std::string> piezas;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoLote &c) { return os << c.nombre; }

// Empty fixture: it only gives TEST_P the parameter type.
class PartesLoteOracle : public ::testing::TestWithParam<CasoLote> {};

TEST_P(PartesLoteOracle, Piezas)
{
    // describe turns the pieces into plain strings, so a mismatch prints both vectors in full.
    EXPECT_EQ(describe(partesLoteOracle(GetParam().script)), GetParam().piezas);
}

// Traced cases: "COMMIT;" after an INSERT is a statement of its own, not a transaction call,
// because something follows the word. A trailing "SET TRANSACTION" gives BEGIN. "PRINT 'hola'"
// before the first keyword is dropped. A lone SELECT gives no piece at all. In
// NocountEntreLiterales, the words between two empty literals go while a blank keeps the literals
// apart, giving '' ''.
INSTANTIATE_TEST_SUITE_P(
    Casos, PartesLoteOracle,
    ::testing::Values(
        CasoLote{"TransaccionConUnInsert", "BEGIN TRANSACTION INSERT INTO T VALUES (1) COMMIT TRANSACTION",
                 {"BEGIN", "SQL INSERT INTO T VALUES (1)", "COMMIT"}},
        CasoLote{"EnMinusculasYFormasCortas", "begin trans update t set a = 1 rollback trans",
                 {"BEGIN", "SQL update t set a = 1", "ROLLBACK"}},
        CasoLote{"RollbackTransaction", "BEGIN TRANSACTION DELETE FROM T WHERE A = 1 ROLLBACK TRANSACTION",
                 {"BEGIN", "SQL DELETE FROM T WHERE A = 1", "ROLLBACK"}},
        // A script with line breaks: NOCOUNT and GO lines vanish, each word
        // alone on its line is still a transaction call.
        CasoLote{"GuionConSaltosDeLinea",
                 "SET NOCOUNT ON\r\nBEGIN TRANS\r\nINSERT INTO T VALUES (1)\r\nGO\r\nUPDATE T SET A = 2\r\n"
                 "COMMIT TRANS\r\nSET NOCOUNT OFF\r\n",
                 {"BEGIN", "SQL INSERT INTO T VALUES (1)", "SQL UPDATE T SET A = 2", "COMMIT"}},
        CasoLote{"SeparadorGo", "CREATE TABLE A (X INT) GO CREATE TABLE B (X INT)\r\nGO ALTER TABLE A ADD Y INT",
                 {"SQL CREATE TABLE A (X INT)", "SQL CREATE TABLE B (X INT)", "SQL ALTER TABLE A ADD Y INT"}},
        // Lines ended by a line feed alone: GO still separates.
        CasoLote{"GoEnLineaConSaltoSolo", "INSERT INTO T VALUES (1)\nGO\nINSERT INTO T VALUES (2)\n go \nGO",
                 {"SQL INSERT INTO T VALUES (1)", "SQL INSERT INTO T VALUES (2)"}},
        CasoLote{"NocountEntreLiterales", "INSERT INTO T VALUES (''SET NOCOUNT ON'')",
                 {"SQL INSERT INTO T VALUES ('' '')"}},
        // Keywords in comments and names start no piece.
        CasoLote{"ComentariosYNombresNoCortan",
                 "-- DELETE old rows\nINSERT INTO T ([UPDATE ME], \"DROP x\") VALUES (1, 2) /* COMMIT later */",
                 {"SQL INSERT INTO T ([UPDATE ME], \"DROP x\") VALUES (1, 2)"}},
        CasoLote{"CommitConAlgoDetrasEsSentencia", "INSERT INTO T VALUES (1) COMMIT;",
                 {"SQL INSERT INTO T VALUES (1)", "SQL COMMIT;"}},
        CasoLote{"ConsultaSinClavesNoEjecutaNada", "SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'", {}},
        CasoLote{"LoQueVaAntesDeLaPrimeraClaveNoSeEjecuta", "PRINT 'hola' DROP TABLE T",
                 {"SQL DROP TABLE T"}},
        // The existence test goes; the creation it guarded runs on its own.
        CasoLote{"IfNotExistsSeDescarta",
                 "IF NOT EXISTS (SELECT * FROM SYS_TABLAS WHERE NOMBRE = 'X') CREATE TABLE X (A INT)",
                 {"SQL CREATE TABLE X (A INT)"}},
        CasoLote{"IfExistsSeEnvia", "IF EXISTS (SELECT * FROM T) DROP TABLE T",
                 {"SQL IF EXISTS (SELECT * FROM T)", "SQL DROP TABLE T"}},
        CasoLote{"GrantYSetTransactionPropio", "GRANT SELECT ON T TO PUBLIC SET TRANSACTION",
                 {"SQL GRANT SELECT ON T TO PUBLIC", "BEGIN"}},
        // Keywords and normalised words inside values neither split the
        // statement nor change, nor get it dropped.
        CasoLote{"ClavesDentroDeUnValor",
                 "INSERT INTO T (A) VALUES ('DELETE FROM X; COMMIT TRANSACTION; SET NOCOUNT ON IF NOT EXISTS GO ')",
                 {"SQL INSERT INTO T (A) VALUES ('DELETE FROM X; COMMIT TRANSACTION; SET NOCOUNT ON IF NOT EXISTS GO ')"}},
        CasoLote{"ValorConSaltoDeLineaYApostrofo",
                 "BEGIN TRANSACTION UPDATE T SET A = 'O''Brien\r\nGO\r\n' WHERE B = '' COMMIT",
                 {"BEGIN", "SQL UPDATE T SET A = 'O''Brien\r\nGO\r\n' WHERE B = ''", "COMMIT"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// 'x) COMMIT never closes its literal, so the whole script is refused instead of being cut into
// pieces.
TEST(PartesLoteOracleFallos, ApostrofoSinPareja)
{
    try {
        partesLoteOracle("INSERT INTO T VALUES ('x) COMMIT");
        FAIL() << "no error for an unbalanced apostrophe";
    } catch (const AppError &e) {
        // Only AppError is caught; any other exception escapes and fails the test as an error.
        EXPECT_EQ(e.Number, AppError::InvalidArgument);
    }
}

struct CasoDescarte {
    const char *texto;
    // True means the expected text is a null QString, whose toStdString is empty.
    bool descartada;
};

TEST(DescartaSentencia, VaciaLaSentenciaQueOracleNoDebeEjecutar)
{
    // The singular "if not exist" is dropped too. A statement that only ends with "set nocount
    // off" goes whole, UPDATE included. The same words inside literals keep the INSERT.
    const CasoDescarte casos[] = {
        {"CREATE TABLE X (A INT)", false},
        {"IF NOT EXISTS (SELECT * FROM T)", true},
        {"if not exist (select 1)", true},
        {"SET NOCOUNT ON", true},
        {"UPDATE T SET A = 1 set nocount off", true},
        {"IF EXISTS (SELECT * FROM T)", false},
        {"INSERT INTO T VALUES ('IF NOT EXISTS', 'SET NOCOUNT ON')", false},
    };
    for (const CasoDescarte &c : casos) {
        // Adds the case text to any failure raised in this iteration.
        SCOPED_TRACE(c.texto);
        // A fresh copy per case, because descartaSentencia empties the string it is given for the
        // dropped cases, as the check on the caller's text requires.
        QString texto = QString::fromLatin1(c.texto);
        const QString r = descartaSentencia(texto);
        const QString esperado = c.descartada ? QString() : QString::fromLatin1(c.texto);
        EXPECT_EQ(r.toStdString(), esperado.toStdString());
        EXPECT_EQ(texto.toStdString(), esperado.toStdString()) << "the caller's text";
    }
}

} // namespace
