// Qeleditor's windows whole on the screen, as the window manager frames
// them: its main window where it was closed last, at the screen's edge,
// and its dialog "Søg" opened for a main window that the user pushed
// partly beyond the screen. The frame's title bar and borders count.

#include "windowsystem/desktopwatch.h"

#include "editor/finddialogs.h"
#include "editor/texteditform.h"
#include "platform/registry.h"
#include "support/guilayer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString editorPlaceKey = QStringLiteral("\\Software\\qel\\winstate\\qeleditor");

class WholeOnScreen : public qeltest::GuiLayerTest, protected qeltest::DesktopWatch {
protected:
    void SetUp() override
    {
        expectWindowManager();
        platform::Registry::deleteKey(editorPlaceKey);
        // No window of the program has a frame yet, as at start-up: the
        // frame a window will get is not known when it is placed.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
    }
    void TearDown() override { platform::Registry::deleteKey(editorPlaceKey); }

    // Waits until window's frame lies whole on the screen and stands still
    // there; false when it does not within the wait.
    bool wholeOnScreen(const QWidget &window)
    {
        const QRect screen = desktop.screen();
        return QTest::qWaitFor([&] { return screen.contains(desktop.frameOf(window)); }, waitMs) &&
               settled(window) && screen.contains(desktop.frameOf(window));
    }
};

// Closed at (1020, 395) with 900 x 700 on a screen of 1920 x 1080, the
// editor opens again whole on the screen at the nearest place: its frame
// against the screen's right and lower edges, its size kept.
TEST_F(WholeOnScreen, QeleditorsMainWindowOpensWholeWhereItWasClosedAtTheEdge)
{
    ASSERT_EQ(desktop.screen().size(), QSize(1920, 1080));
    {
        platform::Registry place(editorPlaceKey);
        place.writeInteger(QStringLiteral("Left"), 1020);
        place.writeInteger(QStringLiteral("Top"), 395);
        place.writeInteger(QStringLiteral("Width"), 900);
        place.writeInteger(QStringLiteral("Height"), 700);
    }
    TEditForm form(nullptr, TEditForm::Build::Qeleditor);
    form.show();
    ASSERT_TRUE(framed(form));
    EXPECT_TRUE(wholeOnScreen(form)) << qPrintable(rectText(desktop.frameOf(form)));
    const QRect frame = desktop.frameOf(form);
    // Moved no further than onto the screen: it reached beyond both edges.
    EXPECT_EQ(frame.right(), 1919) << qPrintable(rectText(frame));
    EXPECT_EQ(frame.bottom(), 1079) << qPrintable(rectText(frame));
    EXPECT_EQ(form.size(), QSize(900, 700));
}

// "Søg" opens centred on the editor where that leaves it whole on the
// screen; for an editor pushed partly below and right of the screen it
// opens whole on the screen all the same, frame and all.
TEST_F(WholeOnScreen, QeleditorsSearchDialogOpensWholeForAWindowBeyondTheScreen)
{
    TEditForm form(nullptr, TEditForm::Build::Qeleditor);
    form.resize(900, 700);
    form.show();
    ASSERT_TRUE(framed(form));
    ASSERT_TRUE(wholeOnScreen(form));
    // The user drags it down and right, two thirds of it beyond the screen.
    const QRect screen = desktop.screen();
    form.move(screen.right() - 300, screen.bottom() - 230);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.frameOf(form).topLeft().y() > screen.bottom() - 300; }, waitMs))
        << qPrintable(rectText(desktop.frameOf(form)));
    ASSERT_TRUE(settled(form));

    form.action(QStringLiteral("Sog1"))->trigger();
    QDialog *search = form.FindDialog1;
    ASSERT_TRUE(search && search->isVisible());
    ASSERT_TRUE(framed(*search));
    EXPECT_TRUE(wholeOnScreen(*search)) << qPrintable(rectText(desktop.frameOf(*search)));
    search->close();
}

}  // namespace
