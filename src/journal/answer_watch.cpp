// The one place that shuts a socket: POSIX's shutdown(2).
#include "journal/answer_watch.h"

#include <algorithm>
#include <sys/socket.h>

namespace strivola::journal {

AnswerWatch::AnswerWatch(std::chrono::milliseconds limit) : limit_(limit) {}

AnswerWatch::~AnswerWatch()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AnswerWatch::Arm(int fd)
{
    if (fd < 0 || limit_.count() <= 0)
        return;
    // No wake-up: the watching thread looks at its own pace, so that a
    // statement pays for a lock and no more.
    const std::lock_guard lock(mutex_);
    fd_ = fd;
    armed_ = true;
    deadline_ = std::chrono::steady_clock::now() + limit_;
    // Made at the first statement: a journal that is only opened and
    // closed costs no thread.
    if (!thread_.joinable())
        thread_ = std::thread([this] { Watch(); });
}

void AnswerWatch::Disarm()
{
    const std::lock_guard lock(mutex_);
    armed_ = false;
    fd_ = -1;
}

bool AnswerWatch::Fired()
{
    const std::lock_guard lock(mutex_);
    const bool fired = fired_;
    fired_ = false;
    return fired;
}

void AnswerWatch::Watch()
{
    // A look a few times within the limit: a statement unanswered is given
    // up within a quarter of the limit after it (a second at most).
    const auto tick = std::clamp<std::chrono::milliseconds>(
        limit_ / 4, std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, tick);
        if (stop_ || !armed_ || std::chrono::steady_clock::now() < deadline_)
            continue;
        // Under the lock Disarm takes, so that the descriptor is still the
        // connection's: the call waiting on it wakes with the connection
        // broken, and the descriptor stays open until its owner closes it.
        ::shutdown(fd_, SHUT_RDWR);
        fired_ = true;
        armed_ = false;
    }
}

}  // namespace strivola::journal
