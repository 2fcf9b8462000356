#include "engine/documentpools.h"

#include "engine/listheads.h"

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

// The room is held while the program waits, so it stays modest: the
// records of about three million points (the contours of a surface of
// millions of triangles), and at most an eighth of the machine's memory.
std::size_t largestSpareRoom()
{
    constexpr std::size_t largest = std::size_t(512) << 20;
#ifdef __linux__
    const long pages = sysconf(_SC_PHYS_PAGES), pageBytes = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageBytes > 0)
        return std::min(largest, std::size_t(pages) / 8 * std::size_t(pageBytes));
#endif
    return largest;
}

}  // namespace

RecordPool<punkttype> &pktPool() { return thePktPool; }
RecordPool<txt_type> &txtPool() { return theTxtPool; }
RecordPool<infotype> &infoPool() { return theInfoPool; }
RecordPool<ortotype> &ortoPool() { return theOrtoPool; }
RecordPool<punkttype> &workPool() { return theWorkPool; }

bool prepareSparePointRoom()
{
    // Texts count as points: a copy of everything selected makes room for
    // a point per selected object.
    std::size_t wanted = std::size_t(std::max(numSel, 0)) * sizeof(punkttype);
    if (wanted < smallestSpareRoom)
        wanted = 0;
    return prepareSpareRecordBlock(std::min(wanted, largestSpareRoom()), spareRoomSlice);
}
