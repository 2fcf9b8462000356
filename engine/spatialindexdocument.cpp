// The document's spatial index, brought up to the point list at each
// question, and the points insertPkt linked since its last question.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "platform/progress.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace {

// More points than this taken in one by one cost more than a pass.
constexpr std::size_t maxPendingInserts = 64;

std::vector<punkttype *> &pendingInserts()
{
    static std::vector<punkttype *> points;
    return points;
}

// How many points insertPkt linked or a load appended since the last
// question, kept or not.
std::size_t &insertedCount()
{
    static std::size_t count = 0;
    return count;
}

// The points insertPkt linked since the last question, each after the one
// before it and the first after the list's last record then: an end
// appended, as a load or a copy appends one.
struct InsertedAtEnd {
    bool all = true;
    const punkttype *last = nullptr;  // the list's last record, with them
};

InsertedAtEnd &insertedAtEnd()
{
    static InsertedAtEnd atEnd;
    return atEnd;
}

}  // namespace

// Beyond maxPendingInserts the next question makes a pass over the list
// anyway: the points need not be kept, only counted.
void notePointInserted(punkttype *point)
{
    ++insertedCount();
    std::vector<punkttype *> &pending = pendingInserts();
    if (pending.size() <= maxPendingInserts)
        pending.push_back(point);
    InsertedAtEnd &atEnd = insertedAtEnd();
    atEnd.all = atEnd.all && point->prev == atEnd.last;
    atEnd.last = point;
}

namespace {

// How many changes of the list (pointListEdits) were appends at its end.
unsigned &appendEdits()
{
    static unsigned count = 0;
    return count;
}

}  // namespace

void notePointAppended(std::size_t live)
{
    notePointListChanged();
    ++appendEdits();
    insertedCount() += live;
    insertedAtEnd().last = pktLast;
}

namespace {

// The document's index and the state of the list it was last brought up to.
struct DocumentIndex {
    SpatialIndex index;
    // When the questions last walked the end the index leaves out.
    std::chrono::steady_clock::time_point walkedLast;
    bool built = false;
    unsigned generation = 0, edits = 0, snapshots = 0, appendEdits = 0;
    // The last record of the list when the index was last brought up to
    // it; records appended since follow it.
    punkttype *last = nullptr;
    // Counts the passes over the list (builds and updates) that brought
    // the index up to it.
    unsigned passes = 0;
};

DocumentIndex &documentIndex()
{
    static DocumentIndex theIndex;
    return theIndex;
}

// The index was worked out for the document the lists hold now.
bool builtForThisDocument(const DocumentIndex &d) { return d.built && d.generation == documentGeneration; }

// The list changed since the index was brought up to it in ways that only
// a pass over it finds.
bool passDue(const DocumentIndex &d)
{
    return d.edits != pointListEdits || d.snapshots != pointListSnapshots ||
           pendingInserts().size() > maxPendingInserts;
}

// Since the index was last brought up to the list, records were appended
// at its end and nothing else changed in its links (points may have moved
// in place after a snapshot, which a pass finds).
bool onlyAppendedSince(const DocumentIndex &d)
{
    return pointListEdits - d.edits == appendEdits() - d.appendEdits && insertedAtEnd().all;
}

std::function<void(const QString &)> &noIndexTeller()
{
    static std::function<void(const QString &)> tell;
    return tell;
}

}  // namespace

void setNoIndexTeller(std::function<void(const QString &)> tell) { noIndexTeller() = std::move(tell); }

namespace {

struct IndexBuildNotice {
    std::size_t fromPoints = 0;
    std::function<void(const QString &)> notice;
};

IndexBuildNotice &indexBuildNotice()
{
    static IndexBuildNotice installed;
    return installed;
}

// Tells a long build while it lives.
class LongBuildTold {
public:
    LongBuildTold()
    {
        const IndexBuildNotice &installed = indexBuildNotice();
        if (!installed.notice || numPkt < 0 || std::size_t(numPkt) < installed.fromPoints)
            return;
        m_notice = installed.notice;
        m_notice(buildingIndexText(numPkt));
    }
    ~LongBuildTold()
    {
        if (m_notice)
            m_notice(QString());
    }
    LongBuildTold(const LongBuildTold &) = delete;
    LongBuildTold &operator=(const LongBuildTold &) = delete;

private:
    std::function<void(const QString &)> m_notice;
};

}  // namespace

void setIndexBuildNotice(std::size_t fromPoints, std::function<void(const QString &)> notice)
{
    indexBuildNotice() = IndexBuildNotice{fromPoints, std::move(notice)};
}

QString buildingIndexText(int points)
{
    return QStringLiteral("Søgeindekset over %1 punkter bygges ...").arg(points);
}

void resetDocumentSpatialIndex()
{
    documentIndex() = DocumentIndex{};
    pendingInserts().clear();
    insertedCount() = 0;
    appendEdits() = 0;
    insertedAtEnd() = InsertedAtEnd{};
    noIndexTeller() = nullptr;
    indexBuildNotice() = IndexBuildNotice{};
}

const std::vector<punkttype *> &documentListMarks()
{
    static const std::vector<punkttype *> none;
    const DocumentIndex &d = documentIndex();
    // Records are freed, and links other than insertPkt's changed, only
    // with a new generation or a raised pointListEdits.
    if (!builtForThisDocument(d) || d.edits != pointListEdits)
        return none;
    return d.index.listMarks();
}

namespace {

// Whether the questions walk the end of the list, or take it in.
enum class AppendedEnd { walked, takenIn };

// The index brought up to the list as described in engine/spatialindex.h.
// Where only an end too large to take in beside the grid was appended, and
// appended says it may be walked, the index is left as it is (after a pass over the rest
// where a snapshot was taken) and its questions walk that end: a click
// right after a large copy does not wait for a build over the whole
// document. The program's idle time, or the end of a load, takes it in.
const SpatialIndex &broughtUp(AppendedEnd appended)
{
    DocumentIndex &d = documentIndex();
    SpatialIndex &index = d.index;
    std::vector<punkttype *> &pending = pendingInserts();
    auto seen = [&]() -> const SpatialIndex & {
        pending.clear();
        insertedCount() = 0;
        d.generation = documentGeneration;
        d.edits = pointListEdits;
        d.snapshots = pointListSnapshots;
        d.appendEdits = appendEdits();
        d.last = pktLast;
        insertedAtEnd() = InsertedAtEnd{true, pktLast};
        return index;
    };
    auto rebuild = [&]() -> const SpatialIndex & {
        const LongBuildTold told;
        index.build();
        d.built = true;
        ++d.passes;
        return seen();
    };
    auto update = [&]() -> const SpatialIndex & {
        if (!index.update())
            return rebuild();
        ++d.passes;
        return seen();
    };
    try {
        if (!builtForThisDocument(d))
            return rebuild();
        // Nothing to bring up to the list: each question walks it.
        if (index.searchesTheList())
            return seen();
        if (appended == AppendedEnd::walked && onlyAppendedSince(d)) {
            punkttype *from = index.walkedFrom();
            if (from == nullptr && !index.mayTakeIn(insertedCount()))
                from = d.last != nullptr ? d.last->next : pktFirst;
            if (from != nullptr) {
                const bool made = index.walkedFrom() == nullptr;
                const bool snapshot = d.snapshots != pointListSnapshots;
                if (insertedCount() > 0) {
                    d.walkedLast = std::chrono::steady_clock::now();
                    index.walkTheEndFrom(from, index.walkedFromPoints() + insertedCount());
                }
                // Points moved in place after a snapshot are found by a pass
                // over what the index holds; the point before the walked end
                // must end its object, as it may no longer after a snapshot.
                if (snapshot && !index.update())
                    return rebuild();
                if ((made || snapshot) && !SpatialIndex::endsWalkedEnd(from))
                    return rebuild();
                if (snapshot)
                    ++d.passes;
                return seen();
            }
        }
        // What the questions walked is taken in by an update beside the
        // grid where it fits, else by a build.
        if (index.walkedFrom() != nullptr) {
            const std::size_t walked = index.walkedFromPoints();
            index.walkTheEndFrom(nullptr, 0);
            insertedCount() += walked;
            if (!index.mayTakeIn(insertedCount()))
                return rebuild();
            return update();
        }
        // Each point linked since that is still live needs an item of its
        // own beside the grid: where they cannot all fit (a large file
        // appended), the pass that would find that out at its end is spared.
        if (!index.mayTakeIn(insertedCount()))
            return rebuild();
        if (passDue(d))
            return update();
        for (punkttype *p : pending)
            if (!index.addInserted(p))
                return update();
        return seen();
    } catch (const std::bad_alloc &) {
        // An index brought up to the list in part would miss items: the
        // questions walk the list until the next document.
        traceLog(QStringLiteral("documentSpatialIndex: no memory for the index of %1 points, the list is searched")
                     .arg(numPkt));
        index.searchTheList();
        d.built = true;
        if (const auto &tell = noIndexTeller())
            tell(noIndexMessage);
        return seen();
    }
}

}  // namespace

const SpatialIndex &documentSpatialIndex()
{
    const SpatialIndex &index = broughtUp(AppendedEnd::walked);
    if (index.walkedFrom() != nullptr)
        documentIndex().walkedLast = std::chrono::steady_clock::now();
    return index;
}

bool documentSpatialIndexBehind()
{
    const DocumentIndex &d = documentIndex();
    if (!builtForThisDocument(d))
        return true;
    return !d.index.searchesTheList() &&
           (passDue(d) || !pendingInserts().empty() || d.index.walkedFrom() != nullptr);
}

namespace {

// No question walked the end the index leaves out for walkedEndRestMs.
bool walkedEndRested(const DocumentIndex &d)
{
    return d.index.walkedFrom() != nullptr &&
           std::chrono::steady_clock::now() - d.walkedLast >= std::chrono::milliseconds(walkedEndRestMs);
}

}  // namespace

bool documentSpatialIndexDueWhileIdle()
{
    const DocumentIndex &d = documentIndex();
    if (!builtForThisDocument(d))
        return true;
    return !d.index.searchesTheList() && (passDue(d) || !pendingInserts().empty() || walkedEndRested(d));
}

void prepareDocumentSpatialIndexWhileIdle()
{
    broughtUp(walkedEndRested(documentIndex()) ? AppendedEnd::takenIn : AppendedEnd::walked);
}

void prepareDocumentSpatialIndex(platform::WorkProgress *progress)
{
    if (progress != nullptr) {
        progress->setLabel(QStringLiteral("Søgeindekset opdateres ..."));
        // A stop read at the step's first look (typed while the work before
        // it ran without a look) spares the build: the command takes
        // itself back at once instead of after an index it will not keep.
        if (!progress->advance(progress->report().done))
            return;
    }
    broughtUp(AppendedEnd::takenIn);
}

namespace {

// The world position of map pixel (px, py) and the world length of the
// diagonal of the square of `pixels` pixels around it.
struct PixelReach {
    double x = 0.0, y = 0.0, radius = 0.0;
};

PixelReach reachOfPixel(int px, int py, int pixels)
{
    double x0, y0, x1, y1;
    PixelReach reach;
    screenToWorld(px - pixels, py - pixels, x0, y0);
    screenToWorld(px + pixels, py + pixels, x1, y1);
    screenToWorld(px, py, reach.x, reach.y);
    reach.radius = std::hypot(x1 - x0, y1 - y0);
    return reach;
}

}  // namespace

// The answer of a question to the document's index around a pixel; when
// the question brought the index up to the list, with the shown counts of
// that pass.
struct DocumentPixelQuestion {
    template <typename Question>
    static SpatialAnswer ask(int px, int py, int pixels, Question question)
    {
        const PixelReach reach = reachOfPixel(px, py, pixels);
        const unsigned passes = documentIndex().passes;
        const SpatialIndex &index = documentSpatialIndex();
        SpatialAnswer answer = question(index, reach);
        if (documentIndex().passes != passes)
            answer.m_shown = index.shownCounts();
        return answer;
    }
};

SpatialAnswer documentItemsNearPixel(int px, int py, int pixels)
{
    return DocumentPixelQuestion::ask(
        px, py, pixels, [](const SpatialIndex &index, const PixelReach &at) { return index.near(at.x, at.y, at.radius); });
}

SpatialAnswer documentPointsNearPixel(int px, int py, int pixels)
{
    return DocumentPixelQuestion::ask(px, py, pixels, [](const SpatialIndex &index, const PixelReach &at) {
        return index.pointsNear(at.x, at.y, at.radius);
    });
}

SpatialAnswer documentPiecesNearPixel(int px, int py, int pixels)
{
    return DocumentPixelQuestion::ask(px, py, pixels, [](const SpatialIndex &index, const PixelReach &at) {
        return index.piecesNear(at.x, at.y, at.radius);
    });
}
