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
// the document holds points and texts, laid out ahead a slice at a time
// (prepareSpareRecordBlock), so that a command making that many at once (a
// copy of everything, the contours of a whole surface) finds its memory
// ready. Small documents get none: their records are laid out about as fast
// as they are made, and the room of a very large one is cut to 512 MB (the
// records of about three million points). True while more is left to lay
// out.
bool prepareSparePointRoom();
