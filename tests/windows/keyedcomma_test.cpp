// The windows "&Indtast" (key I) opens instead of the next pick, each given
// ",5" key by key: the field keeps what was typed, on Enter and on OK
// alike, and the message names the field and suggests the number written
// with a point. Every window goes one way with a comma.

#include "commands/measurefixture.h"

#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "windows/getcoordform.h"
#include "windows/objectdialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

namespace {

// The steps are public because the row lambdas reach the fixture through a KeyedComma reference,
// and the class TEST_F derives from it gets no protected access that way.
class KeyedComma : public qeltest::MeasureCommandTest {
public:
    void document()
    {
        // The corners of a square 40 units wide. The rows pick points 1 and 3 at exactly these
        // positions, so a corner moved here must be moved there too.
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "K1.0", 240, 80), pointAt("3", "K1.0", 240, 120),
                     pointAt("4", "K1.0", 200, 120)});
    }
    void menuItem(const char *item) { start(item); }
    void clickAt(double x, double y) { click(pixel(x, y)); }
    void keyI()
    {
        QTest::mouseMove(&map(), pixel(220, 100));
        key(Qt::Key_I);
    }
};

// The field of the window where the number is typed, and its OK.
struct KeyedWindow {
    std::function<QLineEdit *(QDialog &)> field;
    std::function<QPushButton *(QDialog &)> ok;
};

// The casts are to references, so a window of another type throws std::bad_cast instead of giving
// a null field.
const KeyedWindow coordinates{[](QDialog &d) { return dynamic_cast<TgetCoordF &>(d).Edit3; },
                              [](QDialog &d) { return dynamic_cast<TgetCoordF &>(d).OKButton; }};
const KeyedWindow input{[](QDialog &d) { return dynamic_cast<TinputFrm &>(d).RzMRUComboBox1->lineEdit(); },
                        [](QDialog &d) { return dynamic_cast<TinputFrm &>(d).Button1; }};
const KeyedWindow placement{[](QDialog &d) { return dynamic_cast<TredPunkt &>(d).firstEdit; },
                            [](QDialog &d) { return dynamic_cast<TredPunkt &>(d).okButton; }};

TEST_F(KeyedComma, ACommaTypedInAWindowOfKeyIIsKeptAndRefusedSuggestingThePoint)
{
    const struct {
        const char *command;
        std::function<void(KeyedComma &)> before;  // up to the key
        KeyedWindow window;
        const char *message;
    } rows[] = {
        {"Tegn > Linje: Indtast", [](KeyedComma &t) { t.menuItem("Linie1"); }, coordinates,
         "Y: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!"},
        {"Udvælg > Rotér, centre picked: Indtast",
         [](KeyedComma &t) {
             t.menuItem("Vlgalle1");
             t.menuItem("Rotr1");
             t.clickAt(200, 80);
         },
         input, "Vinkel: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!"},
        {"Redigér > Flyt Punkt/Tekst, point picked: Indtast ny placering",
         [](KeyedComma &t) {
             t.menuItem("FlytPunktTekst1");
             t.clickAt(240, 120);
         },
         placement, "Y: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: .5 - Prøv igen!"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        document();
        row.before(*this);
        // Made anew for each row, so an answer left over from one window cannot serve the next.
        qeltest::ScriptedDialogs dialogs;
        bool reached = false;
        QString typed, afterEnter, afterOk;
        QStringList toldOnEnter, toldByOk;
        bool stayedOpen = false;
        dialogs.onModal([&](QDialog &dialog) {
            reached = true;
            // A line edit gets the keyboard focus only in an active window, so the dialog is shown
            // and activated by hand before the field is focused.
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QLineEdit *field = row.window.field(dialog);
            field->setFocus();
            // With the old content selected, the first key replaces it, and the field holds just
            // ",5" rather than a former value with ",5" added.
            field->selectAll();
            resetErrorWindow();
            // Key events pass the field's validator and key handling, which setText would bypass.
            QTest::keyClicks(field, QStringLiteral(",5"));
            typed = field->text();
            QTest::keyClick(field, Qt::Key_Return);
            QCoreApplication::processEvents();
            toldOnEnter = errWinShownMessages();
            afterEnter = field->text();
            // Cleared between the two ways so that toldByOk cannot hold the message Enter gave.
            resetErrorWindow();
            QTest::mouseClick(row.window.ok(dialog), Qt::LeftButton);
            QCoreApplication::processEvents();
            toldByOk = errWinShownMessages();
            afterOk = field->text();
            // A window that took the number would have the result Accepted by now. The Rejected
            // returned below is the handler's own answer and proves nothing about the window.
            stayedOpen = dialog.result() != QDialog::Accepted;
            resetErrorWindow();
            dialog.hide();
            return int(QDialog::Rejected);
        });
        keyI();
        EXPECT_TRUE(reached);
        EXPECT_TRUE(dialogs.allAnswered());
        const QStringList message{QString::fromUtf8(row.message)};
        EXPECT_EQ(typed, QStringLiteral(",5"));
        EXPECT_EQ(afterEnter, QStringLiteral(",5")) << "Enter";
        EXPECT_EQ(afterOk, QStringLiteral(",5")) << "OK";
        // Asserted first because front() on an empty list is undefined.
        ASSERT_FALSE(toldOnEnter.isEmpty());
        EXPECT_EQ(toldOnEnter.front(), message.front());
        ASSERT_FALSE(toldByOk.isEmpty());
        EXPECT_EQ(toldByOk.front(), message.front());
        EXPECT_TRUE(stayedOpen);
        // GoogleTest calls SetUp and TearDown once a test, so each row ends its own round by hand.
        // The last SetUp here is matched by GoogleTest's closing TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
