#include "editor/confirmform.h"

#include "core/numberfieldwatch.h"
#include "core/yesnokeys.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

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
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setMinimumSize(320, 80);

    JaButton = new QPushButton(QStringLiteral("&Ja"), this);
    JaButton->setObjectName(QStringLiteral("JaButton"));
    NejButton = new QPushButton(QStringLiteral("&Nej"), this);
    markCancelsWindow(*NejButton);
    NejButton->setObjectName(QStringLiteral("NejButton"));
    AfbrydButton = new QPushButton(QStringLiteral("&Afbryd"), this);
    markCancelsWindow(*AfbrydButton);
    AfbrydButton->setObjectName(QStringLiteral("AfbrydButton"));
    JaButton->setDefault(true);
    connect(JaButton, &QPushButton::clicked, this, [this] { done(answerJa); });
    connect(NejButton, &QPushButton::clicked, this, [this] { done(answerNej); });
    connect(AfbrydButton, &QPushButton::clicked, this, [this] { done(answerAfbryd); });
    answerYesNoByKeys(*this, JaButton, NejButton);

    auto *message = new QHBoxLayout;
    message->addWidget(Image1);
    message->addWidget(Memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(JaButton);
    buttons->addWidget(NejButton);
    buttons->addWidget(AfbrydButton);
    auto *column = new QVBoxLayout(this);
    column->addLayout(message);
    column->addLayout(buttons);
}

int TtyxConfF::confirm_win(const QString &info_msg)
{
    TtyxConfF window;
    window.Memo1->setPlainText(info_msg);
    const int answer = platform::runModal(window);
    return answer == answerJa || answer == answerNej ? answer : answerAfbryd;
}
