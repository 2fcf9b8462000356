#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utime.h>

namespace {

TEST(Paths, FindsFilesWhoseNameDiffersInCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Projekt/Data"));
    QFile file(dir.filePath("Projekt/Data/Zupo.PAR"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(platform::findFileNoCase(dir.filePath("projekt/DATA/zupo.par")), dir.filePath("Projekt/Data/Zupo.PAR"));
    EXPECT_EQ(platform::findFileNoCase(dir.filePath("Projekt/Data/Zupo.PAR")), dir.filePath("Projekt/Data/Zupo.PAR"));
    const QString missing = dir.filePath("projekt/data/zupo.adm");
    EXPECT_EQ(platform::findFileNoCase(missing), missing);
}

// Names in other case looked up in turn in a folder that changed long
// ago, as the folders of a picture list have, and in one that changes
// between the lookups: each found, of two names that differ only in case
// the first by name, a missing one not, and a file made since the last
// lookup found too.
TEST(Paths, FindsNamesInOtherCaseInAFolderThatChangesBetweenLookups)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Billeder"));
    for (const char *name : {"Billeder/Kort1.PNG", "Billeder/kort2.png", "Billeder/KORT3.png", "Billeder/Kort3.PNG"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto stamp = [&dir](const QDateTime &when) {
        const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
        ASSERT_EQ(utime(QFile::encodeName(dir.filePath("Billeder")).constData(), &times), 0);
    };
    const struct {
        const char *asked, *found;
    } names[] = {
        {"billeder/kort1.png", "Billeder/Kort1.PNG"}, {"BILLEDER/Kort2.PNG", "Billeder/kort2.png"},
        {"billeder/kort3.png", "Billeder/KORT3.png"}, {"billeder/kort4.png", "billeder/kort4.png"},
    };
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "a folder changed long ago" : "a folder that changes now");
        ASSERT_NO_FATAL_FAILURE(stamp(old ? QDateTime::currentDateTime().addDays(-3) : QDateTime::currentDateTime()));
        for (const auto &name : names) {
            SCOPED_TRACE(name.asked);
            EXPECT_EQ(platform::findFileNoCase(dir.filePath(name.asked)), dir.filePath(name.found));
        }
            const QString made = old ? "Billeder/Kort5.png" : "Billeder/Kort6.png";
        QFile later(dir.filePath(made));
        ASSERT_TRUE(later.open(QIODevice::WriteOnly));
        EXPECT_EQ(platform::findFileNoCase(dir.filePath(made.toLower())), dir.filePath(made));
    }
}

TEST(Paths, FoldersEndWithSlash)
{
    EXPECT_EQ(platform::withSlash("/a/b"), "/a/b/");
    EXPECT_EQ(platform::withSlash("/a/b/"), "/a/b/");
    EXPECT_TRUE(platform::programDir().endsWith('/'));
    EXPECT_TRUE(platform::tempDir().endsWith('/'));
}

}  // namespace
