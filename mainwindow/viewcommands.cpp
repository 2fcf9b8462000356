// The view commands of the menus, the pop-up menus and the tool bar: zoom by
// the wheel and to a typed scale, centring on a clicked or typed position,
// fitting to the data, the previous and next view, the view's rotation
// (typed, or by two picks in state 1/15), the box coordinates (state 1/11),
// the window's size and full screen.

#include "mainwindow/tyxmainform.h"

#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "mainwindow/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mousestate.h"
#include "render/drawcontext.h"

#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Wheel up shows 0.8 times the view, wheel down 1.2 times.
constexpr double wheelInFactor = 0.4;
constexpr double wheelOutFactor = 0.6;
// The smallest typed view size.
constexpr double minViewSize = 0.01;

QString viewRounded(double value) { return QString::number(qint64(std::rint(value))); }

}  // namespace

void TTyxMainForm::zoomInOut(double faktor, const QPoint *anchorPx)
{
    switch (zoomViewBy(faktor, anchorPx)) {
    case ViewZoom::TooSmall:
        err_win(QStringLiteral("Der kan ikke zoomes mere ind !"));
        return;
    case ViewZoom::OutOfRange:
        break;
    case ViewZoom::Zoomed:
        refreshView();
        break;
    }
    // An object being drawn (or a work line being picked) stays open; every
    // other command is closed, as after a pan.
    if (numPkt > 0 && !(cmdState == 201 || (cmdState == 2 && new_type != 11)))
        drawingOpen = false;
}

void TTyxMainForm::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (modalBusy)
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // About the map position under the pointer when it is over the map.
    const QPoint onMap = Image1->mapFrom(this, event->position().toPoint());
    const bool overMap = Image1->rect().contains(onMap);
    zoomInOut(delta > 0 ? wheelInFactor : wheelOutFactor, overMap ? &onMap : nullptr);
    StatusBar1->repaint();
}

void TTyxMainForm::VindueCenter2Click()
{
    saveLastView();
    double cx = 0, cy = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, cx, cy);
    view_type &v = curView();
    squareViewAbout(v, cx, cy, v.xmax - v.xmin);
    refreshView();
}

void TTyxMainForm::VindueCenterIndtast1Click()
{
    double x = 0, y = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, x, y);
    const view_type &v = curView();
    // The fields show the centre in the axis order of the coordinate system.
    double first = 0, second = 0;
    internalToFile(axisOrder, x, y, first, second);
    yInput = first;
    xInput = second;
    zInput = v.xmax - v.xmin;
    TgetCoordF dialog(this);
    dialog.setWindowTitle(QStringLiteral("Vindue center"));
    dialog.Label5->setText(QStringLiteral("Min. str."));
    if (dialog.showModal() != QDialog::Accepted)
        return;
    // The transform shows no view narrower than a hundredth.
    if (isUndef(xInput) || isUndef(yInput) || isUndef(zInput) || !(zInput >= minViewSize)) {
        err_win(QStringLiteral("Ulovligt input"));
        return;
    }
    fileToInternal(axisOrder, yInput, xInput, x, y);
    saveLastView();
    centreViewForSurface(x, y, zInput, drawXMax > 0 ? drawXMax : Image1->width(),
                         drawYMax > 0 ? drawYMax : Image1->height());
    refreshView();
}

void TTyxMainForm::Zoomskala1Click()
{
    QString answer;
    bool ok = false;
    input_win(answer, viewRounded(mapScale), QStringLiteral("Indtast målestok"), ok);
    if (!ok)
        return;
    bool isInteger = false;
    const int scale = trimBlanks(answer).toInt(&isInteger);
    if (!isInteger) {
        err_win(QStringLiteral("'") + trimBlanks(answer) + QStringLiteral("' er ikke et gyldigt heltal"));
        return;
    }
    // The view's side is divided by the scale.
    if (scale <= 0) {
        err_win(QStringLiteral("Målestok skal være større end 0"));
        return;
    }
    const int surfaceH = drawYMax > 0 ? drawYMax : Image1->height();
    saveLastView();
    double side = 0;
    if (!viewAtScale(scale, pixPerCmY, surfaceH, side))
        return;
    mapScale = scale;
    pixPerUnit = pixPerCmY * 100.0 / scale;
    const view_type &v = curView();
    traceLog(QStringLiteral("Zoom skala: halv side ") + fmtXY(side / 2) + QStringLiteral(" centrum ") +
             fmtXY((v.xmin + v.xmax) / 2) + QLatin1Char(' ') + fmtXY((v.ymin + v.ymax) / 2));
    redrawMap();
}

void TTyxMainForm::Tilpas1Click()
{
    zoomAll(false);
    redrawMap();
}

void TTyxMainForm::Tilpasvalgte1Click()
{
    zoomAll(true);
    redrawMap();
}

void TTyxMainForm::ToolButton20Click()
{
    if (stepBackView())
        refreshView();
}

void TTyxMainForm::ToolButton21Click()
{
    if (stepForwardView())
        refreshView();
}

void TTyxMainForm::Rotationudsnit1Click()
{
    act_funktion = QStringLiteral("Rotér udsnit");
    double angle = curView().rot;
    bool ok = false;
    inputReal(angle, curView().rot, QStringLiteral(" Vinkel: "), 8, 3, ok);
    if (!ok || isUndef(angle))
        return;
    rotateView(angle);
    printFrameSet = false;
    redrawMap();
}

void TTyxMainForm::Udpeg2punkter1Click() { startCommand(1, 15); }

void TTyxMainForm::VisKoordinater1Click() { startCommand(1, 11); }

void TTyxMainForm::VindueStrrelse1Click()
{
    int width = 0, height = 0;
    bool ok = false;
    inputInt(width, Image1->width(), QStringLiteral("Indtast bredde i pixels"), ok);
    if (!ok || width < 1)
        return;
    inputInt(height, Image1->height(), QStringLiteral("Indtast højde i pixels"), ok);
    if (!ok || height < 1)
        return;
    // The window around a map of that size: what the window holds besides
    // the map (the bars above and below it) stays as it is.
    resize(width + this->width() - Image1->width(), height + this->height() - Image1->height());
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect available = where->availableGeometry();
    QRect bounds = geometry();
    if (frameGeometry().width() > available.width()) {
        bounds.setLeft(available.left() + 1);
        bounds.setWidth(available.width());
    }
    if (frameGeometry().height() > available.height()) {
        bounds.setTop(available.top() + 1);
        bounds.setHeight(available.height());
    }
    if (bounds != geometry())
        setGeometry(bounds);
}

void TTyxMainForm::Fuldskrm1Click()
{
    if (!isFullScreen()) {
        m_maximizedBeforeFullScreen = isMaximized();
        m_boundsBeforeFullScreen = geometry();
        showFullScreen();
        return;
    }
    if (m_maximizedBeforeFullScreen) {
        showMaximized();
        return;
    }
    showNormal();
    setGeometry(m_boundsBeforeFullScreen);
}

void TTyxMainForm::ImageGotoXY(int x, int y) { QCursor::setPos(Image1->mapToGlobal(QPoint(x, y))); }

void TTyxMainForm::registerViewPicks()
{
    // Two corners picked on the map, each snapped to a point near it, then
    // the action of the sub-state and the idle state; corners on one pixel
    // row or column end the command.
    auto addRectanglePick = [this](int subState, const QString &name, Refusal refusal,
                                   std::function<void(QPointF, QPointF)> action) {
        CommandRow row;
        row.state = 1;
        row.subState = subState;
        row.name = name;
        row.prompt = QStringLiteral(" Udpeg 1. punkt ...");
        row.refusal = refusal;
        row.cursor = systemCrossCursor;
        // Both corners snap to a point near them.
        auto corners = newRectanglePick();
        row.picks = corners;
        row.leftClick = [this, action, corners](const MapEvent &click) {
            int px = click.x, py = click.y;
            double x = 0, y = 0;
            snapPickPosition(click, px, py, x, y);
            if (!corners->secondPending()) {
                corners->pickFirst(QPoint(px, py), QPointF(x, y));
                return;
            }
            corners->pickSecond();
            if (!corners->isFlat(QPoint(px, py)))
                action(corners->firstWorld(), QPointF(x, y));
            InfoState();
        };
        row.rightClick = [this](const MapEvent &) {
            redrawMap();
            InfoState();
        };
        commandTable.add(std::move(row));
    };

    addRectanglePick(15, QStringLiteral("Rotation (Vindue)"), Refusal::WithMessage, [this](QPointF c1, QPointF c2) {
        int err = 0;
        double angle = bearing(c2.x() - c1.x(), c2.y() - c1.y(), err) - std::numbers::pi;
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        if (err != geomOk)
            return;
        const double degrees = angle * 180.0 / std::numbers::pi;
        traceLog(QStringLiteral("Map angle; ") + QString::number(degrees));
        rotateView(degrees);
        printFrameSet = false;
        redrawMap();
    });

    addRectanglePick(11, QStringLiteral("Vis koordinater"), Refusal::None, [](QPointF c1, QPointF c2) {
        const double xmin = std::min(c1.x(), c2.x()), xmax = std::max(c1.x(), c2.x());
        const double ymin = std::min(c1.y(), c2.y()), ymax = std::max(c1.y(), c2.y());
        QString text;
        if (std::abs(c1.x()) < 180.0) {
            // Geographic degrees.
            text = QStringList{trimBlanks(fmtCoord(xmin)), trimBlanks(fmtCoord(ymin)), trimBlanks(fmtCoord(xmax)),
                               trimBlanks(fmtCoord(ymax))}
                       .join(QLatin1Char(','));
        } else {
            // The box in both axis orders; e is the east value -x.
            auto xy = [](double value) { return trimBlanks(fmtXY(value)); };
            const double emin = -xmax, emax = -xmin;
            text = xy(emin) + QLatin1Char(',') + xy(ymin) + QLatin1Char('#') + xy(emax) + QLatin1Char(',') + xy(ymax) +
                   QLatin1Char('#') + xy(ymin) + QLatin1Char(',') + xy(emin) + QLatin1Char('#') + xy(ymax) +
                   QLatin1Char(',') + xy(emax);
        }
        TinfoFrm::info_win(text, true);
    });
}

void TTyxMainForm::connectViewCommands()
{
    registerViewPicks();

    const std::pair<const char *, void (TTyxMainForm::*)()> menuItems[] = {
        {"VindueCenter1", &TTyxMainForm::VindueCenterIndtast1Click},
        {"Zoomskala1", &TTyxMainForm::Zoomskala1Click},
        {"Tilpas1", &TTyxMainForm::Tilpas1Click},
        {"Tilpasvalgte1", &TTyxMainForm::Tilpasvalgte1Click},
        {"Rotationudsnit1", &TTyxMainForm::Rotationudsnit1Click},
        {"Udpeg2punkter1", &TTyxMainForm::Udpeg2punkter1Click},
        {"VisKoordinater1", &TTyxMainForm::VisKoordinater1Click},
        {"VindueStrrelse1", &TTyxMainForm::VindueStrrelse1Click},
    };
    for (const auto &entry : menuItems) {
        const auto handler = entry.second;
        menus.connect(QLatin1String(entry.first), this, [this, handler] { (this->*handler)(); });
    }

    const std::pair<const char *, void (TTyxMainForm::*)()> popupItemCommands[] = {
        {"Tilpas2", &TTyxMainForm::Tilpas1Click},
        {"Tilpas3", &TTyxMainForm::Tilpas1Click},
        {"VindueCenter2", &TTyxMainForm::VindueCenter2Click},
        {"VindueCenter3", &TTyxMainForm::VindueCenter2Click},
        {"VindueCenterIndtast1", &TTyxMainForm::VindueCenterIndtast1Click},
        {"VindueCenterIndtast2", &TTyxMainForm::VindueCenterIndtast1Click},
        {"Fuldskrm1", &TTyxMainForm::Fuldskrm1Click},
    };
    for (const auto &entry : popupItemCommands) {
        const auto handler = entry.second;
        QAction *item = popupItems.value(QLatin1String(entry.first));
        if (!item)
            continue;
        const std::function<void()> command = [this, handler] { (this->*handler)(); };
        item->setEnabled(true);
        popupCommands.insert(item->objectName(), command);
        connect(item, &QAction::triggered, this, command);
    }

    const std::pair<const char *, void (TTyxMainForm::*)()> buttons[] = {
        {"BitBtn1", &TTyxMainForm::Tilpas1Click},
        {"ToolButton20", &TTyxMainForm::ToolButton20Click},
        {"ToolButton21", &TTyxMainForm::ToolButton21Click},
    };
    for (const auto &entry : buttons) {
        const auto handler = entry.second;
        QToolButton *button = toolButtons.value(QLatin1String(entry.first));
        if (!button)
            continue;
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
}
