/*
 * Turns the scanned command line into an equivalence request: options of the other modes are
 * refused first, ReadQuestion fills o.question, and the result comes from the one positional
 * argument or, with --batch, from standard input.
 */
#include "cli/option_modes.h"
#include "model/texts.h"

namespace strivola::cli {

std::string ReadEquivalenceMode(const Seen& seen, Options& o)
{
    if (auto bad = Forbid(seen, {"--first", "--last", "--step", "--from", "--to", "--events"},
                          model::Tr("Cli", "к расчёту эквивалентов"));
        !bad.empty())
        return bad;
    // o.batch and o.decimalSeparator are read here, not set, so the caller has to fill them in
    // beforehand.
    if (o.batch) {
        if (auto bad =
                Forbid(seen, {"--csv", "--tsv", "--pace"}, model::Tr("Cli", "вместе с --batch"));
            !bad.empty())
            return bad;
    }

    Question& q = o.question;
    q.decimalSeparator = o.decimalSeparator;
    if (auto why = ReadQuestion(seen, q); !why.empty())
        return why;

    if (o.batch) {
        if (!seen.positional.empty())
            return std::string(model::Tr(
                "Cli", "с --batch результаты читаются из стандартного ввода, а не из аргументов"));
    } else {
        if (seen.positional.empty())
            return std::string(model::Tr("Cli", "укажите результат"));
        if (auto extra = ExtraArgument(seen, 1); !extra.empty())
            return extra;
        o.result = seen.positional.front();
    }
    o.mode = Mode::Equivalence;
    return {};
}

}  // namespace strivola::cli
