/*
 * Checks a combo box that keeps its list of texts in the registry and completes typed text from
 * that list. Most tests build a box through makeBox, act on it as a user would, and compare the
 * items in memory with the stored ones. The store is read back through storedHistory, which loads
 * a second box from the same key, so saving and loading are tested together. Properties come
 * before loadHistory: a location set earlier only picks where to read, while one set later moves
 * what is stored.
 */
#include "core/regcombobox.h"

#include "platform/registry.h"
#include "support/baselayer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Shared by makeBox and the direct Registry checks. If the two differed, the keyExists checks
// would look at a key that no box writes to.
const QString comboHistoryKey = QStringLiteral("\\Software\\qel\\test\\history");

QStringList items(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

class RegComboBox : public qeltest::BaseLayerTest {
protected:
    // A box as a window builds it: properties first, then the loading step.
    static std::unique_ptr<TRegComboBox> makeBox(const QStringList &designed = {},
                                                 TRegLocation location = TRegLocation::CurrentUser)
    {
        auto box = std::make_unique<TRegComboBox>();
        box->addItems(designed);
        box->setRegKey(comboHistoryKey);
        box->setRegLocation(location);
        box->loadHistory();
        return box;
    }
    // Loads a fresh box without designed items, so every text returned comes from the store; with
    // nothing stored the list is empty.
    static QStringList storedHistory(TRegLocation location = TRegLocation::CurrentUser)
    {
        return items(*makeBox({}, location));
    }
};

TEST_F(RegComboBox, Defaults)
{
    // Built directly, because makeBox would already have changed the key.
    TRegComboBox box;
    EXPECT_EQ(box.RegKey(), QStringLiteral("\\Software\\Default"));
    EXPECT_EQ(box.RegLocation(), TRegLocation::CurrentUser);
    EXPECT_TRUE(box.RegEnabled());
    EXPECT_EQ(box.RegMaxCount(), 20);
    EXPECT_FALSE(box.RegSaveOnExit());
    EXPECT_TRUE(box.RegAutoFindValue());
    EXPECT_EQ(box.RegAutoFindDelay(), 500);
    EXPECT_FALSE(box.RegAutoFindCaseSensitive());
    EXPECT_TRUE(box.isEditable());
}

TEST_F(RegComboBox, SaveMovesTheTextToTheTopAndKeepsTheOrderInTheStore)
{
    // "B" is already in the list, so saving has to move it, not add a second one. The empty item
    // goes as well, which turns four items into three.
    auto box = makeBox({"A", "B", "", "D"});
    box->setEditText("B");
    box->Save();
    EXPECT_EQ(items(*box), (QStringList{"B", "A", "D"}));
    EXPECT_EQ(box->currentIndex(), 0);
    // As many values as items: a separate value for the order would make this four.
    EXPECT_EQ(platform::Registry(comboHistoryKey).valueNames().size(), 3);
    EXPECT_EQ(storedHistory(), (QStringList{"B", "A", "D"}));  // not the store's sorted A, B, D
}

TEST_F(RegComboBox, EmptyTextIsNotSaved)
{
    auto box = makeBox({"A"});
    box->setEditText(QString());
    box->Save();
    EXPECT_EQ(items(*box), QStringList{"A"});
    EXPECT_FALSE(platform::Registry::keyExists(comboHistoryKey));
}

TEST_F(RegComboBox, OnlyRegMaxCountItemsReachTheStore)
{
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("item %1").arg(i);
    auto box = makeBox(many);
    // "item 0" is already at the top, so saving leaves the order alone and the stored part is
    // "item 0" to "item 19", cut by the default RegMaxCount of 20.
    box->setEditText("item 0");
    box->Save();
    EXPECT_EQ(box->count(), 25);  // the list in memory keeps them all
    EXPECT_EQ(storedHistory(), many.mid(0, 20));
}

TEST_F(RegComboBox, BlankItemsAreNotStored)
{
    auto box = makeBox({"   ", "A"});
    box->setEditText("B");
    box->Save();
    EXPECT_EQ(storedHistory(), (QStringList{"B", "A"}));
}

TEST_F(RegComboBox, TextsWithSignsOfTheStoreSurvive)
{
    // Texts that could be mistaken for key separators, escapes or padding. "%2F" must come back as
    // itself and not as a slash, and "  6.000" must keep its leading spaces. texts[0] is typed and
    // the rest designed, so saving puts them back in this same order.
    const QStringList texts = {"12/3", "50%", "%2F", "  6.000", "x=y; [z]", "a\\b", "æøå #1"};
    auto box = makeBox(texts.mid(1));
    box->setEditText(texts[0]);
    box->Save();
    EXPECT_EQ(storedHistory(), texts);
}

TEST_F(RegComboBox, WithoutStoredHistoryOrWhenDisabledTheItemsStay)
{
    EXPECT_EQ(items(*makeBox({"designed"})), QStringList{"designed"});

    makeBox({"stored"})->Save();  // text "stored" is the current item
    TRegComboBox box;
    box.addItem("designed");
    box.setRegKey(comboHistoryKey);
    box.setRegEnabled(false);
    box.loadHistory();
    EXPECT_EQ(items(box), QStringList{"designed"});
}

TEST_F(RegComboBox, LoadingKeepsTheTypedText)
{
    makeBox({"stored"})->Save();
    TRegComboBox box;
    // "3.5" is not among the stored items, so loading must fill the list without picking an item
    // into the edit field.
    box.setEditText("3.5");
    box.setRegKey(comboHistoryKey);
    box.loadHistory();
    EXPECT_EQ(items(box), QStringList{"stored"});
    EXPECT_EQ(box.currentText(), "3.5");
}

TEST_F(RegComboBox, RegKeyDropsATrailingBackslashAndIgnoresEmpty)
{
    TRegComboBox box;
    box.setRegKey("\\Software\\qel\\tyx\\input1\\");
    EXPECT_EQ(box.RegKey(), QStringLiteral("\\Software\\qel\\tyx\\input1"));
    box.setRegKey(QString());
    EXPECT_EQ(box.RegKey(), QStringLiteral("\\Software\\qel\\tyx\\input1"));
}

TEST_F(RegComboBox, ChangingTheLocationMovesTheHistory)
{
    auto box = makeBox({"A", "B"});
    box->setEditText("C");
    box->Save();
    // The history is already loaded here, so the change carries it over to the other root and
    // removes the old key.
    box->setRegLocation(TRegLocation::LocalMachine);
    EXPECT_FALSE(platform::Registry::keyExists(comboHistoryKey));
    EXPECT_EQ(storedHistory(TRegLocation::LocalMachine), (QStringList{"C", "A", "B"}));
}

TEST_F(RegComboBox, LocationSetBeforeLoadingOnlyChoosesTheRoot)
{
    makeBox({"kept"})->Save();
    auto box = makeBox({}, TRegLocation::LocalMachine);
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(storedHistory(), QStringList{"kept"});
}

TEST_F(RegComboBox, RemovedItemLeavesTheStore)
{
    auto box = makeBox({"A", "B", "C"});
    box->setEditText("A");
    box->Save();
    // After the save the order is A, B, C, so index 1 is B. No second Save follows: the removal
    // itself has to reach the store.
    box->removeHistoryItem(1);
    EXPECT_EQ(storedHistory(), (QStringList{"A", "C"}));
}

TEST_F(RegComboBox, SavesOnFocusLossWhenAsked)
{
    auto box = makeBox({"A"});
    box->setEditText("B");
    // Sent straight to the box, so the test needs no visible window or real focus. The first send
    // runs with RegSaveOnExit at its default, off, and must store nothing.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box.get(), &leave);
    EXPECT_FALSE(platform::Registry::keyExists(comboHistoryKey));

    box->setRegSaveOnExit(true);
    QApplication::sendEvent(box.get(), &leave);
    EXPECT_EQ(storedHistory(), (QStringList{"B", "A"}));
}

// One row of the completion test. The added part is expected to be selected, so that the next key
// typed replaces it.
struct CompletionCase {
    const char *what;
    QStringList items;
    bool caseSensitive;
    QString expectedText;
    QString expectedSelection;
};

TEST_F(RegComboBox, TypingCompletesFromTheShortestMatchingItem)
{
    const std::vector<CompletionCase> cases = {
        {"shortest match", {"abcdef", "abc"}, false, "abc", "c"},
        {"first of equal length", {"abd", "abc"}, false, "abd", "d"},
        {"typed case kept", {"ABCD"}, false, "abCD", "CD"},
        {"case-sensitive miss", {"ABCD"}, true, "ab", ""},
        {"case-sensitive hit", {"abCD"}, true, "abCD", "CD"},
        {"no match", {"xyz", "a"}, false, "ab", ""},
        {"exact item", {"ab"}, false, "ab", ""},
    };
    for (const CompletionCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto box = makeBox(c.items);
        box->setRegAutoFindDelay(0);  // completes at once
        box->setRegAutoFindCaseSensitive(c.caseSensitive);
        // The first designed item has become the current text, so the field is cleared before
        // typing.
        box->setEditText(QString());
        // With "abcdef" and "abc", the key "a" gives "abc" with "bc" selected; "b" then replaces
        // the selection and the text completes to "abc" again, now with only "c" selected.
        QTest::keyClicks(box.get(), "ab");
        EXPECT_EQ(box->currentText(), c.expectedText);
        EXPECT_EQ(box->lineEdit()->selectedText(), c.expectedSelection);
    }
}

TEST_F(RegComboBox, CompletionWaitsForTheDelay)
{
    auto box = makeBox({"abcdef", "abc"});
    box->setRegAutoFindDelay(20);
    box->setEditText(QString());
    QTest::keyClicks(box.get(), "ab");
    EXPECT_EQ(box->currentText(), "ab");  // no event loop has run yet
    EXPECT_TRUE(box->autoFindTimer()->isActive());
    // Runs the event loop until the timer has fired; the 10000 is only an upper limit for a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->currentText() == "abc"; }, 10000));
    EXPECT_FALSE(box->autoFindTimer()->isActive());
    EXPECT_EQ(box->lineEdit()->selectedText(), "c");
}

TEST_F(RegComboBox, BackspaceNeverCompletes)
{
    auto box = makeBox({"abc"});
    box->setRegAutoFindDelay(0);
    box->setEditText(QString());
    QTest::keyClicks(box.get(), "a");
    ASSERT_EQ(box->currentText(), "abc");
    // What is left, "a", still matches "abc", and with no delay a completion would show at once.
    QTest::keyClick(box.get(), Qt::Key_Backspace);  // removes the completed "bc"
    EXPECT_EQ(box->currentText(), "a");

    // With a delay, the key starts the timer, and Backspace has to stop it, or the completion
    // would arrive after the deletion.
    box->setRegAutoFindDelay(20);
    QTest::keyClicks(box.get(), "x");
    EXPECT_TRUE(box->autoFindTimer()->isActive());
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    EXPECT_FALSE(box->autoFindTimer()->isActive());
}

TEST_F(RegComboBox, NoCompletionWhenSwitchedOff)
{
    auto box = makeBox({"abc"});
    box->setRegAutoFindValue(false);
    box->setRegAutoFindDelay(0);
    box->setEditText(QString());
    QTest::keyClicks(box.get(), "ab");
    EXPECT_EQ(box->currentText(), "ab");
}

}  // namespace
