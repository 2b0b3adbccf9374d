/*
 * Works out table rows by entering each result of the range into a sheet made of the main window's
 * distances and, if needed, the source's own. The constructor settles which sheet row takes the
 * input; At then plans the entry and copies the equivalents, or the refusal message, into a
 * TableRow. Nothing is kept between calls.
 */
#include "app/table_rows.h"

#include <algorithm>

#include "model/events.h"
#include "sheet/commit.h"
#include "sheet/messages.h"

namespace strivola::app {

namespace {

constexpr int kClassicColumns = model::kMenEvents + model::kWomenEvents;

}  // namespace

// distanceColumns_ is counted from sheetMetres_, since distances.metres has been moved from by
// then; sheetMetres_ must therefore stay declared before it.
TableRows::TableRows(const TableSource& source, const TableRange& range, TableDistances distances)
    : source_(source),
      range_(range),
      sheetMetres_(std::move(distances.metres)),
      sheetTexts_(std::move(distances.texts)),
      distanceColumns_(static_cast<int>(sheetMetres_.size())),
      menChecked_(distances.menChecked),
      decimalSeparator_(std::move(distances.decimalSeparator))
{
    sourceRow_ = source_.event;
    if (source_.grid == sheet::Grid::Dist) {
        // As strivola-calc does: a distance already in the list is that row.
        const auto found = std::find(sheetMetres_.begin(), sheetMetres_.end(), source_.metres);
        // With distances 1000 and 5000, a source of 3000 is appended as row 3 while
        // distanceColumns_ stays 2, so it takes input but gets no column. A source of 5000 is row
        // 2 and nothing is added.
        if (found == sheetMetres_.end()) {
            sheetMetres_.push_back(source_.metres);
            sheetTexts_.push_back(source_.metresText);
            sourceRow_ = static_cast<int>(sheetMetres_.size());
        } else {
            sourceRow_ = static_cast<int>(found - sheetMetres_.begin()) + 1;
        }
    }
}

int TableRows::resultColumns() const
{
    return kClassicColumns + distanceColumns_;
}

// The column must lie in 0 to resultColumns(). The first distance column, kClassicColumns + 1,
// reads sheetTexts_[0].
std::string TableRows::Heading(int column) const
{
    if (column == 0)
        return sheet::RowName(source_.grid, source_.event, source_.metresText);
    if (column <= model::kMenEvents)
        return sheet::RowName(sheet::Grid::Men, column, {});
    if (column <= kClassicColumns)
        return sheet::RowName(sheet::Grid::Women, column - model::kMenEvents, {});
    return sheet::RowName(sheet::Grid::Dist, 0, sheetTexts_[column - kClassicColumns - 1]);
}

TableRow TableRows::At(int row) const
{
    TableRow out;
    out.input = range_.TextAt(row);
    // The result in full, exactly from + i·step, whatever the notation
    // shows of it.
    const sheet::CommitPlan plan = sheet::PlanEntry(source_.grid, sourceRow_, range_.ExactText(row),
                                                    {sheetMetres_, menChecked_}, decimalSeparator_);
    if (plan.kind == sheet::CommitPlan::Kind::BadFormat) {
        out.message = std::string(sheet::kBadFormatText);
        return out;
    }
    // The failed row counts from 1 and may be the appended source distance, so it is checked
    // against sheetTexts_ and not distanceColumns_. Any other failure passes an empty distance
    // text.
    if (plan.kind != sheet::CommitPlan::Kind::Accepted) {
        const std::string_view distance =
            plan.failedGrid == sheet::Grid::Dist && plan.failedRow >= 1 &&
                    plan.failedRow <= static_cast<int>(sheetTexts_.size())
                ? std::string_view(sheetTexts_[static_cast<std::size_t>(plan.failedRow - 1)])
                : std::string_view();
        out.message = sheet::OutOfRangeMessage(plan.failedGrid, plan.failedRow, distance);
        return out;
    }
    const sheet::Equivalence& eq = plan.next;
    out.cells.reserve(static_cast<std::size_t>(resultColumns()));
    // The events are indexed from 1 and the distances from 0. The order here must match Heading.
    for (int i = 1; i <= model::kMenEvents; ++i)
        out.cells.push_back(eq.men[i].Text);
    for (int i = 1; i <= model::kWomenEvents; ++i)
        out.cells.push_back(eq.women[i].Text);
    for (int d = 0; d < distanceColumns_; ++d)
        out.cells.push_back(eq.distances[static_cast<std::size_t>(d)].Text);
    return out;
}

}  // namespace strivola::app
