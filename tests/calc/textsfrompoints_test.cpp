// Texts made from the selected points' numbers, heights, origins, codes and
// info values.

#include "calc/textsfrompoints.h"

#include "calc/selection.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

namespace qeltest {
namespace {

// Runs the command that turns selected points into texts, and the lookup of an info value, against
// a few points made for the purpose. A test adds its points, queues the answers to the windows,
// makes the call, and then reads the text list, the undo level and the error messages. The answers
// must be queued before the call, since the windows open inside it. Points, texts, info lines and
// text settings are global state, so the constructor sets the text settings that the tests count
// on.
class TextsFromPoints : public GuiLayerTest {
protected:
    TextsFromPoints()
    {
        aktKode = QStringLiteral("T");
        heightDecimals = 2;
        textSize = 250;
        textRot = 170.0;
        textJust = 3;
    }

    // The point comes back selected, so a test that wants one left out has to unselect it
    // afterwards.
    static punkttype *add(const char *nr, const char *kode, double x, double y, double z, const char *oprind = "")
    {
        punkttype *p = qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y, z,
                                            QString::fromLatin1(oprind));
        setSelected(*p, true);
        return p;
    }

    // A block of info lines of record type 90, given to point p.
    static void giveInfo(punkttype *p, const QStringList &lines)
    {
        // Cleared before and after, so that each point's lines form a block of their own and do
        // not run on into the block of the point before.
        infoOpen = false;
        for (const QString &line : lines)
            addInfoLine(90, line);
        p->info = infoBlock;
        infoOpen = false;
    }

    void answer(const QString &text)
    {
        // Holds its own copy of the text, because the window opens after this function has
        // returned. The next window must be the input window; answers are used up in the order
        // they were queued.
        dialogs.onModal([text](QDialog &dialog) {
            static_cast<TinputFrm &>(dialog).RzMRUComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }
    void cancel()
    {
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    }

    static QStringList texts()
    {
        QStringList all;
        for (const txt_type *t = txtFirst; t; t = t->next)
            all << t->txt;
        return all;
    }

    ScriptedDialogs dialogs;
};

TEST_F(TextsFromPoints, EachKindShowsItsValueAfterTheBlanks)
{
    struct Case {
        PointTextKind kind;
        QStringList expected;
    };
    // With three blanks asked for, 12.345 becomes "   12.35". An undefined height still gives a
    // text, one blank longer than the three, and an empty origin gives the three blanks alone.
    const Case cases[] = {
        {PointTextKind::Number, {"   17", "   18"}},
        {PointTextKind::Height, {"   12.35", "    "}},
        {PointTextKind::Origin, {"   GPS", "   "}},
        {PointTextKind::Code, {"   K.0", "   K.1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Each kind starts from an empty drawing, so the settings it needs are set again after the
        // reset.
        resetGuiLayer();
        aktKode = QStringLiteral("T");
        heightDecimals = 2;
        add("17", "K.0", 10, 20, 12.345, "GPS");
        add("-5", "K.0", 11, 21, 1.0);  // a number with "-" gets no text
        add("18", "K.1", 12, 22, undefReal);
        punkttype *unselected = add("19", "K.0", 13, 23, 1.0);
        setSelected(*unselected, false);
        answer(QStringLiteral("3"));
        // Three points are selected, but "-5" is passed over, which leaves two texts in one undo
        // step.
        EXPECT_EQ(texts_from_points(c.kind), 2);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(texts(), c.expected);
        EXPECT_EQ(undoLevel, 1);
        EXPECT_TRUE(dataChanged);
    }
}

TEST_F(TextsFromPoints, ANewTextLiesOnItsPointWithTheCurrentTextSettings)
{
    add("1", "K.0", 10, 20, 5.0);
    answer(QStringLiteral("0"));
    texts_from_points(PointTextKind::Number);
    ASSERT_EQ(numTxt, 1);
    const txt_type &t = *txtFirst;
    EXPECT_EQ(t.txt, "1");
    EXPECT_EQ(t.pkode, "T.0");
    EXPECT_DOUBLE_EQ(t.xp, 10.0);
    EXPECT_DOUBLE_EQ(t.yp, 20.0);
    EXPECT_EQ(t.size, 250);
    EXPECT_DOUBLE_EQ(t.rot, 170.0);
    EXPECT_EQ(t.just, 3);
    EXPECT_FALSE(t.selected);
    EXPECT_EQ(t.info, nullptr);
}

TEST_F(TextsFromPoints, TheBlanksAreAskedAgainUntilTheyAreAWholeNumberOfZeroToTheLongestValue)
{
    add("1", "K.0", 10, 20, 5.0);
    answer(QStringLiteral("to"));
    answer(QStringLiteral("-1"));
    answer(QStringLiteral("1"));
    // "to" is no number and "-1" lies below the range, so each costs one message; the third answer
    // ends the asking within the same call.
    EXPECT_EQ(texts_from_points(PointTextKind::Number), 1);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(errWinShownMessages().count("Antal blanke før: Der skal indtastes et helt tal fra 0 til 256 - Prøv igen!"),
              2);
    EXPECT_EQ(texts(), QStringList{" 1"});
}

TEST_F(TextsFromPoints, NothingSelectedOrAQuestionCancelledMakesNoText)
{
    punkttype *p = add("1", "K.0", 10, 20, 5.0);
    setSelected(*p, false);
    // Nothing is asked (no answer is scripted yet); the command's refusal
    // comes before it runs.
    EXPECT_EQ(texts_from_points(PointTextKind::Number), 0);
    EXPECT_EQ(undoLevel, 0);

    setSelected(*p, true);
    cancel();  // the attribute's name
    // The name is asked before the blanks, so one cancel is enough here; a second question would
    // find no answer queued.
    EXPECT_EQ(texts_from_points(PointTextKind::Info), 0);
    EXPECT_EQ(undoLevel, 0);
    cancel();  // the blanks
    EXPECT_EQ(texts_from_points(PointTextKind::Number), 0);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(numTxt, 0);
}

TEST_F(TextsFromPoints, AnInfoTextIsTheValueAfterTheColonOfTheFirstLineNamingTheAttribute)
{
    giveInfo(add("1", "K.0", 10, 20, 5.0), {"Ejer: Hansen", "Vej: Storegade 1"});
    // "Vejnavn" counts as naming "Vej": the attribute may be just a part of what stands before the
    // colon.
    giveInfo(add("2", "K.0", 11, 21, 5.0), {"Note: Vej: ikke her", "Vejnavn: Lille Vej"});
    giveInfo(add("3", "K.0", 12, 22, 5.0), {"Ejer: Jensen"});  // no such attribute
    add("4", "K.0", 13, 23, 5.0);                                // no info lines
    answer(QStringLiteral("Vej"));
    answer(QStringLiteral("0"));
    EXPECT_EQ(texts_from_points(PointTextKind::Info), 2);
    EXPECT_TRUE(dialogs.allAnswered());
    // The blank after the colon is kept; "Vej" after the colon of a line
    // does not count.
    EXPECT_EQ(texts(), (QStringList{" Storegade 1", " Lille Vej"}));
}

TEST_F(TextsFromPoints, AnInfoValueIsCutAtItsLimitAndTheNameMustFollowTheRecordType)
{
    infoOpen = false;
    // The value is 300 characters long, so 44 are cut off at the limit of 256.
    infotype *block = appendInfo(90, QStringLiteral("90 Navn:") + QString(300, QLatin1Char('x')));
    QString value;
    ASSERT_TRUE(infoValue(block, QStringLiteral("Navn"), value));
    EXPECT_EQ(value.size(), 256);
    // A name at the very start of the line is the record type's place.
    EXPECT_FALSE(infoValue(block, QStringLiteral("90"), value));
    EXPECT_FALSE(infoValue(block, QString(), value));
}

}  // namespace
}  // namespace qeltest
