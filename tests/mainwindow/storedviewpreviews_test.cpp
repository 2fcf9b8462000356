// The previews of the stored views while "&Mini Vinduer" is on, and the
// switch kept in the registry.

#include "support/commandmachinefixture.h"

#include "platform/registry.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace {

using StoredViewPreviews = qeltest::CommandMachineTest;

TEST_F(StoredViewPreviews, WithMiniVinduerOnAViewButtonShowsThePreviewOfItsView)
{
    TTyxMainForm &main = shownForm();
    QToolButton *button = main.toolButtons.value("ToolButton28");
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);

    // Off: nothing.
    QApplication::sendEvent(button, &enter);
    // The preview label is made when first needed, so with the switch off there is none to find.
    EXPECT_EQ(main.findChild<QLabel *>("WinSelectF"), nullptr);

    main.menus.item("MiniVinduer1")->trigger();
    EXPECT_TRUE(miniViewsOn);
    EXPECT_TRUE(main.menus.isChecked("MiniVinduer1"));
    // viewBitmaps counts from 0: index 2 is the picture of the third view, whose button is
    // ToolButton28.
    main.viewBitmaps[2] = QImage(40, 30, QImage::Format_RGB32);
    main.viewBitmaps[2].fill(Qt::red);
    QApplication::sendEvent(button, &enter);
    auto *preview = main.findChild<QLabel *>("WinSelectF");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->width(), 400);
    // The width is fixed at 400 and the height follows the map's shape: a map of 800 x 600 gives
    // 300.
    EXPECT_EQ(preview->height(), qRound(400.0 * map().height() / map().width()));
    EXPECT_EQ(preview->x(), main.x() + button->mapTo(&main, QPoint(0, 0)).x());
    // The place is given on the screen, 70 pixels below the map's upper edge.
    EXPECT_EQ(preview->y(), main.y() + map().mapTo(&main, QPoint(0, 0)).y() + 70);
    EXPECT_EQ(preview->pixmap().toImage().pixel(5, 5), QColor(Qt::red).rgb());

    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(preview->isVisible());

    // Switched off while shown: hidden at once.
    QApplication::sendEvent(button, &enter);
    main.menus.item("MiniVinduer1")->trigger();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(main.menus.isChecked("MiniVinduer1"));
}

TEST_F(StoredViewPreviews, MiniVinduerIsKeptInTheRegistry)
{
    {
        TTyxMainForm &main = createForm();
        main.menus.item("MiniVinduer1")->trigger();
        main.close();
        // The form is closed and destroyed before the registry is read, so the value must have
        // been stored by then. The reference main is dead from here.
        form.reset();
    }
    EXPECT_EQ(platform::Registry("Software\\qel\\tyx").readString("miniViews"), "1");
    TTyxMainForm &again = createForm();
    EXPECT_TRUE(miniViewsOn);
    // The new form has a menu of its own, so its check mark must be set while the form is made.
    EXPECT_TRUE(again.menus.isChecked("MiniVinduer1"));
}

}  // namespace
