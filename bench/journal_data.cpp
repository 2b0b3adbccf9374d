// Writes a journal's CSV for the benchmarks: ATHLETES athletes with ROWS
// results in all, each a result the model gives at a level near the
// athlete's own, in a random event of the athlete's sex or over a distance.
// strivola_journal_data ATHLETES ROWS > FILE
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "model/events.h"
#include "model/men.h"
#include "model/running.h"
#include "model/women.h"
#include "sheet/csv.h"
#include "sheet/journal_row.h"

// Builds the records in one string that goes to standard output in pieces, dealing the rows out to
// the athletes in turn. Sex, base level, birth year and group follow from the athlete's index
// alone, so they agree across that athlete's rows. One generator with a fixed seed gives the rest,
// so adding or reordering draws changes the data that follows.
int main(int argc, char** argv)
{
    using namespace strivola;
    const long athletes = argc > 1 ? std::atol(argv[1]) : 10000;
    const long rows = argc > 2 ? std::atol(argv[2]) : 1000000;
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> spread(-6, 6);
    std::string out = "athlete,sex,birth_year,group,date,event,result,note\r\n";
    for (long i = 0; i < rows; ++i) {
        const long a = i % athletes;
        const bool men = a % 2 == 0;
        // Athlete 40 has base 60 + 40 % 37 = 63, so results fall between levels 57 and 69.
        const double level = 60 + static_cast<double>(a % 37) + spread(rng);
        sheet::JournalEvent e;
        const int pick = static_cast<int>(rng() % 24);
        // Picks past the sex's last event become distances of 200 to 20000 m; the others shift by
        // one, as events count from 1.
        if (pick >= (men ? model::kMenEvents : model::kWomenEvents)) {
            e = {sheet::Grid::Dist, 0, 200.0 * static_cast<double>(1 + rng() % 100)};
        } else {
            e = {men ? sheet::Grid::Men : sheet::Grid::Women, pick + 1, 0};
        }
        double value = 0;
        if (e.grid == sheet::Grid::Dist)
            value = model::TimeForLevel(e.metres / 100, men ? level : level);
        else
            value = men ? model::MenResult(e.number, level) : model::WomenResult(e.number, level);
        // Days stop at 28 so that the date exists in every month.
        const sheet::JournalDate d{2000 + static_cast<int>(i % 25),
                                   1 + static_cast<int>(rng() % 12),
                                   1 + static_cast<int>(rng() % 28)};
        const std::string name = "Спортсмен " + std::to_string(a);
        const std::string year = std::to_string(1970 + a % 40);
        const std::string group = "Группа " + std::to_string(a % 50);
        bool first = true;
        // The order must match the header's columns; the note stays empty.
        for (const std::string& f :
             {name, std::string(men ? "men" : "women"), year, group, sheet::DateText(d),
              sheet::EventId(e), sheet::MarkText(e, value, ","), std::string()}) {
            sheet::AppendCsvField(out, f, first);
            first = false;
        }
        sheet::EndCsvRecord(out);
        // Keeps memory bounded however many rows are asked for.
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
