#pragma once
// The main window on a small point file for the tests of the measuring and
// circle commands: the result protocol open, points snapped and accepted
// without asking, and the answers those commands' windows want.

#include "support/commandmachinefixture.h"

#include "calc/resultprotocol.h"
#include "commands/edit/undocommand.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "core/regcombobox.h"
#include "support/inputanswers.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QPlainTextEdit>

namespace qeltest {

class MeasureCommandTest : public CommandMachineTest {
protected:
    // The form on the point lines, the protocol open and active, snapping
    // to points on and every snap and pick accepted.
    TTyxMainForm &measureForm(const QStringList &pointLines)
    {
        writeLines(pointFile(), pointLines);
        TTyxMainForm &main = shownWithMargin();
        runningCommand.autoAcceptOn = true;
        snapPkts = true;
        snapLines = false;
        result_open();
        return main;
    }

    // The protocol's lines without their indent.
    static QStringList protocol()
    {
        QStringList lines;
        for (const QString &line : resultList)
            lines << line.mid(resultIndent);
        return lines;
    }

    static void answerJa(ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? pressButton(dialog, accept->JaButton) : int(QDialog::Rejected);
        });
    }

    // The information window: its text goes to shown.
    static void answerInfo(ScriptedDialogs &dialogs, QString &shown)
    {
        dialogs.onModal([&shown](QDialog &dialog) {
            auto *info = qobject_cast<TinfoFrm *>(&dialog);
            EXPECT_NE(info, nullptr) << "not the information window";
            if (info)
                shown = info->Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
    }

    // "&Undo" answered "Ja".
    static void undoOnce()
    {
        ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
        UndoData();
        EXPECT_TRUE(dialogs.allAnswered());
    }

    static QStringList pointCodes()
    {
        QStringList codes;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0)
                codes << p->pktnr + QStringLiteral(" ") + p->pkode;
        return codes;
    }
};

}  // namespace qeltest
