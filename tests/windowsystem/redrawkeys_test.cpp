// A key typed through the X server while a long map is drawn: the window
// takes it at its next look at its input, the drawing stops and the key is
// handed on once it has stopped; meanwhile the window goes on showing the
// map it showed, not the unfinished one; the map drawn again when the
// window is idle is whole, pixel for pixel the map drawn without the key.

#include "windowsystem/programwindowfixture.h"
#include "windowsystem/xdesktop.h"

#include "engine/extents.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "platform/applicationfilters.h"
#include "render/fullredraw.h"
#include "support/appendpoint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using RedrawKeys = qeltest::ProgramWindowTest;

// The presses of the Shift key the program reads, while a redraw runs
// (modalBusy) and after it.
class ShiftPresses : public QObject {
public:
    int whileDrawing = 0;
    int after = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Shift &&
            !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++(modalBusy ? whileDrawing : after);
        return false;
    }
};

TEST_F(RedrawKeys, AKeyTypedWhileTheMapIsDrawnStopsItAndTheMapIsDrawnAgainWhole)
{
    TTyxMainForm &main = mainWindow();
    keyboardInTheMap(main);
    clearPktList();
    clearTxtList();
    antiAliasLines = true;
    showPointMarks = false;
    QRandomGenerator random(85);
    constexpr int lines = 4000, vertices = 10;
    int number = 0;
    for (int line = 0; line < lines; ++line)
        for (int k = 0; k < vertices; ++k)
            qeltest::appendPoint(QString::number(++number),
                                 k + 1 == vertices ? QStringLiteral("K1.9") : QStringLiteral("K1.1"),
                                 100 + random.bounded(400.0), 200 + random.bounded(300.0));
    zoomAll(false);
    main.redrawMap();
    ASSERT_FALSE(main.mapUnfinished);
    ASSERT_EQ(redrawDrawnCount, lines * vertices);
    const QImage whole = main.Bitmap.convertToFormat(QImage::Format_RGB32);
    const QImage shownBefore = main.Image1->picture().convertToFormat(QImage::Format_RGB32);

    ShiftPresses presses;
    platform::installApplicationFilter(platform::ApplicationFilter::TestLook, presses);
    // Typed at the redraw's first look at its input, through the X server:
    // the program reads it at a later look.
    bool typed = false;
    QTimer::singleShot(0, &main, [&] {
        if (!modalBusy)
            return;
        desktop.keyAhead(0xffe1);  // the left Shift
        typed = true;
    });
    main.redrawMap();
    ASSERT_TRUE(typed) << "the window answered while the map was drawn";
    EXPECT_GE(presses.whileDrawing, 1) << "the key was read while the map was drawn";
    EXPECT_TRUE(main.mapUnfinished) << "the key stopped the drawing";
    EXPECT_EQ(main.Image1->picture().convertToFormat(QImage::Format_RGB32), shownBefore)
        << "the window goes on showing the map it showed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.after >= 1; }, waitMs)) << "the key is handed on";
    platform::removeApplicationFilter(presses);

    main.Timer2Timer();
    EXPECT_FALSE(main.mapUnfinished);
    EXPECT_EQ(redrawDrawnCount, lines * vertices);
    EXPECT_EQ(main.Bitmap.convertToFormat(QImage::Format_RGB32), whole);
    EXPECT_EQ(main.Image1->picture().convertToFormat(QImage::Format_RGB32), whole);
}

}  // namespace
