// The walks over the selected points: which points each takes, in list
// order, and that a point inserted on the way is walked when selected.

#include "engine/selectedpoints.h"

#include "core/records.h"
#include "engine/objectlists.h"
#include "support/appendpoint.h"
#include "support/baselayer.h"

#include <QString>
#include <QStringList>

#include <iterator>
#include <ranges>
#include <vector>

namespace {

// std::ranges::distance below needs at least an input range, so a walk that stops being one fails
// here, at compile time.
static_assert(std::ranges::input_range<SelectedPointWalk>);

// One point of a case. The flags are given by position, so {"d", true, false, true} is a selected
// orto point that is not deleted.
struct WalkPoint {
    const char *nr;
    bool selected = false;
    bool deleted = false;
    bool orto = false;
};

// Both walks leave out deleted points; they differ in that only selectedPoints takes the orto
// ones.
struct WalkCase {
    const char *what;
    std::vector<WalkPoint> points;
    QStringList live;  // selectedLivePoints, in order
    QStringList kept;  // selectedPoints, in order
};

// In "each kind", c and g are selected but deleted and so are in neither list, while d is orto and
// only in the second.
const WalkCase walkCases[] = {
    {"empty list", {}, {}, {}},
    {"none selected", {{"a"}, {"b", false, true}, {"c", false, false, true}}, {}, {}},
    {"each kind",
     {{"a", true}, {"b"}, {"c", true, true}, {"d", true, false, true}, {"e", true}, {"f", false, true},
      {"g", true, true, true}},
     {"a", "e"},
     {"a", "d", "e"}},
    {"first and last", {{"a", true}, {"b"}, {"c"}, {"d", true}}, {"a", "d"}, {"a", "d"}},
    {"only orto", {{"a", true, false, true}, {"b", true, false, true}}, {}, {"a", "b"}},
};

QStringList numbers(const SelectedPointWalk &walk)
{
    QStringList walked;
    for (const punkttype *p : walk)
        walked << p->pktnr;
    return walked;
}

class SelectedPoints : public qeltest::BaseLayerTest {};

TEST_F(SelectedPoints, EachWalkTakesItsPointsInListOrder)
{
    for (const WalkCase &c : walkCases) {
        SCOPED_TRACE(c.what);
        clearPktList();
        double x = 0.0;
        for (const WalkPoint &w : c.points) {
            punkttype *p = qeltest::appendPoint(QString::fromLatin1(w.nr), QStringLiteral("K1.0"), x += 10.0, 5.0);
            p->selected = w.selected;
            p->slettet = w.deleted ? 1 : 0;
            p->orto = w.orto;
        }
        // Each check asks for a new walk, so none of them depends on how far an earlier one has
        // come.
        EXPECT_EQ(numbers(selectedLivePoints()), c.live);
        EXPECT_EQ(numbers(selectedPoints()), c.kept);
        EXPECT_EQ(std::ranges::distance(selectedLivePoints()), c.live.size());
        EXPECT_EQ(std::ranges::distance(selectedPoints()), c.kept.size());
        // first() is null when the walk takes no point. The empty QString used then matches
        // value(0), which gives an empty string for an empty list.
        const punkttype *first = selectedLivePoints().first();
        EXPECT_EQ(first ? first->pktnr : QString(), c.live.value(0));
        first = selectedPoints().first();
        EXPECT_EQ(first ? first->pktnr : QString(), c.kept.value(0));
    }
}

// A point the body inserts after the one it is on comes next in the walk
// when it is selected, as in a loop over next; one not selected does not.
TEST_F(SelectedPoints, APointInsertedOnTheWayIsWalkedWhenSelected)
{
    for (const bool selectInserted : {true, false}) {
        SCOPED_TRACE(selectInserted);
        clearPktList();
        for (const char *nr : {"a", "b", "c"})
            qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("K1.0"), 1.0, 2.0)->selected = true;
        // Leaves b out, so the walk has to step over an unselected point right after the
        // insertion.
        pktFirst->next->selected = false;
        QStringList walked;
        for (punkttype *p : selectedLivePoints()) {
            walked << p->pktnr;
            if (p->pktnr == QLatin1String("a")) {
                NewPoint point = activeNewPoint();
                point.pktnr = QStringLiteral("a2");
                point.kode = QStringLiteral("K1.0");
                // insertPkt moves the pointer it is given on to the new point. The copy leaves p
                // on "a", and the line after the call sets the flag of "a2".
                punkttype *after = p;
                insertPkt(after, point);
                after->selected = selectInserted;
            }
        }
        // "a2" is reached only if the walk reads the next link after the body has run; a link
        // fetched beforehand would lead straight to b.
        EXPECT_EQ(walked, selectInserted ? QStringList({"a", "a2", "c"}) : QStringList({"a", "c"}));
    }
}

}  // namespace
