/*
 * Refuses the listed options and every positional argument, then selects Mode::ListEvents; --json,
 * --lang and --decimal-separator are absent from the list and so get through here.
 */
#include "cli/option_modes.h"
#include "model/texts.h"

namespace strivola::cli {

std::string ReadListMode(const Seen& seen, Options& o)
{
    if (auto bad =
            Forbid(seen,
                   {"--men", "--women", "--distance", "--sex", "--distances", "--batch", "--first",
                    "--last", "--step", "--from", "--to", "--events", "--csv", "--tsv", "--pace"},
                   model::Tr("Cli", "вместе с --list-events"));
        !bad.empty())
        return bad;
    if (auto extra = ExtraArgument(seen, 0); !extra.empty())
        return extra;
    o.mode = Mode::ListEvents;
    return {};
}

}  // namespace strivola::cli
