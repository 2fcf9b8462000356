#pragma once
// Runs a piece of a test in a child process whose address space may grow
// by no more than a given number of bytes beyond what it holds when the
// limit is set (RLIMIT_AS), so that an allocation of the piece fails as it
// would on a machine without the memory, while the test program itself
// keeps its own. The piece gives back a text: empty when all went as it
// should, else what went wrong; a child that ends by a signal (a crash) or
// an uncaught exception says so.
//
// The sanitizers reserve address space of their own and end the process
// where an allocation fails instead of failing it: under them the piece
// cannot run (underSanitizer tells a test to skip).

#include "support/childprocess.h"

#include <QFile>
#include <QString>

#include <functional>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace qeltest {

constexpr bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The bytes of address space this process holds now.
inline qint64 addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * qint64(::sysconf(_SC_PAGESIZE));
}

// Limits the address space of this process to what it holds now and
// moreBytes beyond (the soft limit alone). For a piece that runs in a child
// (runInChildProcess) and sets its limit where its work begins.
inline bool limitAddressSpace(qint64 moreBytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(addressSpaceInUse() + moreBytes);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// limitAddressSpace for as long as the object lives; the limit as it was
// comes back when it goes (ok() tells whether the limit could be set).
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 moreBytes)
    {
        m_saved = ::getrlimit(RLIMIT_AS, &m_previous) == 0;
        m_ok = m_saved && limitAddressSpace(moreBytes);
    }
    ~AddressSpaceLimit()
    {
        if (m_saved)
            ::setrlimit(RLIMIT_AS, &m_previous);
    }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_previous{};
    bool m_saved = false;
    bool m_ok = false;
};

// The memory that the cases run before in this test program freed, and
// that the heap keeps for the next requests, taken up; from now on large
// blocks (256 KB and more) come straight from the system. That memory then
// cannot stand in for the room a limit (limitAddressSpace) leaves, and a
// piece runs short where it would in a program of its own. For a child
// process (runInChildProcess), before its limit is set: what is taken is
// never given back.
inline void noRoomLeftInTheHeap()
{
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ::malloc_trim(0);
    // Blocks below the threshold from the heap's free room, until the heap
    // must grow for the next.
    const qint64 before = addressSpaceInUse();
    for (int i = 0; i < (1 << 20) && addressSpaceInUse() == before; ++i)
        if (::malloc(64 * 1024) == nullptr)
            break;
}

// The piece in a child process whose address space may grow by moreBytes.
inline QString runWithMemoryLimit(qint64 moreBytes, const std::function<QString()> &work)
{
    return runInChildProcess([&] {
        if (!limitAddressSpace(moreBytes))
            return QStringLiteral("cannot set the memory limit");
        return work();
    });
}

}  // namespace qeltest
