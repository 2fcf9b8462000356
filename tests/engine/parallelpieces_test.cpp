// Work spread over threads whose piece throws (no memory) ends without
// ending the program: the exception comes out of the call on the calling
// thread once every thread has stopped, and no further piece begins. Each
// case runs in a child process, so that an exception that escaped a helper
// thread (std::terminate) fails the case instead of ending the test program.

#include "engine/parallelpieces.h"

#include "support/childprocess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace {

TEST(SpreadOverThreads, APieceThatThrowsEndsTheWorkOnTheCallingThread)
{
    constexpr std::size_t pieces = 20000;
    const struct {
        const char *what;
        bool throwOnHelper;  // else on the calling thread
    } cases[] = {{"thrown on a helper thread", true}, {"thrown on the calling thread", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runInChildProcess([&]() -> QString {
            const std::thread::id caller = std::this_thread::get_id();
            std::atomic<std::size_t> begun{0};
            std::atomic<bool> helperRan{false};
            try {
                spreadOverThreads(pieces, 4, [&](std::size_t) {
                    ++begun;
                    const bool onHelper = std::this_thread::get_id() != caller;
                    if (onHelper)
                        helperRan = true;
                    if (onHelper == c.throwOnHelper && (onHelper || helperRan))
                        throw std::bad_alloc();
                    // The others work slowly, so that the throw comes first.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                });
            } catch (const std::bad_alloc &) {
                if (begun >= pieces)
                    return QStringLiteral("every piece began");
                return QString();
            }
            return helperRan ? QStringLiteral("nothing came out of the call")
                             : QStringLiteral("no helper thread ran");
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

}  // namespace
