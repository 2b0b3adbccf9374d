/*
 * Checks the records of a journal import and converts them. ImportHeader::Read must come first: it
 * stores where each known column stands and how many fields the header has. Check then uses those
 * positions, without changing them, to turn each later record into an ImportRow. Both stop at the
 * first problem and report it with its line, and Check also names the column when a single field
 * is at fault.
 */
#include "sheet/journal_import.h"

#include <algorithm>

#include "model/texts.h"

namespace strivola::sheet {

namespace {

// Negative because 0 is a real position, that of the first column.
constexpr int kAbsent = -1;

// Relies on the enumerators standing in the same order as kImportColumnNames; Read makes the same
// assumption in the other direction.
std::string_view NameOf(ImportColumn c)
{
    return kImportColumnNames[static_cast<std::size_t>(c)];
}

// An empty field name means that the problem concerns the whole line, not one column.
RowProblem Problem(std::int64_t line, std::string_view field, std::string message,
                   Refusal status = Refusal::Format)
{
    return RowProblem{line, std::string(field), status, std::move(message)};
}

}  // namespace

std::optional<RowProblem> ImportHeader::Read(const std::vector<std::string>& fields,
                                             std::int64_t line)
{
    // Forgets the positions of an earlier header, so that one object can read another.
    at_.fill(kAbsent);
    width_ = fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view name = fields[i];
        // Names must match exactly: a different case or an extra space makes a column unknown.
        const auto known = std::find(kImportColumnNames.begin(), kImportColumnNames.end(), name);
        if (known == kImportColumnNames.end())
            return Problem(
                line, "",
                model::Arg(model::Tr("Messages", "неизвестный столбец «%1»"), EchoText(name)));
        // The name's index in the list is the column's enumerator, and the slot gets the position
        // in the file: a column standing third is stored as 2.
        int& at = at_[static_cast<std::size_t>(known - kImportColumnNames.begin())];
        if (at != kAbsent)
            return Problem(line, "",
                           model::Arg(model::Tr("Messages", "столбец «%1» повторяется"), name));
        at = static_cast<int>(i);
    }
    // These five are required, and the first one missing in this order is reported. The other
    // columns may be left out, and Check then reads them as empty.
    for (const ImportColumn c : {ImportColumn::Athlete, ImportColumn::Sex, ImportColumn::Date,
                                 ImportColumn::Event, ImportColumn::Result}) {
        if (at_[static_cast<std::size_t>(c)] == kAbsent)
            return Problem(line, "",
                           model::Arg(model::Tr("Messages", "нет столбца «%1»"), NameOf(c)));
    }
    return std::nullopt;
}

// Fills row field by field, so after a false return it may hold a mix of this record and whatever
// was there before; problem is set only in that case.
bool ImportHeader::Check(const std::vector<std::string>& fields, std::int64_t line, ImportRow& row,
                         RowProblem& problem) const
{
    // Comes before any field is read: equal widths guarantee that every stored position is a valid
    // index into this record.
    if (fields.size() != width_) {
        problem = Problem(line, "",
                          model::Args(model::Tr("Messages", "полей %1, а в заголовке %2"),
                                      {std::to_string(fields.size()), std::to_string(width_)}));
        return false;
    }
    const auto field = [&](ImportColumn c) -> const std::string& {
        // Static, because the lambda returns a reference that has to outlive the call.
        static const std::string kEmpty;
        const int at = at_[static_cast<std::size_t>(c)];
        return at == kAbsent ? kEmpty : fields[static_cast<std::size_t>(at)];
    };
    const auto fail = [&](ImportColumn c, std::string message, Refusal status = Refusal::Format) {
        problem = Problem(line, NameOf(c), std::move(message), status);
        return false;
    };
    // These texts are checked ahead of everything else, so a bad note is refused even in a record
    // that turns out to hold only an athlete.
    for (const ImportColumn c : {ImportColumn::Athlete, ImportColumn::Group, ImportColumn::Note,
                                 ImportColumn::AthleteNote}) {
        if (!IsJournalText(field(c)))
            return fail(c, std::string(model::Tr("Journal", kJournalTextMessage)));
    }
    row.athlete = field(ImportColumn::Athlete);
    // A name of blanks and tabs alone counts as empty; any other is kept as written, outer blanks
    // included.
    if (row.athlete.find_first_not_of(" \t") == std::string::npos)
        return fail(ImportColumn::Athlete, std::string(model::Tr("Messages", "имя пусто")));
    const auto sex = ReadSex(field(ImportColumn::Sex));
    if (!sex)
        return fail(ImportColumn::Sex,
                    std::string(model::Tr("Messages", "пол пишется men, women, м или ж")));
    // Set before the event and the mark, which are both read according to the sex.
    row.sex = *sex;
    // The caller may pass the same row again, and an empty year must not leave the previous
    // athlete's in place.
    row.birthYear.reset();
    if (const std::string& y = field(ImportColumn::BirthYear); !y.empty()) {
        row.birthYear = ReadBirthYear(y);
        if (!row.birthYear)
            return fail(ImportColumn::BirthYear,
                        std::string(model::Tr("Messages", "год рождения — от 1800 до 9999")));
    }
    row.group = field(ImportColumn::Group);
    row.athleteNote = field(ImportColumn::AthleteNote);
    // An export writes an athlete with no results so; a row with only some
    // of the three empty is a result with a field missing.
    row.athleteOnly = field(ImportColumn::Date).empty() && field(ImportColumn::Event).empty() &&
                      field(ImportColumn::Result).empty();
    // Date, event and mark are left untouched here, so a caller has to look at athleteOnly before
    // using them.
    if (row.athleteOnly) {
        row.note.clear();
        return true;
    }
    const auto date = ReadDate(field(ImportColumn::Date));
    if (!date)
        return fail(ImportColumn::Date,
                    std::string(model::Tr(
                        "Messages", "дата пишется ГГГГ-ММ-ДД или ДД.ММ.ГГГГ (годы 1800–9999)")));
    row.date = *date;
    const auto event = ReadEvent(field(ImportColumn::Event), row.sex);
    if (!event)
        return fail(
            ImportColumn::Event,
            std::string(row.sex == model::Sex::Men ? model::Tr("Messages",
                                                               "m1..m20, название мужского вида "
                                                               "или дистанция 200–100000 м")
                                                   : model::Tr("Messages",
                                                               "w1..w16, название женского вида "
                                                               "или дистанция 200–100000 м")));
    row.event = *event;
    // The one check whose refusal kind is passed on from the evaluation; the others in this method
    // report Format.
    MarkOutcome mark = EvaluateMark(row.sex, row.event, field(ImportColumn::Result));
    if (!mark.mark)
        return fail(ImportColumn::Result, std::move(mark.message), mark.refusal);
    row.mark = std::move(*mark.mark);
    row.note = field(ImportColumn::Note);
    return true;
}

}  // namespace strivola::sheet
