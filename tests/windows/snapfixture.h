#pragma once
// A clean document on a map of 800 x 800 pixels showing the square from
// (0, 0) to (400, 400), two pixels a unit, the pick tolerance 4 pixels,
// code system 3, the snap windows answered by the test and "Acceptér auto"
// as the test sets it.

#include "core/mainwindowhooks.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "support/documentfixture.h"
#include "support/scripteddialogs.h"
#include "windows/acceptpointwindow.h"
#include "windows/snaplinewindow.h"
#include "windows/snappointwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace qeltest {

// The map pixel of a world position.
inline QPoint pixelOf(double x, double y)
{
    int px, py;
    worldToScreen(x, y, px, py);
    return {px, py};
}

class SnapTest : public DocumentTest {
protected:
    // The document's layer resets itself; the windows' own state is reset
    // here.
    SnapTest() { resetAcceptPointWindow(); }
    ~SnapTest() override { resetAcceptPointWindow(); }

    void SetUp() override
    {
        curView() = view_type{0.0, 0.0, 400.0, 400.0, 0.0};
        viewPixW = viewPixH = 800.0;
        updateView();
        pickTolPix = 4;
        MainWindowHooks hooks;
        hooks.autoAcceptOn = [this] { return autoAccept; };
        setMainWindowHooks(hooks);
    }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    // A point of the object code with the geometry digit at (x, y, z).
    static punkttype *vertex(const QString &pktnr, const QString &code, double x, double y, double z = undefReal)
    {
        return addPoint(pktnr, code, x, y, z);
    }

    // The next point window: set by `fill`, then "&Ja" (or "&Nej").
    void answerPointWindow(std::function<void(TaccSPfrm &)> fill, bool yes = true)
    {
        dialogs.onModal([fill, yes, this](QDialog &dialog) {
            auto *window = qobject_cast<TaccSPfrm *>(&dialog);
            if (!window) {
                ADD_FAILURE() << "not the snap-point window";
                return int(QDialog::Rejected);
            }
            ++pointWindows;
            if (fill)
                fill(*window);
            (yes ? window->JaButton : window->NejButton)->click();
            return dialog.result();
        });
    }
    void answerLineWindow(std::function<void(TaccSLFrm &)> fill, bool yes = true)
    {
        dialogs.onModal([fill, yes, this](QDialog &dialog) {
            auto *window = qobject_cast<TaccSLFrm *>(&dialog);
            if (!window) {
                ADD_FAILURE() << "not the snap-line window";
                return int(QDialog::Rejected);
            }
            ++lineWindows;
            lineWindowNumbers << window->Edit1->text() + u'-' + window->Edit2->text();
            if (fill)
                fill(*window);
            (yes ? window->JaButton : window->NejButton)->click();
            return dialog.result();
        });
    }

    ScriptedDialogs dialogs;
    bool autoAccept = false;
    int pointWindows = 0;
    int lineWindows = 0;
    QStringList lineWindowNumbers;
};

}  // namespace qeltest
