/*
 * Reads the request for a table: its range, its columns and the event it starts from.
 * ReadTableMode refuses foreign options, insists on --from, --to and --step, keeps those three as
 * typed, and lets ReadColumns replace the full column set when --events is given. ReadQuestion
 * then fills in the event and the distances.
 */
#include <algorithm>

#include "cli/option_modes.h"
#include "cli/utf8.h"
#include "model/events.h"
#include "model/texts.h"

namespace strivola::cli {
namespace {

// "m1,w16,d": the columns of a table in the order given; an error text, or empty.
std::string ReadColumns(const std::string& list, std::vector<TableColumn>& columns)
{
    columns.clear();
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        // Without a further comma the count wraps to a huge number and substr stops at the end of
        // the list. "m1,w16" is cut at index 2 and goes on from index 3; an ending comma leaves an
        // empty item, which is refused below.
        const std::string item = list.substr(start, comma - start);
        TableColumn c;
        std::optional<long> n;
        if (item == "d") {
            c = {sheet::Grid::Dist, 0};
        } else if (item.size() > 1 && item[0] == 'm' &&
                   (n = WholeIn(item.substr(1), 1, model::kMenEvents))) {
            c = {sheet::Grid::Men, static_cast<int>(*n)};
        } else if (item.size() > 1 && item[0] == 'w' &&
                   (n = WholeIn(item.substr(1), 1, model::kWomenEvents))) {
            c = {sheet::Grid::Women, static_cast<int>(*n)};
        } else {
            return model::Arg(
                model::Tr("Cli", "--events: столбец должен быть m1..m20, w1..w16 или d: «%1»"),
                ValidUtf8(item));
        }
        // Parsed columns are compared, not their spelling, so "m1,m01" is a duplicate too.
        if (std::find(columns.begin(), columns.end(), c) != columns.end())
            return model::Arg(model::Tr("Cli", "--events: столбец указан дважды: %1"), item);
        columns.push_back(c);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

}  // namespace

std::string ReadTableMode(const Seen& seen, Options& o)
{
    if (auto bad = Forbid(seen, {"--batch", "--first", "--last"}, model::Tr("Cli", "к таблице"));
        !bad.empty())
        return bad;
    if (auto extra = ExtraArgument(seen, 1); !extra.empty())
        return extra;
    for (const char* needed : {"--from", "--to", "--step"}) {
        if (!seen.HasValue(needed))
            return model::Arg(model::Tr("Cli", "таблице нужен параметр %1"), needed);
    }
    o.range = {seen.Value("--from"), seen.Value("--to"), seen.Value("--step")};
    o.columns = AllTableColumns();
    if (seen.HasValue("--events")) {
        if (auto why = ReadColumns(seen.Value("--events"), o.columns); !why.empty())
            return why;
    }
    o.question.decimalSeparator = o.decimalSeparator;
    if (auto why = ReadQuestion(seen, o.question); !why.empty())
        return why;
    o.mode = Mode::Table;
    return {};
}

}  // namespace strivola::cli
