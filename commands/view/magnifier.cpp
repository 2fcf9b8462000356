// The magnifier "Zoom" (commands/view/magnifier.h).

#include "commands/view/magnifier.h"

#include "commands/commandcontext.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int magnifierStartPercent = 300;
constexpr int magnifierFollowMs = 100;

QPointer<TzoomF> theMagnifier;

}  // namespace

QRect magnifierSource(QPoint pointer, QSize view, int percent)
{
    // At 300 % a 200 x 200 view takes 200 * 100 / 300 = 66 pixels each way, so a pointer at (500,
    // 400) gives the rectangle at (467, 367).
    const int p = std::max(percent, 100);
    const int w = std::max(1, view.width() * 100 / p);
    const int h = std::max(1, view.height() * 100 / p);
    return QRect(pointer.x() - w / 2, pointer.y() - h / 2, w, h);
}

TzoomF::TzoomF(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Zoom"));
    setObjectName(QStringLiteral("zoomF"));
    view = new QLabel(this);
    view->setMinimumSize(200, 200);
    view->setAlignment(Qt::AlignCenter);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(100, 1000);
    // Set before the connection below: a change signal here would reach follow() while m_timer is
    // not yet created.
    TrackBar1->setValue(magnifierStartPercent);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(TrackBar1);
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int value) {
        m_percent = value;
        follow();
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(magnifierFollowMs);
    connect(m_timer, &QTimer::timeout, this, &TzoomF::follow);
    resize(260, 280);
}

void TzoomF::showEvent(QShowEvent *event)
{
    TrackBar1->setValue(magnifierStartPercent);
    m_percent = magnifierStartPercent;
    m_timer->start();
    QWidget::showEvent(event);
}

void TzoomF::follow()
{
    // The timer ends itself at the first tick after the window is hidden; showEvent() starts it
    // again.
    if (!isVisible()) {
        m_timer->stop();
        return;
    }
    const QPoint pointer = QCursor::pos();
    // Qt finds only this application's windows here. Over anything else, or over the magnifier
    // itself, the last picture stays.
    QWidget *under = QApplication::topLevelAt(pointer);
    if (!under || under == this)
        return;
    // grab() renders the widget in its own coordinates, hence the mapping from the global pointer
    // position.
    const QRect source = magnifierSource(under->mapFromGlobal(pointer), view->size(), m_percent);
    const QPixmap part = under->grab(source);
    if (part.isNull())
        return;
    view->setPixmap(part.scaled(view->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

TzoomF *magnifierWindow() { return theMagnifier; }

void showMagnifier()
{
    // WA_DeleteOnClose destroys the window when the user closes it, and the QPointer then turns
    // null, so the next call builds a new one.
    if (!theMagnifier) {
        theMagnifier = new TzoomF(QApplication::activeWindow());
        theMagnifier->setAttribute(Qt::WA_DeleteOnClose);
    }
    theMagnifier->show();
    theMagnifier->raise();
}

void resetMagnifier()
{
    // Deleting null does nothing, so this also works when no magnifier exists.
    delete theMagnifier.data();
    theMagnifier = nullptr;
}

void registerMagnifier(CommandContext &context)
{
    context.connectMenuItem(QStringLiteral("Zoomvindue1"), [] { showMagnifier(); });
}
