// Enter in a text field or a combo box of a window the program opens, as
// the window manager hands the keyboard on: keys go through the X server as
// a user's do. Enter moves the keyboard on to the next field, the window
// keeps it, and the keys typed next go there, not to the main window nor to
// a message the window's button would have given.

#include "windowsystem/programwindowfixture.h"
#include "windowsystem/xdesktop.h"

#include "commandfacets/commandstate.h"
#include "core/errorwindow.h"
#include "engine/listheads.h"
#include "params/tyxpar.h"
#include "platform/dialogs.h"
#include "windows/objectdialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class FieldEnterOnTheDesktop : public qeltest::ProgramWindowTest {
protected:
    void TearDown() override
    {
        if (m_previous)
            platform::setDialogHandler(std::exchange(m_previous, nullptr));
        ProgramWindowTest::TearDown();
    }

    // The main window on four points, framed, with the keyboard in its map
    // and the program's modal windows shown for real.
    TTyxMainForm &mainWindowOnPoints()
    {
        writeLines(pointFile(), {pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80),
                                 pointAt("3", "K1.0", 240, 120), pointAt("4", "K1.0", 200, 120)});
        TTyxMainForm &main = shownWithMargin();
        expectFramed(main);
        // A pick takes the point it snaps to without asking.
        runningCommand.autoAcceptOn = true;
        snapPkts = true;
        snapLines = false;
        m_previous = &platform::dialogHandler();
        platform::setDialogHandler(&m_shown);
        keyboardInTheMap(main);
        return main;
    }

    // The program's shown window of that title.
    static QWidget *windowTitled(const QString &title)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == title)
                return window;
        return nullptr;
    }

    // Runs look in the loop of the window of that title once it is framed
    // with the keyboard (it runs its own modal loop), after open asked for
    // it; the window is closed after the look.
    void inTheWindow(const QString &title, const std::function<void()> &open,
                     const std::function<void(QWidget &window)> &look)
    {
        bool looked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *window = windowTitled(title);
            if (looked || !window)
                return;
            looked = true;
            const QPointer<QWidget> guarded(window);
            if (framed(*window) && keyboardStaysIn(*window))
                look(*window);
            else
                ADD_FAILURE() << qPrintable(title) << " opened without the keyboard";
            if (guarded && guarded->isVisible())
                guarded->close();
        });
        poll.start(50);
        open();
        EXPECT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 3 * waitMs)) << qPrintable(title) << " did not open";
        poll.stop();
    }

private:
    platform::DialogHandler m_shown;  // the program's modal windows, shown for real
    platform::DialogHandler *m_previous = nullptr;
};

// "Flyt Punkt/Tekst", point 3 picked, "&Indtast" (key I): Enter in "Pktnr"
// moves on to "Kode" and the window stays; Ctrl+A typed then selects the
// text of "Kode", not every point of the main window.
TEST_F(FieldEnterOnTheDesktop, EnterInThePointNumberOfANewPlacementMovesOnAndTheKeysStay)
{
    TTyxMainForm &main = mainWindowOnPoints();
    ASSERT_EQ(numSel, 0);
    main.menus.item(QStringLiteral("FlytPunktTekst1"))->trigger();
    // A user types I once the pick is seen through: the window manager
    // holds a click until it has raised the window, keys not, so a key
    // sent at once can come before the click.
    qeltest::ReleaseSeen picked(*main.Image1);
    ASSERT_TRUE(desktop.click(*main.Image1, pixel(240, 120)));
    ASSERT_TRUE(QTest::qWaitFor([&picked] { return picked.seen; }, waitMs));
    inTheWindow(
        QStringLiteral("Indtast ny placering"), [this] { desktop.key('i'); },
        [this](QWidget &window) {
            auto &placement = static_cast<TredPunkt &>(window);
            ASSERT_TRUE(QTest::qWaitFor([&placement] { return placement.pktnrEdit->hasFocus(); }, waitMs))
                << "the keyboard is not in Pktnr";
            desktop.key(returnKey);
            EXPECT_TRUE(QTest::qWaitFor([&placement] { return placement.kodeEdit->hasFocus(); }, waitMs))
                << "Enter in Pktnr did not move on to Kode";
            desktop.chord(controlKey, 'a');
            QTest::qWait(200);
            EXPECT_TRUE(placement.isVisible()) << "Enter in Pktnr closed the window";
            EXPECT_TRUE(keyboardStaysIn(placement));
            EXPECT_EQ(numSel, 0) << "Ctrl+A went to the main window";
            EXPECT_EQ(placement.kodeEdit->selectedText(), placement.kodeEdit->text());
        });
    EXPECT_EQ(numSel, 0);
}

// "Forbind til PG-database" (GIS --> Qel, "Åbn database"): "qelgis", Enter
// in the editable "Database" box and "x" leave "qelgis" there and "x" in
// "Vært"; no message took the keyboard, which stays in the window.
TEST_F(FieldEnterOnTheDesktop, EnterInTheDatabaseBoxMovesOnToTheHost)
{
    TTyxMainForm &main = mainWindowOnPoints();
    main.menus.item(QStringLiteral("Shapeformat1"))->trigger();
    QWidget *import = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (import = windowTitled(QStringLiteral("GIS --> Qel"))) != nullptr; },
                                waitMs));
    ASSERT_TRUE(framed(*import));
    auto *openDatabase = import->findChild<QPushButton *>(QStringLiteral("OpenDb"));
    ASSERT_NE(openDatabase, nullptr);
    resetErrorWindow();
    inTheWindow(
        QStringLiteral("Forbind til PG-database"), [&] { ASSERT_TRUE(desktop.click(*openDatabase)); },
        [this](QWidget &window) {
            auto *database = window.findChild<QComboBox *>(QStringLiteral("dbnavn"));
            auto *host = window.findChild<QComboBox *>(QStringLiteral("dbhost"));
            ASSERT_TRUE(database && host);
            ASSERT_TRUE(QTest::qWaitFor([database] { return database->hasFocus(); }, waitMs))
                << "the keyboard is not in Database";
            desktop.type(QStringLiteral("qelgis"));
            desktop.key(returnKey);
            desktop.type(QStringLiteral("x"));
            EXPECT_TRUE(QTest::qWaitFor([host] { return host->currentText() == QStringLiteral("x"); }, waitMs))
                << "Vært: " << qPrintable(host->currentText());
            EXPECT_EQ(database->currentText(), QStringLiteral("qelgis"));
            EXPECT_TRUE(host->hasFocus());
            EXPECT_TRUE(keyboardStaysIn(window));
            EXPECT_TRUE(errWinShownMessages().isEmpty()) << qPrintable(errWinShownMessages().join(QLatin1Char('\n')));
        });
    import->close();
}

}  // namespace
