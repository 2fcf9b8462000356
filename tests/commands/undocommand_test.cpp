// "&Undo" asks "Fortryd: " with the name of the newest level in the accept
// window; "Ja" puts the level back, "Nej" leaves everything.

#include "commands/edit/undocommand.h"

#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QDialog>

namespace {

class UndoCommand : public qeltest::GuiLayerTest {
protected:
    // The undo command with its question answered; the texts shown in the
    // window it asked in go to asked.
    static void undoAnswered(bool yes, QStringList &asked)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([yes, &asked](QDialog &dialog) {
            for (const QObject *child : dialog.findChildren<QObject *>())
                if (const QVariant text = child->property("text"); text.isValid())
                    asked << text.toString();
            return yes ? QDialog::Accepted : QDialog::Rejected;
        });
        UndoData();
        EXPECT_TRUE(dialogs.allAnswered());
    }

    static void addUndoCommandPoint(const QString &pktnr) { qeltest::appendPoint(pktnr, QStringLiteral("K1.0"), 0.0, 0.0); }
};

TEST_F(UndoCommand, TheQuestionNamesTheNewestCommandAndOnlyJaUndoes)
{
    addUndoCommandPoint(QStringLiteral("1"));
    copyUndoData(QStringLiteral("Flyt punkt"));
    addUndoCommandPoint(QStringLiteral("2"));

    QStringList asked;
    undoAnswered(false, asked);
    EXPECT_TRUE(asked.contains(QStringLiteral("Fortryd: Flyt punkt"))) << asked.join(u'|').toStdString();
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(undoLevel, 1);

    asked.clear();
    undoAnswered(true, asked);
    EXPECT_TRUE(asked.contains(QStringLiteral("Fortryd: Flyt punkt")));
    EXPECT_EQ(numPkt, 1);
    EXPECT_EQ(undoLevel, 0);
}

TEST_F(UndoCommand, NothingToUndoIsToldInTheErrorWindowWithoutAQuestion)
{
    addUndoCommandPoint(QStringLiteral("1"));
    ASSERT_EQ(undoLevel, 0);
    qeltest::ScriptedDialogs dialogs;  // fails on any question
    UndoData();
    EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Der kan ikke fortrydes")});
    EXPECT_EQ(numPkt, 1);
}

}  // namespace
