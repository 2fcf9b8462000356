/*
 * Checks deletion by marking: a deleted point or text leaves the counts, and its slettet holds the
 * number of the action that removed it, with 0 for a live record. deleteLevel is the number of the
 * newest action still in force. undoDelete brings back the records stamped with that number and
 * then lowers the level by one, so actions come back newest first.
 */
#include "engine/objectlists.h"

#include "support/documentfixture.h"
#include "support/scripteddialogs.h"


namespace {

using qeltest::DocumentTest;

class DeleteLevels : public DocumentTest {};

TEST_F(DeleteLevels, EndCodeMovesToThePreviousVertexOnlyWhenItFits)
{
    enum Answer { Quiet, Yes, No };
    struct Case {
        const char *what;
        const char *prevKode;
        bool prevDeleted;
        Answer answer;
        const char *prevKodeAfter;
    };
    // The digit after the dot is also held in gkod, so a move must change both: K1.1 becomes K1.9
    // and gkod 9. The question is put even where the move then fails, as with K2.1 or a deleted
    // previous point, so a yes alone does not change the previous code.
    const Case cases[] = {
        {"yes", "K1.1", false, Yes, "K1.9"},
        {"no", "K1.1", false, No, "K1.1"},
        {"quiet asks nothing", "K1.1", false, Quiet, "K1.1"},
        {"other object code", "K2.1", false, Yes, "K2.1"},
        {"previous vertex deleted", "K1.1", true, Yes, "K1.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetBaseLayer();
        addPoint("1", "K1.1");
        punkttype *prev = addPoint("2", c.prevKode);
        punkttype *end = addPoint("3", "K1.9");
        if (c.prevDeleted)
            deletePkt(prev, true);
        qeltest::ScriptedDialogs dialogs;  // the engine opens no window
        QStringList asked;
        deletePkt(end, c.answer == Quiet, [&c, &asked](const QString &question) {
            asked << question;
            return c.answer == Yes;
        });
        EXPECT_EQ(asked, c.answer == Quiet ? QStringList{} : QStringList{"Skal Geomtrikode flyttes til før-punkt"});
        EXPECT_EQ(prev->pkode, c.prevKodeAfter);
        EXPECT_EQ(prev->gkod, QString(c.prevKodeAfter).right(1).toInt());
        EXPECT_EQ(end->slettet, deleteLevel);
        EXPECT_FALSE(end->vis);
    }
}

TEST_F(DeleteLevels, VertexInsideAnObjectIsDeletedWithoutQuestion)
{
    addPoint("1", "K1.1");
    punkttype *inner = addPoint("2", "K1.1");
    addPoint("3", "K1.9");
    deletePkt(inner, false, [](const QString &) {
        ADD_FAILURE() << "asked";
        return true;
    });
    EXPECT_EQ(numPkt, 2);
}

TEST_F(DeleteLevels, CountsFollowDeletionsAndNeverGoNegative)
{
    punkttype *p = addPoint("1", "K1.0");
    txt_type *t = addText("T1", "a");
    p->selected = true;
    t->selected = true;
    // The selected flags were set directly, so the count is set by hand to match; each deletion
    // then takes its own record out of it, 2 to 0.
    numSel = 2;
    dataChanged = false;

    deletePkt(p, true);
    deleteTxt(t);
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numSel, 0);
    EXPECT_FALSE(p->selected);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(deleteLevel, 2);

    // Deleting what is already deleted changes nothing.
    deletePkt(p, true);
    deleteTxt(t);
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(deleteLevel, 2);
    // The point keeps stamp 1 although the level is now 2; a new stamp would tie it to the text's
    // action when undoing.
    EXPECT_EQ(p->slettet, 1);
}

TEST_F(DeleteLevels, UndeleteWalksBackOneActionAtATime)
{
    punkttype *a = addPoint("1", "K1.0");
    punkttype *b = addPoint("2", "K1.0");
    punkttype *c = addPoint("3", "K1.0");
    txt_type *t = addText("T1", "x");

    deletePkt(a, true);  // action 1
    // The level rises once here and the three marks below share stamp 2, so a single undoDelete
    // returns them together while the point stamped 1 stays deleted.
    beginDeleteAction();  // action 2: two points and a text at once
    markPktDeleted(b);
    markPktDeleted(c);
    markTxtDeleted(t);
    ASSERT_EQ(numPkt, 0);
    ASSERT_EQ(deleteLevel, 2);

    dataChanged = false;
    undoDelete();
    EXPECT_EQ(deleteLevel, 1);
    EXPECT_TRUE(b->vis && c->vis && t->vis);
    EXPECT_EQ(b->slettet + c->slettet + t->slettet, 0);
    EXPECT_NE(a->slettet, 0) << "the older action stays deleted";
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(numTxt, 1);
    EXPECT_TRUE(dataChanged);

    undoDelete();
    EXPECT_EQ(a->slettet, 0);
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(deleteLevel, 0);
    EXPECT_EQ(pktCur, nullptr);

    // At level 0 the call must leave both the level and the counts alone, or the level would fall
    // below zero.
    undoDelete();  // nothing left
    EXPECT_EQ(deleteLevel, 0);
    EXPECT_EQ(numPkt, 3);
}

TEST_F(DeleteLevels, UndeleteShowsObjectsEvenWhenTheirCodeIsOff)
{
    punkttype *p = addPoint("1", "K1.0");
    deletePkt(p, true);
    p->vis = false;
    undoDelete();
    EXPECT_TRUE(p->vis);
    EXPECT_FALSE(p->selected);
}

}  // namespace
