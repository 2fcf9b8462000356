// A job beside the caller on a kept thread (calc/keptthread.h): its result
// or what it threw comes out of the future, and the thread serves the next
// job after a throw; a job handed over while another waits there is
// refused, and startBeside then runs it on a thread of its own.

#include "calc/keptthread.h"

#include "support/waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// Until flag is set, or the generous time has passed (false).
bool keptThreadWaitsFor(const std::atomic<bool> &flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qeltest::generousMs);
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

TEST(KeptThread, WhatAJobThrowsComesOutOfItsFutureAndTheThreadServesTheNext)
{
    static KeptThread *const kept = new KeptThread;
    std::future<int> failing = kept->post([]() -> int { throw std::runtime_error("no room"); });
    ASSERT_TRUE(failing.valid());
    EXPECT_THROW(failing.get(), std::runtime_error);
    // The thread turns back after a job; a job handed over meanwhile waits.
    std::future<std::thread::id> next;
    for (int attempt = 0; attempt < 1000 && !next.valid(); ++attempt)
        next = kept->post([] { return std::this_thread::get_id(); });
    ASSERT_TRUE(next.valid());
    EXPECT_NE(next.get(), std::this_thread::get_id());
}

TEST(KeptThread, AJobRefusedWhileAnotherWaitsRunsOnAThreadOfItsOwn)
{
    static KeptThread *const kept = new KeptThread;
    std::atomic<bool> release = false, firstBegun = false;
    std::future<bool> first = kept->post([&] {
        firstBegun = true;
        return keptThreadWaitsFor(release);
    });
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(keptThreadWaitsFor(firstBegun));
    // The kept thread is busy: this one waits there, the next is refused.
    std::future<std::thread::id> waiting = kept->post([] { return std::this_thread::get_id(); });
    ASSERT_TRUE(waiting.valid());
    EXPECT_FALSE(kept->post([] { return 0; }).valid());
    std::future<std::thread::id> own = startBeside(*kept, [] { return std::this_thread::get_id(); });
    ASSERT_TRUE(own.valid());
    const std::thread::id ownThread = own.get();  // runs while the kept thread is held
    EXPECT_NE(ownThread, std::this_thread::get_id());
    release = true;
    EXPECT_TRUE(first.get());
    EXPECT_NE(waiting.get(), ownThread);
}

}  // namespace
