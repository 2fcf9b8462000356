#include "toolwindowfixture.h"

#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/resetmenus.h"
#include "platform/registry.h"
#include "toolwindows/toolwindowarrangement.h"
#include "toolwindows/toolwindowplacement.h"

#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QTest>

#include <algorithm>

namespace {

using ToolWindowPlaces = qeltest::ToolWindowTest;

TEST(ToolWindowPlacement, AWindowIsBroughtOntoTheScreenItIsShownOn)
{
    const ScreenMeasures single{1920, 1080, 1920, 0};
    const ScreenMeasures secondMonitor{1920, 1080, 3840, 1920};
    const struct {
        QRect frame;
        ScreenMeasures screens;
        QPoint expected;
    } cases[] = {
        {{100, 200, 300, 40}, single, {100, 200}},
        // Beyond the desktop: 2 pixels from the primary screen's right edge.
        {{5000, 200, 300, 40}, single, {1920 - 300 - 2, 200}},
        // Below the screen: 2 pixels above its bottom.
        {{100, 1500, 300, 40}, single, {100, 1080 - 40 - 2}},
        // The main window on a second monitor: a left edge on the primary
        // screen moves along; shown again there, it stays.
        {{100, 200, 300, 40}, secondMonitor, {2020, 200}},
        {{2020, 200, 300, 40}, secondMonitor, {2020, 200}},
        {{3000, 200, 300, 40}, secondMonitor, {3000, 200}},
        {{1900, 200, 300, 40}, secondMonitor, {3820, 200}},
        // Moved along beyond the desktop: back at the primary screen's edge.
        {{1930, 200, 300, 40}, {1920, 1080, 2500, 600}, {1930, 200}},
        {{1000, 200, 300, 40}, {1920, 1080, 2500, 1920}, {1920 - 300 - 2, 200}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(placeShownToolWindow(c.frame, c.screens), c.expected) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(ToolWindowArrangement, TheWindowsStandInRowsAlongTheRightEdge)
{
    const QHash<QString, QSize> frames = {
        {"TtegnTFrm", {353, 40}}, {"TUdvTFrm", {480, 40}},    {"TkonstruTFrm", {480, 40}},
        {"TredTfrm", {205, 40}},  {"TredObjTfrm", {205, 40}}, {"TmaalTFrm", {166, 40}},
        {"TD3TFrm", {80, 40}},    {"TwebTFrm", {146, 40}},    {"TZoomVaTFrm", {122, 40}},
        {"TskiterparTFrm", {250, 40}}, {"TNavTF", {283, 40}},
    };
    const ArrangementEdges edges{1000, 100, 2000};
    const auto places = toolWindowArrangement(edges, frames);
    QHash<QString, QPoint> at;
    for (const auto &[name, place] : places)
        at.insert(name, place);
    ASSERT_EQ(at.size(), 11);
    const int step = 40 + 12;
    const struct {
        const char *name;
        int row;
    } rows[] = {{"TtegnTFrm", 0},   {"TUdvTFrm", 1},    {"TkonstruTFrm", 2},   {"TredTfrm", 3},
                {"TredObjTfrm", 4}, {"TmaalTFrm", 5},   {"TD3TFrm", 6},        {"TZoomVaTFrm", 7},
                {"TskiterparTFrm", 8}, {"TNavTF", 9}};
    for (const auto &r : rows)
        EXPECT_EQ(at.value(r.name), QPoint(1000 - frames.value(r.name).width(), 100 + r.row * step)) << r.name;
    EXPECT_EQ(at.value("TwebTFrm"), QPoint(1000 - 146 - 80, 100 + 6 * step));

    // A low client area: rows 6 to 9 go one step above its height; the rows
    // above stay.
    const auto low = toolWindowArrangement({1000, 100, 350}, frames);
    for (const auto &[name, place] : low) {
        if (name == "TNavTF" || name == "TD3TFrm" || name == "TwebTFrm" || name == "TZoomVaTFrm" ||
            name == "TskiterparTFrm") {
            EXPECT_EQ(place.y(), 350 - step) << name.toStdString();
        }
        if (name == "TmaalTFrm") {
            EXPECT_EQ(place.y(), 100 + 5 * step);
        }
    }
}

TEST_F(ToolWindowPlaces, ArrangingMovesShownAndHiddenWindowsAlongTheMainWindow)
{
    TTyxMainForm &main = formWithToolWindows();
    main.move(10, 20);
    window("TNavTF")->open();
    main.menus.item("Resetmenuer1")->trigger();
    const ArrangementEdges edges = arrangementEdges(main);
    EXPECT_EQ(edges.right, main.frameGeometry().left() + main.width());
    for (const QString &name : toolWindowNames()) {
        TToolWindowFrame *w = findToolWindow(main, name);
        const std::optional<QPoint> place = arrangedPlace(main, name);
        if (name == "TKoteFrm" || name == "TsymbRotFrm") {
            EXPECT_FALSE(place);
            continue;
        }
        ASSERT_TRUE(place) << name.toStdString();
        EXPECT_EQ(w->pos(), *place) << name.toStdString();
    }
    EXPECT_EQ(window("TtegnTFrm")->pos().y(), edges.top);
    EXPECT_TRUE(window("TNavTF")->isVisible());
    EXPECT_FALSE(window("TtegnTFrm")->isVisible());
}

// The reset of the windows' places looks the tool windows up among the main
// window's children by their class: the menu bar, the tool bar and the
// status bar are children too, and must not pass for tool windows.
TEST_F(ToolWindowPlaces, OnlyToolWindowsAreFoundAmongTheMainWindowsChildren)
{
    TTyxMainForm &main = formWithToolWindows();
    const QList<TToolWindowFrame *> found = main.findChildren<TToolWindowFrame *>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(found.size(), toolWindowNames().size());
    for (TToolWindowFrame *w : found)
        EXPECT_TRUE(toolWindowNames().contains(w->objectName())) << w->metaObject()->className();
    EXPECT_FALSE(qobject_cast<TToolWindowFrame *>(main.menuBar()));
}

TEST_F(ToolWindowPlaces, KeptPlacementsFollowTheEndOfAMove)
{
    TTyxMainForm &main = formWithToolWindows();
    TToolWindowFrame *tegn = window("TtegnTFrm");
    tegn->placeAt({5, 5});
    main.move(main.pos() + QPoint(7, 3));
    QTest::qWait(400);
    EXPECT_EQ(tegn->pos(), QPoint(5, 5)) << "placements not kept";

    main.keepMenuPlacements = true;
    main.move(main.pos() + QPoint(7, 3));
    QTRY_COMPARE_WITH_TIMEOUT(tegn->pos(), *arrangedPlace(main, "TtegnTFrm"), 2000);
}

TEST_F(ToolWindowPlaces, ShownWindowsAndTheirPlacesOutliveTheProgram)
{
    QRect tegnInside;
    {
        TTyxMainForm &main = formWithToolWindows();
        window("TtegnTFrm")->open();
        window("TtegnTFrm")->placeAt({120, 130});
        tegnInside = window("TtegnTFrm")->geometry();
        window("TNavTF")->open();
        window("TNavTF")->placeAt({140, 330});
        window("TNavTF")->close();
        window("TsymbRotFrm")->open();
        window("TsymbRotFrm")->setGeometry(200, 150, 260, 44);
        ASSERT_TRUE(main.close());
        form.reset();
    }
    EXPECT_EQ(platform::Registry("\\Software\\qel\\tyx\\menus").readString("menu3"), "1");
    EXPECT_EQ(platform::Registry("\\Software\\qel\\tyx\\menus").readString("menu13"), "0");
    EXPECT_EQ(platform::Registry("\\Software\\qel\\winstate\\tyx\\menut1").readInteger("Left"), tegnInside.x());

    TTyxMainForm &main = formWithToolWindows();
    main.RestoreMenusReg();
    EXPECT_TRUE(window("TtegnTFrm")->isVisible());
    EXPECT_TRUE(main.menus.isChecked("egn1"));
    EXPECT_EQ(window("TtegnTFrm")->pos(), QPoint(120, 130));
    EXPECT_FALSE(window("TNavTF")->isVisible());
    window("TNavTF")->open();
    EXPECT_EQ(window("TNavTF")->pos(), QPoint(140, 330));
    // "Symbol rotation" keeps its size too; it was not among the shown slots.
    EXPECT_FALSE(window("TsymbRotFrm")->isVisible());
    EXPECT_EQ(window("TsymbRotFrm")->size(), QSize(260, 44));
}

TEST_F(ToolWindowPlaces, ResetWindowsForgetTheirPlaces)
{
    int rotationLeft = 0;
    {
        TTyxMainForm &main = formWithToolWindows();
        window("TtegnTFrm")->open();
        window("TtegnTFrm")->placeAt({120, 130});
        window("TsymbRotFrm")->placeAt({150, 160});
        rotationLeft = window("TsymbRotFrm")->geometry().x();
        ResetMenusReg(main);
        EXPECT_FALSE(window("TtegnTFrm")->isVisible());
        ASSERT_TRUE(main.close());
        form.reset();
    }
    EXPECT_FALSE(platform::Registry::keyExists("\\Software\\qel\\winstate\\tyx\\menut1"));
    // "Symbol rotation" is not reset.
    EXPECT_EQ(platform::Registry("\\Software\\qel\\winstate\\tyx\\menusymbrot1").readInteger("Left"), rotationLeft);

    TTyxMainForm &main = formWithToolWindows();
    main.RestoreMenusReg();
    EXPECT_FALSE(window("TtegnTFrm")->isVisible());
    // Shown again, it opens at its first place: its place in the arrangement,
    // whole on the main window's screen.
    main.move(0, 0);
    window("TtegnTFrm")->open();
    const QPoint first = *arrangedPlace(main, "TtegnTFrm");
    const QSize size = window("TtegnTFrm")->frameGeometry().size();
    QPoint expected = placeShownToolWindow(QRect(first, size), currentScreenMeasures(main));
    const QRect area = main.screen()->availableGeometry();
    expected.setX(std::clamp(expected.x(), area.left(), area.right() + 1 - size.width()));
    expected.setY(std::clamp(expected.y(), area.top(), area.bottom() + 1 - size.height()));
    EXPECT_EQ(window("TtegnTFrm")->pos(), expected);
}

TEST_F(ToolWindowPlaces, TheMainWindowComesBackWhereItWasWithItsMapDrawnAtThatSize)
{
    {
        TTyxMainForm &main = shownForm();
        main.setGeometry(30, 40, 640, 480);
        ASSERT_TRUE(main.close());
        form.reset();
    }
    const platform::Registry stored(mainWindowStateKey);
    EXPECT_EQ(stored.readInteger("Width"), 640);
    EXPECT_EQ(stored.readInteger("Height"), 480);

    TTyxMainForm &main = createForm();
    EXPECT_EQ(main.size(), QSize(640, 480));
    EXPECT_EQ(main.geometry().topLeft(), QPoint(30, 40));
    // The first map is drawn for the restored window.
    EXPECT_EQ(main.Image1->picture().size(), main.Image1->size());
}

// Two tool windows opened one after the other, each in the middle of the
// main window by its first place, stand beside each other: the second
// leaves the field of the first readable.
TEST_F(ToolWindowPlaces, AWindowOpenedInTheMiddleStandsBesideTheToolWindowsAlreadyOpen)
{
    TTyxMainForm &main = formWithToolWindows();
    main.menus.item("Aktivkote1")->trigger();
    main.menus.item("Aktivsymbolrotation1")->trigger();
    TToolWindowFrame *height = window("TKoteFrm");
    TToolWindowFrame *rotation = window("TsymbRotFrm");
    ASSERT_TRUE(height->isVisible());
    ASSERT_TRUE(rotation->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rotation));
    const QRect first = height->windowHandle()->frameGeometry();
    const QRect second = rotation->windowHandle()->frameGeometry();
    EXPECT_FALSE(first.intersects(second)) << second.x() << "," << second.y() << " over " << first.x() << ","
                                           << first.y();
    EXPECT_TRUE(main.screen()->availableGeometry().contains(second));
}

// The main window opens whole on the screen: at the first start (nothing
// kept) and from a kept place that lies off the screens the machine has now.
TEST_F(ToolWindowPlaces, TheMainWindowOpensWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TTyxMainForm &main = createForm();
        EXPECT_TRUE(area.contains(main.geometry()))
            << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
        form.reset();
    }
    platform::Registry stored(mainWindowStateKey);
    stored.writeInteger("Left", area.left() - 2000);
    stored.writeInteger("Top", area.top() - 1500);
    stored.writeInteger("Width", 640);
    stored.writeInteger("Height", 480);
    stored.writeInteger("State", 0);
    TTyxMainForm &main = createForm();
    EXPECT_EQ(main.size(), QSize(640, 480));
    EXPECT_TRUE(area.contains(main.geometry())) << main.x() << "," << main.y();
}

}  // namespace
