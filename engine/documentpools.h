#pragma once
// The pools that own the records of the document lists and of the work line.
// Only the list routines (engine/objectlists.h) and the snapshots
// (engine/listhistory.h) reach them; everyone else makes records through
// the list routines. The idle preparation (engine/undo.cpp) asks for room
// ahead.

#include "core/records.h"
#include "engine/recordpool.h"

RecordPool<punkttype> &pktPool();
RecordPool<txt_type> &txtPool();
RecordPool<infotype> &infoPool();
RecordPool<ortotype> &ortoPool();
RecordPool<punkttype> &workPool();

// While the program waits for the user: room for as many point records as
// objects (points and texts) are selected, laid out ahead a slice at a time
// (prepareSpareRecordBlock), so that a command making a point per selected
// object at once (a copy of everything selected, the contours of a selected
// surface) finds its memory ready. Nothing selected, nothing laid out, and
// room laid out for a larger selection than the present one goes back.
// Small selections get none: their records are laid out about as fast as
// they are made, and the room of a very large one is cut to 512 MB (the
// records of about three million points). True while more is left to lay
// out.
bool prepareSparePointRoom();
