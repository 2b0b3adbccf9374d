/*
 * Fills a Question from the options that a table and an equivalence have in common. ReadQuestion
 * first makes sure that exactly one event is chosen, then reads the sex, then the distance rows,
 * and last the event itself: a numbered one through ReadEvent or a distance through
 * ReadDistanceRow. The first error text ends the reading, and q may by then be partly filled.
 */
#include "cli/option_modes.h"
#include "model/events.h"
#include "model/texts.h"

namespace strivola::cli {
namespace {

std::string BadDistance(const std::string& typed)
{
    return model::Arg(
        model::Tr("Cli", "дистанция должна быть числом метров от 200 до 100000: «%1»"), typed);
}

// "--distances 400,1000.5": every distance row as typed; an error text, or empty.
std::string ReadDistances(const std::string& list, Question& q)
{
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        const std::string item = list.substr(start, comma - start);
        double m = 0;
        if (!ParseMetres(item, m))
            return BadDistance(item);
        // metres and metreTexts run in parallel: a number and the text it came from share an
        // index, so both are appended together.
        q.metres.push_back(m);
        q.metreTexts.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

// --men N or --women N: the event typed into; an error text, or empty.
std::string ReadEvent(const Seen& seen, Question& q)
{
    // Relies on ReadQuestion having let through exactly one event option, so without --men the
    // number must be in --women.
    const bool men = seen.HasValue("--men");
    const std::string& text = seen.Value(men ? "--men" : "--women");
    const int last = men ? model::kMenEvents : model::kWomenEvents;
    const auto v = WholeIn(text, 1, last);
    if (!v)
        return model::Args(men ? model::Tr("Cli", "номер мужского вида должен быть от 1 до %1: %2")
                               : model::Tr("Cli", "номер женского вида должен быть от 1 до %1: %2"),
                           {std::to_string(last), text});
    q.grid = men ? sheet::Grid::Men : sheet::Grid::Women;
    q.row = static_cast<int>(*v);
    return {};
}

// --distance METRES: the row of that distance, added after the others when
// --distances does not list it; an error text, or empty.
std::string ReadDistanceRow(const Seen& seen, Question& q)
{
    const std::string& text = seen.Value("--distance");
    double m = 0;
    if (!ParseMetres(text, m))
        return BadDistance(text);
    sheet::AskDistance(q, m, text);
    return {};
}

}  // namespace

std::string ReadQuestion(const Seen& seen, Question& q)
{
    const int chosen = static_cast<int>(seen.HasValue("--men") + seen.HasValue("--women") +
                                        seen.HasValue("--distance"));
    if (chosen != 1)
        return std::string(
            chosen == 0 ? model::Tr("Cli", "укажите вид: --men N, --women N или --distance МЕТРЫ")
                        : model::Tr("Cli", "укажите только один из --men, --women и --distance"));
    // Without --sex, q.menChecked keeps the value it came with.
    if (seen.HasValue("--sex")) {
        const std::string& sex = seen.Value("--sex");
        if (sex != "men" && sex != "women")
            return model::Arg(model::Tr("Cli", "--sex принимает men или women: %1"), sex);
        q.menChecked = sex == "men";
    }
    // The rows have to be in q before ReadDistanceRow runs, because its distance is looked for
    // among them. Without --distances there is the one row of 1000 metres.
    if (auto why =
            ReadDistances(seen.HasValue("--distances") ? seen.Value("--distances") : "1000", q);
        !why.empty())
        return why;
    if (seen.HasValue("--distance"))
        return ReadDistanceRow(seen, q);
    return ReadEvent(seen, q);
}

}  // namespace strivola::cli
