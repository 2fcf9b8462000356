#include "core/errorwindow.h"

#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "platform/dialogs.h"
#include "platform/tasks.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

bool errSuppress = false;
int errWinCloseDelayMs = 2000;

namespace {

constexpr int defaultCloseDelayMs = 2000;
constexpr int maxShownMessages = 100;
// Lines kept in the memo of a window that collects a burst of messages.
constexpr int maxMemoLines = 1000;

QPointer<TerrFrm> openWindow;
QStringList shownMessages;

void rememberShown(const QString &msg)
{
    shownMessages << msg;
    while (shownMessages.size() > maxShownMessages)
        shownMessages.removeFirst();
}

}  // namespace

TerrFrm::TerrFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("errFrm"));
    setWindowTitle(QStringLiteral("Qel Fejl !"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(282, 123);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumBlockCount(maxMemoLines);
    Memo1->setGeometry(0, 0, 282, 74);

    CheckBox1 = new QCheckBox(QStringLiteral("Vis ikke flere fejlmeddelelser for funktion"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 76, 270, 20);
    CheckBox1->setVisible(false);
    connect(CheckBox1, &QCheckBox::toggled, this, [](bool checked) { errSuppress = checked; });

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(103, 96, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

TerrFrm *TerrFrm::current() { return openWindow.data(); }

void TerrFrm::addMessage(const QString &msg, bool showCheck)
{
    for (const QString &line : splitStr(msg, QStringLiteral("#")))
        Memo1->appendPlainText(line);
    if (showCheck)
        CheckBox1->setVisible(true);
    Timer1->start(errWinCloseDelayMs);
}

QStringList TerrFrm::lines() const { return Memo1->toPlainText().split(QLatin1Char('\n')); }

void err_win(const QString &msg, bool showCheck)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        platform::postToGuiThread([msg, showCheck] { err_win(msg, showCheck); });
        return;
    }
    if (errSuppress)
        return;
    rememberShown(msg);
    if (!qobject_cast<const QApplication *>(app))
        return;  // no windows in a program without widgets
    if (TerrFrm *window = openWindow.data()) {
        window->addMessage(msg, showCheck);
        window->raise();
        return;
    }
    auto *window = new TerrFrm(mainwin::window());
    openWindow = window;
    window->addMessage(msg, showCheck);
    mainwin::centreOnMainWindow(*window);
    window->show();
}

QStringList errWinShownMessages() { return shownMessages; }

void msgBox(const QString &msg)
{
    platform::messageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), msg);
}

void resetErrorWindow()
{
    if (TerrFrm *window = openWindow.data()) {
        window->Timer1->stop();
        delete window;
    }
    errSuppress = false;
    errWinCloseDelayMs = defaultCloseDelayMs;
    shownMessages.clear();
}
