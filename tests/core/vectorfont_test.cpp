/*
 * Checks that a vector font file is read into one linked list of vertices per character code,
 * reached through the global arrays fontFirst, fontLast and fontCount. The tests read a small
 * fixture, a file written on the spot or the shipped font, then walk the lists and compare codes
 * and coordinates. As the arrays are global, a new reading must replace what an earlier one left.
 */
#include "core/vectorfont.h"

#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/projectdirs.h"
#include "params/zupopar.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Glyph {
    const char *pkode;
    double yp, xp;
};

class VectorFont : public qeltest::BaseLayerTest {
protected:
    // Collects pointers to the vertices, not copies, so use the result before the font is read
    // again.
    static std::vector<const symbtype *> glyph(int k)
    {
        std::vector<const symbtype *> list;
        for (const symbtype *v = fontFirst[k]; v; v = v->next)
            list.push_back(v);
        return list;
    }

    // Checks that the chain, the count and the last pointer agree. The expected list must not be
    // empty, since list.back() needs an element.
    static void expectGlyph(int k, const std::vector<Glyph> &expected)
    {
        const auto list = glyph(k);
        ASSERT_EQ(list.size(), expected.size()) << "character " << k;
        EXPECT_EQ(fontCount[k], int(expected.size()));
        EXPECT_EQ(fontLast[k], list.back());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->pkode, QString::fromLatin1(expected[i].pkode));
            EXPECT_NEAR(list[i]->yp, expected[i].yp, 1e-9);
            EXPECT_NEAR(list[i]->xp, expected[i].xp, 1e-9);
            EXPECT_EQ(list[i]->gkod, 0);
            EXPECT_EQ(list[i]->zp, 0.0);
        }
    }

    static int total()
    {
        int n = 0;
        for (int k = 1; k <= maxFontChar; ++k)
            n += fontCount[k];
        return n;
    }
};

TEST_F(VectorFont, FixtureLoadsOneListPerCharacter)
{
    // The values go to yp and xp as they are, whatever the axis order.
    axisOrder = QStringLiteral("EN");
    ASSERT_TRUE(readVectorFont(qeltest::dataPath(QStringLiteral("symbols/tyx.fon"))));
    // The four characters hold 3 + 2 + 2 + 1 vertices, which is the total of 8 checked at the end;
    // anything else kept from the file would raise it.
    expectGlyph('A', {{"A.1", 0.0, -0.1}, {"A.1", 1.0, -0.4}, {"A.9", 0.0, -0.7}});
    expectGlyph('a', {{"a.1", 0.0, -0.1}, {"a.9", 0.7, -0.4}});
    expectGlyph('-', {{" -.1", 0.5, -0.2}, {" -.9", 0.5, -0.6}});
    expectGlyph(0xE6, {{"\xe6.1", 0.3, -0.3}});
    // The euro sign lies above code 256 and is not kept.
    EXPECT_EQ(total(), 8);
}

TEST_F(VectorFont, ReadFontCharSkipsLinesWithoutNumbers)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tyx.fon"));
    // Only the second and third "B" lines with both coordinates count; the heading, the line that
    // stops after its code and the one with "x" are passed over.
    ASSERT_TRUE(platform::writeTextLines(file, {"8 font", "6 1 B.1", "6 2 B.1 0.5 -0.5", "2 x 1 2", "6 3 B.9 1 -1"}));
    platform::TextFileReader reader;
    ASSERT_TRUE(reader.open(file));
    bool ok = false;
    // One call goes on to the next usable line and adds that single vertex, so the first gives
    // B.1, the second B.9 and the third finds the end.
    read_font_char(reader, ok);
    EXPECT_TRUE(ok);
    expectGlyph('B', {{"B.1", 0.5, -0.5}});
    read_font_char(reader, ok);
    EXPECT_TRUE(ok);
    read_font_char(reader, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(fontCount['B'], 2);
}

TEST_F(VectorFont, ReadingAgainReplacesTheListsAndAMissingFileEmptiesThem)
{
    const QString file = qeltest::dataPath(QStringLiteral("symbols/tyx.fon"));
    readVectorFont(file);
    readVectorFont(file);
    // Still 3 after two readings, not 6.
    EXPECT_EQ(fontCount['A'], 3);
    EXPECT_FALSE(readVectorFont(file + QStringLiteral(".mangler")));
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(fontFirst['A'], nullptr);
    EXPECT_EQ(fontLast['A'], nullptr);
}

TEST_F(VectorFont, StartUpReadsTheProgramsFontOnlyWhenItIsChosen)
{
    QTemporaryDir dir;
    // The copy has an upper-case name while the default path is in lower case, so on a file system
    // that tells them apart the loading must find the file regardless of case.
    ASSERT_TRUE(QFile::copy(qeltest::dataPath(QStringLiteral("symbols/tyx.fon")), dir.filePath("TYX.FON")));
    QelProgramDir = dir.path();
    EXPECT_EQ(defaultVectorFontFile(), dir.filePath("tyx.fon"));

    // The font file is already there, so nothing but the argument keeps it from being read.
    EXPECT_FALSE(loadVectorFont(false));
    EXPECT_FALSE(vectorFontLoaded);
    EXPECT_EQ(total(), 0);

    EXPECT_TRUE(loadVectorFont(true));
    EXPECT_TRUE(vectorFontLoaded);
    EXPECT_EQ(fontCount['A'], 3);
}

// The font installed beside the programs: digits, A to Z and the common
// signs, each drawn as strokes that start with geometry digit 1 and end with
// 9, inside one character cell that runs to the right of its origin.
TEST_F(VectorFont, ShippedFontHasEveryCommonCharacterAsClosedStrokes)
{
    ASSERT_TRUE(readVectorFont(qeltest::dataPath(QStringLiteral("../../resources/tyx.fon"))));
    const QString required = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz\u00c6\u00d8\u00c5\u00e6\u00f8\u00e5-+.,:/()=");
    for (const QChar c : required) {
        SCOPED_TRACE(QString(c).toStdString());
        const auto list = glyph(c.unicode());
        ASSERT_FALSE(list.empty());
        // Starting as if a stroke had just ended makes the first vertex obey the same rule as one
        // after a 9. The digits 1, 1, 9 pass, while 9, 9 fails at the second.
        QString previous = QStringLiteral("9");
        for (const symbtype *v : list) {
            QString gkod, gkod2;
            splitGkod(v->pkode, gkod, gkod2);
            EXPECT_TRUE(gkod == "1" || gkod == "9") << v->pkode.toStdString();
            if (previous == "9") {
                EXPECT_EQ(gkod, "1") << "a stroke starts with 1";
            }
            previous = gkod;
            // The readers add 1e-13 to every value.
            EXPECT_GE(v->xp, -1.0 - 1e-9);
            // Right of the origin means negative xp, so the cell spans -1 to 0 across and -0.25 to
            // 1 in height. The margin of 1e-9 is far wider than the 1e-13 that is added.
            EXPECT_LE(v->xp, 1e-9);
            EXPECT_GE(v->yp, -0.25 - 1e-9);
            EXPECT_LE(v->yp, 1.0 + 1e-9);
        }
        EXPECT_EQ(previous, "9") << "the last stroke ends with 9";
    }
}

}  // namespace
