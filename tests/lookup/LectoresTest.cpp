// The readers of the lookup-mask file and of the column-width file, fed
// bytes as the files may hold them.
#include "AnchosConsulta.h"
#include "DemoConsultas.h"
#include "MascarasConsulta.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Left-justifies to exactly ancho bytes, padding with relleno and cutting longer text (the true
// argument), giving one fixed-width field of a mask record.
QByteArray campo(const QByteArray &texto, int ancho, char relleno = ' ')
{
    return texto.leftJustified(ancho, relleno, true);
}

// One mask record is description 100, table 100, columns 500 and filter 500 bytes, then CRLF: 1202
// bytes in all. relleno fills only the table and filter fields.
QByteArray registro(const QByteArray &tabla, const QByteArray &columnas, const QByteArray &filtro,
                    char relleno = ' ')
{
    return campo("descripción", 100) + campo(tabla, 100, relleno) + campo(columnas, 500) +
           campo(filtro, 500, relleno) + "\r\n";
}
} // namespace

TEST(MascarasConsultaTest, FindsTheFirstWholeRecordOfATable)
{
    const QByteArray dos = registro("MA_CUENTAS", "CODIGO|DESCRIPCION", "IMPUTABLE = 1") +
                           registro("ma_cuentas", "OTRA", "");
    // Two records of 1202 bytes each, so this pins LargoRegistro at 1202.
    ASSERT_EQ(dos.size(), 2 * MascarasConsulta::LargoRegistro);
    // The name asked for is trimmed and compared without case, so the first record answers rather
    // than the lower-case second one. A name one letter short matches neither.
    const auto m = MascarasConsulta::busca(dos, "  Ma_Cuentas ");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tabla, "MA_CUENTAS");
    EXPECT_EQ(m->columnas.trimmed(), "CODIGO|DESCRIPCION");
    EXPECT_EQ(m->filtro, "IMPUTABLE = 1");
    EXPECT_FALSE(MascarasConsulta::busca(dos, "MA_CUENTA"));
}

TEST(MascarasConsultaTest, BadFilesGiveNoMaskAndNoCrash)
{
    const QByteArray bueno = registro("T", "A|B", "X = 'ñ'");
    const struct {
        const char *caso;
        QByteArray datos;
    } casos[] = {
        {"vacío", QByteArray()},
        {"más corto que un registro", bueno.left(700)},
        {"el último registro cortado", registro("OTRA", "A", "") + bueno.left(1100)},
        {"bytes sueltos", QByteArray(5000, '\xff')},
    };
    // None of these holds a whole record naming T. 700 bytes fall short of 1202, the second record
    // stops after 1100 of its bytes, and the 0xFF run names no such table.
    for (const auto &c : casos)
        EXPECT_FALSE(MascarasConsulta::busca(c.datos, "T")) << c.caso;
}

TEST(MascarasConsultaTest, ReadsSingleByteTextAndDropsItsFillers)
{
    // Written by the suite's tools: Latin-1, fields filled with 0 or 255.
    const QByteArray datos = registro("V_DEP\xd3SITOS", "C\xd3" "DIGO|A\xd1O", "PA\xcdS = 'Espa\xf1" "a'", '\0');
    const auto m = MascarasConsulta::busca(datos, "v_depósitos");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->columnas.trimmed(), "CÓDIGO|AÑO");
    EXPECT_EQ(m->filtro, "PAÍS = 'España'");
    // A fill of 0xFF bytes is dropped from the filter too.
    const auto r = MascarasConsulta::busca(registro("T", "A", "B = 1", '\xff'), "T");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->filtro, "B = 1");
}

TEST(MascarasConsultaTest, TheDemoFileHoldsTheAccountsMask)
{
    // This is the same demo file that DemoConsultas copies into each test's folder.
    QFile f(QStringLiteral(ASIENTOS_DB_DIR "/consultas.zqt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto m = MascarasConsulta::busca(f.readAll(), "MA_CUENTAS");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->columnas.trimmed(), "CODIGO|DESCRIPCION|DV|CodigoOpcional");
    EXPECT_EQ(m->filtro, "IMPUTABLE = 1");
}

TEST(AnchosConsultaTest, TheLastLineOfATableCountsAndEntriesStopAtTheFirstBadOne)
{
    const QByteArray archivo = "\"T\",\"1000|2000|\"\r\n"
                               "\"OTRA\",\"5|\"\r\n"
                               "\"t\",\"1440|2880|960|\"\r\n"
                               "\"SIN_CIERRE,300|\r\n"
                               "   SUELTA ,  700|800|  \n";
    // Two lines name T, differing only in case, and the later line's widths are returned.
    EXPECT_EQ(AnchosConsulta::anchosDe(archivo, "T"), QString("1440|2880|960|"));
    // A line without quotes has its name and its widths trimmed.
    EXPECT_EQ(AnchosConsulta::anchosDe(archivo, "suelta"), QString("700|800|"));
    EXPECT_EQ(AnchosConsulta::anchosDe(archivo, "SIN_CIERRE,300|"), QString()); // the quote runs to the end
    // No line names NADA, and an empty file has no lines, so nothing is returned. This differs
    // from the empty but present result just above.
    EXPECT_FALSE(AnchosConsulta::anchosDe(archivo, "NADA"));
    EXPECT_FALSE(AnchosConsulta::anchosDe(QByteArray(), "T"));

    const struct {
        const char *texto;
        QList<double> anchos;
    } casos[] = {
        {"1000|2000|", {1000, 2000}},
        {"1000|2000", {1000}},           // an entry without its "|"
        {"1000|abc|3000|", {1000}},      // not a number
        {"1000||3000|", {1000}},         // empty
        {"1000|-5|3000|", {1000}},       // negative
        {" 1500.5 |0|", {1500.5, 0}},
        {"99999999999999999999|", {}},   // beyond any width
        {"", {}},
    };
    // Entries are taken in order up to the first one that is not a non-negative number closed by a
    // bar. The entries before it are kept.
    for (const auto &c : casos)
        EXPECT_EQ(AnchosConsulta::anchos(c.texto), c.anchos) << c.texto;
}

TEST(AnchosConsultaTest, RewritingKeepsTheOtherLinesInOrderAndPutsTheTableLast)
{
    const QByteArray antes = "\"B\",\"1|\"\r\n\"A\",\"9|9|\"\r\n\"C\",\"2|\"\r\n\"a\",\"8|\"\r\n";
    // Every line naming the table, in any case, is dropped and the rest keep their order. One new
    // line, with each width followed by a bar, goes last.
    EXPECT_EQ(AnchosConsulta::reescribe(antes, "A", {1440, 2880}),
              QByteArray("\"B\",\"1|\"\r\n\"C\",\"2|\"\r\n\"A\",\"1440|2880|\"\r\n"));
    EXPECT_EQ(AnchosConsulta::reescribe(QByteArray(), "T", {}), QByteArray("\"T\",\"\"\r\n"));
    // Articles under the stk_ name are filed under the view's upper-case name, while other tables
    // keep their own name.
    EXPECT_EQ(AnchosConsulta::tablaDeAnchos("stk_MA_articulos"), "VT_MA_ARTICULOS");
    EXPECT_EQ(AnchosConsulta::tablaDeAnchos("MA_CUENTAS"), "MA_CUENTAS");
}
