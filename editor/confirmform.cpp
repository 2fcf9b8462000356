/*
 * Asks a question in a modal window and turns the way it was closed into one of three answers. The
 * constructor builds the picture, text and buttons; confirm_win then sets the message before
 * calling fitToText, because the size is measured from the text, and only then shows the window.
 */
#include "editor/confirmform.h"

#include "core/dialogbuttons.h"
#include "core/yesnokeys.h"
#include "platform/dialogs.h"
#include "platform/messagetext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

TtyxConfF::TtyxConfF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tyxConfF"));
    setWindowTitle(QStringLiteral("Bekræft"));

    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Without focus on the text, the keyboard stays with the buttons.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->viewport()->setAutoFillBackground(false);
    platform::wrapMessageLines(*Memo1);

    // The helper is told to connect neither Ja nor Afbryd to a result of its own; the connections
    // below end the dialog with this class's codes, so Ja gives 6 and not QDialog::Accepted, which
    // is 1.
    const OkCancelButtons answers =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = "&Ja", .okName = "JaButton", .cancelName = "AfbrydButton",
                            .cancelDoes = CancelDoes::Nothing, .noCaption = "&Nej", .noName = "NejButton"});
    JaButton = answers.ok;
    NejButton = answers.no;
    AfbrydButton = answers.cancel;
    connect(JaButton, &QPushButton::clicked, this, [this] { done(answerJa); });
    connect(NejButton, &QPushButton::clicked, this, [this] { done(answerNej); });
    connect(AfbrydButton, &QPushButton::clicked, this, [this] { done(answerAfbryd); });
    answerYesNoByKeys(*this, JaButton, NejButton);

    auto *message = new QHBoxLayout;
    message->addWidget(Image1);
    message->addWidget(Memo1, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(message);
    column->addLayout(answers.row);
    // The window as large as the picture, the text and the buttons need.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

// The text box as large as its text, its long lines wrapped, up to what a
// message window may take of the screen (a longer text scrolls).
void TtyxConfF::fitToText()
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    const QMargins margins = column->contentsMargins();
    const int spacing = std::max(0, column->spacing());
    // Item 1 is the button row, so this relies on the order in which the constructor adds the two
    // rows.
    const QSize buttons = column->itemAt(1)->sizeHint();
    const QSize room(margins.left() + margins.right() + Image1->sizeHint().width() + spacing,
                     margins.top() + margins.bottom() + buttons.height() + spacing);
    const QSize most = platform::mostMessageBox(room, parentWidget());
    Memo1->setFixedSize(platform::fitWholeText(*Memo1, QSize(0, 0), most));
}

int TtyxConfF::confirm_win(const QString &info_msg)
{
    TtyxConfF window;
    window.Memo1->setPlainText(info_msg);
    window.fitToText();
    const int answer = platform::runModal(window);
    // Esc ends a dialog with QDialog::Rejected, which is 0; that and any other code outside 6 and
    // 7 becomes 2.
    return answer == answerJa || answer == answerNej ? answer : answerAfbryd;
}
