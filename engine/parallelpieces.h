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

// lead(i) on the calling thread beside help(i) on up to maxThreads - 1
// other threads, each i in [0, maxThreads) given to one call, so that it
// may name the call's own data (a parser of its own). Work that comes in
// order, where one thread must take each result in turn: lead hands the
// helpers their work through data it guards (a queue under a lock), does
// any itself while it would wait, and tells them when to return. A helper
// returns only when told to or when it throws; a call given after that
// must return at once. A thread the system cannot start leaves its share
// to lead. What lead or a helper throws comes out of the call once every
// thread has returned, as from spreadOverThreads: lead that throws must
// first tell the helpers to return, and a helper that throws must let lead
// know, or the one waits for the other for ever.
template <class Lead, class Help>
void leadWithHelpers(unsigned maxThreads, Lead &&lead, Help &&help)
{
    const std::thread::id caller = std::this_thread::get_id();
    bool led = false;  // only the calling thread reads and writes it
    spreadOverThreads(std::max(1u, maxThreads), maxThreads, [&](std::size_t i) {
        if (std::this_thread::get_id() != caller)
            help(i);
        else if (!led) {
            led = true;
            lead(i);
        }
    });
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
