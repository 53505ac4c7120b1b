/*
 * Checks the SQL literal helpers. Escaping doubles each apostrophe and turns any unpaired
 * surrogate into U+FFFD. Masking splits a statement into code, where each literal becomes a
 * placeholder, and a list of the literals' texts; restoring rebuilds the statement exactly, even
 * after the code between two literals has been edited. proximoLiteral walks the placeholders in
 * order, and an apostrophe that never closes is refused with AppError::InvalidArgument.
 */
#include "AppError.h"
#include "SqlLiteral.h"

#include <gtest/gtest.h>

namespace {

// Builds the string from raw UTF-16 units so that a case can hold lone or reversed surrogates,
// which a text literal cannot carry as valid text.
QString desdeUtf16(std::initializer_list<char16_t> unidades)
{
    return QString(reinterpret_cast<const QChar *>(std::data(unidades)), qsizetype(unidades.size()));
}

TEST(SqlLiteralEscapa, DoblaApostrofosYDejaElTextoEnUnicodeValido)
{
    const struct {
        QString valor;
        QString esperado;
    } casos[] = {
        {"O'Brien", "O''Brien"},
        {"''", "''''"},
        {desdeUtf16({u'a', 0xD83D, 0xDE00, u'b'}), desdeUtf16({u'a', 0xD83D, 0xDE00, u'b'})}, // a pair stays
        // An unpaired surrogate would take the apostrophe after it with it.
        {desdeUtf16({u'a', 0xD800, u'\''}), desdeUtf16({u'a', 0xFFFD, u'\'', u'\''})},
        {desdeUtf16({0xDC00, u'x'}), desdeUtf16({0xFFFD, u'x'})},
        {desdeUtf16({u'x', 0xD800}), desdeUtf16({u'x', 0xFFFD})},
        {desdeUtf16({0xDE00, 0xD83D}), desdeUtf16({0xFFFD, 0xFFFD})}, // reversed pair
    };
    // Each result must also be valid UTF-16. For {a, D800, '} the lone high surrogate becomes FFFD
    // and the apostrophe after it is still doubled, giving a FFFD ''.
    for (const auto &c : casos) {
        const QString r = SqlLiteral::escapa(c.valor);
        EXPECT_EQ(r, c.esperado);
        EXPECT_TRUE(QStringView(r).isValidUtf16());
    }
}

// Whatever the statement holds, masking and restoring give it back, and the
// masked code holds literals only as placeholders.
TEST(SqlLiteralEnmascara, RestauraDevuelveLaSentenciaExacta)
{
    // Private-use characters of the kind the test below calls reserved, written by hand into a
    // literal, the bare code, a bracketed name and a comment; each must come back unchanged.
    const QString reservados = desdeUtf16({0xE000, 0xE010, 0xE011, 0xE000});
    // Apostrophes inside brackets, double quotes and comments must not open a literal. An unclosed
    // block comment and a trailing -- end the text. The last statement has a 2000-character
    // literal followed by 3000 private-use characters.
    const QString sentencias[] = {
        "SELECT * FROM T WHERE A = 'x' AND B = 'O''Brien' AND C = ''",
        "SELECT [it's], \"y'z\" FROM T WHERE A = 'a'",
        "SELECT 1 -- it's a comment\nFROM T WHERE A = 'b' /* don't */ AND B = '--'",
        "SELECT 1 /* unclosed ' comment",
        "SELECT 1 --",
        "SELECT '" + reservados + "' AS X, " + reservados + " FROM [" + reservados + "] -- " + reservados,
        "UPDATE T SET A = '" + QString(2000, QChar(0xE011)) + "'" + QString(3000, QChar(0xE015)),
    };
    for (const QString &s : sentencias) {
        SCOPED_TRACE(s.left(80).toStdString());
        const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(s);
        EXPECT_EQ(SqlLiteral::restaura(m.codigo, m.literales), s);
        // Only the first statement holds 'x'; for the others this check passes trivially.
        EXPECT_FALSE(m.codigo.contains(u"'x'")) << "literals are masked";
    }
}

TEST(SqlLiteralEnmascara, LosCaracteresReservadosEscritosNoSonMarcadores)
{
    // A placeholder-looking text outside the literals stays what it was
    // instead of taking a literal's place.
    const QString marcador0 = SqlLiteral::marcador(0);
    // The same placeholder text is written once as bare code and once inside a literal.
    const QString sql = "SELECT " + marcador0 + " FROM T WHERE A = 'secreto' AND '" + marcador0 + "' = B";
    const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    EXPECT_EQ(SqlLiteral::restaura(m.codigo, m.literales), sql);
    // proximoLiteral returns where the next placeholder starts at or after the given position, and
    // sets indice to its literal's index. It returns a negative value when none is left, and the
    // loop resumes one past each hit.
    qsizetype indice = -1;
    QStringList vistos;
    for (qsizetype p = SqlLiteral::proximoLiteral(m.codigo, 0, indice); p >= 0;
         p = SqlLiteral::proximoLiteral(m.codigo, p + 1, indice))
        vistos << m.literales[indice];
    // Only two literals are found, so the bare marcador0 in the code was not taken for a
    // placeholder; the second literal's text is marcador0 itself.
    EXPECT_EQ(vistos, QStringList({"secreto", marcador0}));
}

// A rewrite that takes away what stood between two literals leaves them two.
TEST(SqlLiteralRestaura, DosLiteralesQueQuedanJuntosNoSeFunden)
{
    const SqlLiteral::Enmascarado m = SqlLiteral::enmascara("SELECT 'a' X 'b' Y '' Z 'c' W ''");
    QString codigo = m.codigo;
    // Dropping X, Y, Z, W and every space leaves the placeholders side by side.
    codigo.remove(u'X').remove(u'Y').remove(u'Z').remove(u'W').remove(u' ');
    // Adjacent literals come back separated by one space. Written as 'a''b' they would read as a
    // single literal holding a'b.
    EXPECT_EQ(SqlLiteral::restaura(codigo, m.literales), "SELECT'a' 'b' '' 'c' ''");
    // Masking the restored text again gives the same five literals, the two empty ones included.
    EXPECT_EQ(SqlLiteral::enmascara(SqlLiteral::restaura(codigo, m.literales)).literales, m.literales);
}

TEST(SqlLiteralEnmascara, ApostrofoSinCerrarEsUnErrorLimpio)
{
    // The second text never closes: its '' is an escaped apostrophe, not the literal's end.
    for (const QString &s : {QString("SELECT 'abc"), QString("SELECT 'a'' FROM T"), QString("'")}) {
        try {
            SqlLiteral::enmascara(s);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << s.toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, AppError::InvalidArgument);
        }
    }
}

} // namespace
