#pragma once
// The shown main window for the tests of the view commands: a square view
// drawn about a position, and the answers of the input window.

#include "support/commandmachinefixture.h"

#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/viewwindows.h"
#include "support/scripteddialogs.h"

namespace qeltest {

class ViewCommandTest : public CommandMachineTest {
protected:
    static double width(const view_type &v) { return v.xmax - v.xmin; }

    // A square view of the side about (cx, cy), drawn.
    void showView(double cx, double cy, double side)
    {
        view_type &v = curView();
        v.xmin = cx - side / 2;
        v.xmax = cx + side / 2;
        v.ymin = cy - side / 2;
        v.ymax = cy + side / 2;
        form->redrawMap();
    }

    // The next input window gets the answer (or is cancelled).
    static void answerInput(ScriptedDialogs &dialogs, const QString &answer, QString *shown = nullptr,
                            bool accept = true)
    {
        dialogs.onModal([=](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            if (shown)
                *shown = window->RzMRUComboBox1->currentText().trimmed();
            window->RzMRUComboBox1->setEditText(answer);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }
};

}  // namespace qeltest
