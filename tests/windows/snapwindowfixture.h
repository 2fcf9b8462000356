#pragma once
// The snap windows against a main window of their own: a marker, the
// switches "Acceptér auto" and the direction, and a count of the changes of
// "Snap &Z" the windows report. The windows are answered by the test.

#include "core/mainwindowhooks.h"
#include "core/numberfieldwatch.h"
#include "core/snapchoices.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace qeltest {

class SnapWindowTest : public GuiLayerTest {
protected:
    void SetUp() override
    {
        // Enter in a field moves on, as in the program.
        installNumberFieldWatch();
        main.setGeometry(50, 40, 600, 400);
        marker = new QWidget(&main);
        marker->setGeometry(0, 0, 12, 10);
        marker->hide();
        MainWindowHooks hooks;
        hooks.mainWindow = [this] { return &main; };
        hooks.shape1 = [this] { return marker; };
        hooks.autoAcceptOn = [this] { return autoAccept; };
        hooks.snapAngleAllowed = [this] { return angleAllowed; };
        hooks.snapZChanged = [this] { ++snapZReports; };
        setMainWindowHooks(hooks);
    }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    // The next window of type Window: `answer` fills it and presses a
    // button; the marker must be shown meanwhile.
    template <typename Window>
    void answer(std::function<void(Window &)> act)
    {
        dialogs.onModal([this, act](QDialog &dialog) {
            auto *window = qobject_cast<Window *>(&dialog);
            if (!window) {
                ADD_FAILURE() << "another window";
                return int(QDialog::Rejected);
            }
            markerShownWhileOpen = !marker->isHidden();
            act(*window);
            return dialog.result();
        });
    }

    ScriptedDialogs dialogs;
    QWidget main;
    QWidget *marker = nullptr;
    bool autoAccept = false;
    bool angleAllowed = false;
    int snapZReports = 0;
    bool markerShownWhileOpen = false;
};

}  // namespace qeltest
