// A message about a field, under the window manager with keys sent through
// the X server as a user types them: the key that closes the message is
// the message's, and the window below never sees it again; as the message
// closes the keyboard is back in the field it named, its text selected, so
// that what is typed next replaces it.

#include "windowsystem/programwindowfixture.h"

#include "core/errorwindow.h"
#include "render/printsetupdialog.h"
#include "windows/findform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MessageKeys : public qeltest::ProgramWindowTest {
protected:
    // The window of type W the command opened, framed with the keyboard.
    template <typename W>
    W *openedBy(TTyxMainForm &main, const char *item)
    {
        start(item);
        auto *window = main.findChild<W *>();
        if (!window || !framed(*window) || !settled(*window) || !keyboardStaysIn(*window))
            return nullptr;
        return window;
    }

    // The error window shown with the keyboard; nullptr when none came.
    TerrFrm *messageWithKeyboard()
    {
        if (!QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs))
            return nullptr;
        TerrFrm *error = TerrFrm::current();
        if (!framed(*error) || !settled(*error) || !keyboardIn(*error))
            return nullptr;
        return error;
    }
};

// "Print" with "inf" in "Målestok": Enter tells it; the Enter that closes
// the message brings no second one, and "2000" typed next replaces "inf".
TEST_F(MessageKeys, TheEnterThatClosesAMessageIsNotSeenAgainByTheWindowBelow)
{
    TTyxMainForm &main = mainWindow();
    ASSERT_NO_FATAL_FAILURE(keyboardInTheMap(main));
    auto *print = openedBy<TprintFrm1>(main, "Print1");
    ASSERT_NE(print, nullptr);
    QLineEdit *scale = print->scaleCombo->lineEdit();
    ASSERT_NE(scale, nullptr);
    print->scaleCombo->setFocus();
    scale->selectAll();
    errWinCloseDelayMs = 10 * waitMs;  // the user closes it
    desktop.type(QStringLiteral("inf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale->text() == QStringLiteral("inf"); }, waitMs)) << qPrintable(scale->text());
    desktop.key(returnKey);
    TerrFrm *error = messageWithKeyboard();
    ASSERT_NE(error, nullptr);
    const QStringList told = errWinShownMessages();
    ASSERT_EQ(told.size(), 1);
    const quint64 toldBefore = errWinToldCount();
    desktop.key(returnKey);
    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() == nullptr || !TerrFrm::current()->isVisible(); }, waitMs));
    EXPECT_TRUE(keyboardStaysIn(*print));
    QTest::qWait(300);
    EXPECT_EQ(errWinToldCount(), toldBefore) << "told again: " << qPrintable(errWinShownMessages().join(QLatin1Char('|')));
    EXPECT_TRUE(TerrFrm::current() == nullptr || !TerrFrm::current()->isVisible()) << "a second message opened";
    desktop.type(QStringLiteral("2000"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scale->text() == QStringLiteral("2000"); }, waitMs)) << qPrintable(scale->text());
    print->close();
}

// "Find punkt": qqq, Enter (on to "&Vis"), Enter ("&Vis"): the message
// that the number is not there closes by itself, the keyboard is back in
// the number, and "h8" typed at once replaces it.
TEST_F(MessageKeys, AfterAMessageAboutAFieldTheKeyboardIsBackThereItsTextSelected)
{
    TTyxMainForm &main = mainWindow();
    ASSERT_NO_FATAL_FAILURE(keyboardInTheMap(main));
    auto *find = openedBy<TFindForm>(main, "Findpunkt1");
    ASSERT_NE(find, nullptr);
    ASSERT_EQ(find->focusWidget(), find->Edit1);
    errWinCloseDelayMs = 300;
    desktop.type(QStringLiteral("qqq"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->Edit1->text() == QStringLiteral("qqq"); }, waitMs));
    desktop.key(returnKey);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find->focusWidget() == find->OKButton; }, waitMs));
    desktop.key(returnKey);
    ASSERT_TRUE(QTest::qWaitFor([] { return errWinShownMessages().size() == 1; }, waitMs));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Punktnr. ikke fundet i data !"));
    // It closes by itself.
    ASSERT_TRUE(QTest::qWaitFor([] { return TerrFrm::current() == nullptr || !TerrFrm::current()->isVisible(); }, waitMs));
    EXPECT_TRUE(keyboardStaysIn(*find));
    EXPECT_EQ(find->focusWidget(), find->Edit1);
    EXPECT_EQ(find->Edit1->selectedText(), QStringLiteral("qqq"));
    desktop.type(QStringLiteral("h8"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find->Edit1->text() == QStringLiteral("h8"); }, waitMs))
        << qPrintable(find->Edit1->text());
    find->close();
}

}  // namespace
