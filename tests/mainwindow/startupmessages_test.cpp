// What start-up has to say while the main window is being made (the code
// table, the start-up point file) is seen: it comes in the error window
// once the main window is shown, above it, and waits for the user. Shown
// earlier it stood alone and closed by itself before the main window came.

#include "support/mainwindowfixture.h"

#include "mainwindow/startupwindows.h"
#include "platform/applicationfilters.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// Each error window shown, and whether the main window was shown then.
class ErrorWindowShows : public QObject {
public:
    ErrorWindowShows() { platform::installApplicationFilter(platform::ApplicationFilter::TestLook, *this); }
    ~ErrorWindowShows() override { platform::removeApplicationFilter(*this); }
    QList<bool> mainShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TerrFrm *>(watched)) {
            const QWidget *main = mainwin::window();
            mainShown << (main && main->isVisible());
        }
        return false;
    }
};

struct StartupMessageCase {
    const char *what;
    bool missingCodeTable;
    bool badPointLine;
};

void PrintTo(const StartupMessageCase &c, std::ostream *os) { *os << c.what; }

class StartupMessages : public qeltest::MainWindowTest, public ::testing::WithParamInterface<StartupMessageCase> {
protected:
    // Start-up names the application and finds the program's folder: put
    // back for the cases after.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setApplicationName(m_applicationName);
    }
    void beginStartup()
    {
        ASSERT_FALSE(beginTyxStartup(path(QStringLiteral("ingen-spor"))).end);
        QelProgramDir = projectDir + QStringLiteral("/");
    }

    // The project's zupo.par with the code table named by a file that is
    // not there.
    void nameMissingCodeTable()
    {
        QStringList lines;
        ASSERT_TRUE(platform::readTextLines(path(QStringLiteral("zupo.par")), lines));
        bool named = false;
        for (QString &line : lines)
            if (line.startsWith(QStringLiteral("161 "))) {
                line = QStringLiteral("161 ") + path(QStringLiteral("mangler.kod"));
                named = true;
            }
        ASSERT_TRUE(named);
        writeLines(path(QStringLiteral("zupo.par")), lines);
    }

    QString m_applicationName = QApplication::applicationName();
};

TEST_P(StartupMessages, ComeAboveTheShownMainWindowAndWaitForTheUser)
{
    if (GetParam().missingCodeTable) {
        ASSERT_NO_FATAL_FAILURE(nameMissingCodeTable());
    }
    if (GetParam().badPointLine) {
        QStringList lines;
        ASSERT_TRUE(platform::readTextLines(pointFile(), lines));
        writeLines(pointFile(), lines << QStringLiteral("6 2 K1.0 1000.000 nord"));
    }
    // A window that closes by itself would be gone long before the wait below.
    errWinCloseDelayMs = 50;
    ErrorWindowShows shows;
    // Start-up as the program makes it, from the command line on.
    ASSERT_NO_FATAL_FAILURE(beginStartup());
    const StartupOutcome outcome = chooseTyxProject({projectDir, QStringLiteral("data.pkt")});
    ASSERT_FALSE(outcome.end) << outcome.message.toStdString();
    form = openTyxWindows(outcome.splashPos);
    ASSERT_TRUE(form);
    TTyxMainForm &main = *form;
    ASSERT_TRUE(main.isVisible());

    const QStringList given = errWinShownMessages();
    ASSERT_FALSE(given.isEmpty());
    const auto givenAbout = [&given](const QString &part) {
        return std::any_of(given.begin(), given.end(), [&part](const QString &m) { return m.contains(part); });
    };
    EXPECT_EQ(givenAbout(QStringLiteral("mangler.kod")), GetParam().missingCodeTable) << given.join('|').toStdString();
    EXPECT_EQ(givenAbout(QStringLiteral("Der er fejl i data")), GetParam().badPointLine) << given.join('|').toStdString();
    // One window, shown once the main window was, and not before.
    EXPECT_EQ(shows.mainShown, QList<bool>{true});
    QTest::qWait(300);
    TerrFrm *window = TerrFrm::current();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->waitsForUser());
    ASSERT_TRUE(window->windowHandle());
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
    // Every message given, in its order, from its first line.
    const QString shown = window->lines().join(QLatin1Char('\n'));
    qsizetype from = 0;
    for (const QString &message : given) {
        const QString firstLine = message.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('#'), 0, 0);
        const qsizetype at = shown.indexOf(firstLine, from);
        EXPECT_GE(at, 0) << firstLine.toStdString() << "\nin\n" << shown.toStdString();
        from = at < 0 ? from : at + firstLine.size();
    }
    EXPECT_EQ(window->firstShownLine(), 0);
    window->OKButton->click();
    EXPECT_FALSE(TerrFrm::current() && TerrFrm::current()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sources, StartupMessages,
                         ::testing::Values(StartupMessageCase{"MissingCodeTable", true, false},
                                           StartupMessageCase{"BadLineInThePointFile", false, true},
                                           StartupMessageCase{"Both", true, true}),
                         [](const auto &info) { return std::string(info.param.what); });

// A start that ends before the main window comes shows what was held
// together with why it ends, and waits for the user.
TEST_F(StartupMessages, AStartThatEndsShowsWhatWasHeld)
{
    errWinCloseDelayMs = 50;
    ASSERT_NO_FATAL_FAILURE(beginStartup());
    err_win(QStringLiteral("Kodetabel: mangler.kod eksisterer ikke!"));
    EXPECT_FALSE(TerrFrm::current());
    std::optional<bool> waited;
    QStringList lines;
    QTimer::singleShot(200, [&] {
        if (TerrFrm *window = TerrFrm::current()) {
            waited = window->waitsForUser();
            lines = window->lines();
            window->OKButton->click();
        }
    });
    EXPECT_EQ(endStartup(QStringLiteral("Qel Grafisk Editor afsluttes ...")), 0);
    ASSERT_TRUE(waited.has_value()) << "no error window, or it closed by itself";
    EXPECT_TRUE(*waited);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Kodetabel: mangler.kod eksisterer ikke!"),
                                  QStringLiteral("Qel Grafisk Editor afsluttes ...")}));
}

}  // namespace
