// The status bar's own handlers: moving the mouse over it names the number
// of selected objects (panel 0) or the projection and grid (the hint of
// panel 2); a double click shows the scale again in panel 1 and, over
// panel 2, offers the choice of what the coordinate readout shows.

#include "mainwindow/tyxmainform.h"

#include "core/radioform.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mousestate.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "render/fullredraw.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

#include <cmath>

namespace {

QString statusRounded(double value) { return QString::number(qint64(std::rint(value))); }

// Mouse moves and double clicks anywhere on the status bar, in its pixels.
class StatusBarMouse : public QObject {
public:
    explicit StatusBarMouse(TTyxMainForm &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        const QPoint at = widget->mapTo(m_form.StatusBar1, static_cast<QMouseEvent *>(event)->position().toPoint());
        if (type == QEvent::MouseMove) {
            m_form.StatusBar1MouseMove(at.x(), at.y());
            return false;
        }
        m_form.StatusBar1DblClick();
        return true;
    }

private:
    TTyxMainForm &m_form;
};

}  // namespace

void TTyxMainForm::showScaleText()
{
    // The ground the map shows, as the last redraw measured it.
    statusPanels[1]->setText(QStringLiteral("1:") + statusRounded(mapScale) + QStringLiteral(" (") +
                             statusRounded(viewMapW) + QLatin1Char('x') + statusRounded(viewMapH) + QStringLiteral("m)"));
}

int TTyxMainForm::statusPanelAt(int x) const
{
    auto left = [this](int panel) { return statusPanels[size_t(panel)]->mapTo(StatusBar1, QPoint(0, 0)).x(); };
    const int end = left(2) + statusPanels[2]->width();
    if (x < left(1))
        return 0;
    if (x <= left(2))
        return 1;
    return x < end ? 2 : -1;
}

void TTyxMainForm::StatusBar1MouseMove(int x, int y)
{
    mouse.mouseX = x;
    mouse.mouseY = y;
    switch (statusPanelAt(x)) {
    case 0:
        wr_status(QStringLiteral("Valgte: ") + QString::number(numSel));
        return;
    case 2: {
        QString hint = QStringLiteral("Projektion: ") + trimBlanks(systemName);
        if (gridShow)
            hint += QStringLiteral(", Grid: ") + statusRounded(gridDist) + QLatin1Char('m');
        // A message cut short in the panel is shown whole above the hint.
        const QLabel *panel = statusPanels[2];
        if (panel->text().contains(QLatin1Char('\n')) ||
            panel->fontMetrics().horizontalAdvance(panel->text()) > panel->contentsRect().width())
            hint = panel->text() + QLatin1Char('\n') + hint;
        StatusBar1->setToolTip(hint);
        QToolTip::showText(StatusBar1->mapToGlobal(QPoint(x, y)), hint, StatusBar1);
        return;
    }
    default:
        StatusBar1->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
}

void TTyxMainForm::StatusBar1DblClick()
{
    showScaleText();
    if (statusPanelAt(mouse.mouseX) != 2)
        return;
    int chosen = coordReadout;
    const QStringList items = {QStringLiteral("Kort koord. (") + systemName + QLatin1Char(')'),
                               QStringLiteral("Geografiske koord. (GMS)"), QStringLiteral("Billede koord. (x,y)")};
    if (TradioFrm::radio_win(items, chosen, this))
        coordReadout = chosen;
}

void TTyxMainForm::connectStatusBar()
{
    auto *filter = new StatusBarMouse(*this);
    QList<QWidget *> widgets = StatusBar1->findChildren<QWidget *>();
    widgets << StatusBar1;
    for (QWidget *widget : widgets) {
        widget->setMouseTracking(true);
        widget->installEventFilter(filter);
    }
}
