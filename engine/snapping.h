#pragma once
// Snapping and the cursor hit tests of the map: which existing point or
// line segment a click (in map-image pixels) or a point of the document (in
// world units) snaps to, and which point or text lies under the cursor.
//
// The candidates come from the document's spatial index
// (engine/spatialindex.h), never from a walk of the point list, and are
// tried in list order. A point is a snap candidate when it is shown (vis,
// scaleOK, not deleted, not an orto point) and its code-table row has
// snapActive 1 (a code the table does not hold takes the default row's 1). The block numbers of engine/blocknumbers.h play no part:
// the index already asks only the neighbourhood.
//
// Pixel box test: a pixel (hx, hy) hits the cursor (cx, cy) when it lies
// strictly inside the square of pickTolPix (params/tyxpar.h) around it.
// Segment test: the foot of the perpendicular from the position on the
// segment's line must lie within the segment's bounding box (boundaries
// included).
//
// The routines here open no window: a candidate is put to the questions
// their caller passes (SnapQuestions, TextQuestion). The commands ask the
// surveyor in the snap windows "Snap Punkt" and "Snap Linie", whose
// choices (core/snapchoices.h) decide the position: offsets, the midpoint,
// an interpolated height, a vertex put into the line, a perpendicular
// distance. With "Acceptér auto" on the windows take the candidate at once.
// GUI thread only.

#include <QString>

#include <functional>
#include <optional>

struct punkttype;
struct txt_type;

// Pixel of the candidate last tested.
extern int hitPx, hitPy;
// The world snap distance of the commands that snap many points, and its
// square (0.01 and 0.0001 at start; those commands set both).
extern double snapDist, snapDist2;
// The last point or text that a hit search examined before its hit.
extern punkttype *pktPrevHit;
extern txt_type *txtPrevHit;

// The line pick of the main window (select_line with arcs and splines),
// which snapAtPixel runs, with its click pixel (px, py), when its own
// segment search offered nothing; the main window installs it. Without one
// nothing is run.
using LineSearchFallback =
    std::function<void(int px, int py, punkttype *&node, double &x, double &y, double &z, bool &ok)>;
void setLineSearchFallback(LineSearchFallback fallback);

// Whether a candidate is taken. Each question gets the candidate's pixel
// (hitPx, hitPy); an empty question takes every candidate. The snap
// choices (core/snapchoices.h) may change while a question is asked; the
// position is made after it, from the choices it left.
struct SnapQuestions {
    // A point to snap to.
    std::function<bool(const punkttype &point, int hx, int hy)> acceptPoint;
    // The segment from `from` to `to`, at the foot or midpoint offered.
    std::function<bool(const punkttype &from, const punkttype &to, int hx, int hy)> acceptLine;
};

// What a snap found.
struct SnapResult {
    bool ok = false;       // snapped to a point or a line
    bool onPoint = false;  // to a point
    // The point snapped to, or the first vertex of the segment (the line
    // pick's candidate, even one declined).
    punkttype *node = nullptr;
    // The snapped position; the given one when nothing snapped.
    double x = 0.0, y = 0.0;
    // The height the snap gives; none where the caller's height stays.
    std::optional<double> z;
};

// Snaps the click at map pixel (px, py); (x, y) is the cursor's world
// position.
// 1. ok and onPoint false; snapOffsetOn, snapAngleOn and orthoDistOn off.
//    Nothing more when snapPkts and snapLines are both off.
// 2. With snapPkts: the first snap candidate in list order whose pixel hits
//    the cursor and that ask.acceptPoint takes gives x, y (plus the offsets
//    when chosen, in the axes their columns name), z its height when snapZ
//    (plus the height offset), ok and onPoint true, node the point.
// 3. Else with snapLines (splitLine off first): the first segment of a line
//    or area (or the closing edge of an area) whose foot's pixel hits and
//    that ask.acceptLine takes gives the foot, or the segment's midpoint
//    with snapMid; z is interpolated along the segment with snapZ (when both
//    ends have heights), else defaultZ. Each segment offered first sets
//    snapAngle to its direction (degrees, folded into 90 to 270) and
//    orthoDist to 0. With splitLine a vertex is put into the line there
//    (after the segment's first vertex, with its code, origin and the
//    number after its own; on an area's closing edge after the last vertex,
//    which hands its end code on to the new one, so the area keeps its
//    shape); with orthoDistOn the position moves to the point at the
//    click's distance from the first vertex along the segment and
//    orthoDist across it. ok true, node the segment's first vertex.
// 4. When no segment was offered at all, the line-search fallback runs. A
//    segment offered and declined leaves the click unsnapped.
// curObjNr is the object of the snapped point or segment.
SnapResult snapAtPixel(int px, int py, double x, double y, const SnapQuestions &ask);

// Snaps point pkt in world units. With snapPkts or pointsOnly: the last snap
// candidate in list order other than pkt whose squared distance d2 from it
// satisfies lower < d2 < snapDist2 (lower is 0.00001, or -1 with pointsOnly
// so that a point on pkt itself counts) gives x, y, z and node. Else (not
// pointsOnly) with snapLines: the first segment (from a vertex with
// geometry code 1 or 2) whose foot F from pkt lies within the segment, less
// than snapDist from pkt, while pkt is not within snapDist of either end,
// gives x, y := F and z := pkt's height; with insertVertex a vertex is put
// there after the segment's first vertex as snapAtPixel does; node is the
// segment's second vertex.
void snapPkt(const punkttype *pkt, punkttype *&node, double &x, double &y, double &z, bool pointsOnly,
             bool insertVertex, bool &ok);

// The first snap candidate in list order other than pkt whose object code
// (getKode) equals code exactly and whose squared distance from pkt is below
// snapDist2 gives x, y, z and node.
void snapPktKode(const punkttype *pkt, const QString &code, punkttype *&node, double &x, double &y, double &z,
                 bool &ok);
// The same without the code condition.
void snapPktNear(const punkttype *pkt, punkttype *&node, double &x, double &y, double &z, bool &ok);

// From start on (the callers start at pktFirst), the first point shown (vis, scaleOK,
// not deleted, not orto) whose pixel hits (px, py); no snap filter. The
// point before it in the list is left in pktPrevHit. False when there is
// none.
bool findPktAtPixel(int px, int py, const punkttype *start, punkttype *&node);

// The line search of the main window's line commands at cursor pixel
// (px, py), whose world position is (x, y): the first segment of shown
// points (from a vertex with geometry code 1 or 2) whose foot's pixel hits
// and that ask.acceptLine takes (snapLinAcceptOnly set while it is asked:
// the window "Acceptér linje") gives (x, y)
// the foot, or the midpoint with snapMid, z := defaultZ, (ax, ay) and
// (bx, by) its vertices, after its first and node its second vertex. The
// data are not changed.
void findLineSeg(int px, int py, double &x, double &y, double &z, double &ax, double &ay, double &bx, double &by,
                 punkttype *&after, punkttype *&node, bool &ok, const SnapQuestions &ask);

// Whether the surveyor takes a text found at the cursor; an empty question
// takes every text. The commands ask " Acceptér J/N ?" in the accept window
// (acceptTextAtCursor, commands/hittests.h).
using TextQuestion = std::function<bool(const txt_type &text)>;

// The first shown text (vis, scaleOK, not deleted) at the cursor pixel
// (px, py): inside the box of its drawn corners (txtExtend of the last
// redraw) or with its anchor pixel hitting, that accept takes. The text
// before it is left in txtPrevHit.
void findTxtAtCursor(int px, int py, txt_type *&node, bool &ok, const TextQuestion &accept);
void selectTxtAtCursor(int px, int py, txt_type *&node, bool &ok, const TextQuestion &accept);

// Every value above at its start value. For tests.
void resetSnapping();
