// Any sequence of edits on the sheet: texts of any bytes typed into any row
// of any grid, moves, Enter, distance commands and the radio buttons. After
// each step the sheet must hold together: at most one cell differs from
// its record, every other row is equivalent to the current levels, the two
// levels belong together, and the distance list matches its grid.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fake_window.h"
#include "model/men.h"
#include "model/notation.h"
#include "model/running.h"
#include "model/women.h"

namespace {

using namespace strivola;
using strivola::testing::Control;
using strivola::testing::FakeWindow;
using sheet::Grid;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// A row is either the notation of its result at the level, or the row the
// level was read from.
template <typename Result, typename LevelOf>
bool Equivalent(const sheet::TSportRes& rec, double level, Result result, LevelOf levelOf,
                const std::string& text)
{
    (void)result;
    if (rec.Text == text)
        return true;
    try {
        return levelOf() == level;
    } catch (const model::ModelError&) {
        return false;
    }
}

void CheckSheet(FakeWindow& w)
{
    const auto& s = w.sheet;
    const std::string sep = w.separator;
    int differing = 0;
    for (int i = 1; i <= 20; ++i) {
        differing += w.Fake(Grid::Men).Cell(1, i) != s.MenRes[i].Text;
        const std::string expect = sheet::FormatMen(i, model::MenResult(i, s.MenLevel), sep);
        Check(s.MenRes[i].Text == expect || model::MenLevelOf(i, s.MenRes[i].Value) == s.MenLevel);
    }
    for (int i = 1; i <= 16; ++i) {
        differing += w.Fake(Grid::Women).Cell(1, i) != s.WomenRes[i].Text;
        const std::string expect = sheet::FormatWomen(i, model::WomenResult(i, s.WomenLevel), sep);
        Check(s.WomenRes[i].Text == expect ||
              model::WomenLevelOf(i, s.WomenRes[i].Value) == s.WomenLevel);
    }
    const double distLevel = w.MenChecked() ? s.MenLevel : s.WomenLevel;
    Check(w.Fake(Grid::Dist).RowCount() == s.RunResList->Count + 1);
    for (int r = 1; r <= s.RunResList->Count; ++r) {
        const auto& rec = s.RunResList->Items[r - 1];
        differing += w.Fake(Grid::Dist).Cell(1, r) != rec.Text;
        double metres = 0;
        Check(model::StrToFloat(w.Fake(Grid::Dist).Cell(0, r), metres, sep) && metres == rec.Dist);
        const std::string expect = model::FormatTimeRes(model::TimeForLevel(rec.Dist / 100, distLevel));
        Check(rec.Text == expect || model::LevelForTime(rec.Dist / 100, rec.Value) == distLevel);
    }
    Check(differing <= 1);
    Check(s.MenLevel == model::WomenToMenLevel(s.WomenLevel) ||
          s.WomenLevel == model::MenToWomenLevel(s.MenLevel));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FakeWindow w;
    w.Activate();
    CheckSheet(w);
    std::size_t i = 0;
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const std::uint8_t op = next();
        switch (op % 8) {
        case 0: {  // click a cell of a grid
            const Grid g = static_cast<Grid>(1 + next() % 3);
            const int rows = w.Fake(g).RowCount();
            w.Click(g, next() % 2, 1 + next() % (rows - 1));
            break;
        }
        case 1: {  // type a text of any bytes
            const std::size_t n = std::min<std::size_t>(next() % 24, size - i);
            if (testing::IsGrid(w.focus))
                w.Type(std::string(reinterpret_cast<const char*>(data + i), n));
            i += n;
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
        case 5: {  // add or change a distance
            const std::size_t n = std::min<std::size_t>(next() % 10, size - i);
            w.answers = {std::string(reinterpret_cast<const char*>(data + i), n)};
            i += n;
            if (w.sheet.RunResList->Count < 64)
                w.Press(next() & 1 ? Control::Add : Control::Edit);
            break;
        }
        case 6:
            w.Press(next() & 1 ? Control::RadioMen : Control::RadioWomen);
            break;
        case 7:
            w.Focus(static_cast<Control>(1 + next() % 7));
            break;
        }
        CheckSheet(w);
    }
    return 0;
}
