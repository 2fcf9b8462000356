#include "engine/meridexbinding.h"

#include "support/baselayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MeridexBinding : public qeltest::BaseLayerTest {};

TEST_F(MeridexBinding, LoadsFromTheProgramFolder)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    ASSERT_NE(GDALCoordTransProc, nullptr);
    ASSERT_NE(GetPROJVersionProc, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(meridexProjVersion()).hasMatch())
        << meridexProjVersion().toStdString();
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(GDALCoordTransProc(500000.0, 6200000.0, 0.0, 25832, 4326, &x, &y, &z), meridexOk);
    EXPECT_EQ(x, 9.0);

    freeMeridex();
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
    EXPECT_EQ(GetPROJVersionProc, nullptr);
    EXPECT_TRUE(meridexProjVersion().isEmpty());
}

TEST_F(MeridexBinding, MissingOrBrokenLibraryLeavesItUnloaded)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    loadMeridexFrom(empty.path());
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);

    QTemporaryDir broken;
    ASSERT_TRUE(broken.isValid());
    QFile fake(broken.filePath(QLatin1String(meridexFileName)));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library\n");
    fake.close();
    loadMeridexFrom(broken.path());
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
}

TEST_F(MeridexBinding, ALoadedLibraryIsReplacedByAFailedLoad)
{
    loadMeridex();
    ASSERT_TRUE(meridexLoaded);
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    loadMeridexFrom(empty.path() + QStringLiteral("/"));
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
}

}  // namespace
