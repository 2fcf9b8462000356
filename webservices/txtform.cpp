#include "webservices/txtform.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "platform/windowplace.h"
#include "webservices/requestaddress.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A failed "image" is a service's error answer; a huge file is cut here.
constexpr qint64 maxShownFileBytes = 1 << 20;

TTxtForm *txtForm = nullptr;

QString decodedText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The window opens whole on the screen of the window it was asked from (the
// active window, else the main window), beside that window and clear of
// the program's windows that stay on top, which it would lie under; once
// shown it stays where the user has it.
void showBesideOwner(TTxtForm &form)
{
    if (!form.isVisible()) {
        const QWidget *active = QApplication::activeWindow();
        const QWidget *owner = active && active != &form ? active : mainwin::window();
        if (owner && owner == mainwin::window())
            platform::placeCentredOn(form, owner);
        else
            platform::placeBeside(form, owner);
    }
    form.show();
    form.raise();
}

bool isHtml(const QString &contentType) { return contentType.startsWith(u"text/html", Qt::CaseInsensitive); }

}  // namespace

TTxtForm::TTxtForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("WMS Info"));
    resize(709, 498);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setOpenLinks(false);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(85);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(56);
    Memo1->hide();
    const OkCancelButtons luk =
        addOkCancelButtons(*this, OkAccepts::No,
                           {.okCaption = nullptr, .cancelName = nullptr, .cancelCaption = "&Luk",
                            .cancelDoes = CancelDoes::Nothing, .inRow = false});
    Button1 = luk.cancel;
    connect(Button1, &QPushButton::clicked, this, &TTxtForm::Button1Click);

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 0, 4, 4);
    panelLayout->addWidget(Memo1);
    panelLayout->addStretch();
    panelLayout->addWidget(Button1, 0, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(Panel1);
}

void TTxtForm::showAddress(const QString &caption, const HttpRequest &request)
{
    const int id = ++m_lastRequest;
    setWindowTitle(caption);
    WebBrowser1->show();
    WebBrowser1->clear();
    Memo1->show();
    Memo1->setPlainText(shownAddress(request.url, request.loginString, request.passwordString));
    showBesideOwner(*this);
    m_fetches.start(QStringLiteral("WMSInfo"), {}, [form = QPointer<TTxtForm>(this), id, request](platform::TaskContext &context) {
        HttpRequest r = request;
        r.cancelled = [&context] { return context.isCancelled(); };
        const HttpAnswer answer = httpGet(r);
        platform::postToGuiThread([form, id, answer] {
            if (form)
                form->showAnswer(id, answer);
        });
        return QVariant();
    });
}

void TTxtForm::showAnswer(int request, const HttpAnswer &answer)
{
    if (request != m_lastRequest)
        return;
    const QString text = decodedText(answer.body);
    if (!answer.body.isEmpty() && isHtml(answer.contentType))
        WebBrowser1->setHtml(text);
    else if (!answer.body.isEmpty())
        WebBrowser1->setPlainText(text);
    else
        WebBrowser1->setPlainText(QStringLiteral("Fejl: ") + answer.error);
    emit answerArrived();
}

void TTxtForm::showFile(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        showText(decodedText(file.read(maxShownFileBytes)));
    else
        showText(QStringLiteral("Filen %1 kan ikke læses: %2").arg(fileName, file.errorString()));
}

void TTxtForm::showText(const QString &text)
{
    ++m_lastRequest;  // an answer still on its way no longer belongs here
    setWindowTitle(QStringLiteral("Fejl"));
    Memo1->show();
    Memo1->setPlainText(text);
    showBesideOwner(*this);
}

void TTxtForm::Button1Click() { close(); }

void TTxtForm::closeEvent(QCloseEvent *event)
{
    m_fetches.cancelAll();
    QWidget::closeEvent(event);
}

TTxtForm &TxtForm()
{
    if (!txtForm)
        txtForm = new TTxtForm;
    return *txtForm;
}

void resetTxtForm()
{
    delete txtForm;
    txtForm = nullptr;
}
