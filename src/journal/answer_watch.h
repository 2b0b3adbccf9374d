#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A limit on how long one statement may wait for a server's answer. The
// journal's ordinary statements answer in seconds (those whose work grows
// with the journal are not watched: Store::Work); one that has had no answer within
// the limit is on a server that stopped (its backend stopped or hung, the
// host or the network gone): the connection's socket is shut from a thread
// of its own, the waiting call returns with a broken connection, and the
// command ends with a message instead of waiting for ever. Keepalives see a
// host that is gone only between statements and only over TCP; this sees
// everything that leaves a statement unanswered, a server that answers its
// socket but runs no statement included.
namespace strivola::journal {

class AnswerWatch {
public:
    explicit AnswerWatch(std::chrono::milliseconds limit);
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;
    ~AnswerWatch();

    std::chrono::milliseconds Limit() const { return limit_; }
    // Before a call that waits for the server on socket fd (none: -1);
    // Disarm once it returned. Fired says whether the socket was shut in
    // between, and forgets it.
    void Arm(int fd);
    void Disarm();
    bool Fired();

private:
    void Watch();

    const std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    int fd_ = -1;
    bool armed_ = false, stop_ = false, fired_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

// Disarms on leaving the scope.
class Armed {
public:
    Armed(AnswerWatch* watch, int fd) : watch_(watch)
    {
        if (watch_)
            watch_->Arm(fd);
    }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
    ~Armed()
    {
        if (watch_)
            watch_->Disarm();
    }

private:
    AnswerWatch* watch_;
};

}  // namespace strivola::journal
