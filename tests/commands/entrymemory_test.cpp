// A command started from a tool-bar button, from a tool window's button or
// by a key of the map that runs out of memory half-way is refused by its
// name in Danish, as from its menu item: what it changed under its undo step
// goes back, no undo level stays, and nothing reaches the report of uncaught
// exceptions. The command asks for more than the address space left to the
// program under a limit set for the click or the key alone.

#include "measurefixture.h"

#include "commandfacets/memoryshortage.h"
#include "engine/undo.h"
#include "mainwindow/mapimage.h"
#include "platform/application.h"
#include "support/appendpoint.h"
#include "support/documentfingerprint.h"
#include "support/memorylimit.h"
#include "toolwindows/buttontoolwindow.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindows.h"

#include <QTest>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

namespace {

// Where the command puts what it asked for: a block that is kept cannot be
// left out by the compiler.
std::vector<char> entryMemoryTaken;

// More than the limit leaves.
constexpr std::size_t entryMemoryWanted = std::size_t(1) << 30;
constexpr qint64 entryMemoryRoom = qint64(64) << 20;

class EntryMemory : public qeltest::MeasureCommandTest {
protected:
    // A command that changes the document under its step, then asks for
    // more memory than there is; stepOpen runs once the step is open.
    static void greedyCommand(const std::function<void()> &stepOpen = {})
    {
        UndoStepScope step(QStringLiteral("Grådig"));
        if (stepOpen)
            stepOpen();
        pktFirst->xp += 5.0;
        qeltest::appendPoint(QStringLiteral("G1"), QStringLiteral("K1.0"), 3.0, 4.0);
        keepUndoStep();
        entryMemoryTaken.reserve(entryMemoryWanted);
    }

    // Runs the entry under the limit; what went wrong, empty when it was
    // refused by the name as it should be.
    QString refusedByName(const QString &command, const std::function<void()> &enter)
    {
        QStringList reported;
        const auto previous =
            platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
        resetErrorWindow();
        dataChanged = false;
        const quint64 before = qeltest::documentFingerprint();
        const int levels = undoLevel;
        QString escaped;
        {
            const qeltest::AddressSpaceLimit limit(entryMemoryRoom);
            if (!limit.ok())
                return QStringLiteral("cannot set the memory limit");
            try {
                enter();
            } catch (const std::exception &e) {
                escaped = QString::fromLocal8Bit(e.what());
            }
        }
        platform::QelApplication::setExceptionReporter(previous);
        QStringList wrong;
        if (!escaped.isEmpty())
            wrong << QStringLiteral("the exception \"%1\" left the command").arg(escaped);
        if (!reported.isEmpty())
            wrong << QStringLiteral("reported as uncaught: ") + reported.join(u'|');
        if (errWinShownMessages() != QStringList{commandNoMemoryMessage(command)})
            wrong << QStringLiteral("the messages \"%1\"").arg(errWinShownMessages().join(u'|'));
        if (qeltest::documentFingerprint() != before)
            wrong << QStringLiteral("the document changed");
        if (undoLevel != levels)
            wrong << QStringLiteral("%1 undo levels after %2").arg(undoLevel).arg(levels);
        if (dataChanged)
            wrong << QStringLiteral("the document is marked changed");
        return wrong.join(QStringLiteral("; "));
    }

    void SetUp() override
    {
        MeasureCommandTest::SetUp();
        if (qeltest::underSanitizer())
            GTEST_SKIP() << "the sanitizers and a limit of the address space do not mix";
        shownWithMargin();
    }
    void TearDown() override
    {
        entryMemoryTaken = std::vector<char>();
        MeasureCommandTest::TearDown();
    }
};

TEST_F(EntryMemory, AToolBarButtonsCommandIsRefusedByTheButtonsName)
{
    QToolButton *button = form->toolButtons.value(QStringLiteral("OpdaterButton"));
    ASSERT_NE(button, nullptr);
    form->commandContext().connectToolButton(QStringLiteral("OpdaterButton"), [] {
        greedyCommand();
        return true;
    });
    const QString wrong =
        refusedByName(QStringLiteral("Opdatér vindue"), [button] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
}

// The tool window's "Opdatér" clicks the tool-bar button: the refusal
// names the tool-bar button's command.
TEST_F(EntryMemory, AToolWindowsButtonGivesTheRefusalOfTheCommandItClicks)
{
    createToolWindows(*form);
    auto *navigation = dynamic_cast<TButtonToolWindow *>(findToolWindow(*form, QStringLiteral("TNavTF")));
    ASSERT_NE(navigation, nullptr);
    QToolButton *button = navigation->button(QStringLiteral("Opdatér"));
    ASSERT_NE(button, nullptr);
    form->commandContext().connectToolButton(QStringLiteral("OpdaterButton"), [] {
        greedyCommand();
        return true;
    });
    button->window()->show();
    ASSERT_TRUE(button->isEnabled());
    const QString wrong =
        refusedByName(QStringLiteral("Opdatér vindue"), [button] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
}

// "V" of the drawing menu while a line is drawn: "Vi&nkel, afstand".
TEST_F(EntryMemory, AKeyOfTheDrawingMenuIsRefusedByTheItemsName)
{
    start("Linie1");
    ASSERT_EQ(form->Image1->PopupMenu, form->popups.PopupMenu2);
    form->commandContext().connectMenuItem(QStringLiteral("Vinkelafstand1"), [] { greedyCommand(); });
    const QString wrong = refusedByName(QStringLiteral("Vinkel, afstand"), [this] { key(Qt::Key_V); });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
}

// Only a command that had its undo step from its start is said to leave
// the document as before: one that ran without (undo off, or no memory for
// the snapshot when its step would open) and changed part of the document
// before it ran short says that the document may be changed in part. With
// its step the document comes back byte for byte.
TEST_F(EntryMemory, OnlyACommandWithItsUndoStepIsSaidToLeaveTheDocumentAsBefore)
{
    // Points enough that the first snapshot of them needs megabytes of its
    // own, which the limit at the step does not leave; the room the command
    // runs in holds that snapshot well (about 60 MB) and still not what the
    // command then wants.
    constexpr qint64 roomForTheSnapshot = qint64(512) << 20;
    static_assert(roomForTheSnapshot < qint64(entryMemoryWanted));
    for (int i = 0; i < 300000; ++i)
        qeltest::appendPoint(QStringLiteral("M%1").arg(i), QStringLiteral("K1.0"), 1000.0 + i, 2000.0);
    struct Case {
        const char *what;
        bool undo;
        bool roomForTheStep;
        bool asBefore;
    };
    const Case cases[] = {
        {"a step of its own", true, true, true},
        {"undo switched off", false, true, false},
        {"no memory for the snapshot", true, false, false},
    };
    QToolButton *button = form->toolButtons.value(QStringLiteral("OpdaterButton"));
    ASSERT_NE(button, nullptr);
    const QString command = QStringLiteral("Opdatér vindue");
    const Case *current = nullptr;
    form->commandContext().connectToolButton(QStringLiteral("OpdaterButton"), [&current] {
        if (current->roomForTheStep) {
            greedyCommand();
        } else {
            qeltest::limitAddressSpace(qint64(1) << 20);
            greedyCommand([] { qeltest::limitAddressSpace(roomForTheSnapshot); });
        }
        return true;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        undoOn = c.undo;
        current = &c;
        resetUndo();  // no copy of the document made ahead: a snapshot copies all of it
        resetErrorWindow();
        dataChanged = false;
        const quint64 before = qeltest::documentFingerprint();
        const int levels = undoLevel;
        {
            const qeltest::AddressSpaceLimit limit(roomForTheSnapshot);
            ASSERT_TRUE(limit.ok());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        const QStringList messages = errWinShownMessages();
        if (c.asBefore) {
            EXPECT_EQ(messages, QStringList{commandNoMemoryMessage(command)});
            EXPECT_EQ(qeltest::documentFingerprint(), before);
            EXPECT_EQ(undoLevel, levels);
            EXPECT_FALSE(dataChanged);
        } else {
            QStringList expected;
            if (!c.roomForTheStep)
                expected << noRoomForUndoMessage;
            expected << commandPartlyDoneMessage(command);
            EXPECT_EQ(messages, expected);
            EXPECT_NE(qeltest::documentFingerprint(), before) << "the command changed nothing before it ran short";
        }
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [](const QString &m) { return m.contains(QStringLiteral("dokumentet er som før")); }),
                  c.asBefore ? 1 : 0);
    }
    undoOn = true;
}

}  // namespace
