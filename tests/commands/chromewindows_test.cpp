// The small windows two commands open take the parent of the command's
// window chrome, whatever main window there is: "Valg" of "&Midtpunkt" and
// "&Centerlinie", and "Vælg dobbeltpunkter" of "&Dobbeltpkt.".

#include "commands/construction/midpointheight.h"
#include "commands/selection/selectdoublepoints.h"
#include "engine/objectlists.h"
#include "support/guilayer.h"
#include "support/recordingcontext.h"
#include "support/scripteddialogs.h"

#include <QDialog>
#include <QWidget>

#include <functional>

namespace {

class ChromeWindows : public qeltest::GuiLayerTest {};

TEST_F(ChromeWindows, TheWindowOpensOverTheChromesParent)
{
    struct Case {
        const char *what;
        std::function<void(RecordingContext &)> open;
    };
    const Case cases[] = {
        {"height choice", [](RecordingContext &chrome) {
             int choice = -1;
             EXPECT_FALSE(askMidpointHeight(chrome, choice));
         }},
        {"double points", [](RecordingContext &chrome) { select_double_points(chrome); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        RecordingContext chrome;
        chrome.parent = &owner;
        ASSERT_EQ(numSel, 0);  // no question about the selection first
        qeltest::ScriptedDialogs dialogs;
        const QWidget *parent = nullptr;
        dialogs.onModal([&parent](QDialog &dialog) {
            parent = dialog.parentWidget();
            return int(QDialog::Rejected);
        });
        c.open(chrome);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(parent, &owner);
    }
}

}  // namespace
