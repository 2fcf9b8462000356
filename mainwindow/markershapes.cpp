// The marker shapes kShape1 to kShape5 over the map: small boxes that mark
// given points (a point found by number, a photo's position, the given and
// new points of the construction dialogs), each with a hint. Each marker
// remembers the map position it marks, so that it stays on it when the
// view changes: the full redraw places the shown markers again.

#include "mainwindow/tyxmainform.h"

#include "core/formatting.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "mainwindow/mapimage.h"

#include <QFrame>

namespace {

constexpr int markerCount = 5;
constexpr int markerSize = 15;

// The map position (internal frame) each marker marks, by marker number.
std::array<QPointF, markerCount + 1> markedAt;

}  // namespace

void TTyxMainForm::createKShapes()
{
    std::array<QWidget **, markerCount> shapes{&kShape1, &kShape2, &kShape3, &kShape4, &kShape5};
    for (int k = 1; k <= markerCount; ++k) {
        auto *marker = new QFrame(this);
        marker->setObjectName(QStringLiteral("kShape%1").arg(k));
        marker->setFrameShape(QFrame::Box);
        // The new point of a construction (5) in red, the given points in blue.
        marker->setStyleSheet(k == markerCount
                                  ? QStringLiteral("QFrame { border: 2px solid red; background: transparent; }")
                                  : QStringLiteral("QFrame { border: 2px solid blue; background: transparent; }"));
        marker->resize(markerSize, markerSize);
        marker->hide();
        *shapes[std::size_t(k - 1)] = marker;
    }
    markedAt.fill(QPointF());
}

QWidget *TTyxMainForm::kShape(int k) const
{
    switch (k) {
    case 1: return kShape1;
    case 2: return kShape2;
    case 3: return kShape3;
    case 4: return kShape4;
    case 5: return kShape5;
    default: return nullptr;
    }
}

void TTyxMainForm::centreKShape(int k, int px, int py)
{
    QWidget *marker = kShape(k);
    const QPoint centre = Image1->mapTo(this, QPoint(px, py));
    marker->move(centre.x() - marker->width() / 2, centre.y() - marker->height() / 2);
}

void TTyxMainForm::showKShapeAt(int k, const QString &pktnr, double x, double y)
{
    QWidget *marker = kShape(k);
    if (!marker)
        return;
    markedAt[std::size_t(k)] = QPointF(x, y);
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    centreKShape(k, px, py);
    marker->setToolTip(pktnr);
    marker->show();
    marker->raise();
}

void TTyxMainForm::showKShape(int k, const QString &pktnr, int x1, int y1)
{
    double x = 0, y = 0;
    screenToWorld(x1, y1, x, y);
    showKShapeAt(k, pktnr, x, y);
    if (kShape(k))
        centreKShape(k, x1, y1);  // exactly on the pixel given
}

void TTyxMainForm::showKShapeSys(int k, const QString &pktnr, double xsys, double ysys)
{
    traceLog(fmtXY(ysys) + QLatin1Char(' ') + fmtXY(xsys));
    int px = 0, py = 0;
    worldToScreen(-ysys, xsys, px, py);
    traceLog(QString::number(px) + QLatin1Char(' ') + QString::number(py));
    showKShapeAt(k, pktnr, -ysys, xsys);
}

void TTyxMainForm::hideKShapes()
{
    for (int k = 1; k <= markerCount; ++k)
        kShape(k)->hide();
}

void TTyxMainForm::placeKShapes()
{
    for (int k = 1; k <= markerCount; ++k) {
        QWidget *marker = kShape(k);
        if (!marker || !marker->isVisible())
            continue;
        int px = 0, py = 0;
        worldToScreen(markedAt[std::size_t(k)].x(), markedAt[std::size_t(k)].y(), px, py);
        centreKShape(k, px, py);
    }
}
