/*
 * Compares the cells a screen shows with the sheet's records, and the records with the two levels,
 * and gathers each disagreement as a line of text. SheetProblems hands its arguments to a Checker,
 * whose passes over the men's rows, the women's rows, the distances and the levels share one
 * problem list and one count of differing cells. Whether a last edit is given decides how strict
 * the passes are: with one, rows other than its source must match the level's notation exactly;
 * without one, a row may differ if its own value yields the level.
 */
#include "support/sheet_check.h"

#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"

namespace strivola::testing {
namespace {

using sheet::Grid;

// Serves one run: the problem list is moved out at the end and the count is not reset.
class Checker {
public:
    Checker(const sheet::Sheet& s, const SheetScreen& screen, const std::optional<LastEdit>& edit)
        : s_(s), screen_(screen), edit_(edit)
    {
    }

    std::vector<std::string> Run()
    {
        CheckMen();
        CheckWomen();
        CheckDistances();
        CheckLevels();
        // One differing cell is let through when no edit is known; two give "2 cells differ from
        // their records".
        if (!edit_ && differing_ > 1)
            problems_.push_back(std::to_string(differing_) + " cells differ from their records");
        // A member is not moved implicitly on return, so without std::move the list would be
        // copied.
        return std::move(problems_);
    }

private:
    // With no edit given, no row is a source or pending.
    bool IsSource(Grid g, int row) const { return edit_ && edit_->grid == g && edit_->row == row; }
    bool IsPending(Grid g, int row) const
    {
        return edit_ && edit_->pendingGrid == g && edit_->pendingRow == row;
    }

    // The cell against its record; a random run counts the differences.
    void CompareCell(Grid g, const sheet::GridPort& grid, int row, const std::string& record,
                     const char* what)
    {
        // Only the shown cell is excused here; CompareRecord still checks the pending row's
        // record.
        if (IsPending(g, row))
            return;
        const std::string shown = grid.Cell(1, row);
        if (shown == record)
            return;
        if (edit_)
            problems_.push_back(std::string(what) + " " + std::to_string(row) + " shows «" + shown +
                                "», its record holds «" + record + "»");
        else
            ++differing_;
    }

    // A row's record against the notation of its result at the level.
    void CompareRecord(Grid g, int row, const std::string& text, const std::string& expected,
                       double levelOfRow, double level, const char* what)
    {
        const bool source = IsSource(g, row);
        if (source || !edit_) {
            if (source || text != expected) {
                // The sheet computed its level from this very value.
                if (levelOfRow != level)
                    problems_.push_back(std::string(what) + " " + std::to_string(row) +
                                        " is not of the level " + std::to_string(level));
            }
            return;
        }
        if (text != expected)
            problems_.push_back(std::string(what) + " " + std::to_string(row) + " holds «" + text +
                                "», the level gives «" + expected + "»");
    }

    void CheckMen()
    {
        // Events count from 1, in the records as in the grid rows, so the index serves both.
        for (int i = 1; i <= model::kMenEvents; ++i) {
            const sheet::TSportRes& r = s_.MenRes[i];
            CompareCell(Grid::Men, screen_.men, i, r.Text, "men's row");
            // The 0 is a filler: CompareRecord reads this level only for the source row or when
            // there is no edit.
            CompareRecord(Grid::Men, i, r.Text,
                          model::FormatEvent(model::Sex::Men, i, model::MenResult(i, s_.MenLevel),
                                             screen_.separator),
                          IsSource(Grid::Men, i) || !edit_ ? model::MenLevelOf(i, r.Value) : 0,
                          s_.MenLevel, "men's row");
        }
    }

    void CheckWomen()
    {
        for (int i = 1; i <= model::kWomenEvents; ++i) {
            const sheet::TSportRes& r = s_.WomenRes[i];
            CompareCell(Grid::Women, screen_.women, i, r.Text, "women's row");
            CompareRecord(
                Grid::Women, i, r.Text,
                model::FormatEvent(model::Sex::Women, i, model::WomenResult(i, s_.WomenLevel),
                                   screen_.separator),
                IsSource(Grid::Women, i) || !edit_ ? model::WomenLevelOf(i, r.Value) : 0,
                s_.WomenLevel, "women's row");
        }
    }

    void CheckDistances()
    {
        const int count = s_.RunResList->Count;
        // Row 0 is not a distance, so 3 distances need 4 rows. On a mismatch the pass stops, as
        // the loop below would pair rows and records that do not correspond.
        if (screen_.dist.RowCount() != count + 1) {
            problems_.push_back("the distance grid has " + std::to_string(screen_.dist.RowCount()) +
                                " rows for " + std::to_string(count) + " distances");
            return;
        }
        const double level = screen_.menChecked ? s_.MenLevel : s_.WomenLevel;
        for (int r = 1; r <= count; ++r) {
            // Grid rows start at 1 and list items at 0: row 1 shows Items[0].
            const sheet::TRunResRec& rec = s_.RunResList->Items[r - 1];
            CompareCell(Grid::Dist, screen_.dist, r, rec.Text, "distance row");
            double metres = 0;
            if (!model::StrToFloat(screen_.dist.Cell(0, r), metres, screen_.separator) ||
                metres != rec.Dist)
                problems_.push_back("distance row " + std::to_string(r) +
                                    " shows another distance");
            // The model takes the distance in hundreds of metres: 1000 becomes 10.
            const std::string expected =
                model::FormatTimeRes(model::TimeForLevel(rec.Dist / 100, level));
            if (IsSource(Grid::Dist, r) || rec.Text == expected)
                continue;
            // After an edit a differing text is a problem at once; without one, it passes if its
            // value gives exactly this level.
            if (edit_ || model::LevelForTime(rec.Dist / 100, rec.Value) != level)
                problems_.push_back("distance row " + std::to_string(r) + " holds «" + rec.Text +
                                    "», the level gives «" + expected + "»");
        }
    }

    // The two levels belong together, whichever way the last edit went.
    void CheckLevels()
    {
        // Converting there and back need not restore a double exactly, so without an edit one
        // matching direction is enough.
        const bool menFromWomen = s_.MenLevel == model::WomenToMenLevel(s_.WomenLevel);
        const bool womenFromMen = s_.WomenLevel == model::MenToWomenLevel(s_.MenLevel);
        bool ok = menFromWomen || womenFromMen;
        if (edit_) {
            // A distance edit counts for the level that is checked, so with the women's level
            // chosen the men's must follow from it.
            const bool fromWomen =
                edit_->grid == Grid::Women || (edit_->grid == Grid::Dist && !screen_.menChecked);
            ok = fromWomen ? menFromWomen : womenFromMen;
        }
        if (!ok)
            problems_.push_back("the two levels do not belong together");
    }

    // References, not copies: the arguments must outlive the Checker.
    const sheet::Sheet& s_;
    const SheetScreen& screen_;
    const std::optional<LastEdit>& edit_;
    std::vector<std::string> problems_;
    int differing_ = 0;
};

}  // namespace

std::vector<std::string> SheetProblems(const sheet::Sheet& s, const SheetScreen& screen,
                                       const std::optional<LastEdit>& edit)
{
    // The temporary lives until the end of this statement, so its references stay valid throughout
    // the run.
    return Checker(s, screen, edit).Run();
}

std::string JoinProblems(const std::vector<std::string>& problems)
{
    // Each problem ends with a newline, the last included; no problems give an empty string.
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    return all;
}

}  // namespace strivola::testing
