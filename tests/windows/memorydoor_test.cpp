// A window's button that does the work itself runs it through the frame's
// runWithinMemory, by the command's name, so that a shortage there is
// answered as every other way into a command answers it (the refusal, the
// frame's step ended, the map drawn again), not by the window.

#include "core/errorwindow.h"
#include "gisio/gisexportdialog.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "windows/bufferform.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class WindowMemoryDoor : public qeltest::GuiLayerTest {};

TEST_F(WindowMemoryDoor, AWindowsWorkButtonRunsThroughTheFramesDoor)
{
    const struct Case {
        const char *command;
        std::function<void(RecordingContext &)> press;
    } cases[] = {
        {"Buffer",
         [](RecordingContext &context) {
             TBufferFrm1 window(context, context);
             window.AfstandEdit->setText(QStringLiteral("1.00"));
             QTest::mouseClick(window.OKButton, Qt::LeftButton);
         }},
        {"GIS eksport",
         [](RecordingContext &context) {
             Tqel2shpF dialog(context);
             QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        RecordingContext context;
        c.press(context);
        QCoreApplication::processEvents();
        EXPECT_EQ(context.memoryRuns, QStringList{QString::fromUtf8(c.command)});
        resetErrorWindow();
    }
}

}  // namespace
