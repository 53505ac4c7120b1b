/*
 * Compares BuscaSinCaso::indexOf and reemplazaSinCaso with QString's case-insensitive indexOf and
 * replace. The texts are chosen for case folding outside ASCII, characters beyond the basic plane,
 * CRLF and the null string. Each searcher is built once per text and then asked from every start
 * position.
 */
#include "BuscaSinCaso.h"

#include <gtest/gtest.h>

// The quick search must answer exactly what QString's case-insensitive
// search answers, letters outside ASCII included.
namespace {

const QString Textos[] = {
    QStringLiteral("select * from t where x = 1 where"),
    QStringLiteral("SELECT Top 5 * FROM T WhErE A = 'x'"),
    QString::fromUtf16(u"SELECT \u017FUB\u017FTRING(x) FROM T"),   // long s folds to s
    QString::fromUtf16(u"ROLLBAC\u212A ROLLBACK rollback"),       // Kelvin sign folds to k
    QString::fromUtf16(u"\u0130SNULL(A) \u0131snull(B) ISNULL(C)"), // Turkish dotted and dotless i
    QString::fromUtf16(u"A\u00D1O = 1 WHERE \u00E1 = '\uE000\uE010' AND"),
    QString::fromUtf16(u"\U0001F600 where \U0001F600WHERE "),
    QStringLiteral("\r\nGO\r\nGO \r\ngo "),
    QString(),
};

const char *const Claves[] = {"WHERE ", "TOP ", "SUBSTRING(", "ROLLBACK", "ISNULL(", "A", "\r\nGO ", "''"};

TEST(BuscaSinCaso, IndexOfComoQString)
{
    for (const QString &texto : Textos) {
        const BuscaSinCaso hay(texto);
        for (const char *clave : Claves) {
            // Start positions run one past the end, so a start at the end and one beyond it must
            // also agree with QString.
            for (qsizetype desde = 0; desde <= texto.size() + 1; ++desde) {
                SCOPED_TRACE(testing::Message() << texto.toStdString() << " / " << clave << " / " << desde);
                EXPECT_EQ(hay.indexOf(QLatin1String(clave), desde),
                          texto.indexOf(QLatin1String(clave), desde, Qt::CaseInsensitive));
            }
        }
    }
}

TEST(BuscaSinCaso, ReemplazaComoQString)
{
    for (const QString &texto : Textos) {
        for (const char *clave : Claves) {
            SCOPED_TRACE(testing::Message() << texto.toStdString() << " / " << clave);
            QString nuestro = texto;
            reemplazaSinCaso(nuestro, QLatin1String(clave), QLatin1String("<x>"));
            QString deQt = texto;
            deQt.replace(QLatin1String(clave), QLatin1String("<x>"), Qt::CaseInsensitive);
            // Comparing as std::string lets a failure print both texts readably.
            EXPECT_EQ(nuestro.toStdString(), deQt.toStdString());
        }
    }
}

} // namespace
