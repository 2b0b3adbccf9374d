#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/journal_row.h"

// The rows of a journal's CSV file, checked before anything is stored: the
// header names the columns in any order, each row gives one result, or with
// date, event and result all empty only its athlete (one with no results).
namespace strivola::sheet {

enum class ImportColumn : std::uint8_t {
    Athlete,
    Sex,
    Date,
    Event,
    Result,
    BirthYear,
    Group,
    Note,         // the result's note: the place, the competition
    AthleteNote,  // the athlete's own note
};
inline constexpr std::size_t kImportColumns = 9;
// The names in the header, in the order the export writes them.
inline constexpr std::array<std::string_view, kImportColumns> kImportColumnNames = {
    "athlete", "sex", "date", "event", "result", "birth_year", "group", "note", "athlete_note",
};
inline constexpr std::array<ImportColumn, kImportColumns> kExportColumnOrder = {
    ImportColumn::Athlete, ImportColumn::Sex,  ImportColumn::BirthYear,
    ImportColumn::Group,   ImportColumn::Date, ImportColumn::Event,
    ImportColumn::Result,  ImportColumn::Note, ImportColumn::AthleteNote,
};

// A row refused: its line (from 1), the column, the status it calls for and
// the message. The column is empty for a fault of the whole line.
struct RowProblem {
    std::int64_t line = 0;
    std::string field;
    Refusal status = Refusal::Format;
    std::string message;
};

struct ImportRow {
    std::string athlete;
    model::Sex sex = model::Sex::Men;
    std::optional<int> birthYear;
    std::string group;
    std::string note;
    std::string athleteNote;
    JournalDate date;
    JournalEvent event;
    JournalMark mark;
    // Date, event and result all empty: the athlete alone, no result (note
    // then has nothing to belong to and is not read).
    bool athleteOnly = false;
};

// Where each column stands in a record, once the header has been read.
class ImportHeader {
public:
    // The header's problem, if any: an unknown, repeated or missing column.
    std::optional<RowProblem> Read(const std::vector<std::string>& fields, std::int64_t line);

    // Checks a record of the file against the header: true with row filled,
    // or false with problem filled (the first field that is wrong).
    bool Check(const std::vector<std::string>& fields, std::int64_t line, ImportRow& row,
               RowProblem& problem) const;

private:
    std::array<int, kImportColumns> at_{};  // -1: absent
    std::size_t width_ = 0;
};

}  // namespace strivola::sheet
