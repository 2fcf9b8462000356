// A program of the sanitizer build ends its leak check cleanly while
// threads still hold thread-local storage that a library loaded at run
// time got for them from the heap (GDAL's and PROJ's do): the check reads
// only memory that is there, whatever the place the heap gave the storage.

#include "support/childprogram.h"
#include "support/memorylimit.h"

#include <QLibrary>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Enough threads that the storage of some falls at every place the heap
// gives blocks of its size: where one fell 16 bytes into a page, clang
// 14's runtime took the two words before it for the storage's bounds.
constexpr int storageThreads = 64;

TEST(SanitizerExit, TheLeakCheckEndsWhileThreadsHoldStorageOfALibraryLoadedAtRunTime)
{
    if (!qeltest::underSanitizer())
        GTEST_SKIP() << "no leak check outside the sanitizer build";
    static const char variable[] = "QEL_SANITIZER_EXIT_CASE";
    const char testCase[] = "SanitizerExit.TheLeakCheckEndsWhileThreadsHoldStorageOfALibraryLoadedAtRunTime";
    if (qEnvironmentVariableIsEmpty(variable)) {
        // The check runs as the child program ends, after its case passed.
        const qeltest::ChildProgramRun run = qeltest::runCaseInChildProgram(testCase, variable, QStringLiteral("1"));
        EXPECT_TRUE(run.passed(testCase)) << run.output;
        EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
        return;
    }
    QLibrary library(QStringLiteral(QEL_TEST_PLUGIN));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using ThreadBytes = char *(*)();
    const auto threadBytes = reinterpret_cast<ThreadBytes>(library.resolve("qelTestThreadBytes"));
    ASSERT_NE(threadBytes, nullptr);
    // Each thread takes its storage and waits until the process ends: the
    // check finds them all running, their storage in use. What they wait
    // on stays for the life of the process.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int holding = 0;
    };
    static Gate *const gate = new Gate;
    for (int i = 0; i < storageThreads; ++i)
        std::thread([threadBytes] {
            threadBytes()[0] = 1;
            std::unique_lock lock(gate->mutex);
            ++gate->holding;
            gate->changed.notify_all();
            gate->changed.wait(lock, [] { return false; });
        }).detach();
    std::unique_lock lock(gate->mutex);
    EXPECT_TRUE(
        gate->changed.wait_for(lock, std::chrono::seconds(30), [] { return gate->holding == storageThreads; }));
}

}  // namespace
