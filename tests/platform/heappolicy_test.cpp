#include "platform/heappolicy.h"
#include "support/memorylimit.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// What the kernel tells of the mapping that holds an address.
struct MappingFacts {
    bool found = false;
    std::uintptr_t size = 0;
    bool writable = false;
    long rssKb = -1;
    int hugePagesEligible = -1;
};

MappingFacts mappingHolding(const void *address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    MappingFacts facts;
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        std::string permissions;
        if (head >> std::hex >> from >> dash >> to >> permissions && dash == '-') {
            if (inside)
                break;
            inside = at >= from && at < to;
            if (inside) {
                facts.found = true;
                facts.size = to - from;
                facts.writable = permissions.size() > 1 && permissions[1] == 'w';
            }
            continue;
        }
        if (!inside)
            continue;
        std::istringstream field(line);
        std::string name;
        long value = 0;
        field >> name >> value;
        if (name == "Rss:")
            facts.rssKb = value;
        else if (name == "THPeligible:")
            facts.hugePagesEligible = int(value);
    }
    return facts;
}

// The system's setting for huge pages: "always", "madvise" or "never".
std::string hugePageMode()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string word;
    while (file >> word) {
        if (word.size() > 2 && word.front() == '[')
            return word.substr(1, word.size() - 2);
    }
    return "never";
}

// Runs in a process of its own (the heap policy holds for a whole
// process): a thread lays out 64 MB and asks for huge pages, then the
// mapping of a block it allocates is checked. Exit code 0 when all holds,
// else the number of the first check that failed.
[[noreturn]] void threadHeapChecks()
{
    platform::keepFreedMemory();
    int failed = 0;
    std::thread([&failed] {
        platform::adviseHugePagesForThreadHeap(std::size_t(64) * 1024 * 1024);
        void *block = std::malloc(1024 * 1024);
        const MappingFacts facts = mappingHolding(block);
        const std::string mode = hugePageMode();
        if (!facts.found || !facts.writable)
            failed = 1;
        // The room is laid out at once: 60 MB and more open in one piece.
        else if (facts.size < std::uintptr_t(60) * 1024 * 1024)
            failed = 2;
        // ... and untouched: a few small pages of headers at most.
        else if (facts.rssKb < 0 || facts.rssKb > 1024)
            failed = 3;
        else if (facts.hugePagesEligible != (mode == "never" ? 0 : 1))
            failed = 4;
        std::free(block);
    }).join();
    // The main thread's heap gets no advice.
    void *mainBlock = std::malloc(64);
    platform::adviseHugePagesForThreadHeap(std::size_t(64) * 1024 * 1024);
    const MappingFacts mainFacts = mappingHolding(mainBlock);
    if (failed == 0 && hugePageMode() == "madvise" && mainFacts.hugePagesEligible != 0)
        failed = 5;
    std::free(mainBlock);
    std::_Exit(failed);
}

TEST(HeapPolicy, ThreadHeapLaidOutForHugePagesMainHeapLeftAlone)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers answer malloc with an allocator of their own, which has no thread heaps";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(threadHeapChecks(), testing::ExitedWithCode(0), "");
}

// Only the whole huge pages inside a range are asked for as huge pages: the
// pages at its ends may belong to other memory, which keeps small pages.
TEST(HeapPolicy, HugePagesAreAskedForTheWholeHugePagesInsideARangeOnly)
{
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024, page = 4096;
    constexpr std::size_t mapped = 12 * hugePage;
    void *room = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(room, MAP_FAILED);
    const auto base = reinterpret_cast<std::uintptr_t>(room);
    const std::uintptr_t aligned = (base + hugePage - 1) / hugePage * hugePage + hugePage;
    // From a page before a huge page to a page after the third one after.
    auto *const start = reinterpret_cast<char *>(aligned - page);
    platform::adviseHugePages(start, 3 * hugePage + 2 * page);
    const MappingFacts inside = mappingHolding(reinterpret_cast<void *>(aligned));
    const MappingFacts before = mappingHolding(start);
    const MappingFacts after = mappingHolding(reinterpret_cast<void *>(aligned + 3 * hugePage));
    const std::string mode = hugePageMode();
    ASSERT_TRUE(inside.found && before.found && after.found);
    EXPECT_EQ(inside.hugePagesEligible, mode == "never" ? 0 : 1);
    if (mode == "madvise") {
        EXPECT_EQ(inside.size, 3 * hugePage) << "the advice holds for the three whole huge pages, no more";
        EXPECT_EQ(before.hugePagesEligible, 0);
        EXPECT_EQ(after.hugePagesEligible, 0);
    }
    munmap(room, mapped);
}

}  // namespace
