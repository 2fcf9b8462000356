#include "engine/recordpool.h"

#include "support/residentmemory.h"

#include <sanitizer/asan_interface.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

namespace {

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted &other) : value(other.value) { ++alive; }
    ~Counted() { --alive; }
    int value = 7;
    Counted *next = nullptr;
};

TEST(RecordPool, RecordsStayPutUntilTheWholePoolIsCleared)
{
    {
        RecordPool<Counted> pool;
        std::vector<Counted *> made;
        for (int i = 0; i < 100000; ++i) {
            made.push_back(pool.make());
            made.back()->value = i;
        }
        EXPECT_EQ(pool.size(), 100000u);
        EXPECT_EQ(Counted::alive, 100000);
        for (int i = 0; i < 100000; i += 997)
            EXPECT_EQ(made[size_t(i)]->value, i) << "a later block moved an earlier record";
        pool.clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(pool.size(), 0u);
        pool.make();
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0) << "the pool frees what it holds when it goes";
}

TEST(RecordPool, ReservedRecordsLieSideBySide)
{
    RecordPool<Counted> pool;
    pool.make();
    pool.reserve(500000);
    Counted *first = pool.make();
    Counted *previous = first;
    for (int i = 1; i < 500000; ++i) {
        Counted *next = pool.make();
        ASSERT_EQ(next, previous + 1);
        previous = next;
    }
}

TEST(RecordPool, MovingHandsTheRecordsOver)
{
    RecordPool<Counted> a;
    Counted *kept = a.make(Counted{});
    kept->value = 42;
    RecordPool<Counted> b;
    b.make();
    b = std::move(a);  // b's own record goes, a's records are b's now
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->value, 42);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(b.size(), 1u);
    b.clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RecordPool, LargeBlocksAreReusedAfterBeingFreed)
{
    releaseSpareRecordBlocks();
    constexpr std::size_t mb = std::size_t(1) << 20;
    const RecordBlock first = allocateRecordBlock(80 * mb);
    EXPECT_GE(first.bytes, 80 * mb);
    freeRecordBlock(first);
    const RecordBlock again = allocateRecordBlock(79 * mb);
    EXPECT_EQ(again.memory, first.memory);
    EXPECT_EQ(again.bytes, first.bytes) << "the whole block is offered";
    freeRecordBlock(again);
    const RecordBlock small = allocateRecordBlock(4 * mb);
    EXPECT_NE(small.memory, first.memory) << "a far larger spare is not spent on a small block";
    freeRecordBlock(small);

    // A command's worth gets the first part of a far larger spare, and the
    // rest stays kept for the next.
    const RecordBlock part = allocateRecordBlock(36 * mb);
    EXPECT_EQ(part.memory, first.memory);
    EXPECT_EQ(part.bytes, 36 * mb);
    const RecordBlock rest = allocateRecordBlock(first.bytes - part.bytes);
    EXPECT_EQ(rest.memory, static_cast<char *>(first.memory) + part.bytes);
    EXPECT_EQ(rest.bytes, first.bytes - part.bytes);
    const std::size_t inUse = largeRecordBlockBytes();
    EXPECT_GE(inUse, first.bytes) << "both parts count as in use";
    freeRecordBlock(part);
    freeRecordBlock(rest);
    EXPECT_EQ(largeRecordBlockBytes(), inUse - first.bytes) << "spares do not count";
    releaseSpareRecordBlocks();
}

// A large block cut in two: each part is a block of its own, and the parts
// freed in either order join again as one spare that the next request for
// the whole takes. A cut that would leave less than a command's worth on
// either side is refused.
TEST(RecordPool, ABlockCutInTwoComesTogetherAgainWhenBothPartsAreFreed)
{
    constexpr std::size_t mb = std::size_t(1) << 20;
    struct Case {
        const char *what;
        bool frontFirst;
    } cases[] = {{"front freed first", true}, {"rest freed first", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        releaseSpareRecordBlocks();
        RecordBlock whole = allocateRecordBlock(100 * mb);
        const RecordBlock before = whole;
        EXPECT_EQ(cutRecordBlock(whole, 10 * mb).memory, nullptr) << "a front under 32 MB";
        EXPECT_EQ(cutRecordBlock(whole, 80 * mb).memory, nullptr) << "a rest under 32 MB";
        EXPECT_EQ(whole.memory, before.memory);
        EXPECT_EQ(whole.bytes, before.bytes);

        const RecordBlock front = cutRecordBlock(whole, 40 * mb - 100);
        ASSERT_EQ(front.memory, before.memory);
        EXPECT_EQ(front.bytes, 40 * mb) << "whole huge pages";
        EXPECT_EQ(whole.memory, static_cast<std::byte *>(before.memory) + 40 * mb);
        EXPECT_EQ(whole.bytes, before.bytes - 40 * mb);
        // Both parts are usable memory of their own (record blocks come
        // marked unusable for AddressSanitizer until their user opens them).
        ASAN_UNPOISON_MEMORY_REGION(static_cast<std::byte *>(front.memory) + front.bytes - 1, 1);
        ASAN_UNPOISON_MEMORY_REGION(whole.memory, 1);
        static_cast<std::byte *>(front.memory)[front.bytes - 1] = std::byte{1};
        static_cast<std::byte *>(whole.memory)[0] = std::byte{2};
        EXPECT_EQ(static_cast<std::byte *>(before.memory)[40 * mb - 1], std::byte{1});

        const std::size_t inUse = largeRecordBlockBytes();
        freeRecordBlock(c.frontFirst ? front : whole);
        freeRecordBlock(c.frontFirst ? whole : front);
        EXPECT_EQ(largeRecordBlockBytes(), inUse - before.bytes);
        EXPECT_EQ(spareRecordBlockBytes(), before.bytes);
        const RecordBlock again = allocateRecordBlock(before.bytes);
        EXPECT_EQ(again.memory, before.memory) << "the parts are one spare again";
        EXPECT_EQ(again.bytes, before.bytes);
        freeRecordBlock(again);
    }
    releaseSpareRecordBlocks();
}

TEST(RecordPool, WhileSparesAreKeptEveryFreedLargeBlockIsTakenAgain)
{
    releaseSpareRecordBlocks();
    constexpr std::size_t blockBytes = std::size_t(12) << 20;
    std::set<void *> freed;
    {
        const SpareRecordBlocksKept kept;
        std::vector<RecordBlock> blocks;
        for (int i = 0; i < 5; ++i)
            blocks.push_back(allocateRecordBlock(blockBytes));
        EXPECT_EQ(spareRecordBlockBytes(), 0u);
        for (const RecordBlock &block : blocks) {
            freed.insert(block.memory);
            freeRecordBlock(block);
        }
        EXPECT_EQ(spareRecordBlockBytes(), 5 * blockBytes) << "every block freed is kept, and counted";
        releaseSpareRecordBlocks();  // a new document begins: waits for the keeper
        std::set<void *> again;
        for (int i = 0; i < 5; ++i)
            again.insert(allocateRecordBlock(blockBytes).memory);
        EXPECT_EQ(again, freed) << "all five, not only the last few";
        EXPECT_EQ(spareRecordBlockBytes(), 0u) << "a spare taken again is no spare";
        for (void *memory : again)
            freeRecordBlock(RecordBlock{memory, blockBytes});
    }
    releaseSpareRecordBlocks();
}

// Room laid out while the program waits: a slice per call, then a spare
// that the next large request gets with its pages in memory already; while
// it is kept, asking again lays out nothing more.
TEST(RecordPool, ASpareLaidOutAheadGoesToTheNextLargeRequestInMemoryAlready)
{
    if (!qeltest::systemLaysOutMemoryAhead())
        GTEST_SKIP() << "the system lays out no memory on request";
    releaseSpareRecordBlocks();
    constexpr std::size_t wanted = std::size_t(20) << 20, slice = std::size_t(8) << 20;
    EXPECT_TRUE(prepareSpareRecordBlock(wanted, slice));
    EXPECT_TRUE(prepareSpareRecordBlock(wanted, slice));
    EXPECT_FALSE(prepareSpareRecordBlock(wanted, slice)) << "20 MB in slices of 8 MB: three calls";
    EXPECT_FALSE(prepareSpareRecordBlock(wanted, slice)) << "a spare that large is kept";
    EXPECT_FALSE(prepareSpareRecordBlock(wanted / 2, slice));

    const RecordBlock taken = allocateRecordBlock(wanted - 4096);
    EXPECT_GE(taken.bytes, wanted);
    EXPECT_EQ(qeltest::residentShare(taken.memory, taken.bytes), 1.0) << "every page laid out before it was asked for";
    freeRecordBlock(taken);

    // A new document: the spare goes back, and with it the block half laid out.
    releaseSpareRecordBlocks();
    EXPECT_TRUE(prepareSpareRecordBlock(wanted, slice));
    releaseSpareRecordBlocks();
    EXPECT_TRUE(prepareSpareRecordBlock(wanted, slice)) << "started over";
    releaseSpareRecordBlocks();
}

// Memory laid out on several threads or on the calling one alone: every
// whole page of the range is in memory afterwards, and what the range and
// the bytes around it held is kept.
TEST(RecordPool, MemoryLaidOutHoldsWhatItHeld)
{
    if (!qeltest::systemLaysOutMemoryAhead())
        GTEST_SKIP() << "the system lays out no memory on request";
    struct Case {
        const char *what;
        void (*layOut)(void *, std::size_t);
    } cases[] = {
        {"on several threads", layOutRecordMemory},
        {"on this thread", layOutRecordMemoryHere},
    };
    constexpr std::size_t size = std::size_t(40) << 20, step = size / 7;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        releaseSpareRecordBlocks();  // fresh memory, all 0
        const RecordBlock block = allocateRecordBlock(size + (std::size_t(4) << 20));
        ASAN_UNPOISON_MEMORY_REGION(block.memory, block.bytes);
        // Away from the block's start and not on a page, with some bytes
        // written, one on each side of the range among them.
        auto *const bytes = static_cast<unsigned char *>(block.memory) + 4096 * 3 + 100;
        bytes[-1] = 250;
        bytes[size] = 251;
        for (std::size_t at = 0; at < size; at += step)
            bytes[at] = static_cast<unsigned char>(1 + at % 249);
        c.layOut(bytes, size);
        EXPECT_EQ(qeltest::residentShare(bytes, size), 1.0);
        EXPECT_EQ(bytes[-1], 250);
        EXPECT_EQ(bytes[size], 251);
        for (std::size_t at = 0; at < size; ++at) {
            const unsigned char expected = at % step == 0 ? static_cast<unsigned char>(1 + at % 249) : 0;
            ASSERT_EQ(bytes[at], expected) << at;
        }
        freeRecordBlock(block);
    }
    releaseSpareRecordBlocks();
}

TEST(RecordPool, CuttingBackDestroysTheLaterRecordsAndKeepsTheRest)
{
    RecordPool<Counted> pool;
    std::vector<Counted *> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(pool.make());
        made.back()->value = i;
    }
    for (std::size_t keep : {std::size_t(1000), std::size_t(700), std::size_t(64), std::size_t(63), std::size_t(0)}) {
        SCOPED_TRACE(keep);
        pool.truncate(keep);
        EXPECT_EQ(pool.size(), keep);
        EXPECT_EQ(Counted::alive, int(keep));
        std::size_t place = 0;
        pool.forEachRun([&](Counted *records, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k, ++place)
                EXPECT_EQ(records + k, made[place]) << "the records in the order made, where they were made";
        });
        EXPECT_EQ(place, keep);
    }
    Counted *again = pool.make();
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(pool.size(), 1u);
}

TEST(RecordPool, TheGenerationChangesWhenTheRecordsGo)
{
    RecordPool<Counted> a;
    const auto start = a.generation();
    a.make();
    a.truncate(0);
    EXPECT_EQ(a.generation(), start) << "cutting back keeps the places of the records left";
    a.clear();
    const auto cleared = a.generation();
    EXPECT_NE(cleared, start);
    RecordPool<Counted> b;
    EXPECT_NE(b.generation(), cleared);
    b = std::move(a);
    EXPECT_NE(a.generation(), cleared) << "a pool that handed its records over";
}

}  // namespace
