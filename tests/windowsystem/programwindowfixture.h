#pragma once
// Tyxmain's main window at the command machine's fixed size (its map drawn)
// under the window manager, driven through the X server as a user drives it.

#include "windowsystem/desktopwatch.h"

#include "mainwindow/mapimage.h"
#include "support/commandmachinefixture.h"

#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>

namespace qeltest {

class ProgramWindowTest : public CommandMachineTest, protected DesktopWatch {
protected:
    void SetUp() override
    {
        expectWindowManager();
        CommandMachineTest::SetUp();
    }

    // Waits until the window manager framed the main window and the
    // program knows its frame.
    void expectFramed(TTyxMainForm &main)
    {
        EXPECT_TRUE(framed(main));
        EXPECT_TRUE(QTest::qWaitFor([&main] { return main.frameGeometry() != main.geometry(); }, waitMs));
    }

    // The main window shown, once the window manager framed it.
    TTyxMainForm &mainWindow()
    {
        TTyxMainForm &main = shownForm();
        expectFramed(main);
        return main;
    }

    // The keyboard in the map by a click into its corner, and the click
    // done with: what the program does with a key typed next comes after it.
    void keyboardInTheMap(TTyxMainForm &main)
    {
        ReleaseSeen released(*main.Image1);
        ASSERT_TRUE(desktop.click(*main.Image1, QPoint(20, 20)));
        ASSERT_TRUE(keyboardStaysIn(main));
        ASSERT_TRUE(QTest::qWaitFor([&released] { return released.seen; }, waitMs));
    }
};

}  // namespace qeltest
