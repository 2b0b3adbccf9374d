#include "cli/table.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/parallel.h"
#include "cli/status.h"
#include "model/texts.h"
#include "sheet/messages.h"

namespace strivola::cli {

using sheet::EquivalenceTable;
using sheet::TableColumn;

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;
// What one thread answers at a time, as a batch's block of lines.
constexpr std::int64_t kBlockRows = 64;

// The table's header and the cells of every row, as the text and the
// records show them: the sheet's columns, each time with its pace when
// asked for.
class Layout {
public:
    Layout(const Options& o, const EquivalenceTable& table)
        : q_(table.Question()), pace_(o.pace), columns_(table.Columns())
    {
        // The text table heads a pace column by its unit alone.
        const bool shortPaceHeads = o.format == Format::Text;
        header_.push_back(table.InputHeading());
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string name = table.Heading(c);
            header_.push_back(name);
            metres_.push_back(pace_ ? PaceMetres(q_, columns_[c].grid, columns_[c].row) : 0);
            if (metres_.back() == 0)
                continue;
            const std::string prefix = shortPaceHeads ? "" : name + " ";
            header_.push_back(prefix + std::string(model::PaceUnit(kPacePerKm)));
            header_.push_back(prefix + std::string(model::PaceUnit(kPacePerMile)));
            header_.push_back(prefix + std::string(model::PaceUnit(kSpeed)));
        }
    }

    const std::vector<std::string>& Header() const { return header_; }

    // The cells of an answered row, handed to a TextTable or a RecordWriter.
    template <typename Row>
    void Emit(const sheet::TableRow& answered, Row& row) const
    {
        const sheet::Equivalence& eq = *answered.outcome.answer;
        row.Cell(answered.input);
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const sheet::TSportRes& res = sheet::ResultOf(eq, columns_[c]);
            row.Cell(res.Text);
            if (metres_[c] == 0)
                continue;
            const PaceCells p = PaceOf(res.Value, metres_[c], q_.decimalSeparator);
            row.Cell(p.perKm);
            row.Cell(p.perMile);
            row.Cell(p.kmh);
        }
        row.EndRow();
    }

    // A refused row: its input, the message, and empty cells to keep the count.
    template <typename Row>
    void EmitRefusal(const sheet::TableRow& refused, Row& row) const
    {
        row.Cell(refused.input);
        row.Cell(refused.outcome.message);
        for (std::size_t i = 2; i < header_.size(); ++i)
            row.Cell({});
        row.EndRow();
    }

private:
    const Question& q_;
    bool pace_;
    const std::vector<TableColumn>& columns_;
    std::vector<double> metres_;  // a paced column's distance; 0 for no pace
    std::vector<std::string> header_;
};

// Hands rows to the sink in large pieces; the first failed write ends it.
class Buffered {
public:
    Buffered(ByteSink& out, std::ostream& err) : out_(out), err_(err) {}
    std::string& Text() { return text_; }
    bool Flush(bool always = true)
    {
        if (!always && text_.size() < kBuffer)
            return true;
        const bool ok = WriteOrReport(out_, text_, err_);
        text_.clear();
        return ok;
    }

private:
    ByteSink& out_;
    std::ostream& err_;
    std::string text_;
};

// One row worked out ahead of its writing.
struct RowAnswer {
    bool answered = false;
    int status = kExitDone;  // of a refused row
    std::string input;       // for a refused row: its result in canonical notation
    std::string message;     // for a refused row in the text table
    std::string text;        // its JSON object or its record
    TextTable::Row cells;    // for the text table
};

// Rows first..first+count-1 of the table, answered on a thread of the pool.
struct RowBlock {
    std::int64_t first = 0;
    std::int64_t count = 0;
    std::vector<RowAnswer> rows = std::vector<RowAnswer>(kBlockRows);
};

std::string FieldName(sheet::RangeField field)
{
    switch (field) {
        case sheet::RangeField::From:
            return "--from";
        case sheet::RangeField::To:
            return "--to";
        case sheet::RangeField::Step:
            break;
    }
    return "--step";
}

}  // namespace

RangeReport ReportOf(const sheet::RangeRefusal& refusal, const sheet::RangeTexts& texts,
                     const sheet::Question& q)
{
    using Kind = sheet::RangeRefusal::Kind;
    const std::string field = FieldName(refusal.field);
    switch (refusal.kind) {
        case Kind::BadFormat:
            return {kExitFormat, field + ": " + std::string(sheet::Message(sheet::kBadFormatText))};
        case Kind::TooLarge:
            return {kExitUsage,
                    field + ": " + std::string(sheet::Message(sheet::kTooLargeForTableText))};
        case Kind::StepNotPositive:
        case Kind::StepNegative:
        case Kind::StepTooFine:
            return {kExitUsage, field + ": " + sheet::StepRefusalText(refusal.kind, q) + ": «" +
                                    texts.step + "»"};
        case Kind::TooManyRows:
            break;
    }
    return {kExitUsage, model::Args(model::Tr("Cli", "в таблице было бы %1 строк, больше %2"),
                                    {std::to_string(refusal.rows), std::to_string(kMaxTableRows)})};
}

int WriteTable(const Options& o, const sheet::ResultRange& range, ByteSink& out, std::ostream& err)
{
    const EquivalenceTable table(o.question, range, o.columns);
    const Question& q = table.Question();
    const Layout layout(o, table);
    const Delimited kind = DelimitedOf(o.format);
    Buffered buffer(out, err);
    TextTable text(o.format == Format::Text ? layout.Header() : std::vector<std::string>{});
    if (o.format == Format::Text)
        text.Reserve(static_cast<std::size_t>(range.count), 8);

    if (o.format == Format::Json)
        buffer.Text() += "[";
    else if (o.format != Format::Text)
        AppendRecord(buffer.Text(), kind, layout.Header());

    const auto answerRow = [&](std::int64_t i, RowAnswer& a) {
        const sheet::TableRow row = table.Row(i);
        a.answered = row.outcome.answer.has_value();
        a.text.clear();
        a.cells.Clear();
        RecordWriter record(a.text, kind);
        if (a.answered) {
            if (o.format == Format::Json)
                AppendAnswerJson(a.text, q, *row.outcome.answer);
            else if (o.format == Format::Text)
                layout.Emit(row, a.cells);
            else
                layout.Emit(row, record);
            return;
        }
        a.status = StatusOf(row.outcome);
        a.input = row.input;
        a.message = row.outcome.message;
        if (o.format == Format::Json)
            a.text = FailureJson(row.outcome, "row", i + 1, row.input);
        else if (o.format != Format::Text)
            layout.EmitRefusal(row, record);
    };

    std::vector<RowBlock> ring(2 * AnswerThreads());
    std::int64_t next = 0;
    int status = kExitDone;
    const auto fill = [&](RowBlock& b) {
        if (next == range.count)
            return false;
        b.first = next;
        b.count = std::min(kBlockRows, range.count - next);
        next += b.count;
        return true;
    };
    const auto answer = [&](RowBlock& b) {
        for (std::int64_t k = 0; k < b.count; ++k)
            answerRow(b.first + k, b.rows[static_cast<std::size_t>(k)]);
    };
    const auto take = [&](RowBlock& b) {
        for (std::int64_t k = 0; k < b.count; ++k) {
            const RowAnswer& a = b.rows[static_cast<std::size_t>(k)];
            if (!a.answered && status == kExitDone)
                status = a.status;
            if (o.format == Format::Json && b.first + k > 0)
                buffer.Text() += ",\n";
            if (o.format != Format::Text)
                buffer.Text() += a.text;
            else if (a.answered)
                text.Add(a.cells);
            else
                text.AddNote(a.input, a.message);
        }
        return buffer.Flush(false);
    };
    if (!AnswerInOrder(ring, AnswerThreads(), fill, answer, take))
        return kExitIo;
    if (o.format == Format::Json)
        buffer.Text() += "]\n";
    if (!buffer.Flush())
        return kExitIo;
    if (o.format == Format::Text &&
        !text.Write([&](std::string_view piece) { return WriteOrReport(out, piece, err); }))
        return kExitIo;
    return status;
}

}  // namespace strivola::cli
