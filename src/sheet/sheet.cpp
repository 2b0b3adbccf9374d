/*
 * Keeps the results of the three grids in step with one another. CurGrid and CurRow name the cell
 * whose text awaits a commit; moving to another cell, leaving the grid or pressing Enter commits
 * it, and the pair moves on only if the commit is not refused. CommitCell has the whole
 * recalculation planned first, and Apply then copies it into the records and the cells. Distance
 * rows follow the level of the men or women choice, and a freshness mark lets one changed distance
 * be timed alone. CreateDistanceList must run before SetStartUpState, which reads the list.
 */
#include "sheet/sheet.h"

#include <utility>

#include "model/notation.h"
#include "sheet/commit.h"
#include "sheet/limits.h"
#include "sheet/messages.h"

namespace strivola::sheet {

namespace {

constexpr std::string_view kDistancesCaption = STRIVOLA_TEXT("Messages", "Дистанции");
constexpr std::string_view kAddCaption = STRIVOLA_TEXT("Messages", "Добавить строку");
constexpr std::string_view kEditCaption = STRIVOLA_TEXT("Messages", "Изменить строку");
constexpr std::string_view kDistancePrompt = STRIVOLA_TEXT("Messages", "Введите дистанцию (м)");
constexpr std::string_view kNotANumber = STRIVOLA_TEXT("Messages", "Неправильный формат числа");
constexpr std::string_view kOutOfBounds =
    STRIVOLA_TEXT("Messages", "Число должно быть от 200 до 100000");

// Whatever is not a classic grid counts as the distance grid, so a selection cannot set CurGrid to
// None.
Grid GridOfSender(Grid sender)
{
    return sender == Grid::Men || sender == Grid::Women ? sender : Grid::Dist;
}

}  // namespace

Sheet::Sheet(WindowPort& window) : window_(window) {}

void Sheet::CreateDistanceList()
{
    RunResList = std::make_unique<TRunResList>();
    // The text and the zero value only hold the place of a time until the first recalculation
    // fills them in.
    DefaultRunRes = {"1000", 0, 1000};
    RunResList->Add(DefaultRunRes);
}

void Sheet::DestroyDistanceList()
{
    RunResList.reset();
}

void Sheet::SetStartUpState()
{
    if (started_)
        return;
    started_ = true;
    GridPort& men = window_.GridOf(Grid::Men);
    // SetCurrentCell raises the selection check, which would commit a cell before there are
    // results to compare it with. While this is set, OnSelectCell ignores the men's grid.
    selectDetached_ = true;
    men.SetCurrentCell(1, 1);
    CurRow = 1;
    CurGrid = Grid::Men;
    MenRes[1] = {"10,00", 10.0};
    // Ten seconds over 100 m is inside every row's range at any distance
    // the list can hold, so the first recalculation cannot be refused.
    const Equivalence first =
        Recalculate({Grid::Men, 1, 10.0}, Distances(), window_.DecimalSeparator());
    Apply(first, Grid::Men);
    MenRes[1].Text = "10,00";  // this literal, whatever the locale
    men.SetCell(1, 1, MenRes[1].Text);
    men.SetFocus();
    selectDetached_ = false;
}

std::vector<double> Sheet::DistanceMetres() const
{
    std::vector<double> metres(static_cast<std::size_t>(RunResList->Count));
    for (std::int32_t i = 0; i < RunResList->Count; ++i)
        metres[i] = RunResList->Items[i].Dist;
    return metres;
}

// Returns views of setupMetres_ and setupCoefficients_, not copies, so a setup must not be kept
// past a later call that finds the distances changed.
DistanceSetup Sheet::Distances()
{
    std::vector<double> metres = DistanceMetres();
    // Differing sizes mean that the last attempt failed and left no coefficients, so it is
    // repeated even for the same distances.
    if (metres != setupMetres_ || setupCoefficients_.size() != setupMetres_.size()) {
        // Whatever fails on the way, the coefficients never stand beside
        // distances they were not worked out for.
        setupCoefficients_.clear();
        setupMetres_ = std::move(metres);
        try {
            setupCoefficients_ = DistanceCoefficients(setupMetres_);
        } catch (const model::ModelError&) {
            // A distance no level can time: the recalculation works them out
            // itself and names the row that fails.
        }
    }
    return {setupMetres_, window_.MenChecked(), setupCoefficients_};
}

double Sheet::DistanceLevel() const
{
    return window_.MenChecked() ? MenLevel : WomenLevel;
}

void Sheet::Apply(const Equivalence& next, Grid source)
{
    // The levels are stored before the distances, because ApplyDistances reads DistanceLevel() to
    // record which level its times belong to.
    MenLevel = next.menLevel;
    WomenLevel = next.womenLevel;
    GridPort& men = window_.GridOf(Grid::Men);
    men.BeginUpdate();
    for (int i = 1; i <= model::kMenEvents; ++i) {
        MenRes[i] = next.men[i];
        men.SetCell(1, i, MenRes[i].Text);
    }
    men.EndUpdate();
    GridPort& women = window_.GridOf(Grid::Women);
    women.BeginUpdate();
    for (int i = 1; i <= model::kWomenEvents; ++i) {
        WomenRes[i] = next.women[i];
        women.SetCell(1, i, WomenRes[i].Text);
    }
    women.EndUpdate();
    ApplyDistances(next.distances);
    // ApplyDistances has just marked the column fresh. The typed time need not equal what the
    // model gives at this level, so the mark is withdrawn and the next distance change times all
    // the rows again.
    if (source == Grid::Dist)
        distancesFresh_ = false;  // the edited row keeps its typed time
}

// ApplyDistance compares this level with the current one to decide whether the other rows can stay
// as they are.
void Sheet::MarkDistancesFrom(double level)
{
    distancesFresh_ = true;
    distancesLevel_ = level;
}

void Sheet::StoreDistance(int row, const TSportRes& time)
{
    // Grid rows count from 1 below the header and records from 0. Dist is left alone, so the
    // caller sets it.
    TRunResRec& rec = RunResList->Items[row - 1];
    rec.Text = time.Text;
    rec.Value = time.Value;
    window_.GridOf(Grid::Dist).SetCell(1, row, rec.Text);
}

// Needs a time for each record in the list; a new row must therefore be added to the list before
// this runs.
void Sheet::ApplyDistances(const std::vector<TSportRes>& times)
{
    GridPort& dist = window_.GridOf(Grid::Dist);
    dist.BeginUpdate();
    for (std::int32_t r = 1; r <= RunResList->Count; ++r)
        StoreDistance(r, times[r - 1]);
    dist.EndUpdate();
    MarkDistancesFrom(DistanceLevel());
}

// CanSelect is changed only to refuse, so callers pass it in as true. A row outside the grid and
// an unchanged text both leave it alone.
void Sheet::CommitCell(Grid grid, bool& CanSelect)
{
    const int row = CurRow;
    const std::string typed = window_.GridOf(grid).Cell(1, row);
    std::string shown;
    switch (grid) {
        case Grid::Men:
            if (row < 1 || row > model::kMenEvents)
                return;
            shown = MenRes[row].Text;
            break;
        case Grid::Women:
            if (row < 1 || row > model::kWomenEvents)
                return;
            shown = WomenRes[row].Text;
            break;
        default:
            if (row < 1 || row > RunResList->Count)
                return;
            shown = RunResList->Items[row - 1].Text;
            break;
    }

    if (typed == shown)
        return;  // before the distances are gathered: a long list makes that dear
    const CommitPlan plan =
        PlanCommit(grid, row, typed, shown, Distances(), window_.DecimalSeparator());
    switch (plan.kind) {
        case CommitPlan::Kind::Unchanged:
            return;
        case CommitPlan::Kind::BadFormat:
            ShowFormatError(CanSelect);
            return;
        // The row that fails can be another than the edited one, since one result sets the levels
        // for the rest; the message names the row that failed.
        case CommitPlan::Kind::OutOfRange:
            window_.ShowError(std::string(Message(kInputCaption)),
                              RangeMessage(plan.failedGrid, plan.failedRow));
            CanSelect = false;
            return;
        case CommitPlan::Kind::Accepted:
            break;
    }

    // Only now, with every new value in hand, does the sheet change. The
    // edited row comes back as its own value in canonical notation.
    Apply(plan.next, grid);
}

void Sheet::ShowFormatError(bool& allowed)
{
    window_.ShowError(std::string(Message(kInputCaption)), std::string(Message(kBadFormatText)));
    allowed = false;
}

std::string Sheet::RangeMessage(Grid grid, int row) const
{
    // The distance's text is taken from the grid, as the record keeps it only as a number.
    const std::string dist = grid == Grid::Dist ? window_.GridOf(Grid::Dist).Cell(0, row) : "";
    return OutOfRangeMessage(grid, row, dist);
}

// Works on CurGrid, which after a refusal need not be the grid that raised the event.
void Sheet::CommitPending(bool& CanSelect)
{
    switch (CurGrid) {
        case Grid::Men:
        case Grid::Women:
        case Grid::Dist:
            CommitCell(CurGrid, CanSelect);
            break;
        case Grid::None:
            break;
    }
}

void Sheet::OnSelectCell(Grid sender, int ACol, int ARow, bool& CanSelect)
{
    if (selectDetached_ && sender == Grid::Men)
        return;
    StringGrid1SelectCell(sender, ACol, ARow, CanSelect);
}

void Sheet::StringGrid1SelectCell(Grid sender, int ACol, int ARow, bool& CanSelect)
{
    if (ACol == 0) {
        CanSelect = false;
        return;
    }
    const Grid g = GridOfSender(sender);
    // Selecting the pending cell again does not commit it, so its text may still be edited.
    if (ARow == CurRow && g == CurGrid)
        return;
    CommitPending(CanSelect);
    // After a refusal the pair still names the refused cell, and the next event tries to commit it
    // again.
    if (CanSelect) {
        CurRow = ARow;
        CurGrid = g;
    }
}

void Sheet::StringGrid1Enter(Grid sender)
{
    GridPort& grid = window_.GridOf(sender);
    if (grid.Col() == 0)
        grid.SetCurrentCell(1, grid.Row());
    // The answer is dropped here: if the commit is refused, CurGrid and CurRow keep naming the
    // cell that was left.
    bool flag = true;
    OnSelectCell(sender, 1, grid.Row(), flag);
}

void Sheet::StringGrid1Exit(Grid sender)
{
    bool flag = true;
    CommitPending(flag);
    // A refused text takes the focus back to the grid being left.
    if (!flag)
        window_.GridOf(sender).SetFocus();
}

// True also when there was nothing to commit; false means that an error was shown.
bool Sheet::CommitPendingCell()
{
    bool flag = true;
    CommitPending(flag);
    return flag;
}

// Gives the text last stored, not one still being typed. There is none for a row outside its grid
// or while the distance list does not exist.
std::optional<std::string> Sheet::AcceptedText(Grid grid, int row) const
{
    switch (grid) {
        case Grid::Men:
            if (row >= 1 && row <= model::kMenEvents)
                return MenRes[row].Text;
            break;
        case Grid::Women:
            if (row >= 1 && row <= model::kWomenEvents)
                return WomenRes[row].Text;
            break;
        case Grid::Dist:
            if (RunResList && row >= 1 && row <= RunResList->Count)
                return RunResList->Items[row - 1].Text;
            break;
        default:
            break;
    }
    return std::nullopt;
}

void Sheet::StringGrid1KeyPress(Grid sender, char key)
{
    if (key != '\r')
        return;
    GridPort& grid = window_.GridOf(sender);
    const int last = grid.RowCount() - 1;
    // Above the last row, moving down commits through the selection check. On the last row there
    // is nowhere to move, so the commit is made directly.
    if (CurRow < last) {
        const int target = grid.Row() + 1;
        // The pending cell can lie in another grid after a refused commit;
        // a move past this grid's last row then does nothing at all.
        if (target > last)
            return;
        grid.SetCurrentCell(grid.Col(), target);
    } else {
        bool flag = true;
        CommitPending(flag);
    }
}

void Sheet::RadBtnClick()
{
    if (revertingRadio_ || !started_)
        return;
    try {
        // The times are all worked out before one is written, so a failure leaves the column as it
        // was.
        ApplyDistances(DistanceTimes(DistanceLevel(), DistanceMetres()));
    } catch (const RecalcError& e) {
        window_.ShowError(std::string(Message(kDistancesCaption)), RangeMessage(e.Grid(), e.Row()));
        // The column still shows the earlier choice's times, so the buttons return to it. The flag
        // makes a click raised by that change do nothing.
        revertingRadio_ = true;
        window_.SetMenChecked(!window_.MenChecked());
        revertingRadio_ = false;
    }
}

bool Sheet::RefusedAsFull()
{
    if (RunResList->Count < kMaxDistanceRows)
        return false;
    window_.ShowError(
        std::string(Message(kAddCaption)),
        model::Arg(model::Tr("Messages", "Не больше %1 строк"), std::to_string(kMaxDistanceRows)));
    return true;
}

void Sheet::BitBtnAddClick()
{
    if (!RefusedAsFull())
        ChangeDistance(std::string(Message(kAddCaption)), 0, "");
}

void Sheet::AddDistance(const std::string& metres)
{
    if (!RefusedAsFull())
        ApplyDistance(std::string(Message(kAddCaption)), 0, metres);
}

void Sheet::BitBtnEditClick()
{
    const int row = window_.GridOf(Grid::Dist).Row();
    // The header must be turned away here, because ApplyDistance takes row 0 as a request to
    // append.
    if (row < 1 || row > RunResList->Count)
        return;
    ChangeDistance(std::string(Message(kEditCaption)), row,
                   window_.GridOf(Grid::Dist).Cell(0, row));
}

// Cancel returns the default text; when adding, that is empty and ApplyDistance drops it.
void Sheet::ChangeDistance(const std::string& caption, int row, const std::string& defaultText)
{
    ApplyDistance(caption, row,
                  window_.InputBox(caption, std::string(Message(kDistancePrompt)), defaultText));
}

// Appends for row 0 and otherwise replaces that row's distance. The times are computed before the
// grid or the list is touched, so a refusal leaves both unchanged.
void Sheet::ApplyDistance(const std::string& caption, int row, const std::string& s)
{
    if (s.empty())
        return;
    double v = 0;
    if (!model::StrToFloat(s, v, window_.DecimalSeparator())) {
        window_.ShowError(caption, std::string(Message(kNotANumber)));
        return;
    }
    if (!IsDistanceInBounds(v)) {
        window_.ShowError(caption, std::string(Message(kOutOfBounds)));
        return;
    }

    const int target = row == 0 ? RunResList->Count + 1 : row;
    const double level = DistanceLevel();
    std::vector<TSportRes> times;
    TSportRes one;
    // When the stored times all came from exactly this level, computing them again would give the
    // same, so only the new distance is timed.
    const bool onlyOne = distancesFresh_ && level == distancesLevel_;
    try {
        if (onlyOne) {
            const double metres[] = {v};
            one = DistanceTimes(level, metres).front();
        } else {
            std::vector<double> metres = DistanceMetres();
            if (row == 0)
                metres.push_back(v);
            else
                metres[row - 1] = v;
            times = DistanceTimes(level, metres);
        }
    } catch (const RecalcError& e) {
        // A lone distance is row 1 of its own calculation, so e.Row() would name the wrong row;
        // the target is used instead.
        const int failed = onlyOne ? target : e.Row();
        // The new distance is not in the grid yet and is named by its typed text.
        const std::string name = failed == target ? s : window_.GridOf(Grid::Dist).Cell(0, failed);
        window_.ShowError(caption, OutOfRangeMessage(Grid::Dist, failed, name));
        return;
    }

    GridPort& grid = window_.GridOf(Grid::Dist);
    if (row == 0) {
        // The count includes the header, so it is also the new row's index: with five distances it
        // is 6.
        const int n = grid.RowCount();
        grid.SetRowCount(n + 1);
        grid.SetCell(0, n, s);
        // Added before the times are stored, since StoreDistance and ApplyDistances write into the
        // list's records. The zero is replaced there.
        RunResList->Add({s, 0, v});
    } else {
        grid.SetCell(0, row, s);
        RunResList->Items[row - 1].Dist = v;
        RunResList->Items[row - 1].Text = s;
    }
    if (onlyOne) {
        // The freshness mark stays valid, as this time comes from the same level as the others.
        StoreDistance(target, one);
    } else {
        ApplyDistances(times);
    }
    grid.SetFocus();
}

}  // namespace strivola::sheet
