/*
 * Tests Contable: the check digit computed from an account code, and the lookups of parameters,
 * check digits and subdiario ranges against a small embedded database built in SetUp. The cases
 * fix how blanks, letter case, apostrophes, NULLs and missing rows are treated, and that a
 * database error reaches the caller as AppError.
 */
#include "AppError.h"
#include "Connection.h"
#include "Contable.h"
#include "SqlLiteral.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

// ---------------------------------------------------------------- check digit

TEST(ContableCalculaDigito, Modulo11ConPesosDe2A7)
{
    const struct {
        const char *codigo;
        int digito;
    } casos[] = {
        // 1*2 = 2; 11 - 2
        {"1", 9},
        // 5*2 = 10; 11 - 10
        {"5", 1},
        // 6*2 = 12 -> remainder 1; 11 - 1 = 10 writes 1
        {"6", 1},
        // 1*2 + 0*3 + 1*4 + 1*5 = 11 -> remainder 0; 11 writes 0
        {"1101", 0},
        // non-digits are skipped: the same digits as "1101"
        {"1.1.01", 0},
        {" 11-01 ", 0},
        // 1*2 + 1*7 + 1*3 + 1*4 + 1*5 = 21 -> remainder 10; 11 - 10
        {"1110100001", 1},
        // 9*2 + 8*3 + 7*4 + 6*5 + 5*6 + 4*7 + 3*2 + 2*3 + 1*4 = 174 -> 9; 11 - 9
        {"123456789", 2},
        // weights repeat: the seventh digit from the right weighs 2 ...
        {"1000000", 9},
        // ... and the eighth 3
        {"10000000", 8},
        // no digits: sum 0, 11 writes 0
        {"", 0},
        {"ABC", 0},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Contable::CalculaDigito(caso.codigo), caso.digito) << caso.codigo;
}

// ---------------------------------------------------------------- database rules

class ContableBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString ruta = dir.filePath("contable.db");
        Connection::CreaArchivoEmbebido(ruta);
        cn.Open("Provider=SQLITE;Data Source=" + ruta + ";");
        // Each row serves an edge case: a key stored with blanks around it, a NULL value,
        // apostrophes in a key and its value, a code stored with trailing blanks, a blank DV and a
        // NULL DV, and a code with letters.
        cn.EjecutaScriptEmbebido(
            "CREATE TABLE TA_CONFIGURACION (CLAVE VARCHAR(50) COLLATE ES_CI, VALOR VARCHAR(255) COLLATE ES_CI,"
            " ValorAux VARCHAR(255) COLLATE ES_CI);"
            "CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(15) COLLATE ES_CI, DV VARCHAR(1) COLLATE ES_CI,"
            " DESCRIPCION VARCHAR(60) COLLATE ES_CI);"
            "CREATE TABLE MA_SUBDIARIOS_RANGOS (SUBDIARIO VARCHAR(4) COLLATE ES_CI,"
            " DESDE VARCHAR(15) COLLATE ES_CI, HASTA VARCHAR(15) COLLATE ES_CI);"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2024 ');"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('  DIGITOS_CUENTA  ', '3');"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NULO', NULL);"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('O''HIGGINS', 'Año ''99');"
            "INSERT INTO MA_CUENTAS VALUES ('1101010001', '7', 'Caja');"
            "INSERT INTO MA_CUENTAS VALUES ('1101010002     ', '0', 'Banco');"
            "INSERT INTO MA_CUENTAS VALUES ('2101010001', ' ', 'Proveedores');"
            "INSERT INTO MA_CUENTAS VALUES ('2101010002', NULL, 'Acreedores');"
            "INSERT INTO MA_CUENTAS VALUES ('ABC1', '3', 'Con letras');");
    }

    // Replaces the key's row. With nullopt the key is left absent; any other value is stored, even
    // an empty text. SqlLiteral::escapa lets apostrophes through without ending the literal.
    void configura(const QString &clave, const std::optional<QString> &valor)
    {
        long n = 0;
        cn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + SqlLiteral::escapa(clave) + "'", n);
        if (valor)
            cn.Execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('" + SqlLiteral::escapa(clave) + "', '"
                           + SqlLiteral::escapa(*valor) + "')",
                       n);
    }

    void rango(const QString &subdiario, const QString &desde, const QString &hasta)
    {
        long n = 0;
        cn.Execute("INSERT INTO MA_SUBDIARIOS_RANGOS VALUES ('" + SqlLiteral::escapa(subdiario) + "', '"
                       + SqlLiteral::escapa(desde) + "', '" + SqlLiteral::escapa(hasta) + "')",
                   n);
    }

    QTemporaryDir dir;
    Connection cn;
    // Constructed after cn, which it is given, because members initialize in declaration order.
    Contable contable{cn};
};

// The key matches ignoring case and the blanks on both sides ("  PERIODO " finds PERIODO,
// DIGITOS_CUENTA finds the padded key), while the value comes back untouched, its trailing blank
// included. A NULL value, a missing key and a key with quotes all give an empty text.
TEST_F(ContableBase, ParametroContableDevuelveElValorTalComoEsta)
{
    const struct {
        const char *clave;
        QString esperado;
    } casos[] = {
        {"PERIODO", "2024 "},
        {"periodo", "2024 "},
        {"  PERIODO ", "2024 "},
        {"DIGITOS_CUENTA", "3"},
        {"NULO", ""},
        {"FALTA", ""},
        {"O'HIGGINS", QStringLiteral("Año '99")},
        {"O'HIGGINS' OR '1'='1", ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(contable.ParametroContable(caso.clave), caso.esperado) << caso.clave;
}

// The flag must read SI after trimming and ignoring case; S, NO, empty or absent turn digits off.
// The account must then exist, compared trimmed and case-blind, with a non-blank DV whose value is
// not checked. For example, 1101010001 weighs to 19, which gives 3, yet its row holds 7 and the
// case expects true.
TEST_F(ContableBase, TieneDigitoSoloConDigitosEnUsoYDvCargado)
{
    const struct {
        std::optional<QString> usaDigito;
        const char *cuenta;
        bool tiene;
    } casos[] = {
        {"SI", "1101010001", true},
        {"SI", " 1101010001 ", true},
        {"SI", "1101010002", true},  // stored with trailing blanks
        {"SI", "abc1", true},        // codes compare ignoring letter case
        {"SI", "2101010001", false}, // DV blank
        {"SI", "2101010002", false}, // DV null
        {"SI", "9999999999", false}, // no such account
        {"SI", "", false},
        {"si ", "1101010001", true},
        {" Si", "1101010001", true},
        {"NO", "1101010001", false},
        {"S", "1101010001", false},
        {"", "1101010001", false},
        {std::nullopt, "1101010001", false},
    };
    // The fixture is shared by all cases, so configura replaces the flag each time rather than
    // adding rows.
    for (const auto &caso : casos) {
        configura("USADIGITOVERIFICADOR", caso.usaDigito);
        EXPECT_EQ(contable.TieneDigito(caso.cuenta), caso.tiene)
            << caso.usaDigito.value_or("(sin clave)").toStdString() << " / " << caso.cuenta;
    }
}

TEST_F(ContableBase, TieneDigitoConApostrofoNoRompeLaSentencia)
{
    configura("USADIGITOVERIFICADOR", "SI");
    // The quoted input must match no account, rather than widen the lookup to every row.
    EXPECT_FALSE(contable.TieneDigito("11' OR '1'='1"));
}

// Bounds compare as text and include both ends. "115" lies inside 1100..1199 because its third
// character, '5', falls between '0' and '9', while "11" sorts before "1100". An empty bound leaves
// that side open. Subdiario names match trimmed and case-blind, and a subdiario with two ranges
// accepts an account in either.
TEST_F(ContableBase, CuentaEnRango)
{
    rango("VEN", "1100", "1199");
    rango("VEN ", "4000", "4999");
    rango("O'X", "5000", "5999");
    rango("LET", "A100", "A199");
    rango("ABI", "", "0999");
    rango("ABI", "9000", "");
    const struct {
        const char *subdiario;
        const char *cuenta;
        bool dentro;
    } casos[] = {
        {"COM", "1101", true},  // no ranges: every account
        {"", "1101", true},
        {"VEN", "1150", true},
        {"VEN", "1100", true},  // bounds included
        {"VEN", "1199", true},
        {"VEN", "4999", true},  // second range, stored with a trailing blank
        {"VEN", "1200", false},
        {"VEN", "3999", false},
        {"VEN", "11", false},   // before "1100" as text
        {"VEN", "119901", false}, // after "1199" as text
        {"VEN", "115", true},   // between them as text
        {"VEN", " 1150 ", true},
        {" ven ", "1150", true},
        {"O'X", "5500", true},
        {"O'X", "1150", false},
        {"LET", "a150", true},
        {"LET", "B100", false},
        {"ABI", "0001", true},
        {"ABI", "5000", false},
        {"ABI", "9999999", true},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(contable.CuentaEnRango(caso.subdiario, caso.cuenta, ""), caso.dentro)
            << caso.subdiario << " / " << caso.cuenta;
}

// With the table gone the range lookup fails, and CuentaEnRango must throw AppError instead of
// answering true or false.
TEST_F(ContableBase, FallaDeLaBaseLlegaAlQueLlama)
{
    long n = 0;
    cn.Execute("DROP TABLE MA_SUBDIARIOS_RANGOS", n);
    EXPECT_THROW(contable.CuentaEnRango("VEN", "1150", ""), AppError);
}
