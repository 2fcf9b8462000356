#include "engine/documentpools.h"

#include "engine/objectlists.h"

#include <algorithm>
#include <cstddef>

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

RecordPool<punkttype> thePktPool;
RecordPool<txt_type> theTxtPool;
RecordPool<infotype> theInfoPool;
RecordPool<ortotype> theOrtoPool;
RecordPool<punkttype> theWorkPool;

// Below this the records are laid out about as fast as they are made.
constexpr std::size_t smallestSpareRoom = std::size_t(16) << 20;
// Laid out per call: at most some ten milliseconds, even where the system
// must fetch every page from the host of a virtual machine.
constexpr std::size_t spareRoomSlice = std::size_t(8) << 20;

std::size_t largestSpareRoom()
{
#ifdef __linux__
    const long pages = sysconf(_SC_PHYS_PAGES), pageBytes = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageBytes > 0)
        return std::size_t(pages) / 8 * std::size_t(pageBytes);
#endif
    return std::size_t(512) << 20;
}

}  // namespace

RecordPool<punkttype> &pktPool() { return thePktPool; }
RecordPool<txt_type> &txtPool() { return theTxtPool; }
RecordPool<infotype> &infoPool() { return theInfoPool; }
RecordPool<ortotype> &ortoPool() { return theOrtoPool; }
RecordPool<punkttype> &workPool() { return theWorkPool; }

bool prepareSparePointRoom()
{
    const std::size_t wanted = std::size_t(std::max(numPkt, 0)) * sizeof(punkttype);
    if (wanted < smallestSpareRoom)
        return false;
    return prepareSpareRecordBlock(std::min(wanted, largestSpareRoom()), spareRoomSlice);
}
