#pragma once
// Tyxmain's main window at the command machine's fixed size (its map drawn)
// under the window manager, driven through the X server as a user drives it.

#include "windowsystem/desktopwatch.h"

#include "support/commandmachinefixture.h"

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
};

}  // namespace qeltest
