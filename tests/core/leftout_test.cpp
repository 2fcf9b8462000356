// A reading's report of what it left out: "<source>: <what>", each further
// thing on a line of its own, in the error window that waits for the user,
// however short the report is (a short error message closes by itself).

#include "core/errorwindow.h"
#include "core/leftout.h"
#include "support/baselayer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class LeftOut : public qeltest::BaseLayerTest {};

TEST_F(LeftOut, TheReportNamesTheSourceAndEachThingLeftOut)
{
    const struct {
        const char *what;
        QStringList leftOut;
        QString message;
    } cases[] = {
        {"one thing", {QStringLiteral("1 koordinat er udeladt.")}, QStringLiteral("a.ply: 1 koordinat er udeladt.")},
        {"two things, one of two lines",
         {QStringLiteral("2 koter er udeladt.\n1 flade er udeladt."), QStringLiteral("1 hul er indlæst som flade.")},
         QStringLiteral("a.ply: 2 koter er udeladt.\n1 flade er udeladt.\n1 hul er indlæst som flade.")},
        {"nothing", {QString(), QStringLiteral("  ")}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(leftOutMessage(QStringLiteral("a.ply"), c.leftOut), c.message);
    }
}

TEST_F(LeftOut, AShortReportWaitsUntilTheUserClosesIt)
{
    resetErrorWindow();
    errWinCloseDelayMs = 20;
    reportLeftOut(QStringLiteral("a.ply"), {QStringLiteral("1 koordinat er udeladt.")});
    TerrFrm *window = TerrFrm::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lastMessage(), QStringLiteral("a.ply: 1 koordinat er udeladt."));
    EXPECT_TRUE(window->waitsForUser());
    QTest::qWait(10 * errWinCloseDelayMs);
    EXPECT_EQ(TerrFrm::current(), window);

    // Nothing left out: no window.
    resetErrorWindow();
    reportLeftOut(QStringLiteral("a.ply"), {QString()});
    EXPECT_EQ(TerrFrm::current(), nullptr);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

}  // namespace
