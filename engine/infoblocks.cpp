/*
 * Takes info lines out of their linked list, either block by block once no object carries them, or
 * back to an earlier mark. The records are only unlinked, not freed. For the first way,
 * infoBlocksOfSelected collects the candidates before the objects are removed, and
 * dropInfoBlocksOfRemoved runs afterwards, when the lists show what is still carried.
 */
#include "engine/infoblocks.h"

#include "core/records.h"
#include "engine/objectlists.h"

namespace {

InfoBlockSet carriedBlocks(bool selectedOnly)
{
    InfoBlockSet carried;
    // Neighbouring points often share a block; remembering the last one saves a set lookup for
    // each.
    const infotype *last = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (p->info != nullptr && p->info != last && (!selectedOnly || p->selected))
            carried.insert(last = p->info);
    for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
        if (t->info != nullptr && (!selectedOnly || t->selected))
            carried.insert(t->info);
    return carried;
}

}  // namespace

InfoBlockSet infoBlocksOfSelected()
{
    if (infoFirst == nullptr)
        return {};
    return carriedBlocks(true);
}

void dropInfoBlocksOfRemoved(const InfoBlockSet &removedBlocks)
{
    if (removedBlocks.empty() || infoFirst == nullptr)
        return;
    const InfoBlockSet carried = carriedBlocks(false);
    infotype *keptTail = nullptr;  // last line kept so far
    infotype *lastKeptBlock = nullptr;
    bool dropping = false;
    int dropped = 0;
    infotype *block = infoFirst;
    while (block != nullptr) {
        infotype *end = block->next;
        int lines = 1;
        while (end != nullptr && !end->seqStart) {
            end = end->next;
            ++lines;
        }
        // A block that is neither carried nor removed keeps the state of the one before it. With A
        // removed, B neither, C carried and D neither, A and B go while C and D stay.
        if (carried.contains(block))
            dropping = false;
        else if (removedBlocks.contains(block))
            dropping = true;
        if (dropping) {
            dropped += lines;
        } else {
            (keptTail != nullptr ? keptTail->next : infoFirst) = block;
            lastKeptBlock = block;
            // Stops at the block's last line, whose next pointer is then free to be linked past
            // dropped blocks.
            for (keptTail = block; keptTail->next != end; keptTail = keptTail->next) {
            }
        }
        block = end;
    }
    if (dropped == 0)
        return;
    // The last kept line may still point at a dropped block, so the list is cut here.
    if (keptTail != nullptr)
        keptTail->next = nullptr;
    else
        infoFirst = nullptr;
    infoLast = keptTail;
    infoNew = keptTail;
    infoBlock = lastKeptBlock;
    infoOpen = false;
    numInfo -= dropped;
}

InfoLinesMark markInfoLines() { return {infoLast, infoBlock, infoNew, numInfo, infoOpen}; }

void dropInfoLinesSince(const InfoLinesMark &mark)
{
    if (numInfo == mark.count)
        return;
    // No last line at the mark means the list was empty then.
    if (mark.last != nullptr)
        mark.last->next = nullptr;
    else
        infoFirst = nullptr;
    infoLast = mark.last;
    infoBlock = mark.block;
    infoNew = mark.made;
    numInfo = mark.count;
    infoOpen = mark.open;
}
