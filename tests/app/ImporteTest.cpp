// Amounts as users write them: one rule for what is typed on the screen
// (the locale's marks) and what an imported file holds (the file's marks).
#include "ArchivoModelos.h"
#include "Importe.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {
class ConLocale {
public:
    explicit ConLocale(const QLocale &l) : antes_(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(antes_); }

private:
    QLocale antes_;
};

// What a text reads as: the plain amount, or the refusal.
std::string leido(const QString &texto)
{
    Moneda m;
    switch (Importe::lee(texto, m)) {
    case Importe::Error::Ninguno: return m.aTextoPlano().toStdString();
    case Importe::Error::Invalido: return "inválido";
    case Importe::Error::Decimales: return "decimales";
    case Importe::Error::Negativo: return "negativo";
    case Importe::Error::Maximo: return "máximo";
    }
    return "?";
}
} // namespace

TEST(ImporteTest, WhatIsTypedReadsByTheLocalesMarksAndTheKeypadsPoint)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain), frances(QLocale::French, QLocale::France);
    const struct Caso {
        const char *texto;
        const char *es, *c, *fr; // es_ES (1.234,56), C (1,234.56), fr_FR (1 234,56)
    } casos[] = {
        {"1.234,56", "1234.56", "inválido", "inválido"},
        {"1,234.56", "inválido", "1234.56", "inválido"},
        {"12.000", "12000", "decimales", "decimales"},
        {"1.234", "1234", "decimales", "decimales"},
        {"12,000", "decimales", "12000", "decimales"},
        {"1,234", "decimales", "1234", "decimales"},
        {"1.234.567", "1234567", "inválido", "inválido"},
        {"1,234,567", "inválido", "1234567", "inválido"},
        {"1.234.567,89", "1234567.89", "inválido", "inválido"},
        {"1.234,", "1234", "inválido", "inválido"},
        // Blanks around are no part of it; blanks within group only where
        // the locale groups with them.
        {" 5 ", "5", "5", "5"},
        {"\t1.234,5 ", "1234.5", "inválido", "inválido"},
        {"1 234,56", "inválido", "inválido", "1234.56"},
        {"1 234 567,8", "inválido", "inválido", "1234567.8"},
        {"1\u00a0234,5", "inválido", "inválido", "1234.5"},
        // The keypad's point (or the other mark) where nothing is grouped.
        {"1.5", "1.5", "1.5", "1.5"},
        {"1.50", "1.5", "1.5", "1.5"},
        {"1,5", "1.5", "1.5", "1.5"},
        {"1234.56", "1234.56", "1234.56", "1234.56"},
        {"1234,56", "1234.56", "1234.56", "1234.56"},
        {",5", "0.5", "0.5", "0.5"},
        {"5.", "5", "5", "5"},
        // Three decimals are no group when the first group is a zero or
        // the group is not three digits.
        {"0.125", "decimales", "decimales", "decimales"},
        {"01.234", "decimales", "decimales", "decimales"},
        {"1.2345", "decimales", "decimales", "decimales"},
        {"1.234,567", "decimales", "inválido", "inválido"},
        // Groups out of place, two decimal points, other characters.
        {"12.34,5", "inválido", "inválido", "inválido"},
        {"1234.567,8", "inválido", "inválido", "inválido"},
        {"1.234.5", "inválido", "inválido", "inválido"},
        {"1.5.0", "inválido", "inválido", "inválido"},
        {".234", "decimales", "decimales", "decimales"},
        {"12a", "inválido", "inválido", "inválido"},
        {"- 5", "inválido", "inválido", "inválido"},
        {"", "inválido", "inválido", "inválido"},
        {".", "inválido", "inválido", "inválido"},
        {",", "inválido", "inválido", "inválido"},
        // Sign and limits, grouped or not.
        {"-5", "negativo", "negativo", "negativo"},
        {"-1.234,56", "negativo", "inválido", "inválido"},
        {"-0", "0", "0", "0"},
        {"+1.234", "1234", "decimales", "decimales"},
        {"9.999.999.999,99", "9999999999.99", "inválido", "inválido"},
        {"99.999.999.999", "máximo", "inválido", "inválido"},
        {"99999999999", "máximo", "máximo", "máximo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        {
            ConLocale l(espanol);
            EXPECT_EQ(leido(QString::fromUtf8(c.texto)), c.es) << "es_ES";
        }
        {
            ConLocale l(QLocale::c());
            EXPECT_EQ(leido(QString::fromUtf8(c.texto)), c.c) << "C";
        }
        {
            ConLocale l(frances);
            EXPECT_EQ(leido(QString::fromUtf8(c.texto)), c.fr) << "fr_FR";
        }
    }
}

TEST(ImporteTest, AnEnglishLocaleReadsAsTheCLocale)
{
    ConLocale l(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(leido("1,234.56"), "1234.56");
    EXPECT_EQ(leido("12,000"), "12000");
    EXPECT_EQ(leido("1.234,56"), "inválido");
    EXPECT_EQ(leido("1,5"), "1.5");
}

TEST(ImporteTest, AFilesAmountsReadByTheFilesMarksWhateverTheLocale)
{
    // Each form of the file under the locale of the other.
    const struct Caso {
        const char *que;
        QLocale local;
        QByteArray bytes;
        QStringList importes;
    } casos[] = {
        {"punto y coma bajo C", QLocale::c(),
         "Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe\r\n"
         "CJ;X;1;1;D;1.234,56\r\nCJ;X;2;1;D;12.000\r\nCJ;X;3;1;D; 1.5 \r\nCJ;X;4;1;D;7,25\r\n",
         {"1234.56", "12000", "1.5", "7.25"}},
        {"comas bajo es_ES", QLocale(QLocale::Spanish, QLocale::Spain),
         "Subdiario,Nombre,Secuencia,Cuenta,Debe/Haber,Importe\r\n"
         "CJ,X,1,1,D,\"1,234.56\"\r\nCJ,X,2,1,D,\"12,000\"\r\nCJ,X,3,1,D,\"1,5\"\r\nCJ,X,4,1,D,7.25\r\n",
         {"1234.56", "12000", "1.5", "7.25"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        ConLocale l(c.local);
        const ArchivoModelos::Lectura r = ArchivoModelos::lee(c.bytes, {}, false);
        EXPECT_TRUE(r.falla.isEmpty());
        EXPECT_TRUE(r.errores.isEmpty());
        QStringList importes;
        for (const ArchivoModelos::LineaLeida &linea : r.lineas)
            importes << linea.datos.importe.aTextoPlano();
        EXPECT_EQ(importes, c.importes);
    }
}
