// The order of texts the program compares as the suite's databases do.
#include "OrdenEsCi.h"
#include "PlegadosUnicode.h"
#include <QHash>
#include <QChar>
#include <gtest/gtest.h>
#include <algorithm>

TEST(OrdenEsCiTest, LettersSortTheSpanishWayWhateverTheirCaseAndWidth)
{
    const struct {
        const char16_t *a, *b;
        int signo;
    } casos[] = {
        {u"árbol", u"arco", -1}, {u"Ñandú", u"nube", 1}, {u"ñandú", u"oso", -1}, {u"ABC", u"abc", 0},
        {u"abc  ", u"abc", 0},   {u"a", u"á", -1},        {u"z", u"æ", -1},     {u"1", u"a", -1},
        {u"中", u"z", 1},
    };
    auto signo = [](int x) { return (x > 0) - (x < 0); };
    for (const auto &c : casos) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        EXPECT_EQ(signo(OrdenEsCi::compara(QStringView(a), QStringView(b))), c.signo) << a.toStdString();
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        EXPECT_EQ(signo(OrdenEsCi::compara(reinterpret_cast<const unsigned char *>(ua.data()), int(ua.size()),
                                           reinterpret_cast<const unsigned char *>(ub.data()), int(ub.size()))),
                  c.signo)
            << a.toStdString();
        // Latin-1 texts compare the same read as bytes of that width.
        if (QString::fromLatin1(a.toLatin1()) == a && QString::fromLatin1(b.toLatin1()) == b)
            EXPECT_EQ(signo(OrdenEsCi::compara(QLatin1StringView(a.toLatin1()), QLatin1StringView(b.toLatin1()))),
                      c.signo)
                << a.toStdString();
    }
}

TEST(OrdenEsCiTest, EquivalentsAreTheSameLetterInAnyCase)
{
    auto ordenados = [](QList<char32_t> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(ordenados(OrdenEsCi::equivalentes(U'a')), (QList<char32_t>{U'A', U'a'}));
    EXPECT_EQ(ordenados(OrdenEsCi::equivalentes(U'Ñ')), (QList<char32_t>{U'Ñ', U'ñ'}));
    EXPECT_EQ(ordenados(OrdenEsCi::equivalentes(U'k')), (QList<char32_t>{U'K', U'k', 0x212A})); // the Kelvin sign
    EXPECT_EQ(OrdenEsCi::equivalentes(U'1'), QList<char32_t>{U'1'});
    // A letter of the second plane (Adlam) with its capital.
    EXPECT_EQ(ordenados(OrdenEsCi::equivalentes(0x1E922)), (QList<char32_t>{0x1E900, 0x1E922}));
}

TEST(OrdenEsCiTest, EachCharacterIsEquivalentToExactlyThoseThatWeighAsItDoes)
{
    // Every character up to the last with a letter case, against its key in
    // the order: the equivalents are the characters of the same key.
    QHash<uint64_t, QList<char32_t>> porClave;
    for (char32_t cp = 0; cp <= OrdenEsCi::ultimoConCaso(); ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            porClave[OrdenEsCi::clave(cp)].append(cp);
    for (char32_t cp = 0; cp <= OrdenEsCi::ultimoConCaso(); ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        QList<char32_t> halladas = OrdenEsCi::equivalentes(cp);
        std::sort(halladas.begin(), halladas.end());
        ASSERT_EQ(halladas, porClave.value(OrdenEsCi::clave(cp))) << std::hex << uint32_t(cp);
    }
}

TEST(OrdenEsCiTest, NoCharacterPastTheLastSoughtHasALetterCase)
{
    for (char32_t cp = OrdenEsCi::ultimoConCaso() + 1; cp <= 0x10FFFF; ++cp)
        ASSERT_EQ(uint32_t(QChar::toCaseFolded(cp)), uint32_t(cp)) << std::hex << uint32_t(cp);
}

TEST(OrdenEsCiTest, TheFoldingCharactersWrittenAtBuildTimeAreThoseTheWalkFinds)
{
    // The tests run on the Qt the list was written with, so it answers; a
    // list that missed or added a character would give wrong equivalents.
    ASSERT_TRUE(PlegadosUnicode::listaVigente());
    EXPECT_EQ(PlegadosUnicode::hasta(OrdenEsCi::ultimoConCaso()),
              PlegadosUnicode::recorridos(OrdenEsCi::ultimoConCaso()));
    // Up to a limit inside the list, neither more nor fewer.
    EXPECT_EQ(PlegadosUnicode::hasta(U'Z'), PlegadosUnicode::recorridos(U'Z'));
    EXPECT_EQ(PlegadosUnicode::hasta(U'Z').size(), 26);
}
