// Our programs where memory is short, run as the user runs them under the
// window manager with a limit on their address space (ulimit -v): neither
// hangs nor ends; what they cannot do they say in Danish in the error
// window above their own, which waits for the user's OK.

#include "windowsystem/limitedprogram.h"

#include "editor/qeleditorstartup.h"
#include "mainwindow/tyxmainform.h"
#include "params/startup.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class TyxmainShortOfMemory : public qeltest::LimitedProgram {
protected:
    TyxmainShortOfMemory() : LimitedProgram(QStringLiteral("tyxmain"), tyxTraceMarker) {}
};

bool isTyxmainWindow(const QString &title) { return title.startsWith(mainCaptionPrefix); }

// Started on a file that loads whole but whose map takes more than the
// memory left: the drawing neither waits for ever for a thread that cannot
// start nor leaves an empty map without a word. The refusal waits above
// the main window for the user's OK, and the program goes on.
TEST_F(TyxmainShortOfMemory, AMapItCannotDrawIsRefusedInAWindowThatWaits)
{
    // The records of these points take some 370 MB more than the program
    // holds up on a small file (its threads make that vary by some 60 MB);
    // their first drawing takes some 1000 MB more again.
    constexpr int points = 2'000'000;
    constexpr qint64 room = qint64(550) << 20;
    ASSERT_NO_FATAL_FAILURE(startOnALargeFile(points, room, isTyxmainWindow));
    const QString loaded = QStringLiteral(" * Plotpunkter start");
    const QString refusal = QStringLiteral(" * err_win: Der er ikke hukommelse nok til at tegne kortet: ");
    // The load takes some seconds, the drawing fails at once.
    const bool refused = waitFor([&] { return trace().contains(refusal); }, 60000);
    ASSERT_TRUE(refused) << ended() << "; the drawing " << (trace().contains(loaded) ? "began" : "never began")
                         << " (a drawing begun and neither ended nor refused waits for ever)\n"
                         << trace().right(2000).toStdString();
    EXPECT_FALSE(trace().contains(QStringLiteral("indlæse filen"))) << "the file was refused, not its map";
    EXPECT_TRUE(trace().contains(refusal + QStringLiteral("kortet er tomt, og dokumentet er uændret.")))
        << trace().right(2000).toStdString();
    expectWaitingErrorAbove(isTyxmainWindow);
}

class QeleditorShortOfMemory : public qeltest::LimitedProgram {
protected:
    QeleditorShortOfMemory() : LimitedProgram(QStringLiteral("qeleditor"), qeleditorTraceMarker) {}
};

bool isQeleditorWindow(const QString &title) { return title.startsWith(QStringLiteral("Qel Editor - ")); }

// A file far larger than the room left beside what the editor holds up on
// a small file is refused whole: the editor comes up empty, as a new text
// (a save cannot put the empty text in the file's place), and says why.
TEST_F(QeleditorShortOfMemory, AFileLargerThanItsMemoryIsRefusedTheEditorOpenAndEmpty)
{
    // Some 250 MB of text: read whole it does not fit in the room, let
    // alone its characters decoded.
    constexpr int points = 2'500'000;
    constexpr qint64 room = qint64(100) << 20;
    ASSERT_NO_FATAL_FAILURE(startOnALargeFile(points, room, isQeleditorWindow));
    const QString large = project() + QLatin1Char('/') + largeFile;
    const qint64 size = QFileInfo(large).size();
    const QString refusal =
        QStringLiteral(" * err_win: Der er ikke hukommelse nok til at åbne filen %1: editoren er tom, og filen er "
                       "uændret.")
            .arg(large);
    const bool refused = waitFor([&] { return trace().contains(refusal); }, 60000);
    ASSERT_TRUE(refused) << ended() << "\n" << trace().right(2000).toStdString();
    expectWaitingErrorAbove(isQeleditorWindow);
    // The editor holds a new text, not the file.
    EXPECT_GE(indexOf(windows(), [](const QString &title) { return title.endsWith(QStringLiteral("uden_navn.pkt")); }),
              0)
        << titles().toStdString();
    EXPECT_EQ(QFileInfo(large).size(), size);
}

}  // namespace
