// Any sequence of edits on the sheet: texts of any bytes typed or pasted
// into any row of any grid (up to the whole input), moves, Enter, distance
// commands and the radio buttons. After each step the sheet must hold
// together: at most one cell differs from its record, every other row is
// equivalent to the current levels, the two levels belong together, the
// distance list matches its grid, and at most one message appeared.
//
// The work per input is bounded whatever its length: at most kMaxSteps
// actions and kMaxDistances distance rows, and a row is checked against
// the formulas only when it or the levels changed since the last step.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_window.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"

namespace {

using namespace strivola;
using sheet::Grid;
using strivola::testing::Control;
using strivola::testing::FakeWindow;

constexpr int kMaxSteps = 256;
constexpr int kMaxDistances = 64;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool Same(const sheet::TSportRes& a, const sheet::TSportRes& b)
{
    return a.Text == b.Text && a.Value == b.Value;
}

bool Same(const sheet::TRunResRec& a, const sheet::TRunResRec& b)
{
    return a.Text == b.Text && a.Value == b.Value && a.Dist == b.Dist;
}

// What the last check found true, so that the next one looks only at what
// moved since: the rows and levels it verified, and the grid writes it saw.
struct Verified {
    bool any = false;
    double menLevel = 0;
    double womenLevel = 0;
    bool menChecked = true;
    std::array<sheet::TSportRes, model::kMenEvents + 1> men;
    std::array<sheet::TSportRes, model::kWomenEvents + 1> women;
    std::vector<sheet::TRunResRec> dist;
    int writes = -1;
};

bool RowHolds(bool men, int event, const sheet::TSportRes& rec, double level,
              const std::string& sep)
{
    const double expect = men ? model::MenResult(event, level) : model::WomenResult(event, level);
    const std::string text = men ? model::FormatEvent(model::Sex::Men, event, expect, sep)
                                 : model::FormatEvent(model::Sex::Women, event, expect, sep);
    if (rec.Text == text)
        return true;
    // Or the row the level was read from.
    return (men ? model::MenLevelOf(event, rec.Value) : model::WomenLevelOf(event, rec.Value)) ==
           level;
}

bool DistanceHolds(const sheet::TRunResRec& rec, double level)
{
    const std::string expect = model::FormatTimeRes(model::TimeForLevel(rec.Dist / 100, level));
    return rec.Text == expect || model::LevelForTime(rec.Dist / 100, rec.Value) == level;
}

int Writes(FakeWindow& w)
{
    return w.Fake(Grid::Men).writes + w.Fake(Grid::Women).writes + w.Fake(Grid::Dist).writes;
}

// Also checks that each distance row's metres read back to its record.
int DifferingCells(FakeWindow& w)
{
    const auto& s = w.sheet;
    int differing = 0;
    for (int i = 1; i <= model::kMenEvents; ++i)
        differing += w.Fake(Grid::Men).Cell(1, i) != s.MenRes[i].Text;
    for (int i = 1; i <= model::kWomenEvents; ++i)
        differing += w.Fake(Grid::Women).Cell(1, i) != s.WomenRes[i].Text;
    for (int r = 1; r <= s.RunResList->Count; ++r) {
        const auto& rec = s.RunResList->Items[r - 1];
        differing += w.Fake(Grid::Dist).Cell(1, r) != rec.Text;
        double metres = 0;
        Check(model::StrToFloat(w.Fake(Grid::Dist).Cell(0, r), metres, w.separator) &&
              metres == rec.Dist);
    }
    return differing;
}

std::vector<sheet::TRunResRec> Rows(const sheet::TRunResArr& items, int count)
{
    std::vector<sheet::TRunResRec> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r)
        rows.push_back(items[static_cast<std::size_t>(r)]);
    return rows;
}

void CheckSheet(FakeWindow& w, Verified& seen)
{
    const auto& s = w.sheet;
    const std::string& sep = w.separator;
    const int count = s.RunResList->Count;
    const auto& items = s.RunResList->Items;
    const bool levelsMoved = !seen.any || s.MenLevel != seen.menLevel ||
                             s.WomenLevel != seen.womenLevel || w.MenChecked() != seen.menChecked;
    // Cells change only through writes, records only through the sheet.
    const auto same = [](const auto& a, const auto& b) { return Same(a, b); };
    const int writes = Writes(w);
    const bool moved =
        levelsMoved || writes != seen.writes ||
        !std::equal(s.MenRes.begin(), s.MenRes.end(), seen.men.begin(), same) ||
        !std::equal(s.WomenRes.begin(), s.WomenRes.end(), seen.women.begin(), same) ||
        static_cast<int>(seen.dist.size()) != count ||
        !std::equal(seen.dist.begin(), seen.dist.end(), Rows(items, count).begin(), same);
    if (!moved)
        return;

    for (int i = 1; i <= model::kMenEvents; ++i)
        if (levelsMoved || !Same(s.MenRes[i], seen.men[i]))
            Check(RowHolds(true, i, s.MenRes[i], s.MenLevel, sep));
    for (int i = 1; i <= model::kWomenEvents; ++i)
        if (levelsMoved || !Same(s.WomenRes[i], seen.women[i]))
            Check(RowHolds(false, i, s.WomenRes[i], s.WomenLevel, sep));
    Check(w.Fake(Grid::Dist).RowCount() == count + 1);
    const double distLevel = w.MenChecked() ? s.MenLevel : s.WomenLevel;
    for (int r = 0; r < count; ++r)
        if (levelsMoved || r >= static_cast<int>(seen.dist.size()) || !Same(items[r], seen.dist[r]))
            Check(DistanceHolds(items[r], distLevel));
    Check(DifferingCells(w) <= 1);
    Check(s.MenLevel == model::WomenToMenLevel(s.WomenLevel) ||
          s.WomenLevel == model::MenToWomenLevel(s.MenLevel));

    seen.any = true;
    seen.menLevel = s.MenLevel;
    seen.womenLevel = s.WomenLevel;
    seen.menChecked = w.MenChecked();
    seen.men = s.MenRes;
    seen.women = s.WomenRes;
    seen.dist = Rows(items, count);
    seen.writes = writes;
}

// The input, read as the user's actions.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool More() const { return pos_ < size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A text of up to `longest` bytes, its length given by the next byte,
    // or by the next two when the first has its high bit set (a paste).
    std::string Text(std::size_t longest)
    {
        std::size_t n = Byte();
        if (n & 0x80)
            n = ((n & 0x7f) << 8) | Byte();
        n = std::min({n, longest, size_ - pos_});
        std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void Step(FakeWindow& w, Script& in)
{
    switch (in.Byte() % 8) {
        case 0: {  // click a cell of a grid
            const Grid g = static_cast<Grid>(1 + in.Byte() % 3);
            const int rows = w.Fake(g).RowCount();
            const int col = in.Byte() % 2;
            w.Click(g, col, 1 + in.Byte() % (rows - 1));
            break;
        }
        case 1: {  // type or paste a text of any bytes
            const std::string text = in.Text(4096);
            if (testing::IsGrid(w.focus))
                w.Type(text);
            break;
        }
        case 2:
            if (testing::IsGrid(w.focus))
                w.Down();
            break;
        case 3:
            if (testing::IsGrid(w.focus))
                w.Up();
            break;
        case 4:
            if (testing::IsGrid(w.focus))
                w.Enter();
            break;
        case 5: {  // add or change a distance, or cancel the question
            const std::uint8_t how = in.Byte();
            w.answers = {how & 2 ? std::string(FakeWindow::kCancel) : in.Text(64)};
            if (w.sheet.RunResList->Count < kMaxDistances)
                w.Press(how & 1 ? Control::Add : Control::Edit);
            w.answers.clear();
            break;
        }
        case 6:
            w.Press(in.Byte() & 1 ? Control::RadioMen : Control::RadioWomen);
            break;
        case 7:
            w.Focus(static_cast<Control>(1 + in.Byte() % 7));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FakeWindow w;
    w.Activate();
    Verified seen;
    CheckSheet(w, seen);
    Script in(data, size);
    for (int step = 0; step < kMaxSteps && in.More(); ++step) {
        const std::size_t messages = w.messages.size();
        Step(w, in);
        Check(w.messages.size() <= messages + 1);
        CheckSheet(w, seen);
    }
    return 0;
}
