// strivola-calc's standard input and output over a pipe that a signal
// interrupts: a read or a write the signal breaks off is taken up again,
// not reported as a failure.
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "cli/io.h"

namespace {

std::atomic<int> gSignals{0};

// A handler without SA_RESTART, as a program that traps a signal has: a
// blocked read or write then returns EINTR.
class Interruptions {
public:
    Interruptions()
    {
        struct sigaction sa {};
        sa.sa_handler = [](int) { ++gSignals; };
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        sigaction(SIGUSR1, &sa, &old_);
        gSignals = 0;
    }
    ~Interruptions() { sigaction(SIGUSR1, &old_, nullptr); }
    Interruptions(const Interruptions&) = delete;
    Interruptions& operator=(const Interruptions&) = delete;

    // Signals `thread` a few times, while it waits on the pipe.
    static void Interrupt(pthread_t thread)
    {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pthread_kill(thread, SIGUSR1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

private:
    struct sigaction old_ {};
};

TEST(FdIo, AnInterruptedWriteGoesOn)
{
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    // A full pipe, so that the write waits for the reader.
    ASSERT_EQ(fcntl(pipeFds[1], F_SETFL, O_NONBLOCK), 0);
    std::string filled;
    const std::string block(4096, '-');
    while (::write(pipeFds[1], block.data(), block.size()) > 0)
        filled += block;
    ASSERT_EQ(fcntl(pipeFds[1], F_SETFL, 0), 0);

    Interruptions interruptions;
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + '\n';
    std::string read;
    const pthread_t writer = pthread_self();
    std::thread reader([&] {
        Interruptions::Interrupt(writer);
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            read.append(buffer, static_cast<std::size_t>(n));
    });
    strivola::cli::FdSink sink(pipeFds[1]);
    const bool written = sink.Write(text);
    ::close(pipeFds[1]);
    reader.join();
    ::close(pipeFds[0]);
    EXPECT_TRUE(written) << sink.Failure();
    EXPECT_GT(gSignals.load(), 0);
    EXPECT_EQ(read, filled + text);
}

TEST(FdIo, AnInterruptedReadGoesOn)
{
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    Interruptions interruptions;
    const pthread_t waiting = pthread_self();
    std::thread writer([&] {
        Interruptions::Interrupt(waiting);
        ASSERT_EQ(::write(pipeFds[1], "10,00\n", 6), 6);
        ::close(pipeFds[1]);
    });
    strivola::cli::FdSource source(pipeFds[0]);
    char buffer[64];
    const std::ptrdiff_t n = source.Read(buffer, sizeof buffer);
    writer.join();
    ::close(pipeFds[0]);
    EXPECT_GT(gSignals.load(), 0);
    ASSERT_EQ(n, 6) << source.Failure();
    EXPECT_EQ(std::string(buffer, 6), "10,00\n");
}

}  // namespace
