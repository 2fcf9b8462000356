// What the main window's error window says of an exception that reached the
// event loop: a fault of the program asks the user to describe it to
// support; a shortage of memory is the machine's and asks for nothing.

#include "support/mainwindowfixture.h"
#include "support/waits.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using UncaughtReports = qeltest::MainWindowTest;

TEST_F(UncaughtReports, OnlyAFaultOfTheProgramAsksForAReportToSupport)
{
    createForm();
    const QString support = QStringLiteral("#Der er opstået en uventet fejl. Beskriv venligst hvordan fejlen "
                                           "opstod, og send beskrivelsen til Qel support.");
    const struct {
        const char *what;
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {"a fault", [] { throw std::logic_error("tabellen er tom"); },
         QStringLiteral("Det, programmet var i gang med, er ikke gjort færdigt: der er en fejl i programmet "
                        "(tabellen er tom).") +
             support},
        {"an unknown exception", [] { throw 7; },
         QStringLiteral("En ukendt fejl afbrød det, programmet var i gang med.") + support},
        {"no memory", [] { throw std::bad_alloc(); },
         QStringLiteral("Der er ikke hukommelse nok til det, programmet var i gang med: det er ikke gjort færdigt.")},
        {"no memory for an array", [] { throw std::bad_array_new_length(); },
         QStringLiteral("Der er ikke hukommelse nok til det, programmet var i gang med: det er ikke gjort færdigt.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorWindow();
        QTimer::singleShot(0, c.fail);
        ASSERT_TRUE(QTest::qWaitFor([] { return !errWinShownMessages().isEmpty(); }, qeltest::generousMs));
        EXPECT_EQ(errWinShownMessages(), QStringList{c.shown});
    }
    resetErrorWindow();
}

}  // namespace
