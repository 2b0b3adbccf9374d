// The ordered answering of a batch's lines and a table's rows: every block
// comes back in the order it was filled, and what an answer throws reaches
// the caller rather than ending a thread or the program.
#include "cli/parallel.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using strivola::cli::AnswerInOrder;

struct Block {
    int item = 0;
    int answer = 0;
};

struct Answered {
    std::vector<int> taken;
    bool finished = false;
};

// items 0..count-1 answered as their squares; throwAt throws in that
// item's answer (-1: none).
Answered Answer(std::size_t ringSize, std::size_t threads, int count, int throwAt)
{
    std::vector<Block> ring(ringSize);
    int next = 0;
    Answered run;
    run.finished = AnswerInOrder(
        ring, threads,
        [&](Block& b) {
            if (next == count)
                return false;
            b.item = next++;
            return true;
        },
        [&](Block& b) {
            if (b.item == throwAt)
                throw std::runtime_error("answer " + std::to_string(b.item));
            b.answer = b.item * b.item;
        },
        [&](Block& b) {
            run.taken.push_back(b.answer);
            return true;
        });
    return run;
}

class OrderedAnswers : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(OrderedAnswers, ComeBackInOrder)
{
    const auto [ring, threads] = GetParam();
    const Answered run = Answer(ring, threads, 500, -1);
    EXPECT_TRUE(run.finished);
    ASSERT_EQ(run.taken.size(), 500u);
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(run.taken[static_cast<std::size_t>(i)], i * i);
}

TEST_P(OrderedAnswers, AnExceptionOfAnAnswerReachesTheCaller)
{
    const auto [ring, threads] = GetParam();
    for (const int at : {0, 37, 499}) {
        try {
            Answer(ring, threads, 500, at);
            ADD_FAILURE() << "nothing thrown for " << at;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "answer " + std::to_string(at));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, OrderedAnswers,
                         ::testing::Values(std::make_tuple(std::size_t{1}, std::size_t{1}),
                                           std::make_tuple(std::size_t{4}, std::size_t{2}),
                                           std::make_tuple(std::size_t{16}, std::size_t{8})));

}  // namespace
