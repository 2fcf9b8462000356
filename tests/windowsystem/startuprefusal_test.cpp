// Tyxmain started on a point file larger than the memory it may take, run
// as the user runs it under the window manager: the refusal comes in the
// error window above the main window once that is shown, and stays there
// until the user closes it.

#include "windowsystem/limitedprogram.h"

#include "mainwindow/tyxmainform.h"
#include "params/startup.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class StartupRefusal : public qeltest::LimitedProgram {
protected:
    StartupRefusal() : LimitedProgram(QStringLiteral("tyxmain"), tyxTraceMarker) {}
};

bool isMainWindow(const QString &title) { return title.startsWith(mainCaptionPrefix); }

TEST_F(StartupRefusal, TheRefusalComesAboveTheMainWindowAndWaitsForTheUser)
{
    // The records of these points take far more than the room left beside
    // what the program holds up on a small file, whatever that held of
    // reserve it let go again (600000 points fitted at times).
    constexpr int points = 2'000'000;
    // Beside that, a stack (8 MB of address space) for each thread the
    // drawing of the empty document may start.
    const qint64 room = (qint64(40) << 20) + qint64(2) * QThread::idealThreadCount() * (qint64(8) << 20);
    ASSERT_NO_FATAL_FAILURE(startOnALargeFile(points, room, isMainWindow));
    const QString refusal = QStringLiteral(" * err_win: Der er ikke hukommelse nok til at indlæse filen ");
    EXPECT_TRUE(waitFor([&] { return trace().contains(refusal); }, 30000)) << trace().right(2000).toStdString();
    // The error window comes, above the main window, and waits.
    expectWaitingErrorAbove(isMainWindow);
}

}  // namespace
