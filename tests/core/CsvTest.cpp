// Comma-separated files: the user's conventions, fields quoted when they
// must be, and what reading makes of a file, good or not.
#include "Csv.h"
#include "ImprimeQt.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Each record as "line: field|field", a field read between quotes marked «…».
QStringList comoTexto(const QVector<Csv::Registro> &registros)
{
    QStringList r;
    for (const Csv::Registro &reg : registros) {
        QStringList campos;
        for (const Csv::Campo &c : reg.campos)
            campos << (c.entrecomillado ? QStringLiteral("«%1»").arg(c.texto) : c.texto);
        r << QString::number(reg.linea) + QStringLiteral(": ") + campos.join(u'|');
    }
    return r;
}
} // namespace

TEST(CsvTest, TheSeparatorAndDecimalFollowTheLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(Csv::delLocale().separador, u';');
    EXPECT_EQ(Csv::delLocale().decimal, u',');
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Csv::delLocale().separador, u',');
    EXPECT_EQ(Csv::delLocale().decimal, u'.');
    QLocale::setDefault(antes);
}

TEST(CsvTest, AFieldIsQuotedOnlyWhenItMustBe)
{
    const struct {
        const char *texto;
        char separador;
        bool aunVacio;
        const char *escrito;
    } casos[] = {
        {"CAJA", ';', false, "CAJA"},
        {"1,50", ';', false, "1,50"},
        {"1,50", ',', false, "\"1,50\""},
        {"A;B", ';', false, "\"A;B\""},
        {"dice \"hola\"", ';', false, "\"dice \"\"hola\"\"\""},
        {"dos\nlíneas", ',', false, "\"dos\nlíneas\""},
        {"fin\r", ',', false, "\"fin\r\""},
        {"", ';', false, ""},
        {"", ';', true, "\"\""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Csv::campo(QString::fromUtf8(c.texto), QChar(c.separador), c.aunVacio), QString::fromUtf8(c.escrito))
            << c.texto;
    EXPECT_EQ(Csv::registro({"a", "\"b;c\""}, u';'), "a;\"b;c\"\r\n");
}

TEST(CsvTest, ReadsEitherFormWithOrWithoutTheMarkQuotesAcrossLinesIncluded)
{
    const struct {
        QByteArray bytes;
        char separador;
        QStringList registros;
    } casos[] = {
        {"\xEF\xBB\xBF" "A;B\r\n1,5;x\r\n", ';', {"1: A|B", "2: 1,5|x"}},
        {"A,B\n\"1,5\",x\n", ',', {"1: A|B", "2: «1,5»|x"}},
        // A quoted field keeps separators, doubled quotes and line breaks;
        // the next record starts on the file's right line.
        {"A;B\r\n\"x;y\";\"di \"\"no\"\"\"\r\n\"una\r\ndos\ntres\";z\r\nfin;\r\n", ';',
         {"1: A|B", "2: «x;y»|«di \"no\"»", "3: «una\r\ndos\ntres»|z", "6: fin|"}},
        // Empty lines are no records; an empty quoted field is a field.
        {"A;B\r\n\r\n;\"\"\r\n\rñandú;é\r", ';', {"1: A|B", "3: |«»", "5: ñandú|é"}},
        {"A;B", ';', {"1: A|B"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        const Csv::Lectura l = Csv::lee(c.bytes, 1024);
        EXPECT_EQ(l.falla, Csv::Falla::Ninguna);
        EXPECT_EQ(l.separador, QChar(c.separador));
        EXPECT_EQ(comoTexto(l.registros), c.registros);
    }
}

TEST(CsvTest, WhatIsNoCsvTextIsToldWithItsLine)
{
    const struct {
        QByteArray bytes;
        Csv::Falla falla;
        int linea;
    } casos[] = {
        {"", Csv::Falla::Vacio, 0},
        {"\xEF\xBB\xBF \r\n\t\r\n", Csv::Falla::Vacio, 0},
        {QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), Csv::Falla::Binario, 2},
        {QByteArray("A;B\r\nx;\0y\r\n", 11), Csv::Falla::Binario, 2},
        // Latin-1 accents: the third line is not UTF-8.
        {"A;B\r\nx;y\r\nInformaci\xF3n;z\r\n", Csv::Falla::Codificacion, 3},
        {"\xFF\xFE" "A\0;\0B\0", Csv::Falla::Codificacion, 1},
        // A line of the limit's length, its line break aside.
        {"A;B\r\n" + QByteArray(15, 'x') + "\r\n" + QByteArray(16, 'y') + "\r\n", Csv::Falla::LineaLarga, 3},
        {"A;B\r\nx;\"sin cerrar\r\nmás\r\n", Csv::Falla::Comillas, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        const Csv::Lectura l = Csv::lee(c.bytes, 16);
        EXPECT_EQ(l.falla, c.falla);
        EXPECT_EQ(l.linea, c.linea);
    }
}

TEST(CsvTest, WhatIsWrittenReadsBackTheSame)
{
    const QStringList textos = {"", "CAJA", "1.234,56", "a;b,c", "\"", "dice \"sí\"", "dos\r\nlíneas", "ñ\nü"};
    for (QChar sep : {u';', u','}) {
        QStringList campos;
        for (const QString &t : textos)
            campos << Csv::campo(t, sep, true);
        const QByteArray bytes = Csv::marcaUtf8() + (Csv::registro(campos, sep) + Csv::registro(campos, sep)).toUtf8();
        const Csv::Lectura l = Csv::lee(bytes, 1024);
        ASSERT_EQ(l.falla, Csv::Falla::Ninguna);
        ASSERT_EQ(l.registros.size(), 2);
        EXPECT_EQ(l.registros[1].linea, 4); // the first record holds two line breaks
        QStringList leidos;
        for (const Csv::Campo &c : l.registros[1].campos)
            leidos << c.texto;
        EXPECT_EQ(leidos, textos);
    }
}
