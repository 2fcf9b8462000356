#include "core/errorwindow.h"

#include "core/mainwindowhooks.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "platform/dialogs.h"
#include "platform/keyboardhandover.h"
#include "platform/messagetext.h"
#include "platform/tasks.h"
#include "platform/windowplace.h"

#include <QApplication>
#include <QTextCursor>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QWindow>
#include <QTimer>

#include <algorithm>
#include <utility>

bool errSuppress = false;
int errWinCloseDelayMs = 2000;

namespace {

constexpr int defaultCloseDelayMs = 2000;
constexpr int maxShownMessages = 100;
// Lines kept in the memo of a window that collects a burst of messages.
constexpr int maxMemoLines = 1000;
// The window's least size and its memo's least height; below the memo the
// check box and the OK button take the rest.
constexpr int leastWidth = 282;
constexpr int leastHeight = 123;
constexpr int leastMemoHeight = 74;
constexpr int belowMemo = leastHeight - leastMemoHeight;

QPointer<TerrFrm> openWindow;
QStringList shownMessages;
quint64 toldCount = 0;

// The messages kept while start-up holds them (holdErrorsUntilShown).
bool holdingErrors = false;
QStringList heldMessages;
bool heldShowCheck = false;

// The lines a message shows: "#" and line breaks start new ones.
QStringList messageLines(const QString &msg)
{
    QStringList lines;
    for (const QString &part : splitStr(msg, QStringLiteral("#")))
        lines << part;
    return lines;
}

bool breaksLine(const QString &line)
{
    return line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'));
}

// Every message shown goes to the trace as well: what a user saw before a
// fault can be read there.
void rememberShown(const QString &msg)
{
    traceLog(QStringLiteral("err_win: ") + msg);
    shownMessages << msg;
    ++toldCount;
    while (shownMessages.size() > maxShownMessages)
        shownMessages.removeFirst();
}

}  // namespace

TerrFrm::TerrFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("errFrm"));
    setWindowTitle(QStringLiteral("Qel Fejl !"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(leastWidth, leastHeight);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumBlockCount(maxMemoLines);
    platform::wrapMessageLines(*Memo1);
    Memo1->setGeometry(0, 0, leastWidth, leastMemoHeight);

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

    // Above the window it belongs to, whatever stays on top there.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    // Once closed (OK, its timer) the window is gone for new messages even
    // before it is deleted: one given in between opens a window of its own
    // instead of going into this one, which is never shown again.
    connect(this, &QDialog::finished, this, [this] {
        if (openWindow == this)
            openWindow = nullptr;
    });
}

TerrFrm *TerrFrm::current() { return openWindow.data(); }

void TerrFrm::addMessage(const QString &msg, bool showCheck, bool waits)
{
    m_lastMessage = msg;
    const QStringList lines = messageLines(msg);
    // A short message: one line that the box shows whole, as wide as the
    // window may grow.
    const int room = widestWidth() - textMargins();
    const bool fitsOneLine = lines.size() == 1 && !breaksLine(lines.front()) &&
                        Memo1->fontMetrics().horizontalAdvance(lines.front()) <= room;
    const int firstBlock = Memo1->document()->isEmpty() ? 0 : Memo1->document()->blockCount();
    for (const QString &line : lines)
        Memo1->appendPlainText(line);
    if (showCheck)
        CheckBox1->setVisible(true);
    fitToText();
    m_firstBlock = std::min(firstBlock, Memo1->document()->blockCount() - 1);
    showFromFirstLine();
    if (waits || !fitsOneLine)
        m_waits = true;
    if (m_waits)
        Timer1->stop();
    else
        Timer1->start(errWinCloseDelayMs);
}

int TerrFrm::textMargins() const
{
    return 2 * Memo1->frameWidth() + 2 * int(Memo1->document()->documentMargin()) + 2;
}

int TerrFrm::widestWidth() const
{
    const QRect area = platform::screenAreaOf(parentWidget());
    return std::max(leastWidth, int(area.width() * platform::messageScreenShare));
}

// As large as its lines need, its long lines wrapped, from its least size
// up to a share of the screen: a message is read without scrolling unless
// it is longer than that.
void TerrFrm::fitToText()
{
    const QRect area = platform::screenAreaOf(parentWidget());
    const QSize most(widestWidth(), int(area.height() * platform::messageScreenShare) - belowMemo);
    const QSize memo = platform::fitWholeText(*Memo1, QSize(leastWidth, leastMemoHeight), most);
    const QSize size(memo.width(), memo.height() + belowMemo);
    if (size == this->size())
        return;
    setFixedSize(size);
    Memo1->setGeometry(0, 0, memo.width(), memo.height());
    CheckBox1->setGeometry(8, memo.height() + 2, memo.width() - 16, 20);
    OKButton->setGeometry((memo.width() - OKButton->width()) / 2, memo.height() + 22, OKButton->width(),
                          OKButton->height());
    if (isVisible())
        platform::placeWindow(*this, parentWidget(), frameGeometry().topLeft());
}

void TerrFrm::addAgain(bool showCheck, bool waits)
{
    if (showCheck)
        CheckBox1->setVisible(true);
    if (waits)
        m_waits = true;
    if (m_waits)
        Timer1->stop();
    else
        Timer1->start(errWinCloseDelayMs);
}

// The newest message from its first line: its first line at the top of
// the box.
void TerrFrm::showFromFirstLine()
{
    const QTextBlock block = Memo1->document()->findBlockByNumber(m_firstBlock);
    QTextCursor cursor(block);
    Memo1->setTextCursor(cursor);
    Memo1->verticalScrollBar()->setValue(block.firstLineNumber());
    Memo1->ensureCursorVisible();
}

void TerrFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showFromFirstLine();
}

bool TerrFrm::waitsForUser() const { return m_waits; }

int TerrFrm::firstShownLine() const { return Memo1->cursorForPosition(QPoint(2, 2)).blockNumber(); }

QStringList TerrFrm::lines() const { return Memo1->toPlainText().split(QLatin1Char('\n')); }

namespace {

// The window a message belongs to: the one given, else the modal window
// open now, else the program's active window, else the main window.
QWidget *errorOwner(QWidget *given)
{
    if (given && !qobject_cast<TerrFrm *>(given->window()))
        return given->window();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !qobject_cast<TerrFrm *>(modal))
        return modal;
    if (QWidget *active = QApplication::activeWindow(); active && !qobject_cast<TerrFrm *>(active))
        return active;
    return mainwin::window();
}

// Makes the error window transient for owner's window, so that the window
// system keeps it in front of it; true when that changed. The window
// system reads the owner as the window is shown (on X11 the window manager
// gets it as the window is mapped, not when it changes later), so it is
// set before the window is shown, and a shown window is shown anew for a
// new owner. It stays a child of the main window, so that it outlives an
// owner that closes at once.
bool setOwner(TerrFrm &window, QWidget *owner)
{
    QWindow *ownerHandle = owner ? owner->window()->windowHandle() : nullptr;
    if (!ownerHandle)
        return false;
    window.winId();  // the window's handle, before it is shown
    QWindow *handle = window.windowHandle();
    if (!handle || ownerHandle == handle || handle->transientParent() == ownerHandle)
        return false;
    handle->setTransientParent(ownerHandle);
    return true;
}

// The error window opens whole on its owner's screen: in the middle of the
// main window when it belongs to that, else beside the window it belongs
// to (a dialog, a tool window), which it leaves readable; clear of the
// program's windows that stay on top where there is room.
void placeBesideOwner(TerrFrm &window, QWidget *owner)
{
    QWidget *main = mainwin::window();
    if (!owner || owner->window() == main)
        platform::placeCentredOn(window, main);
    else
        platform::placeBeside(window, owner);
}

void showInWindow(const QString &msg, bool showCheck, bool waits, QWidget *given)
{
    const QCoreApplication *app = QCoreApplication::instance();
    TerrFrm *open = openWindow.data();
    // The same message again while the window still shows it (a field
    // checked as it is left and again by OK, a button pressed twice) is
    // not added a second time: the window only stays a while longer.
    if (open && open->lastMessage() == msg) {
        open->addAgain(showCheck, waits);
        open->raise();
        return;
    }
    if (!qobject_cast<const QApplication *>(app))
        return;  // no windows in a program without widgets
    QWidget *owner = errorOwner(given);
    // Over a modal window (a dialog that refused a field) the error window
    // is modal too, or the dialog's modality would keep the mouse from its
    // OK; it does not wait there, so the dialog goes on once it is closed.
    const bool overModal = QApplication::activeModalWidget() != nullptr;
    if (TerrFrm *window = open) {
        window->addMessage(msg, showCheck, waits);
        const bool toModal = overModal && QApplication::activeModalWidget() != window;
        const bool newOwner = setOwner(*window, owner);
        if (toModal || (newOwner && window->isVisible())) {
            window->hide();
            if (toModal)
                window->setWindowModality(Qt::ApplicationModal);
            placeBesideOwner(*window, owner);
            window->show();
        }
        window->raise();
        if (waits)
            platform::returnKeyboardTo(*window);
        return;
    }
    auto *window = new TerrFrm(mainwin::window());
    openWindow = window;
    window->addMessage(msg, showCheck, waits);
    if (overModal)
        window->setWindowModality(Qt::ApplicationModal);
    setOwner(*window, owner);
    placeBesideOwner(*window, owner);
    window->show();
    window->raise();
    // A message that waits for the user takes the keyboard: Enter is its
    // OK, and it gives the keyboard back as it closes.
    if (waits)
        platform::returnKeyboardTo(*window);
}

void showError(const QString &msg, bool showCheck, bool waits, QWidget *given = nullptr)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        platform::postToGuiThread([msg, showCheck, waits] { showError(msg, showCheck, waits); });
        return;
    }
    if (errSuppress)
        return;
    rememberShown(msg);
    // A modal window open at start-up (the project dialog, a question of
    // the load) is on the screen: a message given there belongs to it.
    if (holdingErrors && !QApplication::activeModalWidget()) {
        if (heldMessages.isEmpty() || heldMessages.back() != msg)
            heldMessages << msg;
        heldShowCheck = heldShowCheck || showCheck;
        return;
    }
    showInWindow(msg, showCheck, waits, given);
}

}  // namespace

void err_win(const QString &msg, bool showCheck) { showError(msg, showCheck, false); }

void err_win_list(const QStringList &messages, bool waits)
{
    if (!messages.isEmpty())
        showError(messages.join(QLatin1Char('\n')), false, waits);
}

void err_win_over(QWidget &owner, const QString &msg) { showError(msg, false, false, &owner); }

void err_win_reason(const QString &msg, const QString &reason)
{
    showError(reason.trimmed().isEmpty() ? msg : msg + QStringLiteral(": ") + reason.trimmed(), false, true);
}

void err_win_waiting(const QString &msg) { showError(msg, false, true); }

QStringList errWinShownMessages() { return shownMessages; }

quint64 errWinToldCount() { return toldCount; }

void holdErrorsUntilShown() { holdingErrors = true; }

void showHeldErrors(QWidget *shown)
{
    holdingErrors = false;
    const QStringList held = std::exchange(heldMessages, {});
    const bool showCheck = std::exchange(heldShowCheck, false);
    if (held.isEmpty() || !qobject_cast<const QApplication *>(QCoreApplication::instance()))
        return;
    showInWindow(held.join(QLatin1Char('\n')), showCheck, true, shown ? shown : mainwin::window());
    // The user answers it first: Enter is its OK.
    if (TerrFrm *window = openWindow.data())
        platform::returnKeyboardTo(*window);
}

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
    holdingErrors = false;
    heldMessages.clear();
    heldShowCheck = false;
}
