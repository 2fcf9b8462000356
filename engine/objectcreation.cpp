/*
 * Builds points from the active settings and links them at the tail of the point list, one vertex
 * at a time. The lines, triangle and quad hand their vertices and an end digit to appendObject,
 * while addPkt and the arrow head fill their points themselves. A number is worked out from the
 * point inserted before it, so numbering and insertion must take turns.
 */
#include "engine/objectcreation.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/tyxpar.h"

#include <initializer_list>

QString newKode;

namespace {

struct CreatedVertex {
    double x, y, z;
};

// Appends the point at the tail.
void appendAtTail(const NewPoint &point)
{
    // insertPkt moves the pointer it is given on to the new point. The local variable takes that
    // write, so insAfter stays where it was.
    punkttype *after = pktLast;
    insertPkt(after, point);
}

// Appends the vertices as one object ending with endDigit.
void appendObject(std::initializer_list<CreatedVertex> vertices, const QString &endDigit, bool moveInsAfter)
{
    NewPoint point = activeNewPoint();
    makeKode(newKode, aktKode, QStringLiteral("1"), QStringLiteral("0"));
    point.kode = newKode;
    getOprind(curOprind);
    point.oprind = curOprind;
    // As appendAtTail leaves insAfter alone, it ends at the last point from before this object,
    // not at the object's own end.
    if (moveInsAfter && numPkt > 0)
        insAfter = pktLast;
    point.pktnr = numberAfterLast();
    std::size_t i = 0;
    for (const CreatedVertex &v : vertices) {
        // The counter goes up before the comparison: of four vertices the fourth gives 4 == 4, and
        // that one alone gets the end digit.
        const bool last = ++i == vertices.size();
        if (last) {
            makeKode(newKode, aktKode, endDigit, QStringLiteral("0"));
            point.kode = newKode;
        }
        point.x = v.x;
        point.y = v.y;
        point.z = v.z;
        appendAtTail(point);
        // pktNew is the vertex just inserted; after the last one there is nothing left to number.
        if (!last)
            nextPktnr(point.pktnr, pktNew->pktnr, false);
    }
}

}  // namespace

void appendNumberedPoint(NewPoint point)
{
    point.pktnr = numberAfterLast();
    appendAtTail(point);
}

void appendNumberedPoint(PktAppender &appender, NewPoint point)
{
    point.pktnr = numberAfterLast();
    appender.append(point);
}

void addLine2(double x1, double y1, double z1, double x2, double y2, double z2)
{
    appendObject({{x1, y1, z1}, {x2, y2, z2}}, QStringLiteral("9"), false);
}

void addLine4(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
              double x4, double y4, double z4)
{
    appendObject({{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x4, y4, z4}}, QStringLiteral("9"), true);
}

void addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                 double z3)
{
    appendObject({{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x1, y1, z1}}, QStringLiteral("8"), true);
}

void addQuad(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
             double x4, double y4, double z4, bool closed)
{
    appendObject({{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x4, y4, z4}, {x1, y1, z1}},
                 closed ? QStringLiteral("8") : QStringLiteral("9"), true);
}

void addPkt(double x, double y, double z, const QString &digit, const QString &code)
{
    NewPoint point = activeNewPoint();
    makeKode(point.kode, code == QLatin1String("-") ? aktKode : code, digit, QStringLiteral("0"));
    getOprind(curOprind);
    point.oprind = curOprind;
    if (numPkt > 0)
        insAfter = pktLast;
    point.pktnr = numberAfterLast();
    point.x = x;
    point.y = y;
    point.z = z;
    appendAtTail(point);
}

void addOrto(const punkttype *point, const punkttype *base1, const punkttype *base2)
{
    appendOrto(base1->pktnr, base2->pktnr, point->pktnr);
}

void addArrowHead(const punkttype *base1, const punkttype *base2, const QString &oprind, double z)
{
    const QString endDigit = arrowFilled ? QStringLiteral("8") : QStringLiteral("9");
    // Builds the head at one end of the base line. With arrowWidth 2 and arrowLength 5 the
    // vertices are (2, 5), (0, 0) and (-2, 5): the tip comes second, and the end digit falls on
    // the far barb.
    auto head = [&endDigit, &oprind, z](const punkttype *tip, const punkttype *towards) {
        const struct {
            double offset, station;
            QString digit;
        } vertices[] = {{arrowWidth, arrowLength, QStringLiteral("1")},
                        {0.0, 0.0, QStringLiteral("1")},
                        {-arrowWidth, arrowLength, endDigit}};
        for (const auto &v : vertices) {
            NewPoint point = activeNewPoint();
            point.pktnr = numberAfterLast();
            makeKode(point.kode, aktKode, v.digit, QStringLiteral("0"));
            point.oprind = oprind;
            point.x = v.offset;
            point.y = v.station;
            point.z = z;
            // An orto point holds an offset and a station, not a position:
            // the data extents stay as they were.
            const double keep[6] = {extXMin, extXMax, extYMin, extYMax, extZMin, extZMax};
            // After insertPkt this is the new arrow vertex itself, which the flag and the orto
            // reference below need.
            punkttype *after = pktLast;
            insertPkt(after, point);
            extXMin = keep[0];
            extXMax = keep[1];
            extYMin = keep[2];
            extYMax = keep[3];
            extZMin = keep[4];
            extZMax = keep[5];
            // fillNewRecord does not set this flag, so it is set here, when insertPkt has already
            // reported the point; the notice on the next line covers the change.
            after->orto = true;
            notePointListChanged();
            addOrto(after, tip, towards);
        }
    };
    head(base1, base2);
    if (arrowDouble)
        head(base2, base1);
}

void resetObjectCreation() { newKode.clear(); }
