#pragma once
// Answers to the one-line input window (TinputFrm) for tests that drive a
// command asking for a value.

#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qeltest {

// The next modal dialog is the input window: answer is typed into it and
// its "&OK" pressed.
inline void answerInputWindow(ScriptedDialogs &dialogs, const QString &answer)
{
    dialogs.onModal([answer](QDialog &dialog) {
        auto *window = qobject_cast<TinputFrm *>(&dialog);
        EXPECT_NE(window, nullptr) << "not the input window";
        if (!window)
            return int(QDialog::Rejected);
        window->RzMRUComboBox1->setEditText(answer);
        window->Button1->click();
        return dialog.result();
    });
}

}  // namespace qeltest
