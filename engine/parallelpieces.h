#pragma once
// Work spread over the processors: the calling thread hands out the pieces
// and does its share, and returns when every piece is done. The pieces must
// not touch each other's data; nothing of the document lists is changed
// but what a piece was given.

#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// piece(i) for i in [0, count), on up to maxThreads threads (the calling
// one among them); in order on the calling thread when count or maxThreads
// is 1. A thread the system cannot start (no memory for its stack) leaves
// its share to those that run.
template <class F>
void spreadOverThreads(std::size_t count, unsigned maxThreads, F &&piece)
{
    const std::size_t threads = std::min<std::size_t>(count, std::max(1u, maxThreads));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            piece(i);
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    work();
}

// The same on up to one thread per processor the process may run on.
template <class F>
void spreadOverThreads(std::size_t count, F &&piece)
{
    spreadOverThreads(count, platform::usableCpus(), std::forward<F>(piece));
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
