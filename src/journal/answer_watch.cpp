// The one place that shuts a socket: POSIX's shutdown(2).
#include "journal/answer_watch.h"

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
    {
        const std::lock_guard lock(mutex_);
        fd_ = fd;
        armed_ = true;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        // Made at the first statement: a journal that is only opened and
        // closed costs no thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Watch(); });
    }
    wake_.notify_all();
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
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        const auto deadline = deadline_;
        if (wake_.wait_until(lock, deadline) != std::cv_status::timeout)
            continue;  // disarmed, armed anew or stopped: look again
        if (armed_ && deadline_ == deadline && std::chrono::steady_clock::now() >= deadline) {
            // The call waiting on it wakes with the connection broken; the
            // descriptor stays open until its owner closes it.
            ::shutdown(fd_, SHUT_RDWR);
            fired_ = true;
            armed_ = false;
        }
    }
}

}  // namespace strivola::journal
