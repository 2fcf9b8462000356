/*
 * Builds the program's small modal windows and turns the way they are closed into an answer. The
 * static entry points each create a window, fill in its texts, fit its size to them, centre it and
 * run it, so nothing carries over from one call to the next. For a yes/no question the dialog
 * result tells yes from the rest, and m_saidNo tells a pressed No button from a window that was
 * just closed. The save question uses a message box instead and gives its three answers in the
 * same optional form as answer_win.
 */
#include "core/confirmwindows.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "core/yesnokeys.h"
#include "platform/dialogs.h"
#include "platform/messagetext.h"
#include "platform/windowplace.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace {

QLineEdit *readOnlyLine(QWidget *parent, const char *name, int top)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(8, top, 273, 21);
    edit->setReadOnly(true);
    edit->setFrame(false);
    // Read-only text on the button-face colour, like a label that can be marked.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    // palette() gives a copy, so the new background shows only once the copy is set back.
    edit->setPalette(palette);
    return edit;
}

}  // namespace

TacceptForm::TacceptForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("acceptForm"));
    setWindowTitle(QStringLiteral("Qel Accept"));
    setFixedSize(292, 128);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 292, 81);
    Edit1 = readOnlyLine(panel, "Edit1", 6);
    Edit2 = readOnlyLine(panel, "Edit2", 30);
    Edit3 = readOnlyLine(panel, "Edit3", 54);

    // The helper leaves the No button without an action, because the window connects its own
    // below.
    const OkCancelButtons jaNej =
        addOkCancelButtons(*this, OkAccepts::Yes,
                           {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "NejButton", .cancelCaption = "&Nej",
                            .cancelDoes = CancelDoes::Nothing, .inRow = false});
    JaButton = jaNej.ok;
    JaButton->setGeometry(62, 92, 75, 25);
    NejButton = jaNej.cancel;
    NejButton->setGeometry(155, 92, 75, 25);
    connect(NejButton, &QPushButton::clicked, this, [this] {
        // Set before reject() ends the modal run, so that answer_win finds it afterwards; a close
        // that bypasses this button leaves it false.
        m_saidNo = true;
        reject();
    });
    answerYesNoByKeys(*this, JaButton, NejButton);
}

bool TacceptForm::ask(TacceptForm &window)
{
    // Needs the texts set and the unused lines hidden already, and comes before the centring
    // because it can change the width.
    window.fitLines();
    mainwin::centreOnMainWindow(window);
    return platform::runModal(window) == QDialog::Accepted;
}

// A line longer than the window widens it, so that every line is read
// whole from its start; the buttons stay in the middle.
void TacceptForm::fitLines()
{
    const int standard = 273;
    int widest = standard;
    // isHidden() is true only for lines hidden on purpose; isVisible() would be false for all of
    // them here, as the window is not shown yet.
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        if (!edit->isHidden())
            widest = std::max(widest, edit->fontMetrics().horizontalAdvance(edit->text()) + 12);
    if (widest > standard) {
        // The 19 is the standard window width 292 less the line width 273. A text of 400 pixels
        // gives lines of 412 and a window of 431, with the buttons at 131 and 224.
        const int width = widest + 19;
        setFixedSize(width, height());
        // Found by the object name from the constructor; a panel left at its old width would cut
        // off the widened lines.
        if (auto *panel = findChild<QFrame *>(QStringLiteral("Panel1")))
            panel->resize(width, panel->height());
        for (QLineEdit *edit : {Edit1, Edit2, Edit3})
            edit->resize(widest, edit->height());
        JaButton->move(width / 2 - JaButton->width() - 9, JaButton->y());
        NejButton->move(width / 2 + 9, NejButton->y());
    }
    // setText leaves the cursor at the end, which would scroll a long line away from its start.
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->setCursorPosition(0);
}

bool TacceptForm::accept_win(const QString &msg)
{
    TacceptForm window;
    // The middle line alone stays, with 30 pixels of panel above and below it.
    window.Edit1->setVisible(false);
    window.Edit3->setVisible(false);
    window.Edit2->setText(msg);
    return ask(window);
}

std::optional<bool> TacceptForm::answer_win(const QString &msg)
{
    TacceptForm window;
    window.Edit1->setVisible(false);
    window.Edit3->setVisible(false);
    window.Edit2->setText(msg);
    if (ask(window))
        return true;
    // Reached only when the answer was not yes; the window still exists here, so its flag can be
    // read.
    if (window.m_saidNo)
        return false;
    return std::nullopt;
}

bool TacceptForm::accept_2(const QString &info1, const QString &info2, const QString &msg)
{
    TacceptForm window;
    window.Edit1->setText(info1);
    window.Edit2->setText(info2);
    window.Edit3->setText(msg);
    return ask(window);
}

namespace {
// The information window's least size and its text box's; below the box
// the copy hint and the OK button take the rest.
constexpr int infoLeastWidth = 386;
constexpr int infoLeastMemoHeight = 120;
// These 61 pixels hold the hint strip of 22 and the button, which starts 30 below the box, is 25
// high and leaves 6 under it.
constexpr int infoBelowMemo = 181 - infoLeastMemoHeight;
}  // namespace

TinfoFrm::TinfoFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("infoFrm"));
    setWindowTitle(QStringLiteral("Tyx INFO"));
    setFixedSize(infoLeastWidth, infoLeastMemoHeight + infoBelowMemo);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 386, 142);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, infoLeastWidth, infoLeastMemoHeight);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    platform::wrapMessageLines(*Memo1);
    QFont fixed(QStringLiteral("Courier New"));
    // Where Courier New is missing, the hint makes Qt choose another typewriter font.
    fixed.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixed);

    Label1 = new QLabel(QStringLiteral("Markér tekst og kopiér vha. højreklik menu."), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 122, 370, 18);
    QFont italic = Label1->font();
    italic.setItalic(true);
    Label1->setFont(italic);

    OKButton = addOkCancelButtons(*this, OkAccepts::Yes, {.cancelCaption = nullptr, .inRow = false}).ok;
    OKButton->setGeometry(155, 150, 75, 25);
}

// As large as its text needs, its long lines wrapped, from its least width
// and one line up to a share of the screen (a longer text scrolls, and only
// then shows its scroll bar).
void TinfoFrm::fitToText()
{
    // info_win gives its window no parent, so the main window is the one passed on there.
    const QSize most =
        platform::mostMessageBox(QSize(0, infoBelowMemo), parentWidget() ? parentWidget() : mainwin::window());
    const QSize memo = platform::fitWholeText(*Memo1, QSize(infoLeastWidth, 0), most);
    // Everything below the box moves with its height: a box of 500 by 200 gives a window of 500 by
    // 261, the hint at 202 and the button at 212, 230.
    setFixedSize(memo.width(), memo.height() + infoBelowMemo);
    Panel1->setGeometry(0, 0, memo.width(), memo.height() + 22);
    Memo1->setGeometry(0, 0, memo.width(), memo.height());
    Label1->setGeometry(8, memo.height() + 2, memo.width() - 16, 18);
    OKButton->move((memo.width() - OKButton->width()) / 2, memo.height() + 30);
}

bool TinfoFrm::info_win(const QString &info_msg, bool copy_help)
{
    TinfoFrm window;
    // Each piece becomes a paragraph of its own, so "A#B" shows as two lines.
    for (const QString &line : splitStr(info_msg, QStringLiteral("#")))
        window.Memo1->appendPlainText(line);
    // Measures the text, so it must follow the loop that fills the box.
    window.fitToText();
    // The text is read from its start, not scrolled to its end.
    window.Memo1->moveCursor(QTextCursor::Start);
    // Hiding the hint does not shrink the window; its strip stays blank.
    window.Label1->setVisible(copy_help);
    mainwin::centreOnMainWindow(window);
    platform::runModal(window);
    return false;
}

std::optional<bool> askSaveChangesBox(const QString &question)
{
    const QMessageBox::StandardButton answer =
        platform::messageBox(QMessageBox::Question, QStringLiteral("Bekræft"), question,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return true;
    if (answer == QMessageBox::No)
        return false;
    // Cancel and every other result end here, so only an explicit No gives false.
    return std::nullopt;
}
