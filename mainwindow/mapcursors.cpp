/*
 * Turns a cursor number into a name or a ready cursor through one table indexed by that number.
 * Cursors are built at their first request and kept, since a drawn one needs a pixmap, which Qt
 * allows only once the application object exists. The cache is unguarded static data, so calls
 * belong on the GUI thread.
 */
#include "mainwindow/mapcursors.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

struct CursorDef {
    const char *name;
    Qt::CursorShape shape;  // Qt::BitmapCursor: a drawn circle
    QColor circle;
};

// The position in the list is the cursor number, so the order must not change; entry 0 is a filler
// that makes numbering start at 1.
const std::array<CursorDef, numMapCursors + 1> &cursorDefs()
{
    static const std::array<CursorDef, numMapCursors + 1> defs = {{
        {"", Qt::ArrowCursor, {}},
        {"RECENTRE", Qt::SizeAllCursor, {}},
        {"XHAIR1", Qt::CrossCursor, {}},
        {"PNTCIRC", Qt::BitmapCursor, Qt::black},
        {"ZOOMIN", Qt::CrossCursor, {}},
        {"ZOOMOUT", Qt::CrossCursor, {}},
        {"SELECT", Qt::PointingHandCursor, {}},
        {"WIND", Qt::CrossCursor, {}},
        {"TEXT", Qt::IBeamCursor, {}},
        {"MEASURE", Qt::CrossCursor, {}},
        {"DRAW", Qt::CrossCursor, {}},
        {"DRAWTEXT", Qt::IBeamCursor, {}},
        {"DRAWPOLY", Qt::CrossCursor, {}},
        {"DRAWARC", Qt::CrossCursor, {}},
        {"DRAWSPLINE", Qt::CrossCursor, {}},
        {"DRAWLINESTR", Qt::CrossCursor, {}},
        {"DRAWCIRC", Qt::CrossCursor, {}},
        {"DRAWRECT", Qt::CrossCursor, {}},
        {"DRAWPOINT", Qt::CrossCursor, {}},
        {"DRAWLINE", Qt::CrossCursor, {}},
        {"PNTRED", Qt::BitmapCursor, Qt::red},
        {"SNAPRED", Qt::BitmapCursor, Qt::red},
    }};
    return defs;
}

// A small circle with a dot in its centre, the hot spot.
QCursor circleCursor(const QColor &color)
{
    // An odd size gives a true middle pixel: 10 has ten pixels on either side, and the hot spot is
    // set there too.
    QPixmap pixmap(21, 21);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.drawEllipse(QPointF(10, 10), 7, 7);
    painter.drawPoint(10, 10);
    return QCursor(pixmap, 10, 10);
}

}  // namespace

QString mapCursorName(int number)
{
    if (number < 1 || number > numMapCursors)
        return QString();
    return QLatin1String(cursorDefs()[size_t(number)].name);
}

QCursor mapCursor(int number)
{
    if (number < 1 || number > numMapCursors)
        return QCursor(Qt::ArrowCursor);
    // The flags in ready tell a built cursor from a default one, as a default QCursor is itself a
    // valid arrow.
    static std::array<QCursor, numMapCursors + 1> made;
    static std::array<bool, numMapCursors + 1> ready{};
    const CursorDef &def = cursorDefs()[size_t(number)];
    if (!ready[size_t(number)]) {
        made[size_t(number)] = def.shape == Qt::BitmapCursor ? circleCursor(def.circle) : QCursor(def.shape);
        ready[size_t(number)] = true;
    }
    return made[size_t(number)];
}
