#include "cli/batch.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/io.h"
#include "cli/json_writer.h"
#include "cli/line_reader.h"
#include "cli/output.h"
#include "cli/parallel.h"
#include "cli/status.h"
#include "model/texts.h"

namespace strivola::cli {
namespace {

// A block is what one thread answers at a time: small enough that the
// threads share the work evenly, large enough that handing it over is free.
constexpr std::size_t kBlockLines = 64;
constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
// Input held by the blocks in flight, so memory stays flat whatever the input.
constexpr std::size_t kBytesInFlight = std::size_t{4} << 20;
// A slot that once held a long line gives its room back above this, or
// long lines spread over many blocks would pile up in the slots.
constexpr std::size_t kKeptRoom = std::size_t{64} << 10;
// A block's answers keep their room from use to use up to this.
constexpr std::size_t kKeptAnswers = std::size_t{1} << 20;
// How much of a line too long to read is echoed back in its refusal.
constexpr std::size_t kLongLineEcho = 256;
// Every write but the last holds whole lines and at least this much.
constexpr std::size_t kWriteAtLeast = std::size_t{1} << 16;

// The start of a line that was too long to keep, cut at a character.
std::string LongLineEcho(const std::string& text)
{
    std::size_t cut = std::min(text.size(), kLongLineEcho);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

Outcome LongLineRefusal()
{
    Outcome o;
    o.failure = FailureKind::Format;
    o.message = model::Tr("Cli", kLongLineMessage);
    return o;
}

struct Block {
    std::vector<InputLine> lines = std::vector<InputLine>(kBlockLines);
    std::size_t count = 0;
    std::size_t bytes = 0;
    long long first = 0;     // the number of its first line, from 1
    std::string out;         // an answer a line; keeps its room from use to use
    int status = kExitDone;  // of its first refused line
};

void AnswerBlock(const Calculator& calc, Block& b)
{
    b.out.clear();
    b.status = kExitDone;
    JsonWriter w(b.out);  // one for the block: its room is made once, not per line
    for (std::size_t i = 0; i < b.count; ++i) {
        const InputLine& line = b.lines[i];
        // Made in place rather than moved: an answer holds some forty texts.
        const Outcome o = line.tooLong ? LongLineRefusal() : calc.Evaluate(line.text);
        if (o.answer) {
            AppendAnswerJson(w, calc.Question(), *o.answer);
        } else {
            const long long number = b.first + static_cast<long long>(i);
            w.Raw(
                FailureJson(o, "line", number, line.tooLong ? LongLineEcho(line.text) : line.text));
            if (b.status == kExitDone)
                b.status = StatusOf(o);
        }
        w.Raw("\n");
    }
}

// Writes the answers as they come in pieces of whole lines, copying only
// what is left over at the end of a block.
class LineWriter {
public:
    LineWriter(ByteSink& out, std::ostream& err) : out_(out), err_(err) {}

    bool Add(std::string_view text)
    {
        if (!carry_.empty()) {
            if (carry_.size() + text.size() < kWriteAtLeast) {
                carry_ += text;
                return true;
            }
            const std::size_t cut = LineEnd(text, kWriteAtLeast - carry_.size());
            carry_.append(text.substr(0, cut));
            text.remove_prefix(cut);
            if (!WriteOrReport(out_, carry_, err_))
                return false;
            carry_.clear();
        }
        while (text.size() >= kWriteAtLeast) {
            const std::size_t cut = LineEnd(text, kWriteAtLeast);
            if (!WriteOrReport(out_, text.substr(0, cut), err_))
                return false;
            text.remove_prefix(cut);
        }
        carry_ = text;
        return true;
    }

    bool Finish() { return WriteOrReport(out_, carry_, err_); }

private:
    // Just past the end of the line that holds the byte at least-1.
    static std::size_t LineEnd(std::string_view text, std::size_t least)
    {
        const std::size_t end = text.find('\n', least - 1);
        return end == std::string_view::npos ? text.size() : end + 1;
    }

    ByteSink& out_;
    std::ostream& err_;
    std::string carry_;
};

// Reads up to a block of lines into b; the status of the last read.
LineReader::Status Fill(LineReader& reader, Block& b)
{
    b.count = 0;
    b.bytes = 0;
    LineReader::Status got = LineReader::Status::Line;
    while (b.count < kBlockLines && b.bytes < kBlockBytes &&
           (got = reader.Next(b.lines[b.count])) == LineReader::Status::Line)
        b.bytes += b.lines[b.count++].text.size();
    return got;
}

}  // namespace

// The main thread reads blocks ahead and writes them back in order while
// the pool answers them.
int RunBatch(const Calculator& calc, ByteSource& in, ByteSink& out, std::ostream& err)
{
    const std::size_t threads = AnswerThreads();
    std::vector<Block> ring(2 * threads);
    LineReader reader(in);
    LineWriter writer(out, err);
    std::size_t bytesInFlight = 0;
    long long number = 0;
    int status = kExitDone;
    LineReader::Status got = LineReader::Status::Line;
    const auto fill = [&](Block& b) {
        if (got != LineReader::Status::Line || bytesInFlight >= kBytesInFlight)
            return false;
        got = Fill(reader, b);
        if (b.count == 0)
            return false;
        b.first = number + 1;
        number += static_cast<long long>(b.count);
        bytesInFlight += b.bytes;
        return true;
    };
    const auto answer = [&calc](Block& b) { AnswerBlock(calc, b); };
    const auto take = [&](Block& b) {
        if (status == kExitDone)
            status = b.status;
        if (!writer.Add(b.out))
            return false;
        // A block that answered long refusals gives its room back, or every
        // block of the ring would keep megabytes it rarely needs again.
        if (b.out.capacity() > kKeptAnswers)
            std::string().swap(b.out);
        bytesInFlight -= b.bytes;
        for (std::size_t i = 0; i < b.count; ++i) {
            if (b.lines[i].text.capacity() > kKeptRoom)
                std::string().swap(b.lines[i].text);
        }
        return true;
    };
    if (!AnswerInOrder(ring, threads, fill, answer, take))
        return kExitIo;
    // What was answered is written even when a read error ends the run.
    if (!writer.Finish())
        return kExitIo;
    if (got == LineReader::Status::Error) {
        Complain(err) << model::Arg(model::Tr("Cli", "ошибка чтения: %1"), in.Failure()) << '\n';
        return kExitIo;
    }
    return status;
}

}  // namespace strivola::cli
