#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/events.h"
#include "sheet/ports.h"
#include "sheet/recalc.h"
#include "sheet/run_res_list.h"

namespace strivola::sheet {

// The state behind the main window's three grids, and the handlers that
// change it: the cell editing cycle, the distance commands and the radio
// buttons. One instance for the run of the program, owned by the window.
class Sheet {
public:
    explicit Sheet(WindowPort& window);

    // The end of the window's creation: the list with its 1000 m row.
    void CreateDistanceList();
    // The first activation of the window: men's 100 m in 10,00 and the
    // first recalculation. Later calls do nothing.
    void SetStartUpState();
    // The window's close.
    void DestroyDistanceList();

    // The format message: the cell stays selected and keeps what was typed.
    void ShowFormatError(bool& allowed);

    void StringGrid1SelectCell(Grid sender, int ACol, int ARow, bool& CanSelect);
    void StringGrid1Enter(Grid sender);
    void StringGrid1Exit(Grid sender);
    void StringGrid1KeyPress(Grid sender, char key);
    // The pending edit, committed as leaving its cell would commit it, for a
    // grid that needs a consistent sheet now (a copy). False when refused.
    bool CommitPendingCell();
    // The last text the sheet accepted for a result cell (column 1), which
    // Esc gives back; none for a row the grid does not hold.
    std::optional<std::string> AcceptedText(Grid grid, int row) const;
    void RadBtnClick();
    void BitBtnAddClick();
    void BitBtnEditClick();
    // Add with the distance given rather than asked (metres as typed in the
    // window's notation), with the same limits and messages.
    void AddDistance(const std::string& metres);

    // The grid's selection check, as the window forwards it: nothing is
    // asked of the sheet while the start-up state moves the first grid.
    void OnSelectCell(Grid sender, int ACol, int ARow, bool& CanSelect);

    // State, read by the window's painter-free checks and the tests.
    std::array<TSportRes, model::kMenEvents + 1> MenRes;
    std::array<TSportRes, model::kWomenEvents + 1> WomenRes;
    double MenLevel = 0;
    double WomenLevel = 0;
    std::int32_t CurRow = 0;
    Grid CurGrid = Grid::None;
    std::unique_ptr<TRunResList> RunResList;
    TRunResRec DefaultRunRes;

    bool Started() const { return started_; }

private:
    void CommitPending(bool& CanSelect);
    void CommitCell(Grid grid, bool& CanSelect);
    std::string RangeMessage(Grid grid, int row) const;
    // Stores every row of a recalculation that `source` drove.
    void Apply(const Equivalence& next, Grid source);
    void ApplyDistances(const std::vector<TSportRes>& times);
    void StoreDistance(int row, const TSportRes& time);
    std::vector<double> DistanceMetres() const;
    // The distances as a recalculation takes them; their coefficients are
    // worked out again only when the list has changed since the last call.
    DistanceSetup Distances();
    double DistanceLevel() const;
    // The distance command shared by Add and Edit; row 0 appends.
    void ChangeDistance(const std::string& caption, int row, const std::string& defaultText);
    // Its part after the question: s as answered (empty: nothing to do).
    void ApplyDistance(const std::string& caption, int row, const std::string& s);
    // Says so and gives true when the distance list is at its limit.
    bool RefusedAsFull();

    // Set after a fill of every distance row from one level: while that level
    // holds, adding or changing a row leaves the other rows as they are, so
    // only that row is computed (the same values a full refill would give).
    void MarkDistancesFrom(double level);
    bool distancesFresh_ = false;
    double distancesLevel_ = 0;

    std::vector<double> setupMetres_;
    std::vector<model::SpeedCoefficients> setupCoefficients_;

    WindowPort& window_;
    bool started_ = false;
    bool selectDetached_ = false;
    bool revertingRadio_ = false;
};

}  // namespace strivola::sheet
