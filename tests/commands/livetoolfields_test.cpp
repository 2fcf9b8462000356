// The values that the fields of the tool windows set live, with no OK to
// check them at ("Størrelse" of "Skitsering", "Kote", "Symbol rotation"):
// while a field holds a text it refuses, a command that would take the
// value from before does nothing, and the field's message says why; a
// text it takes is the value the command goes on with.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/numberfield.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "pictures/sketch.h"
#include "support/scripteddialogs.h"
#include "toolwindows/sketchtoolwindow.h"
#include "toolwindows/toolwindows.h"
#include "toolwindows/valuetoolwindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>
#include <string>

namespace {

class LiveToolFields : public qeltest::MeasureCommandTest {
protected:
    // The main window on one point, with free clicks.
    void freeClickForm()
    {
        measureForm({qeltest::CommandMachineTest::pointAt("1", "K1.0", 200, 100)});
        snapPkts = false;
    }

    // The tool window of the name (made once) shown beside the main window.
    template <class Window>
    Window &openToolWindow(const char *name)
    {
        auto *window = form->findChild<Window *>(QLatin1String(name));
        if (!window)
            window = dynamic_cast<Window *>(createToolWindow(QLatin1String(name), *form));
        EXPECT_NE(window, nullptr);
        window->open();
        QCoreApplication::processEvents();
        return *window;
    }

    static int livePoints()
    {
        int n = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            n += p->slettet == 0;
        return n;
    }

    // The text typed into the field over what it holds; the keyboard
    // stays there, not yet entered.
    static void typeOver(QWidget &field, const QString &text)
    {
        field.setFocus();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(&field))
            spin->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(&field))
            edit->selectAll();
        QTest::keyClicks(&field, text);
    }
};

// "Størrelse" holding a text it refuses, the keyboard gone to the main
// window (which tells nothing): neither "Tegn" nor a stroke on the map
// sprays with the size from before.
TEST_F(LiveToolFields, TheSketchDoesNotSprayWithASizeTheFieldRefuses)
{
    freeClickForm();
    auto &window = openToolWindow<TskiterparTFrm>("TskiterparTFrm");
    window.StorrelseEdit->setValue(35);
    ASSERT_EQ(airbrush.size, 35);
    const QLineEdit *edit = window.StorrelseEdit->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    const QPoint at(320, 240);
    for (const char *typed : {"abc", "-5", "1e308", ",5", "12.5", "105"}) {
        SCOPED_TRACE(typed);
        form->InfoState();
        typeOver(*window.StorrelseEdit, QString::fromLatin1(typed));
        form->activateWindow();
        QCoreApplication::processEvents();
        resetErrorWindow();
        const QString message = QStringLiteral("Størrelse: Der skal indtastes et helt tal fra 10 til 100 - Prøv igen!");

        // "Tegn" from the menu: the sketch mode does not start.
        start("Skitser1");
        EXPECT_EQ(errWinShownMessages(), QStringList{message});
        EXPECT_NE(runningCommand.cmdState, sketchState);

        // Sketching started before the text was typed: the stroke sprays
        // nothing.
        window.StorrelseEdit->setValue(35);
        start("Skitser1");
        ASSERT_EQ(runningCommand.cmdState, sketchState);
        typeOver(*window.StorrelseEdit, QString::fromLatin1(typed));
        form->activateWindow();
        QCoreApplication::processEvents();
        resetErrorWindow();
        const QImage before = map().picture();
        press(at);
        QTest::mouseMove(&map(), at + QPoint(20, 0));
        release(at + QPoint(20, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList{message});
        EXPECT_FALSE(sketchPending());
        EXPECT_TRUE(map().picture() == before);
        EXPECT_EQ(numberFieldText(*edit), QString::fromLatin1(typed));  // as typed, to be mended
    }

    // A size it takes is sprayed with.
    typeOver(*window.StorrelseEdit, QStringLiteral("40"));
    resetErrorWindow();
    start("Skitser1");
    ASSERT_EQ(runningCommand.cmdState, sketchState);
    press(at);
    release(at);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_TRUE(sketchPending());
    EXPECT_EQ(airbrush.size, 40);
}

// A click on the map can reach the command before the keyboard has left
// the field of "Kote" or "Symbol rotation" (the window system activates
// the main window after the press), and so can "&Indtast" by a shortcut
// the tool window passes on: a text typed there is taken first, and one
// the field refuses is told instead of the point being made with the
// value from before.
TEST_F(LiveToolFields, APointIsNotMadeWithTheValueFromBeforeATypedText)
{
    // The point made by a click, or keyed in the dialog "Indtast" as it
    // is preset (its height shown there as the point takes it).
    const struct {
        const char *name;
        std::function<void()> use;
    } uses[] = {
        {"click", [this] { click(QPoint(600, 300)); }},
        {"Indtast", [this] {
             qeltest::ScriptedDialogs dialogs;
             dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
             form->popupItems.value(QStringLiteral("Indtast1"))->trigger();
         }},
    };
    const struct {
        const char *window;
        const char *typed;
        const char *message;  // none: taken
        double height;
        int rotation;
    } cases[] = {
        {"TKoteFrm", "abc", "Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", 7.0, 150},
        {"TKoteFrm", "1e308", "Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", 7.0, 150},
        {"TKoteFrm", "12x", "Aktiv kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!", 7.0, 150},
        {"TKoteFrm", "12.5", nullptr, 12.5, 150},
        {"TKoteFrm", "-", nullptr, undefReal, 150},
        {"TsymbRotFrm", "abc", "Aktiv rotation: Der skal indtastes et helt tal fra -3600 til 3600 - Prøv igen!", 7.0, 150},
        {"TsymbRotFrm", "45.5", "Aktiv rotation: Der skal indtastes et helt tal fra -3600 til 3600 - Prøv igen!", 7.0, 150},
        {"TsymbRotFrm", "99999", "Aktiv rotation: Der skal indtastes et helt tal fra -3600 til 3600 - Prøv igen!", 7.0, 150},
        {"TsymbRotFrm", "-450", nullptr, 7.0, -450},
    };
    freeClickForm();
    for (const auto &use : uses)
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(use.name) + " " + c.window + " " + c.typed);
        auto &window = openToolWindow<TValueToolWindow>(c.window);
        defaultZ = 7.0;
        curIRot = 150;
        window.showValue();
        const int points = livePoints();
        start("Punkt1");
        QTest::mouseMove(&map(), QPoint(600, 300));
        typeOver(*window.Edit1, QString::fromLatin1(c.typed));
        resetErrorWindow();
        use.use();
        QCoreApplication::processEvents();
        if (c.message) {
            EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(livePoints(), points);
            EXPECT_EQ(window.Edit1->text(), QString::fromLatin1(c.typed));  // as typed, to be mended
            EXPECT_DOUBLE_EQ(defaultZ, 7.0);
            EXPECT_EQ(curIRot, 150);
            continue;
        }
        EXPECT_TRUE(errWinShownMessages().isEmpty());
        ASSERT_EQ(livePoints(), points + 1);
        const punkttype *made = pktLast;
        if (isUndef(c.height))
            EXPECT_TRUE(isUndef(made->zp));
        else
            EXPECT_NEAR(made->zp, c.height, 1e-9);  // the dialog shows it with its decimals
        EXPECT_EQ(made->iRot, c.rotation);
    }
}

// A command that only views the map takes no active height: "Zoom ud"
// zooms while "Kote" holds a text it refuses, and nothing is said.
TEST_F(LiveToolFields, ViewingTheMapTakesNoValueOfTheToolWindows)
{
    freeClickForm();
    auto &kote = openToolWindow<TKoteFrm>("TKoteFrm");
    typeOver(*kote.Edit1, QStringLiteral("abc"));
    const view_type before = curView();
    start("Zoomud1");
    resetErrorWindow();
    click(QPoint(600, 300));
    QCoreApplication::processEvents();
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_GT(curView().xmax - curView().xmin, before.xmax - before.xmin);
    EXPECT_EQ(kote.Edit1->text(), QStringLiteral("abc"));
}

}  // namespace
