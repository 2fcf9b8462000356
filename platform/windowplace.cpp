#include "platform/windowplace.h"

#include "platform/applicationfilters.h"
#include "platform/keyboardhandover.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

// Between a window and what it is placed beside.
constexpr int besideGap = 8;
// How often and how long a window just shown is watched until the window
// manager has framed it, and for how many looks its frame must stand still.
constexpr int framingPollMs = 20;
constexpr qint64 framingWaitMs = 3000;
constexpr int framingStillLooks = 3;
// What a title bar takes besides the caption: the window menu's icon, the
// buttons to minimise, maximise and close, and the margins between them.
constexpr int titleBarRoom = 112;

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect both = a & b;
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

int intoRange(int at, int length, int first, int room)
{
    if (length >= room)
        return first;
    return std::clamp(at, first, first + room - length);
}

QPoint intoArea(const QPoint &at, const QSize &size, const QRect &area)
{
    return {intoRange(at.x(), size.width(), area.left(), area.width()),
            intoRange(at.y(), size.height(), area.top(), area.height())};
}

// A window that the window manager frames and that the user sees as a window.
bool framedWindow(const QWidget &window)
{
    if (!window.isWindow())
        return false;
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop ||
        type == Qt::SubWindow || type == Qt::ForeignWindow)
        return false;
    return !flags.testFlag(Qt::FramelessWindowHint) && !flags.testFlag(Qt::X11BypassWindowManagerHint);
}

bool staysOnTop(const QWidget &window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// The margins the window manager's frame adds around reference's window.
QMargins frameMargins(const QWidget &reference)
{
    const QRect frame = reference.frameGeometry();
    const QRect inner = reference.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool isFramedNow(const QWidget &window) { return window.isVisible() && window.frameGeometry() != window.geometry(); }

// Raises and activates the window it watches as that is shown, once. It is
// known among the window's children by its name: without a meta-object of
// its own, a search by its type would take any child for it.
class FrontOnShow : public QObject {
public:
    static QString name() { return QStringLiteral("qelFrontOnShow"); }

    explicit FrontOnShow(QWidget &window) : QObject(&window)
    {
        setObjectName(name());
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *window = static_cast<QWidget *>(watched);
            window->raise();
            returnKeyboardTo(*window);
            deleteLater();
        }
        return false;
    }
};

// Whether a window manager frames the program's windows where the program
// places them: on X11. The offscreen platform's frame is Qt's own, and
// nothing moves a window there after it is shown.
bool framedByWindowManager() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Brings the window it watches whole onto its screen once the window
// manager has framed it and the frame stands still. The frame's size is
// known only then: a window placed or restored before any window of the
// program had a frame was placed as if it had none, and reached beyond
// the screen by its title bar and borders.
class WholeOnceFramed : public QObject {
public:
    static QString name() { return QStringLiteral("qelWholeOnceFramed"); }

    explicit WholeOnceFramed(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(name());
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(framingPollMs);
        m_clock.start();
    }

private:
    void look()
    {
        if (!m_window.isVisible() || m_clock.elapsed() > framingWaitMs) {
            finish();
            return;
        }
        if (!isFramedNow(m_window))
            return;
        const QRect frame = m_window.frameGeometry();
        m_still = frame == m_last ? m_still + 1 : 0;
        m_last = frame;
        if (m_still < framingStillLooks)
            return;
        keepWholeOnScreen(m_window);
        finish();
    }
    void finish()
    {
        m_poll.stop();
        deleteLater();
    }

    QWidget &m_window;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QRect m_last;
    int m_still = 0;
};

// The window manners of installWindowManners.
class WindowManners : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show) {
            if (widget->isWindow() && framedWindow(*widget)) {
                keepCaptionWhole(*widget);
                handKeyboardBackAsItCloses(*widget);
                if (!static_cast<QShowEvent *>(event)->spontaneous()) {
                    placeUnplacedOnTop(*widget);
                    if (framedByWindowManager() &&
                        !widget->findChild<QObject *>(WholeOnceFramed::name(), Qt::FindDirectChildrenOnly))
                        new WholeOnceFramed(*widget);
                }
            }
        } else if (event->type() == QEvent::WindowActivate) {
            if (widget->isWindow())
                m_active = widget;
        } else if (event->type() == QEvent::MouseButtonPress) {
            takeKeyboardOnClick(*widget);
        }
        return false;
    }

private:
    // A window that the program closes while it has the keyboard gives the
    // keyboard back to the window it was opened for (the one it is
    // transient for), as it goes: before it leaves the screen, so that the
    // window manager has no window to choose in its place (it passes over
    // the tool windows: the keyboard went to the main window when an error
    // window or a dialog opened for a tool window closed), and before the
    // program reads a key typed after it (keyboardhandover.h).
    void handKeyboardBackAsItCloses(QWidget &window)
    {
        QWindow *handle = window.windowHandle();
        if (!handle || handle->property(handsKeyboardBack).toBool())
            return;
        handle->setProperty(handsKeyboardBack, true);
        const QPointer<QWidget> guarded(&window);
        connect(handle, &QWindow::visibleChanged, this, [this, guarded](bool visible) {
            if (!visible && guarded)
                giveKeyboardBack(*guarded);
        });
    }

    void giveKeyboardBack(QWidget &window)
    {
        // Qt lets go of the active window before it takes the window off
        // the screen; the window system's word that the window has the
        // keyboard stands until the window system takes it back (the user
        // may be in another program).
        const QWidget *active = QApplication::activeWindow();
        const QWindow *handle = window.windowHandle();
        if (m_active != &window || (active && active != &window) || !framedWindow(window))
            return;
        if (framedByWindowManager() && QGuiApplication::focusWindow() != handle)
            return;
        m_active = nullptr;
        const QWindow *owner = handle ? handle->transientParent() : nullptr;
        if (!owner)
            return;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other != &window && other->windowHandle() == owner && other->isVisible()) {
                handKeyboardOver(window, *other);
                return;
            }
        }
    }

    static constexpr const char *handsKeyboardBack = "qelHandsKeyboardBack";

    // A window that stays on top and that nothing placed (a dialog the
    // window system or Qt would put in the middle of its parent) opens in
    // the middle of its parent beside the program's other windows on top,
    // which it would otherwise hide. A modal window is above them all and
    // may cover them; a window placed by its own rule keeps its place.
    static void placeUnplacedOnTop(QWidget &window)
    {
        if (!staysOnTop(window) || window.windowModality() != Qt::NonModal || window.testAttribute(Qt::WA_Moved))
            return;
        if (framesOnTop(&window).isEmpty())
            return;
        placeCentredOn(window, window.parentWidget());
    }

    // The window that had the keyboard last.
    QPointer<QWidget> m_active;

    // A click into a field of a window that does not have the keyboard
    // gives it the keyboard, unless a modal window keeps it from the user.
    static void takeKeyboardOnClick(QWidget &widget)
    {
        QWidget *window = widget.window();
        if (!window || window == QApplication::activeWindow() || !window->isVisible() || !widget.isEnabled())
            return;
        if (!(widget.focusPolicy() & Qt::ClickFocus) || !framedWindow(*window) || blockedByModal(*window))
            return;
        returnKeyboardTo(*window);
    }

    // Whether a modal window keeps the keyboard from window.
    static bool blockedByModal(const QWidget &window)
    {
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != &window && !modal->isAncestorOf(&window);
    }
};

}  // namespace

QPoint placeFrame(const QSize &frameSize, const QRect &area, const QPoint &wanted, const QList<QRect> &keepClear)
{
    const int w = frameSize.width();
    const int h = frameSize.height();
    QList<QPoint> candidates;
    candidates << intoArea(wanted, frameSize, area);
    for (const QRect &clear : keepClear) {
        const int right = clear.right() + 1 + besideGap;
        const int left = clear.left() - besideGap - w;
        const int below = clear.bottom() + 1 + besideGap;
        const int above = clear.top() - besideGap - h;
        const int middleX = clear.center().x() - w / 2;
        for (const int top : {clear.top(), wanted.y(), clear.bottom() + 1 - h}) {
            candidates << intoArea({right, top}, frameSize, area);
            candidates << intoArea({left, top}, frameSize, area);
        }
        for (const int x : {middleX, wanted.x(), clear.left()}) {
            candidates << intoArea({x, below}, frameSize, area);
            candidates << intoArea({x, above}, frameSize, area);
        }
    }
    // Clear of the owner first, then of the others, then nearest to where
    // the window wants to be.
    auto cost = [&](const QPoint &at) {
        const QRect frame(at, frameSize);
        qint64 owner = 0;
        qint64 others = 0;
        for (int i = 0; i < keepClear.size(); ++i)
            (i == 0 ? owner : others) += overlap(frame, keepClear[i]);
        const qint64 distance = qint64(std::abs(at.x() - wanted.x())) + std::abs(at.y() - wanted.y());
        return std::make_tuple(owner, others, distance);
    };
    QPoint best = candidates.front();
    auto bestCost = cost(best);
    for (const QPoint &at : candidates) {
        const auto atCost = cost(at);
        if (atCost < bestCost) {
            best = at;
            bestCost = atCost;
        }
    }
    return best;
}

QRect screenAreaOf(const QWidget *owner)
{
    const QScreen *screen = nullptr;
    if (owner) {
        const QWidget *window = owner->window();
        screen = QGuiApplication::screenAt(window->frameGeometry().center());
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// The margins of the frame window has, or will have once the window
// manager frames it (none for a window without a frame, or while no window
// of the program is framed).
QMargins expectedMargins(const QWidget &window, const QWidget *owner)
{
    if (isFramedNow(window))
        return frameMargins(window);
    const QWidget *reference = nullptr;
    if (owner && isFramedNow(*owner->window()))
        reference = owner->window();
    if (!reference) {
        for (const QWidget *other : QApplication::topLevelWidgets()) {
            if (other != &window && framedWindow(*other) && isFramedNow(*other)) {
                reference = other;
                break;
            }
        }
    }
    if (!reference || !framedWindow(window))
        return {};
    return frameMargins(*reference);
}

// Where moveFrameTo put the inside of a window it moved by its inside.
const char *const insideMovedTo = "qelInsideMovedTo";

// Moves window's frame to at. A window whose handle exists but whose frame
// Qt does not know yet (made for an owner or a caption before it is shown)
// is moved by its inside, not by its frame: it goes as much further down
// and right as its frame will take above and left of it.
void moveFrameTo(QWidget &window, const QPoint &at, const QMargins &margins)
{
    const bool insideMoves = window.testAttribute(Qt::WA_WState_Created) && window.frameGeometry() == window.geometry();
    const QPoint inside = at + QPoint(margins.left(), margins.top());
    window.move(insideMoves ? inside : at);
    window.setProperty(insideMovedTo, insideMoves ? QVariant(inside) : QVariant());
}

// The frame of a shown window. One shown a moment ago may not have its
// frame yet: Qt then gives the place the frame was moved to as its
// geometry, and the frame will reach further right and down by what the
// window manager adds (a title bar, borders). Without that a window placed
// just below it covered its lower edge by the height of a title bar.
QRect frameOf(const QWidget &window)
{
    if (isFramedNow(window))
        return window.frameGeometry();
    const QMargins margins = expectedMargins(window, nullptr);
    QPoint topLeft = window.geometry().topLeft();
    // One moved by its inside (its handle was made first) has its frame
    // above and left of that.
    if (const QVariant inside = window.property(insideMovedTo); inside.isValid() && inside.toPoint() == topLeft)
        topLeft -= QPoint(margins.left(), margins.top());
    return QRect(topLeft, window.size().grownBy(margins));
}

}  // namespace

QSize expectedFrameSize(const QWidget &window, const QWidget *owner)
{
    if (isFramedNow(window))
        return window.frameGeometry().size();
    return window.size().grownBy(expectedMargins(window, owner));
}

void placeWindow(QWidget &window, const QWidget *owner, const QPoint &wanted, const QList<QRect> &keepClear)
{
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    if (framedWindow(window))
        keepCaptionWhole(window);
    const QRect area = screenAreaOf(owner ? owner : &window);
    if (area.isEmpty())
        return;
    const QMargins around = expectedMargins(window, owner);
    QSize frame = expectedFrameSize(window, owner);
    const QSize margins = frame - window.size();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        const QSize inner(std::min(window.width(), area.width() - margins.width()),
                          std::min(window.height(), area.height() - margins.height()));
        window.resize(inner.expandedTo(window.minimumSize()));
        frame = window.size() + margins;
    }
    moveFrameTo(window, placeFrame(frame, area, wanted, keepClear), around);
}

void keepWholeOnScreen(QWidget &window)
{
    if (window.isMaximized() || window.isFullScreen() || window.isMinimized() || !window.isWindow())
        return;
    const QRect frame = isFramedNow(window) ? window.frameGeometry()
                                            : window.geometry().marginsAdded(expectedMargins(window, nullptr));
    const QRect area = screenAreaOf(&window);
    if (area.isEmpty() || area.contains(frame))
        return;
    placeWindow(window, nullptr, frame.topLeft());
}

QList<QRect> framesOnTop(const QWidget *except)
{
    QList<QRect> frames;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == except || !other->isVisible() || !staysOnTop(*other) || !framedWindow(*other))
            continue;
        frames << frameOf(*other);
    }
    return frames;
}

void placeCentredOn(QWidget &window, const QWidget *owner)
{
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    if (framedWindow(window))
        keepCaptionWhole(window);
    const QSize frame = expectedFrameSize(window, owner);
    const QRect middleOf = owner ? frameOf(*owner->window()) : screenAreaOf(nullptr);
    const QPoint wanted(middleOf.x() + (middleOf.width() - frame.width()) / 2,
                        middleOf.y() + (middleOf.height() - frame.height()) / 2);
    QList<QRect> clear = framesOnTop(&window);
    if (owner)
        clear.removeAll(frameOf(*owner->window()));
    placeWindow(window, owner, wanted, clear);
}

void placeBeside(QWidget &window, const QWidget *owner)
{
    if (!owner) {
        placeCentredOn(window, nullptr);
        return;
    }
    const QRect ownerFrame = frameOf(*owner->window());
    QList<QRect> clear{ownerFrame};
    for (const QRect &frame : framesOnTop(&window))
        if (frame != ownerFrame)
            clear << frame;
    placeWindow(window, owner, QPoint(ownerFrame.right() + 1 + besideGap, ownerFrame.top()), clear);
}

namespace {

// The first field of the window's tab order: a field to type or choose in
// (a line edit open for typing, a spin box, a combo box); without one, the
// first widget that takes the keyboard but the tabs of a window of pages
// (the first field of the page shown is).
QWidget *firstField(QWidget &window)
{
    const auto takes = [&window](const QWidget &w) {
        return (w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && w.isVisibleTo(&window) && w.window() == &window;
    };
    for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (!takes(*w))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->isReadOnly() && !w->focusProxy())
            return w;
        if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            return w;
    }
    for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (takes(*w) && !qobject_cast<QTabBar *>(w) && !qobject_cast<QTabWidget *>(w))
            return w;
    return nullptr;
}

}  // namespace

void showForInput(QWidget &window, const QWidget *owner)
{
    if (!window.isVisible()) {
        placeBeside(window, owner);
        const QRect placed(window.pos(), expectedFrameSize(window, owner));
        if (owner && placed.intersects(frameOf(*owner->window())))
            placeCentredOn(window, owner);
    }
    showWithKeyboard(window);
    if (QWidget *field = firstField(window)) {
        field->setFocus(Qt::ActiveWindowFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
            spin->selectAll();
    }
}

QWidget *windowInFront(const QWidget *owner, const QWidget *except)
{
    auto usable = [except](QWidget *window) {
        return window && window != except && window->isVisible() && framedWindow(*window);
    };
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    if (owner && usable(owner->window()))
        return owner->window();
    // The program's own window before its tool windows: a window made
    // transient for a tool window would lift that above the others.
    for (QWidget *other : QApplication::topLevelWidgets())
        if (usable(other) && !staysOnTop(*other) && other->windowType() == Qt::Window && !other->parentWidget())
            return other;
    for (QWidget *other : QApplication::topLevelWidgets())
        if (usable(other) && staysOnTop(*other))
            return other;
    return nullptr;
}

void openInFront(QWidget &window, const QWidget *owner)
{
    if (!framesOnTop(&window).isEmpty() && !staysOnTop(window))
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget *front = windowInFront(owner, &window);
    window.winId();  // the handle, before the window is shown
    QWindow *handle = window.windowHandle();
    QWindow *frontHandle = front ? front->windowHandle() : nullptr;
    if (handle && frontHandle && frontHandle != handle)
        handle->setTransientParent(frontHandle);
    if (!window.findChild<QObject *>(FrontOnShow::name(), Qt::FindDirectChildrenOnly))
        new FrontOnShow(window);
    if (window.isVisible()) {
        window.raise();
        returnKeyboardTo(window);
    }
}

int captionWidth(const QWidget &window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + titleBarRoom;
}

void keepCaptionWhole(QWidget &window)
{
    if (window.windowTitle().isEmpty())
        return;
    const int needed = captionWidth(window);
    if (window.width() >= needed)
        return;
    // A layout that keeps the window at its contents' size would take the
    // width back: the window keeps that height and the caption's width.
    if (QLayout *layout = window.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        const QSize contents = window.sizeHint();
        window.setFixedSize(std::max(needed, contents.width()), contents.height());
        return;
    }
    if (window.maximumWidth() < needed)
        window.setMaximumWidth(needed);
    window.resize(needed, window.height());
}

void installWindowManners()
{
    static QPointer<WindowManners> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new WindowManners(QCoreApplication::instance());
    installApplicationFilter(ApplicationFilter::WindowManners, *installed);
    installKeyboardHandOver();
}

}  // namespace platform
