#pragma once
// Work spread over the processors: the calling thread hands out the pieces
// and does its share, and returns when every piece is done. The pieces must
// not touch each other's data; nothing of the document lists is changed
// but what a piece was given.

#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// piece(i) for i in [0, count), on up to maxThreads threads (the calling
// one among them); in order on the calling thread when count or maxThreads
// is 1. A thread the system cannot start (no memory for its stack) leaves
// its share to those that run. A piece that throws (std::bad_alloc where
// memory runs out) ends the work: no piece begins after it, and once every
// thread has stopped the first exception thrown comes out of the call on
// the calling thread, whichever thread threw it.
template <class F>
void spreadOverThreads(std::size_t count, unsigned maxThreads, F &&piece)
{
    const std::size_t threads = std::min<std::size_t>(count, std::max(1u, maxThreads));
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                piece(i);
        } catch (...) {
            next = count;  // the others take no further piece
            const std::lock_guard lock(failing);
            if (!failure)
                failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        try {
            helpers.reserve(threads);
        } catch (const std::bad_alloc &) {
            // No room to hand out the work: the calling thread does it all.
        }
        for (std::size_t t = 1; t < threads && helpers.size() < helpers.capacity(); ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error &) {
                break;
            } catch (const std::bad_alloc &) {
                break;
            }
        }
        work();
    }  // the helpers end here
    if (failure)
        std::rethrow_exception(failure);
}

// The same on up to one thread per processor the process may run on.
template <class F>
void spreadOverThreads(std::size_t count, F &&piece)
{
    spreadOverThreads(count, platform::usableCpus(), std::forward<F>(piece));
}

// lead(0, helperFailed) on the calling thread beside help(i, leadEnded) for
// each i in [1, maxThreads) on a thread of its own, each i given to one
// call, so that it may name the call's own data (a parser of its own).
// Work that comes in order, where one thread must take each result in
// turn: lead hands the helpers their work through data it guards (a queue
// under a lock), does any itself while it would wait, and returns once the
// work is done. The lead runs in every case, on the calling thread,
// whenever the helpers start and whatever they do; a helper that the
// system cannot start leaves its share to lead. When lead has returned or
// thrown, leadEnded is asked to stop: a helper returns once its work is
// done or it is asked to stop (std::condition_variable_any waits on the
// token, or a std::stop_callback wakes its wait), and a call that begins
// after that must return at once. When a helper has thrown, helperFailed
// is asked to stop: the lead waiting for that helper's results stops
// waiting and returns. What lead or a helper threw first comes out of the
// call once every thread has returned, as from spreadOverThreads.
template <class Lead, class Help>
void leadWithHelpers(unsigned maxThreads, Lead &&lead, Help &&help)
{
    std::stop_source leadEnded, helperFailed;
    std::mutex failing;
    std::exception_ptr failure;
    const auto keepFailure = [&] {
        const std::lock_guard lock(failing);
        if (!failure)
            failure = std::current_exception();
    };
    {
        std::vector<std::jthread> helpers;
        try {
            helpers.reserve(maxThreads > 1 ? maxThreads - 1 : 0);
        } catch (const std::bad_alloc &) {
            // No room for the helpers: the lead does the work alone.
        }
        for (std::size_t i = 1; i < maxThreads && helpers.size() < helpers.capacity(); ++i) {
            try {
                helpers.emplace_back([&, i] {
                    try {
                        help(i, leadEnded.get_token());
                    } catch (...) {
                        keepFailure();
                        helperFailed.request_stop();
                    }
                });
            } catch (const std::system_error &) {
                break;
            } catch (const std::bad_alloc &) {
                break;
            }
        }
        try {
            lead(std::size_t(0), helperFailed.get_token());
        } catch (...) {
            keepFailure();
        }
        leadEnded.request_stop();
    }  // the helpers end here
    if (failure)
        std::rethrow_exception(failure);
}

// Records per piece of work; work below this stays on the calling thread
// (starting a thread costs about as much as copying this many records).
inline constexpr std::size_t recordsPerPiece = 131072;

// piece(first, count) for the pieces of [0, total), at most recordsPerPiece
// records each.
template <class F>
void forEachRecordPiece(std::size_t total, F &&piece)
{
    spreadOverThreads((total + recordsPerPiece - 1) / recordsPerPiece, [&](std::size_t i) {
        piece(i * recordsPerPiece, std::min(recordsPerPiece, total - i * recordsPerPiece));
    });
}
