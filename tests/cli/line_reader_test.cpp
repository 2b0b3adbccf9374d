/*
 * Checks how LineReader cuts a stream of bytes into lines: where a line ends, what happens past
 * the length limit, how much memory is held, and how a read error differs from the end of input.
 * ReadAll runs a reader to its last status over a FakeSource, while the huge line comes from a
 * source that makes its bytes on demand.
 */
#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "fake_io.h"

namespace {

using namespace strivola::cli;
using strivola::cli::testing::FakeSource;

// lines and tooLong run in step, one entry for each line returned; last is the status that ended
// the reading.
struct Read {
    std::vector<std::string> lines;
    std::vector<bool> tooLong;
    LineReader::Status last;
};

Read ReadAll(ByteSource& source, std::size_t maxLine)
{
    LineReader reader(source, maxLine);
    Read r;
    InputLine line;
    // The status is stored before it is compared, so the one that ends the loop is kept for the
    // caller.
    while ((r.last = reader.Next(line)) == LineReader::Status::Line) {
        r.lines.push_back(line.text);
        r.tooLong.push_back(line.tooLong);
    }
    return r;
}

TEST(LineReader, LinesAndTheirEnds)
{
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"\n", {""}},
             Case{"a\nb", {"a", "b"}},
             Case{"a\nb\n", {"a", "b"}},
             Case{"a\r\nb\r\n\r\n", {"a", "b", ""}},
             Case{"a\r", {"a\r"}},  // a CR ends a line only before its newline
             Case{"a\rb\n", {"a\rb"}},
             Case{std::string("1\0"
                              "2\n",
                              4),
                  {std::string("1\0"
                               "2",
                               3)}},
         }) {
        // Small steps split the input at awkward places; with a step of 1 a CR and its newline
        // arrive in separate reads.
        for (std::size_t step : {1, 2, 7, 4096}) {
            FakeSource source(c.input, step);
            const Read r = ReadAll(source, 16);
            EXPECT_EQ(r.last, LineReader::Status::End);
            EXPECT_EQ(r.lines, c.lines) << c.input << " in steps of " << step;
        }
    }
}

TEST(LineReader, TheLimitCountsTheLineWithoutItsEnd)
{
    const std::string eight(8, 'x');
    // With a limit of 8, the lines ended by "\n" and "\r\n" just fit. The y makes nine characters,
    // and so does the first CR of "\r\r\n", which belongs to the line.
    FakeSource source(eight + "\n" + eight + "\r\n" + eight + "y\n" + eight + "\r\r\n" + "ok");
    const Read r = ReadAll(source, 8);
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.tooLong, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(r.lines[1], eight);
    EXPECT_EQ(r.lines[2], eight);  // only the start of a long line is kept
    EXPECT_EQ(r.lines[4], "ok");
}

TEST(LineReader, AHugeLineIsSkippedInBoundedMemory)
{
    // 200 MiB in one line, then a short one: the reader keeps the limit and
    // its chunk, never the line.
    class Endless final : public ByteSource {
    public:
        std::ptrdiff_t Read(char* buffer, std::size_t size) override
        {
            if (left == 0) {
                if (tailDone)
                    return 0;
                tailDone = true;
                // The leading newline ends the huge line. Seven bytes are copied, without the
                // literal's closing zero.
                std::memcpy(buffer, "\n10,00\n", 7);
                return 7;
            }
            const std::size_t n = std::min(size, left);
            std::memset(buffer, '7', n);
            left -= n;
            return static_cast<std::ptrdiff_t>(n);
        }
        std::string Failure() const override { return {}; }
        std::size_t left = std::size_t{200} << 20;
        bool tailDone = false;
    } source;
    LineReader reader(source);
    InputLine line;
    ASSERT_EQ(reader.Next(line), LineReader::Status::Line);
    EXPECT_TRUE(line.tooLong);
    EXPECT_LE(line.text.capacity(), 2 * LineReader::kMaxLine);
    EXPECT_EQ(reader.HeldCapacity(), LineReader::kChunk);
    ASSERT_EQ(reader.Next(line), LineReader::Status::Line);
    EXPECT_EQ(line.text, "10,00");
    EXPECT_FALSE(line.tooLong);
    EXPECT_EQ(reader.Next(line), LineReader::Status::End);
}

TEST(LineReader, AReadErrorIsNoEndOfInput)
{
    FakeSource source("a\nb\nc", 1, 3);  // fails inside the second line
    // The unfinished second line is not returned, though at a true end of input a last line
    // without a newline is.
    const Read r = ReadAll(source, 16);
    EXPECT_EQ(r.lines, std::vector<std::string>{"a"});
    EXPECT_EQ(r.last, LineReader::Status::Error);
}

}  // namespace
