#pragma once
// The info blocks of objects removed from the lists for good. A block goes
// with the objects that carried it once no object left carries it, and so
// do the blocks right after it that no object carries: an importer writes
// a feature's attributes after its vertices, and the reading rule leaves
// the attributes of the last feature in a block of their own. Without this
// a fetch that replaces the objects of an earlier one would leave the
// earlier attributes behind, and a save would write them again and again.
//
// The sets are standard sets, not QSets: Qt grows its hash inside an
// insertion that may not throw, so that where the memory runs out there the
// program would end; these throw std::bad_alloc, which the command's
// refusal takes.

#include <unordered_set>

struct infotype;
struct punkttype;
struct txt_type;

using InfoBlockSet = std::unordered_set<const infotype *>;

// The blocks the selected points and texts carry (before they are removed).
InfoBlockSet infoBlocksOfSelected();

// Unlinks the blocks of removedBlocks that no point or text in the lists
// carries any more, with the uncarried blocks that follow each of them.
// The next info line added starts a block of its own.
void dropInfoBlocksOfRemoved(const InfoBlockSet &removedBlocks);

// Where the info lines stood at one moment: an importer takes a mark before
// the lines of a layer or feature and, where they brought no object, takes
// them back, so that they neither stand alone nor join the block of the
// next object.
struct InfoLinesMark {
    infotype *last = nullptr;
    infotype *block = nullptr;
    infotype *made = nullptr;
    int count = 0;
    bool open = false;
};
InfoLinesMark markInfoLines();
// Unlinks the lines added since the mark (none may have been removed
// meanwhile, and no object made since may carry them); the block and its
// openness are as at the mark. The records stay valid until the list is
// cleared, as every record that leaves a list.
void dropInfoLinesSince(const InfoLinesMark &mark);
