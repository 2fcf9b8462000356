#pragma once
// A click timed right after each edit a command makes to a long point list:
// a point moved in place after its undo snapshot, one deleted and one
// inserted in the middle of the list. Five rounds, each a little further
// down the list; the caller's click is made for the point edited, and
// checked (untimed) by afterEach, when given, right after it.

#include "bench/benchtiming.h"
#include "engine/objectlists.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

struct ClicksAfterEdits {
    std::vector<double> afterMove, afterDelete, afterInsert;  // ms
};

// clickAt(target) gives the click to time near the edited point target.
inline ClicksAfterEdits timeClicksAfterEdits(int points, const std::function<std::function<void()>(punkttype *)> &clickAt,
                                             const std::function<void()> &afterEach = {})
{
    const auto timed = [&afterEach](const std::function<void()> &click) {
        const double ms = timedMs(click);
        if (afterEach)
            afterEach();
        return ms;
    };
    ClicksAfterEdits times;
    for (int k = 0; k < 5; ++k) {
        punkttype *target = pktFirst;
        for (int i = 0; i < points / 2 + 17 * k; ++i)
            target = target->next;
        const std::function<void()> click = clickAt(target);
        notePointListSnapshot();
        target->xp += 0.3;
        notePointListChanged();
        times.afterMove.push_back(timed(click));
        notePointListSnapshot();
        deletePkt(target->next, true);
        times.afterDelete.push_back(timed(click));
        notePointListSnapshot();
        NewPoint added = activeNewPoint();
        added.pktnr = QStringLiteral("x%1").arg(k);
        added.kode = QStringLiteral("K12.1");
        added.x = target->xp + 0.5;
        added.y = target->yp + 0.5;
        punkttype *after = target;
        insertPkt(after, added);
        times.afterInsert.push_back(timed(click));
    }
    return times;
}

}  // namespace bench
