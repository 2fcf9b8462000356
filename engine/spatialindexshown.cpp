/*
 * Numbers a shown point along the list without counting from the head. One function packs the
 * marks and shares of a pass, with the marks sorted by address; the other walks back from a point
 * to its mark, counts forward to the point again, and adds up the shares before that mark.
 */
#include "engine/spatialindexshown.h"

#include "engine/spatialindexwalk.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

std::shared_ptr<const ShownCounts> spatial::shownCountsOf(std::vector<punkttype *> marks,
                                                        std::vector<ShownShare> shares)
{
    auto counts = std::make_shared<ShownCounts>();
    counts->byAddress.reserve(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        counts->byAddress.emplace_back(marks[i], i);
    // The search below needs this order; the index paired with each address leads back to the
    // mark's place in the list.
    std::sort(counts->byAddress.begin(), counts->byAddress.end());
    counts->marks = std::move(marks);
    counts->shares = std::move(shares);
    return counts;
}

bool shownNumbersFrom(const ShownCounts &counts, const punkttype *target, int &running, int &objectNr)
{
    using namespace spatial;
    // Both stay 0 whenever false is returned.
    running = 0;
    objectNr = 0;
    const std::size_t marks = counts.marks.size();
    if (marks == 0 || counts.shares.size() != marks)
        return false;
    // The mark at or before target: back along the list, over no more
    // records than a share of the pass holds (the share where its two
    // threads met holds up to two marks' worth).
    std::size_t at = marks;
    const punkttype *q = target;
    for (std::size_t steps = 0; q != nullptr && steps <= 3 * listMarkStep; q = q->prev, ++steps) {
        const auto it = std::lower_bound(counts.byAddress.begin(), counts.byAddress.end(),
                                         std::pair<const punkttype *, std::size_t>(q, 0));
        if (it != counts.byAddress.end() && it->first == q) {
            at = it->second;
            break;
        }
    }
    if (at == marks)
        return false;
    // Target's own share, walked from its mark: target must be met in it.
    ShownShare own;
    bool met = false;
    const punkttype *to = at + 1 < marks ? counts.marks[at + 1] : nullptr;
    for (const punkttype *p = counts.marks[at]; p != to; p = p->next) {
        if (p == nullptr)
            return false;
        // A target that is not drawn is skipped here too, so it is never met and gets no numbers.
        if (!drawnNow(p))
            continue;
        if (own.shown > 0 && endsObject(own.lastGkod))
            ++own.begun;
        ++own.shown;
        if (p == target) {
            met = true;
            break;
        }
        own.lastGkod = p->gkod;
    }
    if (!met)
        return false;
    // Starts as an object end, so the first shown point begins object 1. With one earlier share of
    // 5 shown, 1 begun and an ending last code, then 2 shown here, running is 7 and objectNr 3.
    int previous = gkOpenEnd;
    for (std::size_t i = 0; i < at; ++i) {
        const ShownShare &share = counts.shares[i];
        // A share with nothing shown leaves previous as it was, so an object end carries over it.
        if (share.shown > 0) {
            running += share.shown;
            objectNr += share.begun + (endsObject(previous) ? 1 : 0);
            previous = share.lastGkod;
        }
    }
    running += own.shown;
    objectNr += own.begun + (endsObject(previous) ? 1 : 0);
    return true;
}
