#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/event_notation.h"
#include "sheet/metres.h"
#include "sheet/records.h"

// The fields of one result in the athletes' journal, read and written as the
// journal's files, its command line and its window all show them. Qt-free, so
// that the import can be fuzzed beside the notation.
namespace strivola::sheet {

// An event of the journal: a classic event of the athlete's sex (grid Men or
// Women, number 1..20 or 1..16) or a running distance (grid Dist, metres).
struct JournalEvent {
    Grid grid = Grid::Men;
    int number = 1;
    double metres = 0;
    bool operator==(const JournalEvent&) const = default;
};

// "m1".."m20", "w1".."w16", or "d" and the metres as --distances writes
// them: "d1500", "d21097.5".
std::string EventId(const JournalEvent& event);
// As the grids name it: "100 м", "Длина", "1500 м".
std::string EventName(const JournalEvent& event);
// An id, the event's own name in the list of the athlete's sex (in Russian
// or in English whatever the user's language, in any letter case, with or
// without a space before "m"/"м": "длина", "long jump", "100 m"), or a
// distance in metres (200..100000, whole or with a decimal point or comma,
// "21097,5"; "2000 м" when no classic event has that name).
std::optional<JournalEvent> ReadEvent(std::string_view text, model::Sex sex);
// The sex an event belongs to, for a classic event; a distance fits both.
bool EventFits(const JournalEvent& event, model::Sex sex);

// "men"/"women"; read also as "м"/"ж" (and "М"/"Ж").
std::string_view SexId(model::Sex sex);
std::optional<model::Sex> ReadSex(std::string_view text);

struct JournalDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    auto operator<=>(const JournalDate&) const = default;
};
inline constexpr int kFirstJournalYear = 1800;
inline constexpr int kLastJournalYear = 9999;
// YYYY-MM-DD or DD.MM.YYYY, a day that exists, years 1800 to 9999.
std::optional<JournalDate> ReadDate(std::string_view text);
std::string DateText(const JournalDate& date);  // YYYY-MM-DD
// A birth year: 1800 to 9999.
std::optional<int> ReadBirthYear(std::string_view text);

// The texts of the journal (names, groups, notes) are UTF-8 of at most
// kMaxCellText bytes without a NUL byte (which a PostgreSQL text cannot
// hold: refused on every store alike, so that a journal moves between them
// unchanged); a name is not blank.
bool IsJournalText(std::string_view text);
// A text from a file as a message quotes it: each ill-formed byte as
// U+FFFD and a control character as \u0000 does in JSON, as strivola-calc
// --batch echoes a line.
std::string EchoText(std::string_view text);
inline constexpr const char* kJournalTextMessage =
    STRIVOLA_TEXT("Journal", "текст не в UTF-8, с нулевым байтом или длиннее 1 МиБ");

// A result of an event worked out as the main window works it out once it
// is typed into the event's row: the canonical text, and the value and the
// levels of that text (a typed 4.20,0049 is kept as 4.20,00, whose levels
// strivola-calc gives), on the athlete's own scale and on the men's. For a distance, the athlete's
// sex chooses whose scale the time is on, as "Муж."/"Жен." do.
struct JournalMark {
    std::string text;  // canonical, written with kJournalSeparator for a mark
    double value = 0;
    double level = 0;
    double levelMen = 0;
};
// How the journal stores a mark's decimals.
inline constexpr std::string_view kJournalSeparator = ",";

// The exit statuses of a refusal, as every mode of strivola-calc gives them.
enum class Refusal : std::uint8_t { Format = 3, Range = 4 };

struct MarkOutcome {
    std::optional<JournalMark> mark;
    Refusal refusal = Refusal::Format;
    std::string message;  // the program's usual message for a refusal
};
// A mark may be written with a comma or a dot, whatever the locale.
MarkOutcome EvaluateMark(model::Sex sex, const JournalEvent& event, std::string_view typed);

// The text of a result in the event's notation with the given separator.
std::string MarkText(const JournalEvent& event, double value, std::string_view decimalSeparator);

}  // namespace strivola::sheet
