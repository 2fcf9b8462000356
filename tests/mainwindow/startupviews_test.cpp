// The views of the start-up file are those that opening the same file with
// "Å&bn..." gives: the windows the file does not give fit its data, never
// the empty windows the program starts with.

#include "support/mainwindowfixture.h"

#include "core/recordlines.h"
#include "support/scripteddialogs.h"

#include <QAction>

#include <cmath>

namespace {

// The four values of each view line of a saved point file, by view number.
QList<QList<double>> savedViewsOfStartupTest(const QString &file)
{
    QStringList lines;
    platform::readTextLines(file, lines);
    QList<QList<double>> values(numUserViews + 1);
    for (const QString &line : lines) {
        const int nr = viewLineNr(line);
        if (nr == 0)
            continue;
        for (const QString &field : line.mid(8).split(u' ', Qt::SkipEmptyParts))
            values[nr] << field.toDouble();
    }
    return values;
}

struct StartupViewsCase {
    const char *what;
    QStringList viewLines;
};

void PrintTo(const StartupViewsCase &c, std::ostream *os) { *os << c.what; }

class StartupViews : public qeltest::MainWindowTest, public ::testing::WithParamInterface<StartupViewsCase> {};

TEST_P(StartupViews, AFileGivesTheSameViewsAtStartUpAsWithOpen)
{
    // The fixture's data lie from (200, 100) to (230, 110) internally.
    QStringList lines;
    platform::readTextLines(pointFile(), lines);
    lines = GetParam().viewLines + lines;
    writeLines(pointFile(), lines);
    writeLines(path("kopi.pkt"), lines);

    TTyxMainForm &main = createForm();
    main.menus.item("Save1")->trigger();
    const QList<QList<double>> atStartUp = savedViewsOfStartupTest(pointFile());

    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path("kopi.pkt")});
    main.menus.item("Open1")->trigger();
    ASSERT_EQ(dataFileName, path("kopi.pkt"));
    main.menus.item("Save1")->trigger();
    const QList<QList<double>> withOpen = savedViewsOfStartupTest(path("kopi.pkt"));

    EXPECT_EQ(atStartUp, withOpen);
    // View 1, the current window, holds the data with its margins of 1 % of
    // the larger side (30), and no more than the map's shape adds: file
    // values (north, east) of its lower and upper corner.
    ASSERT_EQ(atStartUp[1].size(), 4);
    EXPECT_LE(atStartUp[1][0], 100.0 - 0.3 + 1e-6);
    EXPECT_LE(atStartUp[1][1], 200.0 - 0.3 + 1e-6);
    EXPECT_GE(atStartUp[1][2], 110.0 + 0.3 - 1e-6);
    EXPECT_GE(atStartUp[1][3], 230.0 + 0.3 - 1e-6);
    for (double value : atStartUp[1])
        EXPECT_LT(std::fabs(value - 150.0), 200.0) << "a window near the data";
    // View 3 is in neither file: it is the data's box.
    EXPECT_EQ(atStartUp[3], (QList<double>{100.0, 200.0, 110.0, 230.0}));
    EXPECT_TRUE(dialogs.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupViews,
    ::testing::Values(StartupViewsCase{"NoViewLines", {}},
                      StartupViewsCase{"AViewLineThatCannotBeReadAndOneMissing",
                                       {" 8 V1==> 100.000 200.000 x 230.000", " 8 V2==> 0 0 50 50",
                                        " 8 V4==> 10 20 30 40"}}),
    [](const auto &info) { return std::string(info.param.what); });

}  // namespace
