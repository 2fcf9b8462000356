// What this machine's memory allows the work on a large point list, as
// floors beneath the goals of the first undo snapshot, the first copy and
// the peak of a load, for N point records (sizeof(punkttype) bytes each,
// core/records.h):
//   compare     every record's compared bytes (punktComparedBytes) against
//               a copy of them, on every usable processor, with memcmp: the
//               least time an exact snapshot that finds the changed records
//               by comparison can take (the goal: 20 ms for the first
//               snapshot). A few records are changed beforehand, and the
//               comparison must find exactly those.
//   fresh       N records' worth of memory never used by the process,
//               written a word a page on the calling thread, in 4 KB pages
//               and in huge pages: what a copy or a load waits for when its
//               memory is fresh from the system (the first copy's goal:
//               100 ms for 1M points). Every page must read back its word.
//   cow         the same memory as a file in memory (memfd), mapped twice:
//               shared (a copy-on-write mirror, made without copying) and
//               private (the document); a word written to every page of the
//               document, as the first full redraw writes every point's
//               screen fields: what such a mirror costs the first redraw.
//               The mirror must keep the old words, the document the new.
// Each figure is the first run in this process and the median of the runs;
// the fresh and cow runs each take memory anew. Per page the microseconds.
//
// Run: build/bin/memoryfloor_timing [runs] [points]   (default 5, 4000000)

#include "bench/benchtiming.h"
#include "core/records.h"
#include "engine/parallelpieces.h"
#include "engine/recordpool.h"
#include "platform/heappolicy.h"
#include "platform/usablecpus.h"

#include <sanitizer/asan_interface.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t pageBytes = 4096;
constexpr double snapshotGoalMs = 20.0;

struct Figure {
    std::vector<double> ms;
    void add(double value) { ms.push_back(value); }
    double first() const { return ms.empty() ? -1.0 : ms.front(); }
    double median() const { return bench::median(ms); }
};

// Records of varied bytes and the copy of their compared bytes, in record
// blocks as the pools and the undo copy take them; then `changed` records,
// spread over the list, get one compared byte changed.
struct RecordsAndMirror {
    std::size_t count = 0;
    RecordBlock records, mirror;
    std::size_t changed = 0;

    RecordsAndMirror(std::size_t n, std::size_t changes)
        : count(n), records(allocateRecordBlock(n * sizeof(punkttype))),
          mirror(allocateRecordBlock(n * punktComparedBytes)), changed(changes)
    {
        // Record blocks come marked unusable for AddressSanitizer.
        ASAN_UNPOISON_MEMORY_REGION(records.memory, records.bytes);
        ASAN_UNPOISON_MEMORY_REGION(mirror.memory, mirror.bytes);
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        for (std::size_t i = 0; i + 8 <= records.bytes; i += 8) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            std::memcpy(record(0) + i, &state, 8);
        }
        for (std::size_t r = 0; r < n; ++r)
            std::memcpy(copy(r), record(r), punktComparedBytes);
        for (std::size_t k = 0; k < changes; ++k)
            record(k * (n / changes) + k % 7)[(k * 13) % punktComparedBytes] ^= std::byte{0x5A};
    }
    ~RecordsAndMirror()
    {
        freeRecordBlock(records);
        freeRecordBlock(mirror);
    }
    RecordsAndMirror(const RecordsAndMirror &) = delete;
    RecordsAndMirror &operator=(const RecordsAndMirror &) = delete;

    std::byte *record(std::size_t r) const { return static_cast<std::byte *>(records.memory) + r * sizeof(punkttype); }
    std::byte *copy(std::size_t r) const { return static_cast<std::byte *>(mirror.memory) + r * punktComparedBytes; }

    // The records whose compared bytes differ from the copy's, counted on
    // `threads` threads, each over a slice of the list.
    std::size_t differing(unsigned threads) const
    {
        std::atomic<std::size_t> found{0};
        spreadOverThreads(threads, threads, [&](std::size_t t) {
            std::size_t here = 0;
            for (std::size_t r = count * t / threads; r < count * (t + 1) / threads; ++r)
                here += std::memcmp(record(r), copy(r), punktComparedBytes) != 0;
            found += here;
        });
        return found;
    }
};

// Writes a word to every page of [memory, memory + bytes) and reads them
// back; false where one does not hold its word.
bool writeEveryPage(std::byte *memory, std::size_t bytes, std::uint64_t salt)
{
    for (std::size_t at = 0; at < bytes; at += pageBytes) {
        const std::uint64_t word = at ^ salt;
        std::memcpy(memory + at, &word, 8);
    }
    for (std::size_t at = 0; at < bytes; at += pageBytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, memory + at, 8);
        if (word != (at ^ salt))
            return false;
    }
    return true;
}

// One run of fresh memory in huge pages (asked for as the record pools
// ask) or in small ones.
bool freshRun(std::size_t bytes, bool hugePages, Figure &figure)
{
    void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    auto *memory = static_cast<std::byte *>(mapped);
    if (hugePages)
        platform::adviseHugePages(memory, bytes);
    else
        madvise(memory, bytes, MADV_NOHUGEPAGE);
    bool held = false;
    figure.add(bench::timedMs([&] { held = writeEveryPage(memory, bytes, 0x1234); }));
    munmap(memory, bytes);
    return held;
}

// One run of a copy-on-write mirror: the records in a memfd, the mirror
// its shared mapping, the document its private one.
bool copyOnWriteRun(std::size_t bytes, Figure &figure)
{
    const int fd = memfd_create("records", 0);
    if (fd < 0 || ftruncate(fd, off_t(bytes)) != 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    void *shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    void *priv = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    bool held = shared != MAP_FAILED && priv != MAP_FAILED;
    if (held) {
        auto *mirror = static_cast<std::byte *>(shared);
        auto *document = static_cast<std::byte *>(priv);
        held = writeEveryPage(mirror, bytes, 0x1111);  // the records as loaded
        // The document reads them through its own mapping first, as the
        // redraw reads every point before it writes.
        std::uint64_t sum = 0;
        for (std::size_t at = 0; at < bytes; at += pageBytes)
            sum += std::to_integer<unsigned>(document[at]);
        held = held && sum != 0;
        figure.add(bench::timedMs([&] { held = writeEveryPage(document, bytes, 0x2222) && held; }));
        // The mirror still holds the records as they were.
        for (std::size_t at = 0; held && at < bytes; at += pageBytes) {
            std::uint64_t word = 0;
            std::memcpy(&word, mirror + at, 8);
            held = word == (at ^ 0x1111);
        }
    }
    if (shared != MAP_FAILED)
        munmap(shared, bytes);
    if (priv != MAP_FAILED)
        munmap(priv, bytes);
    close(fd);
    return held;
}

void printRow(const char *what, const Figure &figure, std::size_t pages, double goal)
{
    std::printf("  %-44s %9.1f ms %9.1f ms", what, figure.first(), figure.median());
    if (pages > 0)
        std::printf(" %7.2f us/page", figure.median() * 1000.0 / double(pages));
    if (goal > 0)
        std::printf("   goal %.0f ms, floor / goal %.2f", goal, figure.median() / goal);
    std::printf("\n");
}

}  // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::size_t points = argc > 2 ? std::size_t(std::max(1, std::atoi(argv[2]))) : 4000000;
    const std::size_t bytes = (points * sizeof(punkttype) + pageBytes - 1) / pageBytes * pageBytes;
    const unsigned threads = platform::usableCpus();
    std::printf("memory floors for %zu points (%zu bytes a record, %zu compared), %u processors, first run and "
                "median of %d\n",
                points, sizeof(punkttype), punktComparedBytes, threads, runs);
    std::printf("  %-44s %12s %12s\n", "", "first", "median");

    bool failed = false;
    Figure compare;
    {
        const RecordsAndMirror list(points, std::max<std::size_t>(1, points / 1000));
        for (int run = 0; run < runs; ++run) {
            std::size_t found = 0;
            compare.add(bench::timedMs([&] { found = list.differing(threads); }));
            if (found != list.changed) {
                std::printf("  compare found %zu changed records of %zu\n", found, list.changed);
                failed = true;
            }
        }
    }
    printRow("compare, every record with its copy", compare, 0, snapshotGoalMs);

    Figure small, huge, cow;
    for (int run = 0; run < runs && !failed; ++run) {
        if (!freshRun(bytes, false, small) || !freshRun(bytes, true, huge)) {
            std::printf("  fresh memory did not hold its words (or could not be had)\n");
            failed = true;
        }
        if (!copyOnWriteRun(bytes, cow)) {
            std::printf("  the copy-on-write mirror did not keep the records (or could not be made)\n");
            failed = true;
        }
    }
    const std::size_t pages = bytes / pageBytes;
    printRow("fresh memory, 4 KB pages", small, pages, 0);
    printRow("fresh memory, huge pages where given", huge, pages, 0);
    printRow("copy-on-write mirror, first write a page", cow, pages, 0);
    return failed ? 1 : 0;
}
