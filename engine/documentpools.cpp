#include "engine/documentpools.h"

namespace {

RecordPool<punkttype> thePktPool;
RecordPool<txt_type> theTxtPool;
RecordPool<infotype> theInfoPool;
RecordPool<ortotype> theOrtoPool;
RecordPool<punkttype> theWorkPool;

}  // namespace

RecordPool<punkttype> &pktPool() { return thePktPool; }
RecordPool<txt_type> &txtPool() { return theTxtPool; }
RecordPool<infotype> &infoPool() { return theInfoPool; }
RecordPool<ortotype> &ortoPool() { return theOrtoPool; }
RecordPool<punkttype> &workPool() { return theWorkPool; }
