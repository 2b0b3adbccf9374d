/*
 * Drives Run in process, over fake sources and sinks or over standard streams, and compares the
 * returned status, the output and the error text with what the input calls for. The batch tests
 * take their options from Batch(), feed result lines and read back one JSON object per line. With
 * those options 10,5 is answered, abc is a format refusal and 15,70 a range refusal. A refused
 * line is reported among the answers and sets the status, while a failed read or write ends the
 * run with kExitIo and a message on err.
 */
#include "cli/run.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculator.h"
#include "cli/line_reader.h"
#include "cli/output.h"
#include "fake_io.h"

namespace {

using namespace strivola::cli;
using strivola::cli::testing::FakeSink;
using strivola::cli::testing::FakeSource;

Options Batch()
{
    Options o;
    o.batch = true;
    o.question.metres = {1000};
    o.question.metreTexts = {"1000"};
    return o;
}

// Text that is not JSON parses to a null document, whose object() is empty. The vector therefore
// has one element per output line, parsed or not, and its size counts lines.
std::vector<QJsonObject> Objects(const std::string& out)
{
    std::vector<QJsonObject> objects;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return objects;
}

TEST(Batch, TheFirstRefusedLineGivesTheStatus)
{
    struct Case {
        std::string input;
        int status;
    };
    // The last two cases swap the order of the two kinds of refusal, so the status has to come
    // from position and not from kind.
    for (const Case& c :
         {Case{"10,00\n10,5\n", kExitDone}, Case{"", kExitDone},
          Case{"10,00\nabc\n15,70\n", kExitFormat}, Case{"15,70\nabc\n10,00", kExitRange}}) {
        FakeSource in(c.input);
        FakeSink out;
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), c.status) << c.input;
        // An unterminated last line is answered too: the last case has two newlines and a third
        // line without one, so three answers are due. Empty input has no line, and back() must not
        // be called on it.
        EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'),
                  std::count(c.input.begin(), c.input.end(), '\n') +
                      (c.input.empty() || c.input.back() == '\n' ? 0 : 1));
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

TEST(Batch, RefusalsNameTheirLineAndInput)
{
    // An answer, a format refusal, a byte that is not valid UTF-8, a range refusal ending in CRLF,
    // and a line one byte over LineReader::kMaxLine.
    FakeSource in("10,00\nabc\n\xFF 1\n15,70\r\n" + std::string(LineReader::kMaxLine + 1, '1') +
                  "\n");
    FakeSink out;
    std::ostringstream err;
    EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitFormat);
    const auto objects = Objects(out.text);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_FALSE(objects[0].contains("error"));
    EXPECT_EQ(objects[1]["line"].toInt(), 2);
    EXPECT_EQ(objects[1]["input"].toString(), "abc");
    EXPECT_EQ(objects[1]["error"].toString(), "format");
    EXPECT_EQ(objects[2]["line"].toInt(), 3);
    EXPECT_EQ(objects[2]["input"].toString(), "\uFFFD 1");
    EXPECT_EQ(objects[3]["line"].toInt(), 4);
    EXPECT_EQ(objects[3]["error"].toString(), "range");
    EXPECT_EQ(objects[3]["input"].toString(), "15,70");  // without its CR
    EXPECT_EQ(objects[4]["line"].toInt(), 5);
    EXPECT_EQ(objects[4]["error"].toString(), "format");
    EXPECT_EQ(objects[4]["message"].toString(), QString::fromUtf8(kLongLineMessage));
    EXPECT_EQ(objects[4]["input"].toString(), QString(256, '1') + "…");
}

TEST(Batch, StopsAtTheFirstFailedWrite)
{
    std::string input;
    for (int i = 0; i < 5000; ++i)
        input += "10,5\n";
    FakeSource in(input, 4096);
    FakeSink out(100'000);  // room for one buffer of answers, not two
    std::ostringstream err;
    EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitIo);
    EXPECT_EQ(err.str(), "strivola-calc: ошибка записи: No space left on device\n");
    // The first write fits the sink and the second fails; a third would mean that Run went on
    // after the failure.
    EXPECT_EQ(out.writes, 2);
    EXPECT_LT(in.served(), input.size() / 2);  // nothing more was read
}

TEST(Batch, TheLastWriteIsCheckedToo)
{
    FakeSource in("10,00\n");
    // One answer is far below the size that triggers a write in mid-run, so it goes out when the
    // input ends. With room for 10 bytes that single write fails, and the failure must still reach
    // the status.
    FakeSink out(10);
    std::ostringstream err;
    EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitIo);
    EXPECT_EQ(out.writes, 1);
    EXPECT_NE(err.str().find("ошибка записи"), std::string::npos);
}

TEST(Batch, AReadErrorEndsTheRunAfterWhatWasAnswered)
{
    FakeSource in("10,00\nabc\n10,5\n", 3, 8);
    FakeSink out;
    std::ostringstream err;
    EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitIo);
    EXPECT_EQ(err.str(), "strivola-calc: ошибка чтения: Input/output error\n");
    // Only the first of the three lines has an answer. It was read before the error and must still
    // be written out, although the status is kExitIo.
    EXPECT_EQ(Objects(out.text).size(), 1u);
}

// A batch long enough to be answered in many parts on many threads reads
// back as if each line had been answered alone, in the order of the input;
// the status is that of the first refusal in that order.
TEST(Batch, ManyLinesComeBackInOrderWithTheirNumbers)
{
    struct Case {
        int formatAt;  // line numbers of the refusals
        int rangeAt;
        int status;
    };
    const Calculator calc(Batch().question);
    // The earlier refusal is a range one in the first case and a format one in the second, so
    // neither kind can simply take precedence.
    for (const Case& c : {Case{2500, 700, kExitRange}, Case{1500, 2100, kExitFormat}}) {
        std::vector<std::string> texts;
        std::string input;
        for (int n = 1; n <= 3000; ++n) {
            char text[16];
            // The whole part cycles through 10 to 13 and the decimals follow n: 2 gives 12,002 and
            // 1000 gives 10,000. Neighbouring lines differ, which makes swapped answers visible.
            std::snprintf(text, sizeof text, "%d,%03d", 10 + n % 4, n % 1000);
            texts.push_back(n == c.formatAt ? "abc" : n == c.rangeAt ? "15,70" : text);
            input += texts.back() + "\n";
        }
        FakeSource in(input, 4096);
        FakeSink out;
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), c.status);
        std::istringstream lines(out.text);
        std::string line;
        for (int n = 1; n <= 3000; ++n) {
            ASSERT_TRUE(std::getline(lines, line)) << n;
            // The reference is computed one line at a time from the same question. A refusal
            // carries n, which counts from 1 over the whole input and not within a part.
            const Outcome o = calc.Evaluate(texts[n - 1]);
            const std::string alone = o.answer ? AnswerJson(calc.Question(), *o.answer)
                                               : FailureJson(o, "line", n, texts[n - 1]);
            ASSERT_EQ(line, alone) << n;
        }
        EXPECT_FALSE(std::getline(lines, line));
    }
}

// Keeps the size of every write.
class WriteSizes final : public ByteSink {
public:
    bool Write(std::string_view bytes) override
    {
        writes.emplace_back(bytes);
        return true;
    }
    std::string Failure() const override { return {}; }
    std::vector<std::string> writes;
};

TEST(Batch, WritesHoldWholeLinesAndAreLarge)
{
    std::string input;
    // Every seventh line, starting with the first, is refused, so refusals and answers share the
    // same writes.
    for (int n = 0; n < 2000; ++n)
        input += n % 7 == 0 ? "abc\n" : "10,5\n";
    FakeSource in(input, 4096);
    WriteSizes out;
    std::ostringstream err;
    EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitFormat);
    ASSERT_GT(out.writes.size(), 2u);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < out.writes.size(); ++i) {
        const std::string& w = out.writes[i];
        lines += static_cast<std::size_t>(std::count(w.begin(), w.end(), '\n'));
        // The last write carries what is left and may be smaller than the threshold.
        if (i + 1 == out.writes.size())
            break;
        EXPECT_EQ(w.back(), '\n') << i;
        EXPECT_GE(w.size(), std::size_t{1} << 16) << i;
        // The least that reaches the size: without its last line it would not.
        const std::size_t lastLine = w.size() - 1 - w.rfind('\n', w.size() - 2);
        EXPECT_LT(w.size() - lastLine, std::size_t{1} << 16) << i;
    }
    EXPECT_EQ(lines, 2000u);
}

// A long line is echoed up to 256 bytes, cut before a character that
// would not fit whole: never half a character turned into U+FFFD.
TEST(Batch, ALongLineIsCutBetweenCharacters)
{
    const std::string chars[] = {"й", "€", "😀"};
    for (const std::string& c : chars) {
        // The lead goes from room for one character and a spare byte to no room at all. For the
        // three-byte € that is 252 to 256, so the limit falls at each position within a character.
        for (std::size_t lead = 256 - c.size() - 1; lead <= 256; ++lead) {
            std::string line(lead, 'a');
            while (line.size() <= LineReader::kMaxLine)
                line += c;
            FakeSource in(line + "\n", 1 << 16);
            FakeSink out;
            std::ostringstream err;
            ASSERT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitFormat);
            const auto objects = Objects(out.text);
            ASSERT_EQ(objects.size(), 1u);
            // The whole characters among the first 256 bytes.
            const std::size_t keep = lead + (256 - lead) / c.size() * c.size();
            const std::string echo = line.substr(0, keep) + "…";
            EXPECT_EQ(objects[0]["input"].toString().toStdString(), echo)
                << c << " after " << lead << " bytes";
        }
    }
}

// A stream buffer that meets a read error, as a stream over a failing device:
// the stream is left bad, not at its end.
class FailingBuffer final : public std::streambuf {
protected:
    // The input functions of std::istream catch what the buffer throws and set badbit. With the
    // default exception mask they do not rethrow, so the caller sees only the state.
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

// Run over standard streams in a bad state: a read error and a write error
// each end the run with status 1 and their message, never as an end of input
// or as a success.
TEST(Run, StreamsInABadState)
{
    {
        FailingBuffer buffer;
        std::istream in(&buffer);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitIo);
        EXPECT_TRUE(in.bad());
        EXPECT_EQ(err.str(), "strivola-calc: ошибка чтения: поток ввода недоступен\n");
        EXPECT_TRUE(out.str().empty());
    }
    {
        // There is text to read, but the stream is bad before Run starts, so no line may be
        // answered.
        std::istringstream in("10,00\n");
        in.setstate(std::ios::badbit);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(Batch(), in, out, err), kExitIo);
        EXPECT_EQ(err.str(), "strivola-calc: ошибка чтения: поток ввода недоступен\n");
        EXPECT_TRUE(out.str().empty());
    }
    Options answer = Batch();
    answer.batch = false;
    answer.result = "10,00";
    for (const Options& o : {Batch(), answer}) {
        std::istringstream in("10,00\n");
        std::ostringstream out;
        out.setstate(std::ios::badbit);
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(o, in, out, err), kExitIo);
        EXPECT_EQ(err.str(), "strivola-calc: ошибка записи: поток вывода закрыт\n");
    }
}

TEST(Run, EveryOutputChecksItsWrite)
{
    Options answer = Batch();
    answer.batch = false;
    answer.result = "10,00";
    Options json = answer;
    json.format = Format::Json;
    Options help;
    help.mode = Mode::Help;
    Options list;
    list.mode = Mode::ListEvents;
    Options forecast;
    forecast.mode = Mode::Forecast;
    forecast.period = {2000, 2001, 1};
    forecast.decimalSeparator = ",";
    // Each option set runs first into a sink with no room, then into one with room. The second run
    // shows that kExitIo came from the sink and not from the options.
    for (const Options& o : {answer, json, help, list, forecast}) {
        FakeSource in("");
        FakeSink full(0);
        std::ostringstream err;
        EXPECT_EQ(strivola::cli::Run(o, in, full, err), kExitIo);
        EXPECT_EQ(err.str(), "strivola-calc: ошибка записи: No space left on device\n");
        FakeSink room;
        EXPECT_EQ(strivola::cli::Run(o, in, room, err), kExitDone);
        EXPECT_FALSE(room.text.empty());
    }
}

}  // namespace
