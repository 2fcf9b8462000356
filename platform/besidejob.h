#pragma once
// One job beside the calling thread, which goes on with work of its own and
// takes the job's result later (std::future::get, which throws again what
// the job threw). The one place where such a thread is started; the kept
// threads of calc (calc/keptthread.h) hand a job here when they are busy.

#include <exception>
#include <future>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>

namespace platform {

// job on a thread of its own. Where the system cannot start one (no memory
// for its stack, too many threads) the future is invalid: the caller does
// the job itself, or goes without what it gives. What the job throws,
// std::bad_alloc where memory runs short among it, comes out of get().
template <class Job>
std::future<std::invoke_result_t<Job &>> startBeside(Job job)
{
    try {
        return std::async(std::launch::async, std::move(job));
    } catch (const std::system_error &) {
    } catch (const std::bad_alloc &) {
    }
    return {};
}

}  // namespace platform
