#include "platform/memoryavailable.h"
#include "support/memorylimit.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <vector>

namespace {

constexpr std::uint64_t megabyte = std::uint64_t(1) << 20;

// Address space taken a block at a time, as a library's calls take it
// (mapped, not touched: the limit counts it all the same).
class TakenRoom {
public:
    ~TakenRoom()
    {
        for (void *block : m_blocks)
            ::munmap(block, m_size);
    }
    bool take(std::size_t bytes)
    {
        m_size = bytes;
        void *block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return false;
        m_blocks.push_back(block);
        return true;
    }

private:
    std::vector<void *> m_blocks;
    std::size_t m_size = 0;
};

// Under a limit of the address space, the memory left is what the limit
// leaves beside what the process holds.
TEST(MemoryAvailable, UnderALimitIsWhatTheLimitLeaves)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    const QString failure = qeltest::runWithMemoryLimit(qint64(100 * megabyte), [] {
        const std::optional<std::uint64_t> left = platform::availableMemoryBytes();
        if (!left)
            return QStringLiteral("nothing told");
        // The few pages the look itself maps aside.
        if (*left > 100 * megabyte || *left < 96 * megabyte)
            return QStringLiteral("%1 bytes left of 100 MB").arg(*left);
        TakenRoom taken;
        if (!taken.take(30 * megabyte))
            return QStringLiteral("30 MB could not be taken");
        const std::uint64_t after = platform::availableMemoryBytes().value_or(0);
        if (after > *left - 30 * megabyte || after < *left - 31 * megabyte)
            return QStringLiteral("%1 bytes left after 30 MB of %2").arg(after).arg(*left);
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// Calls that each take a block, a check before each: the margin refuses
// before a call finds less room than it left, however large the calls are
// beside the least it counts on before it has measured them, and no call
// meets a failed allocation. With less room than the margin it refuses at
// once.
TEST(MemoryAvailable, AMarginRefusesBeforeTheRoomLeftIsBelowIt)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "under a sanitizer";
    constexpr std::uint64_t margin = 32 * megabyte;
    const struct {
        const char *what;
        std::uint64_t room;
        std::size_t perCall;
        bool atOnce;
    } cases[] = {
        {"calls of 2 MB", margin + 48 * megabyte, 2 * megabyte, false},
        {"calls of 64 KB", margin + 24 * megabyte, 64 * 1024, false},
        {"less room than the margin", margin / 2, 64 * 1024, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runWithMemoryLimit(qint64(c.room), [&c] {
            platform::MemoryMargin kept(margin);
            TakenRoom taken;
            for (int call = 0;; ++call) {
                try {
                    kept.check();
                } catch (const std::bad_alloc &) {
                    const std::uint64_t left = platform::availableMemoryBytes().value_or(0);
                    if ((call == 0) != c.atOnce || (!c.atOnce && left + c.perCall < margin))
                        return QStringLiteral("refused at call %1 with %2 bytes left").arg(call).arg(left);
                    return QString();
                }
                if (!taken.take(c.perCall))
                    return QStringLiteral("call %1 found no memory").arg(call);
            }
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

}  // namespace
