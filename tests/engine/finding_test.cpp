/*
 * Checks the searches that move the view to an object: by text, by point number, by info block and
 * by place in the selection. Each search walks the global object lists, skips deleted objects and
 * centres the current window on the hit, or refuses with a message and leaves the window where it
 * is. Text and point-number searches remember where they stopped, so repeated calls step from hit
 * to hit. The tests read the result from the window's centre and from a marker recorded through
 * hooks.
 */
#include "engine/finding.h"

#include "support/documentfixture.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace {

class Finding : public qeltest::DocumentTest {
protected:
    void SetUp() override
    {
        // A window of 200 by 100 on 800 by 400 pixels, that is 4 pixels per unit on both axes,
        // with its centre at (100, 50). updateView() comes after these values are set, because the
        // transform depends on them.
        viewIdx = 1;
        curView() = view_type{0.0, 0.0, 200.0, 100.0, 0.0};
        viewPixW = 800.0;
        viewPixH = 400.0;
        updateView();
        // The hooks capture this, so the marker they write to lives only as long as the fixture.
        FoundMarkerHooks hooks;
        hooks.show = [this](int px, int py, const QString &hint) { marker = {px, py, hint, true}; };
        hooks.hide = [this] { marker.shown = false; };
        setFoundMarkerHooks(hooks);
    }
    // The surveyor's answer to the search question.
    static TextSearchQuestion answered(const QString &text)
    {
        // The text is captured by value, so the question stays valid after the argument is gone.
        return [text] { return std::optional<QString>(text); };
    }

    static std::pair<double, double> centre()
    {
        return {(curView().xmin + curView().xmax) / 2.0, (curView().ymin + curView().ymax) / 2.0};
    }
    static txt_type *textAt(const char *text, double x, double y)
    {
        txt_type *t = addText("K1", QString::fromUtf8(text));
        t->xp = x;
        t->yp = y;
        return t;
    }

    struct Marker {
        int px = 0, py = 0;
        QString hint;
        bool shown = false;
    } marker;
    qeltest::ScriptedDialogs dialogs;  // fails on any window the searches would open
};

TEST_F(Finding, CentringKeepsTheWindowSize)
{
    centreViewOn(1000.25, -50.5);
    EXPECT_EQ(curView().xmax - curView().xmin, 200.0);
    EXPECT_EQ(curView().ymax - curView().ymin, 100.0);
    EXPECT_EQ(centre(), std::make_pair(1000.25, -50.5));
    // The first corner lies right of and below the second, so this is an inverted rectangle, which
    // QRect does not count as valid.
    EXPECT_EQ(zoomRect, QRect(QPoint(800, 400), QPoint(0, 0)));
}

TEST_F(Finding, TextSearchGoesOnWithABlankAnswerAndSkipsDeletedTexts)
{
    textAt("Skel", 10, 10);
    txt_type *gone = textAt("Skel", 20, 20);
    textAt("Hus", 30, 30);
    // The blanks around the word do not prevent a match with "Skel".
    textAt(" Skel ", 40, 40);
    deleteTxt(gone);
    EXPECT_FALSE(findTxt(answered(QStringLiteral("Skel"))).isRefused());
    EXPECT_EQ(centre(), std::make_pair(10.0, 10.0));
    EXPECT_FALSE(findTxt(answered(QStringLiteral(" "))).isRefused());
    EXPECT_EQ(centre(), std::make_pair(40.0, 40.0));  // past the deleted one
    // After the last hit a blank answer keeps failing instead of wrapping round to the first text,
    // and the window stays on the last hit.
    EXPECT_EQ(findTxt(answered(QStringLiteral(" "))).why(), QStringLiteral("Tekst ikke fundet i data !"));
    EXPECT_EQ(findTxt(answered(QStringLiteral(" "))).why(), QStringLiteral("Tekst ikke fundet i data !"));
    EXPECT_EQ(centre(), std::make_pair(40.0, 40.0));
    // a new answer starts again at the first
    EXPECT_FALSE(findTxt(answered(QStringLiteral("Skel"))).isRefused());
    EXPECT_EQ(centre(), std::make_pair(10.0, 10.0));
}

TEST_F(Finding, WithoutTextsOrWhenCancelledNothingMoves)
{
    int asked = 0;
    // An optional without a value means that the user cancelled. That is no refusal: the search
    // ends quietly without moving the window.
    const TextSearchQuestion cancelled = [&asked] {
        ++asked;
        return std::optional<QString>();
    };
    EXPECT_EQ(findTxt(cancelled).why(), QStringLiteral("Ingen tekster !"));
    EXPECT_EQ(asked, 0) << "refused before the question";
    textAt("Skel", 10, 10);
    EXPECT_FALSE(findTxt(cancelled).isRefused());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(centre(), std::make_pair(100.0, 50.0));
}

TEST_F(Finding, PointNumbersAreFoundWithoutTheirBlanksAndDeletedPointsAreSkipped)
{
    punkttype *gone = addPoint(" 12", "K1", 5, 5);
    addPoint("12 ", "K1", 50, 60);
    addPoint("13", "K1", 70, 80);
    addPoint("12", "K1", 90, 95);
    deletePkt(gone, true);
    searchPktnr = QStringLiteral("12");
    // The search starts at searchCur and moves it past each hit, so it has to be set to the head
    // of the list before the first call. The points "12 " and "12" are then found in list order,
    // and the third call finds nothing more.
    searchCur = pktFirst;
    ASSERT_TRUE(findPktnr());
    EXPECT_EQ(centre(), std::make_pair(50.0, 60.0));
    EXPECT_EQ(std::make_pair(foundPktX, foundPktY), std::make_pair(50.0, 60.0));
    EXPECT_EQ(views[prevViewIdx].xmin, 0.0);  // the previous window was saved
    EXPECT_TRUE(marker.shown);
    EXPECT_EQ(marker.hint, QStringLiteral("12"));
    EXPECT_EQ(QPoint(marker.px, marker.py), QPoint(400, 200));  // the centre pixel
    ASSERT_TRUE(findPktnr());
    EXPECT_EQ(centre(), std::make_pair(90.0, 95.0));
    EXPECT_EQ(findPktnr().why(), QStringLiteral("Punktnr. ikke fundet i data !"));
    // A search without a hit also takes away the marker left by the previous one.
    EXPECT_FALSE(marker.shown);
}

TEST_F(Finding, TheFirstPointOfTheInfoBlock)
{
    addPoint("1", "K1", 5, 5);
    // Point 1 comes before the info line and so lies outside its block. Point 2 is deleted, which
    // leaves point 3 as the first one that counts.
    addInfoLine(4, QStringLiteral("Maalt"));
    punkttype *deleted = addPoint("2", "K1", 6, 6);
    addPoint("3", "K1", 7, 8);
    deletePkt(deleted, true);
    EXPECT_FALSE(centreInfoPkt().isRefused());
    EXPECT_EQ(centre(), std::make_pair(7.0, 8.0));
    clearDocumentLists();
    EXPECT_EQ(centreInfoPkt().why(), QStringLiteral("Punkt ikke fundet i data !"));
}

TEST_F(Finding, TheNthSelectedPointThenText)
{
    EXPECT_EQ(centreSelected(1).why(), QStringLiteral("Der er ikke valgt punkter !"));
    punkttype *a = addPoint("1", "K1", 1, 1);
    addPoint("2", "K1", 2, 2);
    punkttype *b = addPoint("3", "K1", 3, 3);
    txt_type *t[3] = {textAt("a", 11, 11), textAt("b", 12, 12), textAt("c", 13, 13)};
    for (punkttype *p : {a, b})
        p->selected = true;
    for (txt_type *text : t)
        text->selected = true;
    // The flags were set directly, so the count has to be brought into step by hand: two points
    // and three texts.
    numSel = 5;
    centreSelected(2);
    EXPECT_EQ(centre(), std::make_pair(3.0, 3.0));
    // Only two points are selected, so the search turns to the texts and counts them from one
    // again. A count running on from the points would have given the first text, at (11, 11).
    centreSelected(3);
    EXPECT_EQ(centre(), std::make_pair(13.0, 13.0));  // the third selected text
    centreSelected(4);
    EXPECT_EQ(centre(), std::make_pair(13.0, 13.0));  // none: nothing moves
}

}  // namespace
