#pragma once
// The pools that own the records of the document lists and of the work line.
// Only the list routines (engine/objectlists.h) and the snapshots
// (engine/listsnapshot.h) reach them; everyone else makes records through
// the list routines.

#include "core/records.h"
#include "engine/recordpool.h"

RecordPool<punkttype> &pktPool();
RecordPool<txt_type> &txtPool();
RecordPool<infotype> &infoPool();
RecordPool<ortotype> &ortoPool();
RecordPool<punkttype> &workPool();
