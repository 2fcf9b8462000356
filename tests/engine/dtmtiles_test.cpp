/*
 * Checks findDtmFile(), which looks up in a list file the tile whose bounds hold a position. Each
 * test writes its own list through writeList() and compares two results: the returned status and
 * the file name handed back by reference. The lists are read from disk at each call, so a test can
 * rewrite the list between two lookups.
 */
#include "engine/dtmtiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DtmTiles : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on without its
    // directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The name is the same at every call and WriteOnly truncates, so a second call replaces the
    // list that an earlier returned name still points to. The file is closed, and so flushed, when
    // the local QFile is destroyed.
    QString writeList(const QByteArray &contents)
    {
        const QString name = m_dir.filePath(QStringLiteral("dtm.par"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return name;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(DtmTiles, FirstTileThatHoldsThePositionInside)
{
    // Bounds are y, x, y, x. The Dtm_B.asc line covers the same box as the first line, so the
    // expected name also shows that the earlier line wins.
    const QString list = writeList("dtm_1km_6170_575.tif,6170000,575000,6171000,576000\r\n"
                                   "\r\n"
                                   "Dtm_B.asc 6171000 576000 6170000 575000\r\n"  // maximum first
                                   "dtm_c.asc,6171000,575000,6172000,576000\r\n");
    struct Case {
        const char *what;
        double y, x;
        int result;
        const char *file;
    };
    const Case cases[] = {
        {"inside the first", 6170500, 575500, dtmTileFound, "dtm_1km_6170_575.tif"},
        {"inside the third", 6171500, 575500, dtmTileFound, "dtm_c.asc"},
        {"on the first's edge in y", 6170000, 575500, dtmTileNotCovered, ""},
        {"on the shared edge", 6171000, 575500, dtmTileNotCovered, ""},
        {"on an edge in x", 6171500, 576000, dtmTileNotCovered, ""},
        {"outside all", 6180000, 575500, dtmTileNotCovered, ""},
        {"y and x taken the other way", 575500, 6170500, dtmTileNotCovered, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty, so a lookup that finds nothing must clear the name itself.
        QString file = QStringLiteral("left over");
        EXPECT_EQ(findDtmFile(list, c.y, c.x, file), c.result);
        EXPECT_EQ(file, QString::fromUtf8(c.file));
    }
}

TEST_F(DtmTiles, BoundsInTheOtherOrderCoverTheirBox)
{
    const QString list = writeList("Dtm_B.asc 6171000 576000 6170000 575000\r\n");
    QString file;
    EXPECT_EQ(findDtmFile(list, 6170500, 575500, file), dtmTileFound);
    EXPECT_EQ(file, QStringLiteral("Dtm_B.asc"));  // the case kept
}

TEST_F(DtmTiles, MissingOrDamagedList)
{
    QString file = QStringLiteral("left over");
    QTemporaryDir elsewhere;
    EXPECT_EQ(findDtmFile(elsewhere.filePath(QStringLiteral("dtm.par")), 1, 1, file), dtmTileListMissing);
    EXPECT_TRUE(file.isEmpty());

    // The second line has a bound that is no number. At y = 5 the first line answers before it is
    // read; at y = 15 the lookup has to pass it and fails.
    const QString list = writeList("a.asc,0,0,10,10\r\nb.asc,10,0,x,20\r\n");
    EXPECT_EQ(findDtmFile(list, 5, 5, file), dtmTileFound);  // found before the damaged line
    EXPECT_EQ(findDtmFile(list, 15, 5, file), dtmTileListMissing);
    EXPECT_TRUE(file.isEmpty());
    // A bare name is a tile whose file was missing: it covers nothing.
    writeList("gone.asc\r\nb.asc,10,0,20,20\r\n");
    EXPECT_EQ(findDtmFile(list, 15, 5, file), dtmTileFound);
    EXPECT_EQ(file, QStringLiteral("b.asc"));
    EXPECT_EQ(findDtmFile(list, 5, 5, file), dtmTileNotCovered);
    // Three bounds instead of four damage the line, unlike the bare name above, which is merely
    // passed over.
    writeList("c.asc,0,0,10\r\n");
    EXPECT_EQ(findDtmFile(list, 5, 5, file), dtmTileListMissing);
}

}  // namespace
