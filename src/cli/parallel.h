#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace strivola::cli {

// The threads that answer a batch or a table side by side: one a processor
// the process may use, and no more than a few, so that the machine stays
// usable meanwhile.
inline std::size_t AnswerThreads()
{
    constexpr std::size_t kMaxThreads = 8;
    return std::clamp<std::size_t>(platform::UsableProcessors(), 1, kMaxThreads);
}

namespace detail {

// Answers the blocks of a ring handed to it on up to `threads` threads of
// its own, started as the work comes; the caller takes each block back
// once it is done.
template <typename Block, typename Answer>
class OrderedPool {
public:
    OrderedPool(std::vector<Block>& ring, const Answer& answer, std::size_t threads)
        : ring_(ring), answer_(answer), maxThreads_(threads), slots_(ring.size())
    {
    }
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Lets the threads finish the blocks they hold, then ends them.
    ~OrderedPool()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void Submit(std::size_t slot)
    {
        std::lock_guard lock(mutex_);
        slots_[slot] = {};
        queue_.push_back(slot);
        if (queue_.size() > idle_ && threads_.size() < maxThreads_)
            threads_.emplace_back([this] { Work(); });
        else
            work_.notify_one();
    }

    // Rethrows what answering the block threw.
    void Wait(std::size_t slot)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return slots_[slot].done; });
        if (slots_[slot].error)
            std::rethrow_exception(slots_[slot].error);
    }

private:
    struct Slot {
        bool done = false;
        std::exception_ptr error;
    };

    void Work()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            --idle_;
            if (stop_)
                return;
            const std::size_t slot = queue_.front();
            queue_.pop_front();
            lock.unlock();
            std::exception_ptr error;
            try {
                answer_(ring_[slot]);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            slots_[slot] = {true, error};
            done_.notify_one();
        }
    }

    std::vector<Block>& ring_;
    const Answer& answer_;
    const std::size_t maxThreads_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<std::size_t> queue_;
    std::size_t idle_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace detail

// Answers a run of items block by block, side by side, and hands the
// blocks back in the order they were filled: how a batch's lines and a
// table's rows, each an answer of its own, keep up with the input and
// still come out in order. The ring bounds what is in flight, so memory
// stays flat however many items come; two blocks a thread keep every
// thread busy while the caller writes.
//
// - fill(Block&) -> bool, on the calling thread: fills the next block, or
//   says false when there is nothing to hand over now (the input ended, or
//   enough is in flight; it is asked again once a block is taken back).
// - answer(Block&), on a thread of the pool: must touch nothing that
//   another block's answer touches.
// - take(Block&) -> bool, on the calling thread, in order: false ends the
//   run (a failed write), and so does AnswerInOrder, with false.
// An exception from answer is rethrown here when its block is taken.
template <typename Block, typename Fill, typename Answer, typename Take>
bool AnswerInOrder(std::vector<Block>& ring, std::size_t threads, Fill&& fill, const Answer& answer,
                   Take&& take)
{
    detail::OrderedPool<Block, Answer> pool(ring, answer, threads);
    std::size_t filled = 0;
    std::size_t taken = 0;
    while (true) {
        while (filled - taken < ring.size() && fill(ring[filled % ring.size()])) {
            pool.Submit(filled % ring.size());
            ++filled;
        }
        if (taken == filled)
            return true;
        const std::size_t slot = taken++ % ring.size();
        pool.Wait(slot);
        if (!take(ring[slot]))
            return false;
    }
}

}  // namespace strivola::cli
