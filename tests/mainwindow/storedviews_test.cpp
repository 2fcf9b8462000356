/*
 * Checks the choice of the four stored views and the preview of a view under its tool button. A
 * view can be chosen from the menu or with a button; both ways set viewIdx, redraw once and move
 * the check marks of buttons and menu items together. While the mini view switch is on, entering a
 * button shows the stored picture of its view and leaving it hides the picture. The switch
 * outlives the form through the registry.
 */
#include "commandmachinefixture.h"

#include "engine/viewwindows.h"
#include "platform/registry.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace {

using StoredViews = qeltest::CommandMachineTest;

// In view order, as are the menu items below: index n - 1 belongs to view n.
const char *const viewButtons[] = {"ToolButton26", "ToolButton27", "ToolButton28", "ToolButton29"};
const char *const viewItems[] = {"Udsnit11", "Udsnit21", "Udsnit31", "Udsnit41"};

TEST_F(StoredViews, EachViewOfTheMenuAndTheButtonsIsShownWithItsButtonDown)
{
    TTyxMainForm &main = shownForm();
    // Four different views.
    for (int n = 1; n <= numUserViews; ++n)
        views[size_t(n)] = view_type{100.0 * n, 0, 100.0 * n + 50, 50, 0};
    EXPECT_TRUE(main.toolButtons.value("ToolButton26")->isChecked());

    // View 1 is current from the start, so the round begins with 3 to make its first choice a
    // change.
    for (int n : {3, 1, 4, 2}) {
        SCOPED_TRACE(n);
        const int before = redraws();
        // The menu for odd views, the buttons for even ones.
        if (n % 2)
            main.menus.item(viewItems[n - 1])->trigger();
        else
            main.toolButtons.value(viewButtons[n - 1])->click();
        EXPECT_EQ(viewIdx, n);
        // Exactly one redraw for a choice, whichever way it was made.
        EXPECT_EQ(redraws(), before + 1);
        // The left edge tells the views apart: view 3 starts at 300, view 4 at 400.
        EXPECT_NEAR(curView().xmin, 100.0 * n, 1e-9);
        // The marks exclude each other, and a choice by button must move the menu's mark as well,
        // and the other way round.
        for (int k = 1; k <= numUserViews; ++k) {
            EXPECT_EQ(main.toolButtons.value(viewButtons[k - 1])->isChecked(), k == n) << k;
            EXPECT_EQ(main.menus.isChecked(viewItems[k - 1]), k == n) << k;
        }
    }
    EXPECT_EQ(main.menus.item("Udsnit31")->shortcut(), QKeySequence("Ctrl+3"));
}

TEST_F(StoredViews, WithMiniVinduerOnAViewButtonShowsThePreviewOfItsView)
{
    TTyxMainForm &main = shownForm();
    QToolButton *button = main.toolButtons.value("ToolButton28");
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);

    // Off: nothing.
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(main.findChild<QLabel *>("WinSelectF"), nullptr);

    main.menus.item("MiniVinduer1")->trigger();
    EXPECT_TRUE(miniViewsOn);
    EXPECT_TRUE(main.menus.isChecked("MiniVinduer1"));
    // The pictures count from 0 while views counts from 1, so view 3 has its picture at index 2.
    main.viewBitmaps[2] = QImage(40, 30, QImage::Format_RGB32);
    main.viewBitmaps[2].fill(Qt::red);
    QApplication::sendEvent(button, &enter);
    auto *preview = main.findChild<QLabel *>("WinSelectF");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->width(), 400);
    EXPECT_EQ(preview->height(), qRound(400.0 * map().height() / map().width()));
    EXPECT_EQ(preview->x(), main.x() + button->mapTo(&main, QPoint(0, 0)).x());
    EXPECT_EQ(preview->y(), main.y() + map().mapTo(&main, QPoint(0, 0)).y() + 70);
    EXPECT_EQ(preview->pixmap().toImage().pixel(5, 5), QColor(Qt::red).rgb());

    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(preview->isVisible());

    // Switched off while shown: hidden at once.
    QApplication::sendEvent(button, &enter);
    // No leave event is sent here: switching off must hide the preview by itself.
    main.menus.item("MiniVinduer1")->trigger();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(main.menus.isChecked("MiniVinduer1"));
}

TEST_F(StoredViews, MiniVinduerIsKeptInTheRegistry)
{
    {
        TTyxMainForm &main = createForm();
        main.menus.item("MiniVinduer1")->trigger();
        main.close();
        // Ends the first form completely, so that the second one has to start from what was
        // stored.
        form.reset();
    }
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").readString("miniViews"), "1");
    TTyxMainForm &again = createForm();
    EXPECT_TRUE(miniViewsOn);
    EXPECT_TRUE(again.menus.isChecked("MiniVinduer1"));
}

}  // namespace
