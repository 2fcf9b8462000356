#pragma once
// A clean document for each case (the base layer at its start state, code
// system 3 "K1.9", active code "K4") and the answers of the questions the
// terrain commands ask: the input window and the yes/no window.

#include "core/confirmwindows.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/baselayer.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace qeltest {

class TerrainTest : public BaseLayerTest {
protected:
    TerrainTest() { aktKode = QStringLiteral("K4"); }
    void TearDown() override { EXPECT_TRUE(dialogs.allAnswered()); }

    // The next input window gets this answer and OK; its prompt is kept.
    void answerInput(const QString &text)
    {
        dialogs.onModal([this, text](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            prompts.push_back(window->Label1->text() + window->Label2->text());
            window->RzMRUComboBox1->setEditText(text);
            window->Button1->click();
            return dialog.result();
        });
    }
    // The next yes/no window gets this answer; its question is kept.
    void answerAccept(bool yes)
    {
        dialogs.onModal([this, yes](QDialog &dialog) {
            auto *window = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            prompts.push_back(window->Edit2->text());
            (yes ? window->JaButton : window->NejButton)->click();
            return dialog.result();
        });
    }
    // The next window is closed without an answer.
    void answerCancel()
    {
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    }

    // The points in list order.
    static std::vector<const punkttype *> points()
    {
        std::vector<const punkttype *> all;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            all.push_back(p);
        return all;
    }
    static std::vector<const txt_type *> texts()
    {
        std::vector<const txt_type *> all;
        for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
            all.push_back(t);
        return all;
    }
    static void selectAllPoints()
    {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
            p->selected = true;
            ++numSel;
        }
    }

    ScriptedDialogs dialogs;
    QStringList prompts;
};

}  // namespace qeltest
