#include "cli/table.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/parallel.h"
#include "cli/status.h"
#include "sheet/messages.h"
#include "sheet/row_notation.h"

namespace strivola::cli {

using sheet::Grid;

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;
constexpr std::string_view kInputHead = "Ввод: ";

bool ParseRow(const Question& q, std::string_view text, double& value)
{
    return sheet::ParseRow(q.grid, q.row, text, value, q.decimalSeparator);
}

std::string FormatRow(const Question& q, double value)
{
    return sheet::FormatRow(q.grid, q.row, value, q.decimalSeparator);
}

// A result's cell of a table: one classic row, or one distance row.
struct Cell {
    Grid grid;
    int row;
    double metres;  // for the pace; 0 for a mark
};

std::vector<Cell> CellsOf(const Options& o)
{
    std::vector<Cell> cells;
    const Question& q = o.question;
    for (const Column& c : o.columns) {
        if (c.grid != Grid::Dist) {
            cells.push_back({c.grid, c.row, PaceMetres(q, c.grid, c.row)});
            continue;
        }
        for (int r = 1; r <= static_cast<int>(q.metres.size()); ++r)
            cells.push_back({Grid::Dist, r, q.metres[r - 1]});
    }
    return cells;
}

const sheet::TSportRes& ResultOf(const sheet::Equivalence& eq, Grid grid, int row)
{
    switch (grid) {
        case Grid::Men:
            return eq.men[row];
        case Grid::Women:
            return eq.women[row];
        default:
            return eq.distances[row - 1];
    }
}

// The header and the cells of every row, as the text and the records show them.
class Layout {
public:
    explicit Layout(const Options& o) : q_(o.question), pace_(o.pace), cells_(CellsOf(o))
    {
        // The text table heads a pace column by its unit alone.
        const bool shortPaceHeads = o.format == Format::Text;
        header_.push_back(std::string(kInputHead) + RowNameOf(q_, q_.grid, q_.row));
        for (const Cell& c : cells_) {
            const std::string name = RowNameOf(q_, c.grid, c.row);
            header_.push_back(name);
            if (!Paced(c))
                continue;
            const std::string prefix = shortPaceHeads ? "" : name + " ";
            header_.push_back(prefix + std::string(kPacePerKm));
            header_.push_back(prefix + std::string(kPacePerMile));
            header_.push_back(prefix + std::string(kSpeed));
        }
    }

    const std::vector<std::string>& Header() const { return header_; }

    // The cells of an answered row, handed to a TextTable or a RecordWriter.
    template <typename Row>
    void Emit(const sheet::Equivalence& eq, Row& row) const
    {
        row.Cell(ResultOf(eq, q_.grid, q_.row).Text);
        for (const Cell& c : cells_) {
            const sheet::TSportRes& res = ResultOf(eq, c.grid, c.row);
            row.Cell(res.Text);
            if (!Paced(c))
                continue;
            const PaceCells p = PaceOf(res.Value, c.metres, q_.decimalSeparator);
            row.Cell(p.perKm);
            row.Cell(p.perMile);
            row.Cell(p.kmh);
        }
        row.EndRow();
    }

    // A refused row: its input, the message, and empty cells to keep the count.
    template <typename Row>
    void EmitRefusal(std::string_view input, std::string_view message, Row& row) const
    {
        row.Cell(input);
        row.Cell(message);
        for (std::size_t i = 2; i < header_.size(); ++i)
            row.Cell({});
        row.EndRow();
    }

private:
    bool Paced(const Cell& c) const { return pace_ && c.metres != 0; }

    const Question& q_;
    bool pace_;
    std::vector<Cell> cells_;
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
    Outcome outcome;
    std::string input;     // for a refused row: its result in canonical notation
    std::string text;      // its JSON object or its record
    TextTable::Row cells;  // for the text table
};

}  // namespace

std::variant<TableRows, RangeRefusal> ReadRows(const Question& q, const TableRange& range)
{
    const bool time = sheet::IsTimeRow(q.grid, q.row);
    std::int64_t units[3] = {};
    const std::pair<const char*, const std::string*> texts[] = {
        {"--from", &range.from}, {"--to", &range.to}, {"--step", &range.step}};
    for (int k = 0; k < 3; ++k) {
        double v = 0;
        if (!ParseRow(q, *texts[k].second, v))
            return RangeRefusal{kExitFormat, std::string(texts[k].first) + ": " +
                                                 std::string(sheet::kBadFormatText)};
        if (!(std::fabs(v) < sheet::kLargestRangeResult))
            return RangeRefusal{
                kExitUsage, std::string(texts[k].first) + ": результат слишком велик для таблицы"};
        units[k] = sheet::ResultUnits(v, time);
    }
    if (units[2] <= 0)
        return RangeRefusal{kExitUsage, "шаг --step должен быть больше нуля: «" + range.step + "»"};
    const TableRows rows = TableRows::Between(time, units[0], units[1], units[2]);
    if (rows.count > kMaxTableRows)
        return RangeRefusal{kExitUsage, "в таблице было бы " + std::to_string(rows.count) +
                                            " строк, больше " + std::to_string(kMaxTableRows)};
    return rows;
}

int WriteTable(const Options& o, const TableRows& rows, ByteSink& out, std::ostream& err)
{
    const Question& q = o.question;
    const Calculator calc(q);
    const Layout layout(o);
    const Delimited kind = DelimitedOf(o.format);
    Buffered buffer(out, err);
    TextTable text(o.format == Format::Text ? layout.Header() : std::vector<std::string>{});
    if (o.format == Format::Text)
        text.Reserve(static_cast<std::size_t>(rows.count), 8);

    if (o.format == Format::Json)
        buffer.Text() += "[";
    else if (o.format != Format::Text)
        AppendRecord(buffer.Text(), kind, layout.Header());

    // Rows are answered a chunk at a time side by side, then written in order.
    constexpr std::int64_t kChunk = 1024;
    std::vector<RowAnswer> answers(static_cast<std::size_t>(std::min(kChunk, rows.count)));
    int status = kExitDone;
    for (std::int64_t start = 0; start < rows.count; start += kChunk) {
        const std::int64_t count = std::min(kChunk, rows.count - start);
        ForEachIndex(static_cast<std::size_t>(count), [&](std::size_t k) {
            RowAnswer& a = answers[k];
            const std::int64_t i = start + static_cast<std::int64_t>(k);
            const std::string typed = rows.Text(i, q.decimalSeparator);
            a.outcome = calc.Evaluate(typed);
            a.text.clear();
            a.cells.Clear();
            RecordWriter record(a.text, kind);
            if (a.outcome.answer) {
                if (o.format == Format::Json)
                    AppendAnswerJson(a.text, q, *a.outcome.answer);
                else if (o.format == Format::Text)
                    layout.Emit(*a.outcome.answer, a.cells);
                else
                    layout.Emit(*a.outcome.answer, record);
                return;
            }
            double v = 0;
            ParseRow(q, typed, v);
            a.input = FormatRow(q, v);
            if (o.format == Format::Json)
                a.text = FailureJson(a.outcome, "row", i + 1, a.input);
            else if (o.format != Format::Text)
                layout.EmitRefusal(a.input, a.outcome.message, record);
        });
        for (std::int64_t k = 0; k < count; ++k) {
            const RowAnswer& a = answers[static_cast<std::size_t>(k)];
            if (!a.outcome.answer && status == kExitDone)
                status = StatusOf(a.outcome);
            if (o.format == Format::Json && start + k > 0)
                buffer.Text() += ",\n";
            if (o.format != Format::Text)
                buffer.Text() += a.text;
            else if (a.outcome.answer)
                text.Add(a.cells);
            else
                text.AddNote(a.input, a.outcome.message);
            if (!buffer.Flush(false))
                return kExitIo;
        }
    }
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
