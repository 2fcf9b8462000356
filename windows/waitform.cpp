/*
 * Shows a busy bar over the parent while work runs. The bar's range doubles as the running state:
 * showEvent sets it to 0..0, hideEvent back to 0..1, and animating reads it. The constructor and
 * destructor keep the global VentFrm in step with the window's lifetime.
 */
#include "windows/waitform.h"

#include "core/colors.h"
#include "params/tyxpar.h"
#include "platform/windowplace.h"

#include <QProgressBar>
#include <QRect>
#include <QVBoxLayout>

bool waitAbort = false;
TVentFrm *VentFrm = nullptr;

void resetWaitWindow() { waitAbort = false; }

TVentFrm::TVentFrm(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    waitAbort = false;
    setObjectName(QStringLiteral("VentFrm"));
    setWindowTitle(QStringLiteral("Tyx INFO"));
    // The map's background colour; white shows through.
    const QColor background = QColor::fromRgb(getColorPlain(bgColorNr));
    if (background == Qt::white) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, background);
        setPalette(colours);
        setAutoFillBackground(true);
    }
    Indicator = new QProgressBar(this);
    Indicator->setObjectName(QStringLiteral("Indicator"));
    Indicator->setTextVisible(false);
    Indicator->setRange(0, 1);
    Indicator->setMinimumSize(240, 32);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Indicator);
    resize(280, 72);
    // The first window made keeps the global; later ones do not replace it.
    if (!VentFrm)
        VentFrm = this;
}

TVentFrm::~TVentFrm()
{
    // Only the registered window clears the pointer, so destroying another leaves it valid.
    if (VentFrm == this)
        VentFrm = nullptr;
}

bool TVentFrm::animating() const { return Indicator->maximum() == 0; }

void TVentFrm::showEvent(QShowEvent *event)
{
    // An abort left from earlier work would otherwise stop the next job at its first poll.
    waitAbort = false;
    // Centred on the map area: the parent's middle, else the screen's.
    const QRect area = parentWidget() != nullptr
                           ? QRect(parentWidget()->mapToGlobal(QPoint(0, 0)), parentWidget()->size())
                           : platform::screenAreaOf(nullptr);
    // With the parent at (100, 100) sized 800 by 600 and this window 280 by 72, the position is
    // (499, 399) minus (139, 35), that is (360, 364).
    platform::placeWindow(*this, parentWidget(), area.center() - rect().center());
    Indicator->setRange(0, 0);  // a busy indicator moves by itself
    QWidget::showEvent(event);
}

void TVentFrm::hideEvent(QHideEvent *event)
{
    Indicator->setRange(0, 1);
    QWidget::hideEvent(event);
}

void TVentFrm::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Hiding also stops the bar through hideEvent; waitAbort is not changed here.
    hide();
}
