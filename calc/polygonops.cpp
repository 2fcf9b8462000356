/*
 * Combines objects of the point list by a boolean operation and appends the outcome as new
 * objects. A request to polygonOperationer goes either to mergedOperation, one overlay of two
 * whole groups, or to pairwiseOperation, which hands pair after pair to pairOperation;
 * poly_opr_clipper enters there directly. All routes meet in clipAndAppend, which runs the overlay
 * and writes the result. They share the point list and aktGrp, which polygonOperationer sets
 * before anything is appended. The count of points made travels back up, with polygonOpsStopped in
 * its place after a stop.
 */
#include "calc/polygonops.h"

#include "calc/polygonopsrings.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "platform/progress.h"

#include <vector>

namespace {

int pairOperation(punkttype *first1, punkttype *first2, const QString &kode, PolygonOperation operation,
                  platform::WorkProgress *progress);

// An operation of this many vertices or more runs aside under a progress.
constexpr std::size_t polygonOpsAsideVertices = 20000;

std::size_t polygonOpsVertices(const std::vector<PlaneRing> &rings)
{
    std::size_t n = 0;
    for (const PlaneRing &ring : rings)
        n += ring.size();
    return n;
}

// The operation of the read rings; the number of points made, or
// polygonOpsStopped once the progress was stopped.
int clipAndAppend(const PolygonRingReader &subject, const std::vector<PlaneRing> &clip, PolygonOperation operation,
                  const QString &kode, platform::WorkProgress *progress = nullptr)
{
    const bool closed = subject.subjectClosed();
    PolygonOpsResult result;
    PolygonWorkShare share{0};
    const auto overlay = [&] {
        result = geosClipRings(subject.rings(), closed, clip, operation, ringsCentre(subject.rings()), &share);
    };
    if (!progress || polygonOpsVertices(subject.rings()) + polygonOpsVertices(clip) < polygonOpsAsideVertices) {
        overlay();
    } else {
        // "Afbryd" stops GEOS where it is; the window shows the share done.
        GeosStop geosStop;
        // The caller may be counting objects in this same window, so its total and position are
        // kept while the overlay counts in polygonWorkScale. With 3 of 10 objects done, the window
        // goes back to 3 of 10 afterwards.
        const qint64 total = progress->report().total, done = progress->report().done;
        progress->setTotal(polygonWorkScale);
        progress->runAside(overlay, [&geosStop] { geosStop.ask(); }, &share);
        // A stopped overlay also comes back as outOfRange, so the stop has to be told apart first;
        // otherwise it would show the range message and count as 0 points.
        if (progress->cancelled())
            return polygonOpsStopped;
        progress->setTotal(total);
        progress->advance(done);
    }
    // The 0 is not a stop: pairwiseOperation goes on with its next pair after the message.
    if (result.outOfRange) {
        err_win(polygonRangeMessage());
        return 0;
    }
    if (!closed) {
        traceLog(QStringLiteral("polyTree "));
        traceLog(QStringLiteral("polyTree.ChildCount ") + QString::number(result.paths.size()));
    }
    return appendPolygonResult(result.paths, kode,
                               closed ? PolygonResultShape::AreaClosedByFirst : PolygonResultShape::Lines);
}

bool inGroup1(const punkttype &p, const PolygonGroupsRequest &request)
{
    // With useSelected, kode1 plays no part, so group 1 may mix codes and overlap group 2.
    return request.useSelected ? p.selected : baseKode(p.pkode) == request.kode1;
}

bool inGroup2(const punkttype &p, const PolygonGroupsRequest &request) { return baseKode(p.pkode) == request.kode2; }

// The first vertex of every object in the list up to, not including,
// `end`, that belongs to the group: objects begin at a vertex after one that
// ends an object (0, 8 or 9), or at the head of the list.
template <typename InGroup>
std::vector<punkttype *> objectStarts(punkttype *end, InGroup inGroup)
{
    std::vector<punkttype *> starts;
    bool startsNext = true;
    for (punkttype *p = pktFirst; p && p != end; p = p->next) {
        // Deleted points leave startsNext as it is, so an object whose first vertex is deleted
        // starts at its next live one.
        if (p->slettet != 0)
            continue;
        // Only the first live vertex decides membership. For live codes 1, 8, 0, 1, 8 the
        // candidates are the first and fourth points: the lone point is left out but still ends
        // itself.
        if (startsNext && p->gkod != gkLonePoint && inGroup(*p))
            starts.push_back(p);
        startsNext = endsObject(p->gkod);
    }
    return starts;
}

int mergedOperation(const PolygonGroupsRequest &request, platform::WorkProgress *progress)
{
    PolygonRingReader group1, group2;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        // The two tests are independent: a vertex that fits both groups goes into both readers.
        if (inGroup1(*p, request))
            group1.add(*p);
        if (inGroup2(*p, request))
            group2.add(*p);
    }
    if (!group1.hasLine()) {
        err_win(QStringLiteral("Ingen polygoner"));
        return 0;
    }
    group1.strokeArcs(polygonArcTolerance);
    group2.strokeArcs(polygonArcTolerance);
    // One operation gives one code. A selection is not tied to kode1, so its code comes from the
    // group-1 reader.
    const QString kode = request.keepCodes ? (request.useSelected ? group1.firstCode() : request.kode1)
                                           : request.newKode;
    if (progress)
        progress->setTotal(polygonWorkScale);
    return clipAndAppend(group1, group2.closedRings(), request.operation, kode, progress);
}

int pairwiseOperation(const PolygonGroupsRequest &request, platform::WorkProgress *progress)
{
    // The results go to the tail: the objects read are those before them.
    punkttype *end = pktLast ? pktLast->next : nullptr;
    // Both lists are complete before the first pair runs, so appended results are not taken as
    // operands, even when newKode equals kode1 or kode2.
    const std::vector<punkttype *> firsts = objectStarts(end, [&](const punkttype &p) { return inGroup1(p, request); });
    std::vector<punkttype *> areas;
    for (punkttype *start : objectStarts(end, [&](const punkttype &p) { return inGroup2(p, request); })) {
        PolygonRingReader area;
        area.addObject(start);
        // Objects of kode2 without a closed ring are dropped here; in pairOperation they could
        // bring up an error message for every group-1 object.
        if (!area.closedRings().empty())
            areas.push_back(start);
    }
    if (firsts.empty() || areas.empty()) {
        err_win(QStringLiteral("Ingen polygoner"));
        return 0;
    }
    int made = 0;
    if (progress)
        progress->setTotal(qint64(firsts.size()));
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        // The position is the number of objects finished: 4 objects report 0, 1, 2 and 3.
        if (progress && !progress->advance(qint64(i)))
            return polygonOpsStopped;
        punkttype *first = firsts[i];
        const QString kode = request.keepCodes ? baseKode(first->pkode) : request.newKode;
        for (punkttype *area : areas) {
            // An object in both groups is not combined with itself. Comparing pointers is enough,
            // since both lists hold an object's first live vertex.
            if (area == first)
                continue;
            const int pair = pairOperation(first, area, kode, request.operation, progress);
            // The stop value is -1 and must not reach the sum, where it would lower the count and
            // let the loop run on.
            if (pair == polygonOpsStopped)
                return polygonOpsStopped;
            made += pair;
        }
    }
    return made;
}

}  // namespace

int poly_opr_clipper(punkttype *first1, punkttype *first2, const QString &kode, PolygonOperation operation)
{
    // Without a progress the overlay runs directly, so polygonOpsStopped cannot come back from
    // here. aktGrp stays as the caller left it.
    return pairOperation(first1, first2, kode, operation, nullptr);
}

namespace {

int pairOperation(punkttype *first1, punkttype *first2, const QString &kode, PolygonOperation operation,
                  platform::WorkProgress *progress)
{
    traceLog(QStringLiteral(" >> poly_opr_clipper "));
    traceLog(QStringLiteral("pko3 ") + kode);
    int made = 0;
    PolygonRingReader object1, object2;
    object1.addObject(first1);
    object2.addObject(first2);
    // Arcs are stroked before the checks and before clipAndAppend takes the centre, so that all of
    // these see the same vertices.
    object1.strokeArcs(polygonArcTolerance);
    object2.strokeArcs(polygonArcTolerance);
    if (!object1.hasLine()) {
        err_win(QStringLiteral("Der er ikke udpeget en flade/linje (1)"));
    } else if (object2.closedRings().empty()) {
        err_win(QStringLiteral("Der er ikke udpeget en flade (2)"));
    } else {
        made = clipAndAppend(object1, object2.closedRings(), operation, kode, progress);
    }
    traceLog(QStringLiteral(" << poly_opr_clipper "));
    return made;
}

}  // namespace

int polygonOperationer(const PolygonGroupsRequest &given, platform::WorkProgress *progress)
{
    PolygonGroupsRequest request = given;
    request.kode1 = trimBlanks(request.kode1);
    request.kode2 = trimBlanks(request.kode2);
    request.newKode = trimBlanks(request.newKode);
    traceLog(QStringLiteral(" >> polygonOperationer "));
    traceLog(QStringLiteral("pko1x ") + request.kode1);
    traceLog(QStringLiteral("pko2x ") + request.kode2);
    // Where the memory runs out half-way, the objects made so far go again
    // and the document is as it was: the rollback restores itself as the
    // exception leaves. Without the memory for it nothing starts.
    DocumentRollback rollback;
    // With 12 as the highest group in use, the results get 13. The guard's destructor runs on an
    // exception too, so aktGrp does not keep this number.
    int highest = 0;
    maxGroup(highest);
    // The new objects' group, for this operation alone however it ends.
    struct ActiveGroup {
        explicit ActiveGroup(int group) { aktGrp = group; }
        ~ActiveGroup() { aktGrp = 0; }
        ActiveGroup(const ActiveGroup &) = delete;
        ActiveGroup &operator=(const ActiveGroup &) = delete;
    } group(highest + 1);
    const int made = request.merge ? mergedOperation(request, progress) : pairwiseOperation(request, progress);
    // Pairs finished before the stop have already appended their objects, which is why the whole
    // document goes back.
    if (made == polygonOpsStopped)
        rollback.restore();
    traceLog(QStringLiteral(" << polygonOperationer "));
    return made;
}
