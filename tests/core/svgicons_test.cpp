/*
 * Checks that a list file of SVG names fills the shared icon collection, and that icons are scaled
 * and drawn in the right place. The collection and svgSymbolFiles run in parallel, so an index
 * means the same file in both. Loading replaces the two together and appending extends them
 * together. Both are global, which is why the tests read them directly after each call.
 */
#include "core/svgicons.h"

#include "core/errorwindow.h"
#include "core/picturecache.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/testdata.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {


class SvgIcons : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Ten minutes in milliseconds, far longer than a test should take to read the messages.
        errWinCloseDelayMs = 600000;
    }

    // Each call overwrites the same file, so a test can write a new list but not hold two at once.
    QString writeList(const QStringList &lines)
    {
        const QString file = m_dir.filePath(QStringLiteral("liste.lis"));
        EXPECT_TRUE(platform::writeTextLines(file, lines));
        return file;
    }

    static TSvgIconCollection &icons() { return SVGDM.SVGIconImageCollection1; }

    QTemporaryDir m_dir;
};

TEST_F(SvgIcons, ListFileFillsTheCollectionInOrder)
{
    ASSERT_TRUE(loadSvgIcons(qeltest::symbolFixture("svgliste.lis")));
    // svgSymbolFiles keeps the names as the list has them, while fileName gives the path in the
    // list's own folder.
    EXPECT_EQ(svgSymbolFiles, (QStringList{"circle.svg", "square.svg"}));
    ASSERT_EQ(icons().count(), 2);
    EXPECT_EQ(icons().name(0), "circle");
    EXPECT_EQ(icons().name(1), "square");
    EXPECT_EQ(icons().fileName(1), qeltest::symbolFixture("square.svg"));
    EXPECT_TRUE(icons().isValid(0));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

// A file that cannot be read keeps its place, so the icons after it keep the
// numbers that the code table gives them.
TEST_F(SvgIcons, AnUnreadableFileKeepsItsPlace)
{
    // In order: a good file, a missing one, a blank line, a picture that is not SVG and a good
    // file. All five take a place, but only the missing file and the PNG give a message.
    const QString list = writeList({qeltest::symbolFixture("circle.svg"), "mangler.svg", "", qeltest::symbolFixture("alpha.png"), qeltest::symbolFixture("square.svg")});
    EXPECT_FALSE(loadSvgIcons(list));
    ASSERT_EQ(icons().count(), 5);
    EXPECT_EQ(svgSymbolFiles.size(), 5);
    const bool valid[] = {true, false, false, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(icons().isValid(i), valid[i]) << i;
    EXPECT_EQ(icons().name(4), "square");
    EXPECT_TRUE(icons().image(1, QSize(16, 16)).isNull());
    EXPECT_EQ(errWinShownMessages(),
              (QStringList{"Fejl i fil:\nmangler.svg", "Fejl i fil:\n" + qeltest::symbolFixture("alpha.png")}));
}

TEST_F(SvgIcons, ReloadingReplacesBothLists)
{
    loadSvgIcons(qeltest::symbolFixture("svgliste.lis"));
    EXPECT_TRUE(loadSvgIcons(writeList({qeltest::symbolFixture("square.svg")})));
    EXPECT_EQ(icons().count(), 1);
    EXPECT_EQ(svgSymbolFiles, QStringList{qeltest::symbolFixture("square.svg")});

    // An empty list file counts as a successful load, whereas the missing file below returns
    // false. Both leave the lists empty.
    EXPECT_TRUE(loadSvgIcons(writeList({})));
    EXPECT_EQ(icons().count(), 0);
    EXPECT_TRUE(svgSymbolFiles.isEmpty());

    loadSvgIcons(qeltest::symbolFixture("svgliste.lis"));
    EXPECT_FALSE(loadSvgIcons(m_dir.filePath(QStringLiteral("findes-ikke.lis"))));
    EXPECT_EQ(icons().count(), 0);
    EXPECT_TRUE(svgSymbolFiles.isEmpty());
}

TEST_F(SvgIcons, IconsKeepTheirProportions)
{
    loadSvgIcons(qeltest::symbolFixture("svgliste.lis"));
    // The circle picture is twice as wide as high, so a 32 by 32 request gives 32 by 16 rather
    // than a padded square.
    EXPECT_EQ(icons().image(0, QSize(32, 32)).size(), QSize(32, 16));
    EXPECT_EQ(icons().image(1, QSize(32, 32)).size(), QSize(32, 32));
    EXPECT_TRUE(icons().image(2, QSize(32, 32)).isNull());
    EXPECT_TRUE(icons().image(-1, QSize(32, 32)).isNull());
}

TEST_F(SvgIcons, DrawCentresTheIconInTheRectangle)
{
    loadSvgIcons(qeltest::symbolFixture("svgliste.lis"));
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read and the canvas is filled
        // again.
        QPainter painter(&canvas);
        icons().draw(painter, QRect(10, 10, 40, 40), 0);
        // There is no icon 7, so nothing may be drawn and pixel (5, 5) stays white.
        icons().draw(painter, QRect(0, 0, 10, 10), 7);
    }
    // The 2:1 picture fills the width and a band of half the height in the middle.
    EXPECT_EQ(canvas.pixel(30, 30), qRgb(255, 0, 0));
    // The band is 20 high inside a rectangle from y 10 to 49, so it starts at y 20 and y 14 lies
    // above it.
    EXPECT_EQ(canvas.pixel(30, 14), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 255, 255));

    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // With false the square icon is stretched to 40 by 20. Kept in proportion it would be 20
        // wide, from x 20 to 39, and both corner pixels checked below would be white.
        icons().draw(painter, QRect(10, 10, 40, 20), 1, false);
    }
    EXPECT_EQ(canvas.pixel(11, 11), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(48, 28), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(30, 32), qRgb(255, 255, 255));
}

TEST_F(SvgIcons, AppendingIsAllOrNothing)
{
    loadSvgIcons(qeltest::symbolFixture("svgliste.lis"));
    // The first file is good, but the second makes the whole call fail, so not even the first is
    // added. The failure shows only in the return value; no message is expected.
    EXPECT_FALSE(appendSvgIcons({qeltest::symbolFixture("square.svg"), qeltest::symbolFixture("alpha.png")}));
    EXPECT_EQ(icons().count(), 2);
    EXPECT_EQ(svgSymbolFiles.size(), 2);

    EXPECT_TRUE(appendSvgIcons({qeltest::symbolFixture("square.svg"), qeltest::symbolFixture("circle.svg")}));
    EXPECT_EQ(icons().count(), 4);
    EXPECT_EQ(svgSymbolFiles.mid(2), (QStringList{qeltest::symbolFixture("square.svg"), qeltest::symbolFixture("circle.svg")}));
    EXPECT_EQ(icons().name(3), "circle");
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

}  // namespace
