#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(Paths, FoldersEndWithSlash)
{
    EXPECT_EQ(platform::withSlash("/a/b"), "/a/b/");
    EXPECT_EQ(platform::withSlash("/a/b/"), "/a/b/");
    EXPECT_TRUE(platform::programDir().endsWith('/'));
    EXPECT_TRUE(platform::tempDir().endsWith('/'));
}

}  // namespace
