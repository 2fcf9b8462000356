#pragma once
// Appending whole objects to the point list: a lone point, lines of two and
// four vertices, a triangle, a quadrilateral, an orto reference and an
// arrow head of orto points. Each builds its vertices (engine/objectlists.h,
// NewPoint) with the geometry digits in their codes, consecutive point
// numbers and the active rotation and group (activeNewPoint), and appends
// them at the tail with insertPkt, which widens the extents and sets
// dataChanged. None draws; the
// caller takes the undo snapshot before and redraws after. pktLast is left
// on the last new vertex. GUI thread only.

#include <QString>

struct NewPoint;
struct punkttype;
class PktAppender;

// The full point code of the object being created: aktKode
// (params/tyxpar.h) with the geometry digits of its vertex.
extern QString newKode;

// Lines and areas of aktKode, every vertex coded makeKode(aktKode, digit,
// "0") (also kept in newKode), the origin from getOprind (also kept in
// curOprind). The
// first vertex is numbered "1" in an empty list, else the number after the
// last point's (not forced unique); the others follow on.
// addLine2: p1 "1", p2 "9" (insAfter is left as it was).
void addLine2(double x1, double y1, double z1, double x2, double y2, double z2);
// addLine4: p1, p2, p3 "1", p4 "9".
void addLine4(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
              double x4, double y4, double z4);
// addTriangle: p1, p2, p3 "1", p1 again "8".
void addTriangle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                 double z3);
// addQuad: p1 to p4 "1", p1 again "8" when closed, else "9".
void addQuad(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
             double x4, double y4, double z4, bool closed);

// One point with the geometry digit given and the code makeKode(code,
// digit, "0"), where code "-" stands for aktKode; numbered and given its
// origin as above. newKode is not touched.
void addPkt(double x, double y, double z, const QString &digit, const QString &code);

// An orto reference tying point to the base line from base1 to base2 (by
// point number), appended to the orto list.
void addOrto(const punkttype *point, const punkttype *base1, const punkttype *base2);

// An arrow head of orto points whose tip is base1 and whose barbs lie
// towards base2, arrowLength along the base line and arrowWidth to either
// side (params/tyxpar.h): (offset arrowWidth, station arrowLength) "1", the
// tip "1", (offset -arrowWidth, station arrowLength) "8" when arrowFilled,
// else "9"; each with its orto reference. With arrowDouble a second head
// follows with the base points exchanged. Every point has the origin
// oprind and the height z. The data extents do not take the offsets and
// stations in.
void addArrowHead(const punkttype *base1, const punkttype *base2, const QString &oprind, double z);

// The point at the tail, numbered after the last point's ("1" in an empty
// list) whatever its pktnr says.
void appendNumberedPoint(NewPoint point);
// The same through an appender, for many points.
void appendNumberedPoint(PktAppender &appender, NewPoint point);

// newKode empty. For tests.
void resetObjectCreation();
