#pragma once
// A copy of the four document lists (points, texts, info lines, orto
// references) with records of its own, for the undo levels of core/undo.h.
//
// A copy shares no record with the document or with another copy. It keeps
// the list order; every copied point and text refers to the copy of its own
// info line; points are linked both ways; copies are not selected; every
// other field, slettet included, is copied unchanged. The records of one
// list lie side by side in one block, and restoring hands that block to the
// document as it is, so taking a copy is one pass per list and restoring
// costs little more than freeing the lists it replaces.

#include "core/records.h"
#include "engine/recordpool.h"

struct ListSnapshot {
    RecordPool<punkttype> pktRecords;
    RecordPool<txt_type> txtRecords;
    RecordPool<infotype> infoRecords;
    RecordPool<ortotype> ortoRecords;
    punkttype *pktFirst = nullptr;
    punkttype *pktLast = nullptr;
    txt_type *txtFirst = nullptr;
    txt_type *txtLast = nullptr;
    infotype *infoFirst = nullptr;
    infotype *infoLast = nullptr;
    ortotype *ortoFirst = nullptr;
    ortotype *ortoLast = nullptr;
    int numPkt = 0;
    int numTxt = 0;
    int numOrto = 0;
    int numInfo = 0;
    // The delete level the copied slettet values belong to.
    int deleteLevel = 0;
    // documentGeneration when the copy was taken (engine/objectlists.h).
    unsigned generation = 0;

    // Frees every record and empties the copy.
    void clear();
    // Exchanges two copies.
    void swap(ListSnapshot &other) noexcept;
};

// Replaces the contents of snapshot by a copy of the document lists. The
// document is not changed.
void takeListSnapshot(ListSnapshot &snapshot);

// The document lists become the snapshot's, with their counts and delete
// level; the former lists and the work line are freed, every cursor into
// them is reset (resetListCursors), numSel is 0 and the document counts as
// changed. The snapshot is left empty.
void restoreListSnapshot(ListSnapshot &snapshot);
