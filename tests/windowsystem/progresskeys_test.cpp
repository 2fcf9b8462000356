// The progress window of long work under the window manager, driven
// through the X server as a user drives it: the window has the keyboard
// from its first look at the events, and Esc typed then stops the work;
// an Esc the user typed while the work ran before its window showed, into
// the main window, stops it as well; as the window goes, the keyboard goes
// back to the main window.

#include "windowsystem/programwindowfixture.h"

#include "core/recordlines.h"
#include "platform/progress.h"
#include "support/documentstate.h"
#include "support/scripteddialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A load's reports come every this many lines: the file gives thirty.
constexpr int linesPerReport = 10000;
constexpr int filePoints = 30 * linesPerReport;

// Long work shows its window at the first report and looks at the events
// at each one; look is called at each look, while this lives.
class EveryLook {
public:
    explicit EveryLook(std::function<void(QWidget &window)> look)
    {
        platform::setProgressWindowAtOnce(true);
        platform::setProgressLookHook(
            [look = std::move(look)](QWidget &window, const platform::ProgressReport &) { look(window); });
    }
    ~EveryLook()
    {
        platform::setProgressLookHook({});
        platform::setProgressWindowAtOnce(false);
    }
    EveryLook(const EveryLook &) = delete;
    EveryLook &operator=(const EveryLook &) = delete;
};

class ProgressKeys : public qeltest::ProgramWindowTest {
protected:
    QString largeFile()
    {
        QStringList lines;
        lines.reserve(filePoints);
        for (int i = 1; i <= filePoints; ++i)
            lines << pointAt(QByteArray::number(100000 + i).constData(), "K1.0", 1000.0 + i, 2000.0 + i / 2.0);
        const QString file = path(QStringLiteral("stor.pkt"));
        writeLines(file, lines);
        return file;
    }

    // "&Hent..." of the file.
    void hent(const QString &file)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        start("Hent1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
};

TEST_F(ProgressKeys, TheWindowHasTheKeyboardFromItsFirstLookAndEscThereStopsTheWork)
{
    TTyxMainForm &main = mainWindow();
    const QString file = largeFile();
    ASSERT_TRUE(keyboardStaysIn(main));
    const QStringList before = qeltest::documentState();
    int looks = 0;
    bool keyboardAtFirstLook = false, typed = false;
    {
        EveryLook everyLook([&](QWidget &window) {
            if (++looks == 1)
                keyboardAtFirstLook = desktop.hasKeyboard(window);
            // A moment later the user types Esc, where the keyboard is.
            if (looks == 3) {
                desktop.keyAhead(escapeKey);
                typed = true;
            }
        });
        hent(file);
    }
    EXPECT_TRUE(keyboardAtFirstLook);
    ASSERT_TRUE(typed);
    EXPECT_LT(looks, 30) << "the work was not stopped";
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(main.statusPanelText(2), "Indlæsningen er afbrudt");
    EXPECT_TRUE(keyboardStaysIn(main));
}

TEST_F(ProgressKeys, AnEscTypedIntoTheMainWindowBeforeTheProgressShowedStopsTheWork)
{
    TTyxMainForm &main = mainWindow();
    const QString file = largeFile();
    ASSERT_TRUE(keyboardStaysIn(main));
    const QStringList before = qeltest::documentState();
    // The user chose the file and typed Esc at once: the key waits in the
    // program's connection while the load begins.
    desktop.keyAhead(escapeKey);
    int looks = 0;
    {
        EveryLook everyLook([&](QWidget &) { ++looks; });
        hent(file);
    }
    EXPECT_LT(looks, 30) << "the work was not stopped";
    EXPECT_EQ(qeltest::documentState(), before);
    EXPECT_EQ(main.statusPanelText(2), "Indlæsningen er afbrudt");
    EXPECT_TRUE(keyboardStaysIn(main));
}

}  // namespace
