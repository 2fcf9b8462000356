#pragma once
// The spatial index of the point list: a grid over the live points (not
// deleted, not orto) and the pieces of lines and areas between them, so
// that a click, a hover or a window asks a few grid cells instead of every
// point.
//
// It follows the point list without being worked out anew after each edit:
// the points that insertPkt links are taken in at the next question
// (notePointInserted, engine/objectlists.h); after any other change
// (pointListEdits) and after each undo snapshot (pointListSnapshots: a
// command may move points in place after it) the next question compares
// the list, one pass, with the positions and geometry codes the index was
// worked out from, and works out again only the objects around the points
// that changed, came or went. Those items are kept beside the grid, in a
// grid of their own, so that what is added (a file of points appended to
// a large document) costs time for what was added, not for the document.
// The grid is built anew only for a new document or when more changed
// than the room beside it holds (half the grid's items that are not stale).
// An end appended to the list that is larger than that room (a copy of
// much of the document) is not built in by the question that follows: the
// document's index leaves that end out and its questions walk it, after
// what the index holds, until the program is idle or a change other than
// an append comes (documentSpatialIndex).
//
// Pieces are formed between consecutive live points of one object, as the
// object walks number them (a point after a 0, 8 or 9 begins the next
// object):
// - Point: every live point, lone or vertex.
// - Segment: from a vertex with geometry code 1 to the next point.
// - ClosingEdge: from an area's last vertex (code 8) back to its first,
//   unless the last edge belongs to an arc (the vertex before has code 3).
// - Curve: a whole object that ends (code 8 or 9) right after an arc or
//   spline vertex (2 or 3); its box holds the vertices and the circles
//   through each three consecutive arc vertices, and for splines a margin
//   of a quarter of the object's extent.
// Whether a point is shown (vis, scaleOK) is not part of the index: the
// callers test it on the candidates. The index hands out the document's own
// records; a caller that changes a position or the list and asks again in
// the same command must raise pointListEdits first (notePointListChanged).
//
// Answers are candidates: every item whose box meets the asked rectangle
// (never one that does not), in list order of the item's end point, the
// point first and then the pieces that end at it. Asked for pieces
// themselves (as near does), a straight piece (Segment, ClosingEdge) is a
// candidate only when the piece itself meets the rectangle: a line across
// the map has a box that meets nearly every rectangle, and a click near one
// spot would otherwise get every long piece. GUI thread only.
//
// Where the memory for the grid cannot be had (a document of millions of
// points on a machine without room), the index holds nothing and every
// question walks the point list instead: the same answers, only slower.
// The document's index then says so once (documentSpatialIndex) and tries
// the grid again for the next document.

#include "engine/stablevector.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct punkttype;
namespace platform {
class WorkProgress;
}

struct SpatialItem {
    enum Kind : std::uint8_t { Point, Segment, ClosingEdge, Curve };
    Kind kind = Point;
    // Point: the point itself. Segment: its first vertex. ClosingEdge and
    // Curve: the object's first vertex.
    punkttype *start = nullptr;
    // Point: the point itself. Segment: its second vertex. ClosingEdge and
    // Curve: the object's last vertex.
    punkttype *end = nullptr;
};

struct SpatialRect {
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
};

// The shown points (vis and scaleOK) among the records from one of the
// index's list marks up to the next (listMarks), as a pass over the list
// counted them: how many, how many objects those after the first begin (a
// shown point after one with geometry code 0, 8 or 9), and the geometry
// code of the last.
struct ShownShare {
    int shown = 0;
    int begun = 0;
    int lastGkod = 0;
};

// The marks a pass over the list took, and the shown points between them
// as they were during that pass.
struct ShownCounts {
    std::vector<punkttype *> marks;
    std::vector<ShownShare> shares;  // one a mark, from it up to the next
    // The marks by address, each with its place in marks.
    std::vector<std::pair<const punkttype *, std::size_t>> byAddress;
};

// The running number of target among the shown points and the number of
// its object (as shownNumbersOf, engine/objecttests.h, counts them) from
// counts that still hold: the shares before target's are added up and only
// target's own share is walked. False when target is not met between the
// mark before it and the next (the caller walks instead).
bool shownNumbersFrom(const ShownCounts &counts, const punkttype *target, int &running, int &objectNr);

// The items of an answer, in order. An item that the index worked out for
// the question alone (while it walks the list, see above) belongs to the
// answer and lives as long as the answer (or a copy of it) does: keep the
// answer, not a plain vector copied from it, while its items are used.
class SpatialAnswer : public std::vector<const SpatialItem *> {
public:
    // The shown points counted by the pass over the list that this very
    // question made to bring the document's index up to the list; nil when
    // it made none (the index was current, or the answer did not come from
    // documentItemsNearPixel or documentPointsNearPixel). They hold only
    // until anything changes the list or which points are shown, as a
    // redraw or a window that opens may: number the first candidate with
    // them at once, and any later one by a walk.
    const ShownCounts *shownCounts() const { return m_shown.get(); }

private:
    friend class SpatialIndex;
    friend struct DocumentPixelQuestion;  // engine/spatialindexdocument.cpp
    std::shared_ptr<const std::vector<SpatialItem>> m_own;
    std::shared_ptr<const ShownCounts> m_shown;
};

class SpatialIndex {
public:
    // Works the index out over the point list as it is now: one pass over
    // the list on this thread, the rest in pieces spread over the
    // processors the process may run on (spreadOverThreads), the same
    // index whatever their number. Where the memory for it cannot be had,
    // std::bad_alloc is thrown with the index holding nothing (as after
    // searchTheList).
    void build();
    // Gives up the grid (its memory goes back): until the next build every
    // question walks the point list, and the answers own their items.
    void searchTheList();
    // Questions walk the point list (searchTheList).
    bool searchesTheList() const { return m_searchList; }
    // Takes in a point linked since (not deleted, not orto) while nothing
    // else changed: the items of the objects around it are replaced. False,
    // with the index as it was, when it cannot (the caller updates).
    bool addInserted(punkttype *point);
    // Brings the index up to the point list after any changes: one pass
    // over the list finds the points that moved, changed geometry code,
    // came or went, and the items of the objects around them are replaced.
    // False when too much changed (the caller builds again).
    bool update();
    // Leaves the records from `from` to the end of the list out of the
    // index, `points` live points among them (counted as numPkt counts):
    // every question walks them, after what the index holds, and an update
    // follows the list only up to the record before `from`. The live point
    // before `from` must end an object (endsWalkedEnd). A build takes them
    // in again; nil: the index holds the whole list.
    void walkTheEndFrom(punkttype *from, std::size_t points);
    punkttype *walkedFrom() const { return m_walkedFrom; }
    std::size_t walkedFromPoints() const { return m_walkedPoints; }
    // Whether the list's records from `from` on may be left to the walk:
    // the live point before them, if any, ends an object, so that no piece
    // joins it to them.
    static bool endsWalkedEnd(const punkttype *from);
    // Whether an update may take in this many new points beside the grid,
    // each with as many items as a point of the grid has: where they
    // cannot fit, the index is better built anew at once.
    bool mayTakeIn(std::size_t points) const;
    // How a straight piece is asked: by its box, or by itself.
    enum class Pieces { byBox, themselves };
    // The items whose box meets the rectangle (edges included); with
    // Pieces::themselves, of the straight pieces only those that meet it.
    SpatialAnswer within(const SpatialRect &rect, Pieces pieces = Pieces::byBox) const;
    // The items that come within radius of (x, y) in x and y: those whose
    // box does, of the straight pieces those that do themselves.
    SpatialAnswer near(double x, double y, double radius) const;
    // A question for one kind of item asks only where that kind is kept. A
    // caller that keeps only points or only pieces asks for them: a point
    // asked near a line that crosses the map costs no look at the line.
    //
    // The Point items among near's: the points alone, which no piece of a
    // line, however many cross there, costs time.
    SpatialAnswer pointsNear(double x, double y, double radius) const;
    // The Point items within the rectangle (edges included).
    SpatialAnswer pointsWithin(const SpatialRect &rect) const;
    // The pieces (every item but the points) among near's.
    SpatialAnswer piecesNear(double x, double y, double radius) const;
    // The pieces among within's.
    SpatialAnswer piecesWithin(const SpatialRect &rect, Pieces pieces = Pieces::byBox) const;
    // How many items the questions asked so far have looked at (tried
    // against their rectangle, or passed over for their kind) since the
    // index was made. For tests and benches: the work of the questions.
    std::size_t itemsLookedAt() const { return m_lookedAt; }
    // How many items of the grid the updates since it was made have
    // looked at as they set the list beside it (each point's own, and
    // stale ones stepped over). For tests and benches: the work of the
    // updates, which grows with the list, not with its square.
    std::size_t updateItemsLookedAt() const { return m_orderSteps; }
    // The box of an item.
    SpatialRect box(const SpatialItem &item) const;
    // The number of items.
    std::size_t size() const { return m_size; }
    // From this many points on (numPkt at build and at the update) a second
    // thread reads the tail of the list during an update. For tests.
    void setTwoThreadsFrom(std::size_t points);
    // A build spreads its work over up to `threads` threads (0: one per
    // processor the process may run on) in pieces of `piece` live points
    // or items, and gives the same index whatever they are. For tests.
    void setBuildPieces(unsigned threads, std::size_t piece);
    // Records of the point list in list order, deleted ones included, a
    // few thousand apart, as the last build or update met them; the first
    // was the head.
    const std::vector<punkttype *> &listMarks() const { return m_marks; }
    // The marks of the last build or update with the shown points between
    // them as it met them; nil after searchTheList.
    const std::shared_ptr<const ShownCounts> &shownCounts() const { return m_shown; }

private:
    // An item worked out after build, kept beside the grid.
    struct Extra {
        SpatialItem item;  // first: an item's address is its Extra's
        SpatialRect box;
        std::uint64_t rank = 0;
        std::uint64_t state = 0;  // a Point item's: what its point was then
        std::uint32_t place = 0;  // in m_extra
        bool stale = false;
    };
    // A live point and the first of its items (its Point item; nil while
    // it has none).
    struct Held {
        punkttype *point = nullptr;
        const SpatialItem *items = nullptr;
    };
    class PointOrder;
    class UpdatePass;
    void buildGrid();
    bool inGrid(const SpatialItem &item) const;
    const Extra &extraOf(const SpatialItem &item) const;
    // The box of an item as the index holds it (box).
    SpatialRect heldBox(const SpatialItem &item) const;
    std::uint64_t rankOf(const SpatialItem &item) const;
    void markStale(const SpatialItem &item);
    bool isStale(const SpatialItem &item) const;
    // Whether grid item i is stale, read whole while an update marks items
    // on another thread.
    bool staleAt(std::size_t i) const;
    // The items of one point, from its Point item on.
    template <class F>
    void forItemsOf(const SpatialItem *first, F f) const;
    std::uint64_t lastRankOf(const SpatialItem *first) const;
    // Replaces the items of run (the live points of whole objects, in list
    // order) by items worked out now, ranked between low and high; the held
    // items become the new ones. False, with nothing changed, when they do
    // not fit.
    bool replaceItems(std::vector<Held> &run, std::uint64_t low, std::uint64_t high);
    // Which items a question keeps.
    enum class Kinds { all, points, pieces };
    static bool keeps(Kinds kinds, SpatialItem::Kind kind)
    {
        return kinds == Kinds::all || (kinds == Kinds::points) == (kind == SpatialItem::Point);
    }
    // The items (grid and beside) of those kinds whose box meets rect, not
    // stale, in list order.
    SpatialAnswer itemsMeeting(const SpatialRect &rect, Pieces pieces, Kinds kinds) const;
    // The same from a walk of the point list (searchTheList), from record
    // `from` on, its live points beginning a new object, appended to
    // answer, whose items it then owns.
    void walkItems(punkttype *from, const SpatialRect &rect, Pieces pieces, Kinds kinds, SpatialAnswer &answer) const;
    mutable std::size_t m_lookedAt = 0;
    // Frees every part of the index.
    void release();

    std::vector<SpatialItem> m_items;
    std::size_t m_size = 0;  // items not stale, in the grid and beside it
    // The order of the items along the list: grid item i has (i + 1) << 24,
    // and items worked out later fit in between.
    std::vector<char> m_stale;
    // What the point of each Point item of the grid was (in their order).
    std::vector<std::uint64_t> m_pointStates;
    // Where each Point item of the grid stands in m_items, in their order
    // (their ordinals), and for each stale one, steps that pass the stale
    // ones around it at once: an ordinal after it (skipAhead) and one past
    // an ordinal before it (skipBack, 0: none before) with only stale
    // Point items between. A walk shortens the steps it took (read and
    // written whole, on either thread of an update): stale items stay
    // stale until the next build, so a step once true stays true.
    std::unique_ptr<std::uint32_t[]> m_pointPlaces;
    std::unique_ptr<std::uint32_t[]> m_skipAhead, m_skipBack;
    static constexpr std::size_t noPoint = ~std::size_t(0);
    // The first Point item of the grid from ordinal on that is not stale
    // (the number of them when none), and the last before ordinal (noPoint
    // when none); the stale ones passed over are added to steps.
    std::size_t livePointFrom(std::size_t ordinal, std::size_t &steps) const;
    std::size_t livePointBefore(std::size_t ordinal, std::size_t &steps) const;
    // The items the passes of update looked at in the grid's order.
    std::size_t m_orderSteps = 0;
    // The live points the index holds: Point items not stale, in the grid
    // and beside it.
    std::size_t m_heldPoints = 0;
    // Grown at the end only, so that addresses stay; never beyond
    // roomBeside.
    StableVector<Extra> m_extra;
    // How many items m_extra may hold: half the grid's items that are not
    // stale, at least maxExtraItems (engine/spatialindexitems.h).
    std::size_t roomBeside() const;
    // The Point items of m_extra that were not stale at the start of the
    // last update, in the order of their ranks, and those worked out since
    // in the order they were (pointExtrasInOrder).
    std::vector<const Extra *> m_pointExtras, m_newPointExtras;
    // The Point items of m_extra that are not stale, in the order of their
    // ranks: m_pointExtras with the new ones merged in.
    const std::vector<const Extra *> &pointExtrasInOrder();
    // The boxes of the Curve items, by item, in item order.
    std::vector<std::pair<const SpatialItem *, SpatialRect>> m_curveBoxes;
    // A uniform grid of item numbers over m_bounds.
    struct Grid {
        std::vector<std::uint32_t> start;  // cells + 1 offsets into items
        std::vector<std::uint32_t> items;
        double cellSize = 1.0;
        int columns = 0, rows = 0;
    };
    // Items spanning many cells of the fine grid go to the coarse one (cells
    // 16 times as wide), so that no question scans a long list of them;
    // only those too large for both are in m_wide.
    // Puts the items (those of only, when given) whose box spans at most
    // 64 cells of a grid over m_bounds into the grid; the others go to
    // tooWide.
    void fillGrid(Grid &grid, double cellSize, const std::vector<std::uint32_t> *only,
                  std::vector<std::uint32_t> &tooWide) const;
    // The items to put into a grid (those of only, when given), counted in
    // pieces of consecutive ones: where each piece begins among them, each
    // piece's count in each cell, the one cell of each item that lies in
    // one (spatial::severalCells for the others), and each piece's items
    // too wide for the grid.
    struct CellCount {
        std::vector<std::size_t> starts;
        std::vector<std::vector<std::uint32_t>> places;
        std::unique_ptr<std::uint32_t[]> oneCell;
        std::vector<std::vector<std::uint32_t>> wide;
    };
    // Sizes the grid to cells of cellSize over m_bounds.
    void sizeGrid(Grid &grid, double cellSize) const;
    // Puts the counted items into the grid's cells, each cell's in their
    // order; those too wide go to tooWide.
    void placeCounted(Grid &grid, CellCount &count, const std::vector<std::uint32_t> *only,
                      std::vector<std::uint32_t> &tooWide) const;
    // Calls f with each item number of the grid's cells that rect touches
    // (an item may come more than once).
    template <class F>
    static void forCellItems(const Grid &grid, const SpatialRect &bounds, const SpatialRect &rect, F f);
    Grid m_fine, m_coarse;
    std::vector<std::uint32_t> m_wide;
    // The items of m_wide in their order, as floats from the corner of
    // m_bounds: a straight piece's ends, any other item's box.
    struct WideShape {
        float x0, y0, x1, y1;
        bool straight;
    };
    std::vector<WideShape> m_wideShapes;
    // The straight pieces of m_wide by the cells they pass through (not by
    // their box), cells holding places in m_wide, over a grid from the
    // corner of m_bounds whose cells give a piece a few cells on average:
    // a question for pieces themselves reads the cells it touches instead
    // of every long piece, however many cross the map.
    Grid m_widePaths;
    // The places in m_wide of its other items, asked one by one.
    std::vector<std::uint32_t> m_wideBoxed;
    void fillWidePaths();
    // The items of m_extra by the cells of a grid of their own, over the
    // boxes of those not stale when it was filled: the first `filled` of
    // m_extra, but those too wide for it, which are listed in wide. Later
    // ones are asked one by one until there are enough of them to fill it
    // again (fillBesideGrid).
    struct Beside {
        Grid grid;
        SpatialRect bounds;
        std::vector<std::uint32_t> wide;
        std::size_t filled = 0;
    } m_beside;
    // Fills m_beside anew when many items came beside the grid since it
    // was last filled.
    void fillBesideGrid();
    // How many of m_extra are stale.
    std::size_t m_staleBeside = 0;
    // After an update: m_extra without its stale items when they are most
    // of it (their room goes back), and its grid filled where due. Items
    // beside the grid move: no address of one may be held across it.
    void settleBeside();
    // Calls f with the place in m_extra of every item beside the grid
    // whose box may meet rect (stale ones among them; one may come twice).
    template <class F>
    void forBesideItems(const SpatialRect &rect, F f) const;
    // The Point item of a live point as the index holds it; nil when none.
    const SpatialItem *pointItemOf(const punkttype *point) const;
    SpatialRect m_bounds;
    // What the helper of an update read from the tail of the list, from the
    // last live point backwards: each point with its state and geometry
    // code. Laid out by build, so that an update finds the memory ready.
    struct TailPoint {
        punkttype *point = nullptr;
        std::uint64_t state = 0;
    };
    std::vector<TailPoint> m_tailPoints;
    std::vector<std::int8_t> m_tailCodes;
    std::size_t m_twoThreadsFrom = 100000;
    unsigned m_buildThreads = 0;
    std::size_t m_buildPiece = 131072;  // recordsPerPiece (engine/parallelpieces.h)
    unsigned buildThreads() const;
    std::vector<punkttype *> m_marks;
    std::shared_ptr<const ShownCounts> m_shown;
    bool m_searchList = false;
    // The end of the list the questions walk (walkTheEndFrom).
    punkttype *m_walkedFrom = nullptr;
    std::size_t m_walkedPoints = 0;
};

// The index of the document, brought up to the point list (as above) when
// the list changed since the last question; a large end appended since is
// left to the questions to walk (walkTheEndFrom). Where the memory for it cannot
// be had, it walks the list for the rest of the document (searchTheList)
// and tells noIndexMessage once through the teller the main window
// installs, which shows it in the error window. The index is asked deep
// inside a click, a hover, a snap or a selection, none of which has a
// result to carry the message back through; the engine opens no window.
const SpatialIndex &documentSpatialIndex();
inline const QString noIndexMessage =
    QStringLiteral("Der er ikke hukommelse nok til søgeindekset over punkterne og linjerne: "
                   "udpegninger på kortet søger i stedet hele punktlisten igennem og er langsommere.");
// Installed at start-up; without it the message is not told.
void setNoIndexTeller(std::function<void(const QString &message)> tell);

// Told before a build of the document's index over `fromPoints` points or
// more (a second on a small machine: the click or hover that asked waits
// for it) with buildingIndexText, and with an empty text once it ended,
// however it ended; the main window shows it and the wait cursor. An
// update, which takes time for what changed, is not told. Installed at
// start-up; without it nothing is told.
void setIndexBuildNotice(std::size_t fromPoints, std::function<void(const QString &text)> notice);
QString buildingIndexText(int points);

// The document's index forgotten and its memory given back, as at the
// start of the program, with no teller and no build notice. For tests.
void resetDocumentSpatialIndex();

// Brings the document's index up to the point list now, an end its
// questions walked included, at the end of a command that changed much of
// it (a load) or while the program is idle, with the command's progress
// window (when given) saying so: the first click or hover after the
// command then finds the index ready instead of waiting for it. Where the
// window's look as the step begins reads a stop, nothing is built.
void prepareDocumentSpatialIndex(platform::WorkProgress *progress);
// Whether the next question to the document's index would first bring it
// up to the point list (a pass, a build, or points linked since), or its
// questions walk an end it does not hold.
bool documentSpatialIndexBehind();
// Whether the program, while it waits for the user, brings the document's
// index up to the list now: where it is behind, but for an end its
// questions walk, which is taken in only once no question walked it for
// walkedEndRestMs. A click or a hover while the user works on after a
// large copy is answered by the walk at once, and the build that takes the
// end in waits until the map rests.
bool documentSpatialIndexDueWhileIdle();
// That work: a large end appended since is left to the questions to walk
// until it rested.
void prepareDocumentSpatialIndexWhileIdle();
inline constexpr int walkedEndRestMs = 1000;

// The listMarks of the document's index, while the point list has changed
// since they were taken only by points linked with insertPkt (following
// next from one still leads to the next, and to the end from the last);
// empty otherwise. A walk from mark to mark can be split between threads.
const std::vector<punkttype *> &documentListMarks();

// The items of the document's index that may come within `pixels` pixels
// of map pixel (px, py) under the current transform (engine/screentransform.h),
// rotation included: the items near the pixel's world position within the
// world length of the square's diagonal.
SpatialAnswer documentItemsNearPixel(int px, int py, int pixels);
// The Point items among those (SpatialIndex::pointsNear).
SpatialAnswer documentPointsNearPixel(int px, int py, int pixels);
// The pieces among those (SpatialIndex::piecesNear).
SpatialAnswer documentPiecesNearPixel(int px, int py, int pixels);
