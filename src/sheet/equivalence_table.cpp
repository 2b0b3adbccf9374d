/*
 * Reads a typed range and lays out a table of equivalents from it. ReadRange turns the three texts
 * into whole units and gives either a ResultRange or the first refusal with its field. The
 * constructor then fixes the question and the columns, and nothing changes them afterwards, so
 * rows can be asked for in any order. Row writes the i-th value as text and has the Calculator
 * evaluate it as a typed entry, and ResultOf picks one column's cell out of such an answer.
 */
#include "sheet/equivalence_table.h"

#include <cmath>

#include "model/events.h"
#include "sheet/messages.h"
#include "sheet/metres.h"
#include "sheet/row_notation.h"

namespace strivola::sheet {

namespace {

constexpr std::string_view kInputHead = STRIVOLA_TEXT("Messages", "Ввод: %1");

// Blanks and NULs alone: what a notation reads as 0 once trimmed.
bool IsBlank(std::string_view text)
{
    // The length is given because a view made from the bare literal would end before the NUL. An
    // empty text has nothing to find either, so it counts as blank.
    return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

// A minus anywhere but in an exponent ("1e-5" is a mark): a time's
// seconds field may carry the sign, and "-0" of "-0,10" is 0.
bool WrittenNegative(std::string_view text)
{
    // The test for i == 0 comes first so that text[i - 1] is never read before the start. "-1e-5"
    // is negative by its first character, "1e-5" is not.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && (i == 0 || (text[i - 1] != 'e' && text[i - 1] != 'E')))
            return true;
    }
    return false;
}

// A step that is not 0 as written. A time's notation drops the digits past
// its ten thousandths, so "0,00005" reads as 0 though it is not.
bool WrittenPositive(std::string_view text, double read, bool time)
{
    // For a time, "0,00005" reads as 0 but holds a 5, so it counts as positive; "0,0000" does not.
    // A mark is judged by its value alone.
    return read > 0 || (time && text.find_first_of("123456789") != std::string_view::npos);
}

// A table names its distances as strivola-calc writes metres, "1609.344"
// whatever the separator or the noughts they were typed with: the window's
// table and strivola-calc's are one layout, byte for byte, and a distance's
// name never needs a CSV field quoted.
Question WithMetresNamed(Question q)
{
    // Only the names change: the metres that the coefficients are computed from stay as they were.
    for (std::size_t i = 0; i < q.metres.size() && i < q.metreTexts.size(); ++i)
        q.metreTexts[i] = MetresText(q.metres[i]);
    return q;
}

}  // namespace

std::string StepRefusalText(RangeRefusal::Kind kind, const Question& q)
{
    using Kind = RangeRefusal::Kind;
    switch (kind) {
        case Kind::StepNegative:
            return std::string(Message(kStepNegativeText));
        case Kind::StepTooFine: {
            // A range from 0 in steps of one unit: its row 1 is the smallest step the row can
            // take, written with the question's separator.
            const ResultRange unit{IsTimeRow(q.grid, q.row), 0, 1, 2};
            return model::Arg(Message(kStepTooFineText), unit.Text(1, q.decimalSeparator));
        }
        default:
            // Kinds that are not about the step would land here too, so callers pass only the
            // three step kinds.
            return std::string(Message(kStepNotPositiveText));
    }
}

std::variant<ResultRange, RangeRefusal> ReadRange(const Question& q, const RangeTexts& texts)
{
    using Kind = RangeRefusal::Kind;
    const bool time = IsTimeRow(q.grid, q.row);
    const std::pair<RangeField, const std::string*> fields[] = {{RangeField::From, &texts.from},
                                                                {RangeField::To, &texts.to},
                                                                {RangeField::Step, &texts.step}};
    std::int64_t units[3] = {};
    for (int k = 0; k < 3; ++k) {
        const auto [field, text] = fields[k];
        double v = 0;
        // Blankness is tested before parsing, since ParseRow could accept a blank as a value.
        if (IsBlank(*text) || !ParseRow(q.grid, q.row, *text, v, q.decimalSeparator))
            return RangeRefusal{Kind::BadFormat, field};
        // Written as a negated "less than" so that NaN is refused along with large values of
        // either sign, before the conversion to whole units.
        if (!(std::fabs(v) < kLargestRangeResult))
            return RangeRefusal{Kind::TooLarge, field};
        // Judged by the text, because the value can lose the sign, and before the unit test, which
        // would call a tiny negative step too fine. From and to are not refused for a minus here.
        if (field == RangeField::Step && WrittenNegative(*text))
            return RangeRefusal{Kind::StepNegative, field};
        units[k] = ResultUnits(v, time);
        if (field == RangeField::Step && units[k] <= 0)
            return RangeRefusal{
                WrittenPositive(*text, v, time) ? Kind::StepTooFine : Kind::StepNotPositive, field};
    }
    // The loop has left a step of at least one unit, so the row count is never worked out from a
    // zero or negative step.
    const ResultRange range = ResultRange::Between(time, units[0], units[1], units[2]);
    if (range.count > kMaxTableRows)
        return RangeRefusal{Kind::TooManyRows, RangeField::Step, range.count};
    return range;
}

std::vector<TableColumn> AllTableColumns()
{
    std::vector<TableColumn> all;
    for (int i = 1; i <= model::kMenEvents; ++i)
        all.push_back({Grid::Men, i});
    for (int i = 1; i <= model::kWomenEvents; ++i)
        all.push_back({Grid::Women, i});
    all.push_back({Grid::Dist, 0});
    return all;
}

// Spreads each Dist entry, whatever its row, into one column per distance, in place. With two
// distances, {Men 1, Dist 0} becomes Men 1, Dist 1, Dist 2; with none, the Dist entry disappears.
EquivalenceTable::EquivalenceTable(sheet::Question q, ResultRange range,
                                   const std::vector<TableColumn>& columns)
    : calc_(WithMetresNamed(std::move(q))), range_(range)
{
    // Read through calc_, since q has already been moved from.
    const int distances = static_cast<int>(Question().metres.size());
    for (const TableColumn& c : columns) {
        if (c.grid != Grid::Dist) {
            columns_.push_back(c);
            continue;
        }
        for (int r = 1; r <= distances; ++r)
            columns_.push_back({Grid::Dist, r});
    }
}

std::string EquivalenceTable::InputHeading() const
{
    const sheet::Question& q = Question();
    return model::Arg(Message(kInputHead), RowNameOf(q, q.grid, q.row));
}

std::string EquivalenceTable::Heading(std::size_t column) const
{
    const TableColumn& c = columns_[column];
    return RowNameOf(Question(), c.grid, c.row);
}

std::string EquivalenceTable::ExactText(std::int64_t i) const
{
    return range_.Text(i, Question().decimalSeparator);
}

std::string EquivalenceTable::InputText(std::int64_t i) const
{
    const sheet::Question& q = Question();
    double value = 0;
    // Parsing the exact text and formatting the value again gives the notation the sheet would
    // show.
    ParseRow(q.grid, q.row, ExactText(i), value, q.decimalSeparator);
    return FormatRow(q.grid, q.row, value, q.decimalSeparator);
}

TableRow EquivalenceTable::Row(std::int64_t i) const
{
    const sheet::Question& q = Question();
    TableRow row;
    // The exact text is evaluated, not the displayed one, so digits the notation hides still count
    // in the answer.
    row.outcome = calc_.Evaluate(ExactText(i));
    // A refused row has no computed sheet to take its own text from, so the input is formatted
    // separately and the row still shows which result failed.
    if (row.outcome.answer)
        row.input = std::string(ResultOf(*row.outcome.answer, {q.grid, q.row}).Text);
    else
        row.input = InputText(i);
    return row;
}

// Events are indexed by their 1-based row directly, distances from 0, so Dist row 1 is
// distances[0]. A Dist column with row 0 must be spread by the constructor before it comes here.
// The reference points into eq and lives no longer than it.
const TSportRes& ResultOf(const Equivalence& eq, const TableColumn& column)
{
    switch (column.grid) {
        case Grid::Men:
            return eq.men[column.row];
        case Grid::Women:
            return eq.women[column.row];
        default:
            return eq.distances[column.row - 1];
    }
}

}  // namespace strivola::sheet
