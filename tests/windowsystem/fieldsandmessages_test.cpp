// Where the keyboard goes as the user mends fields and answers the windows
// that ask him for a value, and how the windows that tell him something
// fit their text, as the window manager shows them: clicks and keys go
// through the X server as a user's do.

#include "windowsystem/programwindowfixture.h"

#include "core/errorwindow.h"
#include "terrain/terrainpicturedialog.h"
#include "webservices/txtform.h"
#include "windows/findform.h"
#include "windows/linenumbersform.h"
#include "windows/radiuswindow.h"
#include "windows/selectionmatrixform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

class FieldsAndMessages : public qeltest::ProgramWindowTest {
protected:
    // Shows the dialog for the main window, framed and placed.
    void showDialog(QWidget &dialog)
    {
        dialog.show();
        ASSERT_TRUE(framed(dialog));
        ASSERT_TRUE(settled(dialog));
    }

    // A click into the field and its text selected, so that what is typed
    // next replaces it.
    void goInto(QLineEdit &field)
    {
        clickInto(field);
        QTest::qWait(50);
        field.selectAll();
    }

    // Types text into the field that has the keyboard and waits until the
    // field shows it.
    bool typed(QLineEdit &field, const QString &text)
    {
        desktop.type(text);
        return QTest::qWaitFor([&] { return field.text() == text; }, waitMs);
    }

    // No error window comes for a while.
    static bool noErrorWindow()
    {
        QTest::qWait(400);
        return TerrFrm::current() == nullptr;
    }

    // The error window that came, framed; nullptr when none.
    TerrFrm *errorWindowShown()
    {
        if (!QTest::qWaitFor([] { return TerrFrm::current() != nullptr; }, waitMs))
            return nullptr;
        TerrFrm *error = TerrFrm::current();
        if (!framed(*error) || !settled(*error))
            return nullptr;
        return error;
    }

    // Closes the error window with its OK, as a user does.
    void closeWithOk(TerrFrm &error)
    {
        QPointer<TerrFrm> guarded(&error);
        ASSERT_TRUE(desktop.click(*error.OKButton));
        ASSERT_TRUE(QTest::qWaitFor([&guarded] { return !guarded || !guarded->isVisible(); }, waitMs));
    }
};

QLineEdit *editOf(QAbstractSpinBox &spin) { return spin.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly); }

// "Dan 3D Terræn" with Min. Z above Max. Z: the user goes from one height
// to the other to mend them and keeps the keyboard where he clicks; OK
// tells the two once and puts the keyboard in the height typed last, where
// the next keys go.
TEST_F(FieldsAndMessages, FieldsThatBoundEachOtherLeaveTheKeyboardWhereTheUserGoes)
{
    TTyxMainForm &main = mainWindow();
    Tdan3DBitmapF dialog(&main);
    showDialog(dialog);
    resetErrorWindow();

    goInto(*dialog.Edit2);
    ASSERT_TRUE(typed(*dialog.Edit2, QStringLiteral("50")));
    goInto(*dialog.Edit3);
    ASSERT_TRUE(typed(*dialog.Edit3, QStringLiteral("42")));
    // Back into Min. Z to mend it, and to Max. Z again.
    for (QLineEdit *field : {dialog.Edit2, dialog.Edit3, dialog.Edit2}) {
        clickInto(*field);
        EXPECT_TRUE(noErrorWindow()) << qPrintable(errWinShownMessages().join(QLatin1Char('|')));
        EXPECT_TRUE(keyboardStaysIn(dialog));
        EXPECT_EQ(dialog.focusWidget(), field);
    }
    dialog.Edit2->selectAll();
    EXPECT_TRUE(typed(*dialog.Edit2, QStringLiteral("60")));

    ASSERT_TRUE(desktop.click(*dialog.OKButton));
    TerrFrm *error = errorWindowShown();
    ASSERT_TRUE(error);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Min. Z: Der skal indtastes et tal mindre end Max. Z (42) - Prøv igen!"});
    closeWithOk(*error);
    EXPECT_TRUE(keyboardStaysIn(dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit2);
    dialog.Edit2->selectAll();
    EXPECT_TRUE(typed(*dialog.Edit2, QStringLiteral("30")));
    EXPECT_TRUE(dialog.isVisible());
}

// "Matrix": a distance with a decimal comma is refused once as it is left.
// Told, the user may go elsewhere first (the counts), and back: the
// message does not come again nor take the keyboard from where he went;
// "&OK" tells it again and puts the keyboard in the distance; mended, it is
// left without a word.
TEST_F(FieldsAndMessages, ARefusedFieldIsToldOnceAndTheUserGoesWhereHeLikes)
{
    TTyxMainForm &main = mainWindow();
    TMatrixF matrix(&main);
    showDialog(matrix);
    QLineEdit &distance = *editOf(*matrix.RzNumericEdit2);
    QLineEdit &count = *editOf(*matrix.RzSpinEdit2);
    resetErrorWindow();

    goInto(distance);
    ASSERT_TRUE(typed(distance, QStringLiteral("1,5")));
    ASSERT_TRUE(desktop.click(count));
    TerrFrm *error = errorWindowShown();
    ASSERT_TRUE(error);
    const QStringList told = errWinShownMessages();
    ASSERT_EQ(told.size(), 1);
    closeWithOk(*error);
    EXPECT_TRUE(keyboardStaysIn(matrix));
    EXPECT_EQ(matrix.focusWidget(), matrix.RzNumericEdit2);

    // Elsewhere and back, twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(desktop.click(count));
        EXPECT_TRUE(noErrorWindow());
        EXPECT_TRUE(keyboardStaysIn(matrix));
        EXPECT_EQ(matrix.focusWidget(), matrix.RzSpinEdit2);
        ASSERT_TRUE(desktop.click(distance));
        EXPECT_TRUE(noErrorWindow());
        EXPECT_EQ(matrix.focusWidget(), matrix.RzNumericEdit2);
    }
    EXPECT_EQ(errWinShownMessages(), told);
    EXPECT_EQ(distance.text(), QStringLiteral("1,5"));

    // The window's OK tells it again, the keyboard to the distance.
    ASSERT_TRUE(desktop.click(count));
    ASSERT_TRUE(desktop.click(*matrix.OKButton));
    error = errorWindowShown();
    ASSERT_TRUE(error);
    EXPECT_EQ(errWinShownMessages(), told + told);
    closeWithOk(*error);
    EXPECT_TRUE(keyboardStaysIn(matrix));
    EXPECT_EQ(matrix.focusWidget(), matrix.RzNumericEdit2);
    EXPECT_TRUE(matrix.isVisible());

    distance.selectAll();
    ASSERT_TRUE(typed(distance, QStringLiteral("1.5")));
    ASSERT_TRUE(desktop.click(count));
    EXPECT_TRUE(noErrorWindow());
    EXPECT_TRUE(keyboardStaysIn(matrix));
    EXPECT_EQ(matrix.focusWidget(), matrix.RzSpinEdit2);
}

// A window that asks for a value opens beside the main window (in its
// middle when the screen has no room beside it), whole on the screen, with
// the keyboard in its first field: what is typed next goes there.
TEST_F(FieldsAndMessages, AWindowThatAsksForAValueOpensBesideItsOwnerWithTheKeyboard)
{
    const struct {
        const char *name;
        std::function<void()> open;
        std::function<QWidget *(TTyxMainForm &)> window;
        std::function<QLineEdit *(QWidget &)> field;
    } cases[] = {
        {"Radius, after the centre is picked",
         [this] {
             start("Radius1");
             ASSERT_TRUE(desktop.click(*form->Image1, QPoint(300, 300)));
         },
         [](TTyxMainForm &main) -> QWidget * { return &TradFrm::of(&main); },
         [](QWidget &w) { return static_cast<TradFrm &>(w).Edit1; }},
        {"Find punkt",
         [this] { start("Findpunkt1"); },
         [](TTyxMainForm &main) -> QWidget * { return main.findChild<TFindForm *>(); },
         [](QWidget &w) { return w.findChild<QLineEdit *>(); }},
        {"Indtast Linjefølge",
         [this] { start("IndtastLinieflge1"); },
         [](TTyxMainForm &main) -> QWidget * { return main.findChild<TIndtastLinieF *>(); },
         [](QWidget &w) { return w.findChild<QLineEdit *>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTyxMainForm &main = mainWindow();
        // The keyboard in the map first, the click done with before the
        // command starts.
        ASSERT_NO_FATAL_FAILURE(keyboardInTheMap(main));
        c.open();
        QWidget *window = c.window(main);
        ASSERT_TRUE(window);
        ASSERT_TRUE(framed(*window));
        ASSERT_TRUE(settled(*window));
        const QRect frame = desktop.frameOf(*window);
        const QRect mainFrame = desktop.frameOf(main);
        const QRect screen = desktop.screen();
        EXPECT_TRUE(screen.contains(frame)) << qPrintable(rectText(frame));
        const bool roomBeside = screen.width() - mainFrame.right() > frame.width() || mainFrame.left() > frame.width() ||
                                screen.height() - mainFrame.bottom() > frame.height() || mainFrame.top() > frame.height();
        if (roomBeside)
            EXPECT_FALSE(frame.intersects(mainFrame)) << qPrintable(rectText(frame) + " over " + rectText(mainFrame));
        else
            EXPECT_TRUE(mainFrame.contains(frame.center())) << qPrintable(rectText(frame));
        EXPECT_TRUE(keyboardStaysIn(*window)) << "the keyboard stayed in the map";
        QLineEdit *field = c.field(*window);
        ASSERT_TRUE(field);
        EXPECT_EQ(window->focusWidget(), field);
        EXPECT_TRUE(typed(*field, QStringLiteral("12"))) << qPrintable(field->text());
        window->hide();
        TearDown();
        SetUp();
    }
}

// The web error window "Fejl" is as large as its text needs: every line
// is read without scrolling, in a window smaller than the answer view; it
// opens beside the window it was asked from, at the same place each time.
TEST_F(FieldsAndMessages, TheWebErrorWindowFitsItsTextAndOpensBesideItsOwner)
{
    TTyxMainForm &main = mainWindow();
    QWidget list(&main);
    list.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    list.setWindowTitle(QStringLiteral("WMS liste"));
    list.setGeometry(40, 60, 300, 200);
    (new QVBoxLayout(&list))->addWidget(new QLineEdit(&list));
    list.show();
    ASSERT_TRUE(framed(list));
    clickInto(*list.findChild<QLineEdit *>());

    QStringList lines;
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("Tjeneste %1: serveren svarede med en fejl, som skal læses hel og uden at rulle sidelæns").arg(i);
    QRect first;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TxtForm().showText(lines.join(QLatin1Char('\n')));
        TTxtForm &form = TxtForm();
        ASSERT_TRUE(framed(form));
        ASSERT_TRUE(settled(form));
        QTest::qWait(100);
        const QRect frame = desktop.frameOf(form);
        EXPECT_TRUE(desktop.screen().contains(frame)) << qPrintable(rectText(frame));
        EXPECT_FALSE(frame.intersects(desktop.frameOf(list))) << qPrintable(rectText(frame));
        EXPECT_EQ(form.Memo1->verticalScrollBar()->maximum(), 0) << "the text scrolls";
        EXPECT_LT(form.height(), 498);
        EXPECT_FALSE(form.WebBrowser1->isVisible());
        if (round == 0)
            first = frame;
        else
            EXPECT_EQ(frame, first) << qPrintable(rectText(frame) + " after " + rectText(first));
        form.close();
        ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, waitMs));
        clickInto(*list.findChild<QLineEdit *>());
    }
    resetTxtForm();
}

// The messages of a load ("Hent") in the error window: every line, the
// last too, is read whole without a scroll bar over it.
TEST_F(FieldsAndMessages, TheMessagesOfALoadAreReadWholeToTheLastLine)
{
    TTyxMainForm &main = mainWindow();
    ASSERT_TRUE(desktop.click(*main.Image1, QPoint(20, 20)));
    QStringList messages{QStringLiteral("Der er fejl i data ...")};
    for (int count : {3, 7, 12}) {
        QStringList numbers;
        for (int n = 1; n <= count; ++n)
            numbers << QString::number(n * 17);
        messages << QStringLiteral("%1 linjer er ikke læst: linje %2").arg(count).arg(numbers.join(QStringLiteral(", ")));
    }
    messages << QStringLiteral("Højden kan ikke bruges i 1 linje (linje 5)");
    err_win_list(messages, true);
    TerrFrm *error = errorWindowShown();
    ASSERT_TRUE(error);
    QTest::qWait(100);
    QPlainTextEdit &box = *error->Memo1;
    EXPECT_EQ(box.verticalScrollBar()->maximum(), 0) << "the last line lies under the box's edge";
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
    // The last line's bottom within the box.
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    const QRect lastLine = box.cursorRect(end);
    EXPECT_LE(lastLine.bottom(), box.viewport()->height()) << lastLine.bottom() << " > " << box.viewport()->height();
    closeWithOk(*error);
}

}  // namespace
