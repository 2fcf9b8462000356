#include "webservices/txtform.h"

#include "core/dialogbuttons.h"
#include "core/mainwindowhooks.h"
#include "platform/messagetext.h"
#include "platform/windowplace.h"
#include "webservices/requestaddress.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A failed "image" is a service's error answer; a huge file is cut here.
constexpr qint64 maxShownFileBytes = 1 << 20;

TTxtForm *txtForm = nullptr;

// The view of a service's answer: an answer names no file of this machine,
// so nothing it names (an image, a style sheet) is read from the disk. Qt's
// browser would read a local picture by its content, an SVG drawing with
// its links to other files among them (core/pictureload.h).
class AnswerBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

QString decodedText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The window the form is asked from: the active window, else the main
// window.
const QWidget *ownerOf(const TTxtForm &form)
{
    const QWidget *active = QApplication::activeWindow();
    return active && active != &form ? active : mainwin::window();
}

// The window opens whole on the screen of the window it was asked from,
// beside that window (in the middle of the main window) and clear of the
// program's windows that stay on top, which it would lie under; once shown
// it stays where the user has it, brought whole onto the screen as its
// size follows a new message.
void showBesideOwner(TTxtForm &form)
{
    if (!form.isVisible()) {
        const QWidget *owner = ownerOf(form);
        if (owner && owner == mainwin::window())
            platform::placeCentredOn(form, owner);
        else
            platform::placeBeside(form, owner);
    } else {
        platform::keepWholeOnScreen(form);
    }
    form.show();
    form.raise();
}

// The size of the window as an answer view: the answer above, the address
// in a box of three lines below.
constexpr QSize answerViewSize(709, 498);
constexpr int addressBoxHeight = 56;
constexpr int panelHeight = 85;
// The least box of a message, and what the window shows around it: the
// panel's margins and "&Luk" below.
constexpr QSize leastMessageBox(360, addressBoxHeight);

bool isHtml(const QString &contentType) { return contentType.startsWith(u"text/html", Qt::CaseInsensitive); }

}  // namespace

TTxtForm::TTxtForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("WMS Info"));
    resize(answerViewSize);
    WebBrowser1 = new AnswerBrowser(this);
    WebBrowser1->setOpenLinks(false);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(panelHeight);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(addressBoxHeight);
    platform::wrapMessageLines(*Memo1);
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
    showAsAnswerView();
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
    showAsMessage();
    showBesideOwner(*this);
}

void TTxtForm::showAsAnswerView()
{
    if (!WebBrowser1->isHidden())
        return;
    WebBrowser1->show();
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setMinimumWidth(0);
    Memo1->setMaximumWidth(QWIDGETSIZE_MAX);
    Memo1->setFixedHeight(addressBoxHeight);
    Panel1->setFixedHeight(panelHeight);
    setMinimumSize(0, 0);
    resize(answerViewSize);
}

// The message is the window: the box as large as the text needs, its lines
// wrapped, up to what a message window may take of the screen (a longer
// text scrolls), and the window around it.
void TTxtForm::showAsMessage()
{
    WebBrowser1->hide();
    QVBoxLayout *panel = static_cast<QVBoxLayout *>(Panel1->layout());
    const QMargins margins = panel->contentsMargins();
    const QSize room(margins.left() + margins.right(),
                     margins.top() + margins.bottom() + panel->spacing() + Button1->sizeHint().height());
    const QSize box = platform::fitWholeText(*Memo1, leastMessageBox, platform::mostMessageBox(room, ownerOf(*this)));
    Memo1->setFixedSize(box);
    Panel1->setFixedHeight(box.height() + room.height());
    layout()->activate();
    setMinimumSize(box.width() + room.width(), Panel1->height());
    resize(minimumSize());
    Memo1->moveCursor(QTextCursor::Start);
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
