/*
 * Checks how the fields of a journal row are read, and how a typed result becomes the text, value
 * and levels the journal keeps. The event and date suites read a text, write the value back in its
 * standard form and read that again, so that what is stored can be imported later. The suite for
 * results puts the same question to the command-line calculator and requires the same levels or
 * the same refusal. One test installs a catalogue of translations for the whole process and
 * removes it when it ends.
 */
#include "sheet/journal_row.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

#include "cli/calculator.h"
#include "model/texts.h"
#include "sheet/limits.h"
#include "sheet/messages.h"

namespace {

using strivola::model::Sex;
using strivola::sheet::Grid;
using strivola::sheet::JournalDate;
using strivola::sheet::JournalEvent;

struct EventCase {
    const char* name;
    const char* text;
    Sex sex;
    // Grid, row number and metres. In the men's and women's grids the row counts from 1 and the
    // metres are 0; for a distance it is the reverse. No value means that the text must be
    // refused.
    std::optional<JournalEvent> event;
    const char* id;  // what the event writes back, when read
};

// Lets GoogleTest print a failing case by its name. It is found through the namespace of EventCase
// and has to stay there.
void PrintTo(const EventCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadEventCases : public ::testing::TestWithParam<EventCase> {};

TEST_P(ReadEventCases, ReadsIdsNamesAndMetres)
{
    const EventCase& c = GetParam();
    const auto e = strivola::sheet::ReadEvent(c.text, c.sex);
    EXPECT_EQ(e, c.event);
    // A refused text has no id to write back, so the empty id of those cases is not read.
    if (e) {
        EXPECT_EQ(strivola::sheet::EventId(*e), c.id);
        // The id reads back as the same event.
        EXPECT_EQ(strivola::sheet::ReadEvent(c.id, c.sex), e);
    }
}

// The limits are tried from both sides: m20 and w16 are the last rows, and 200 and 100000 metres
// are still accepted while 199.9 and 100000.1 are not. A leading zero as in m01 is refused, which
// leaves one spelling for each id. A comma can mean two things: 10,000m is the English name of row
// 8, but 1500,5 is a distance of 1500.5 metres.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEventCases,
    ::testing::Values(
        EventCase{"MenId", "m1", Sex::Men, JournalEvent{Grid::Men, 1, 0}, "m1"},
        EventCase{"MenLastId", "m20", Sex::Men, JournalEvent{Grid::Men, 20, 0}, "m20"},
        EventCase{"MenPastLastId", "m21", Sex::Men, std::nullopt, ""},
        EventCase{"MenZeroId", "m0", Sex::Men, std::nullopt, ""},
        EventCase{"LeadingZeroId", "m01", Sex::Men, std::nullopt, ""},
        EventCase{"WomenLastId", "w16", Sex::Women, JournalEvent{Grid::Women, 16, 0}, "w16"},
        EventCase{"WomenPastLastId", "w17", Sex::Women, std::nullopt, ""},
        EventCase{"OtherSexId", "w1", Sex::Men, std::nullopt, ""},
        EventCase{"MenName", "Длина", Sex::Men, JournalEvent{Grid::Men, 13, 0}, "m13"},
        EventCase{"WomenNameOfTheSameText", "Длина", Sex::Women, JournalEvent{Grid::Women, 12, 0},
                  "w12"},
        EventCase{"MenOnlyNameForWomen", "Молот", Sex::Women, std::nullopt, ""},
        EventCase{"Metres", "1500", Sex::Men, JournalEvent{Grid::Dist, 0, 1500}, "d1500"},
        EventCase{"PrefixedFraction", "d21097.5", Sex::Women, JournalEvent{Grid::Dist, 0, 21097.5},
                  "d21097.5"},
        EventCase{"ShortestDistance", "200", Sex::Men, JournalEvent{Grid::Dist, 0, 200}, "d200"},
        EventCase{"BelowShortest", "199.9", Sex::Men, std::nullopt, ""},
        EventCase{"LongestDistance", "d100000", Sex::Men, JournalEvent{Grid::Dist, 0, 100000},
                  "d100000"},
        EventCase{"AboveLongest", "100000.1", Sex::Men, std::nullopt, ""},
        EventCase{"CommaMetres", "1500,5", Sex::Men, JournalEvent{Grid::Dist, 0, 1500.5},
                  "d1500.5"},
        EventCase{"PrefixedCommaMetres", "d21097,5", Sex::Men, JournalEvent{Grid::Dist, 0, 21097.5},
                  "d21097.5"},
        EventCase{"TwoSeparators", "1,500.5", Sex::Men, std::nullopt, ""},
        EventCase{"LowerCaseRussian", "длина", Sex::Men, JournalEvent{Grid::Men, 13, 0}, "m13"},
        EventCase{"UpperCaseRussian", "С ШЕСТОМ", Sex::Men, JournalEvent{Grid::Men, 15, 0}, "m15"},
        EventCase{"RussianWithoutSpace", "110м с/б", Sex::Men, JournalEvent{Grid::Men, 10, 0},
                  "m10"},
        EventCase{"EnglishWithoutCatalogue", "long jump", Sex::Women,
                  JournalEvent{Grid::Women, 12, 0}, "w12"},
        EventCase{"EnglishWithSpace", "100 m", Sex::Men, JournalEvent{Grid::Men, 1, 0}, "m1"},
        EventCase{"EnglishThousands", "10,000m", Sex::Men, JournalEvent{Grid::Men, 8, 0}, "m8"},
        EventCase{"EnglishSteeplechase", "3000 M Steeplechase", Sex::Men,
                  JournalEvent{Grid::Men, 12, 0}, "m12"},
        EventCase{"EnglishMenOnlyForWomen", "hammer throw", Sex::Women, std::nullopt, ""},
        EventCase{"DistanceWithUnit", "2000 м", Sex::Women, JournalEvent{Grid::Dist, 0, 2000},
                  "d2000"},
        EventCase{"DistanceWithLatinUnit", "21097,5m", Sex::Men,
                  JournalEvent{Grid::Dist, 0, 21097.5}, "d21097.5"},
        EventCase{"UnitAlone", "м", Sex::Men, std::nullopt, ""},
        EventCase{"UnitTwice", "2000 мм", Sex::Men, std::nullopt, ""},
        EventCase{"Empty", "", Sex::Men, std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

// A catalogue of two English names, in force for one test: the window's
// cells and hand-made files name events in the user's language.
class TwoEnglishNames final : public strivola::model::Texts {
public:
    // Registers this object for the whole process by its address, so it must stay alive and in
    // place while the catalogue is in use.
    TwoEnglishNames() { strivola::model::UseTexts(this); }
    // Takes the catalogue out again before the object is gone. Later tests would otherwise
    // translate through a dangling pointer.
    ~TwoEnglishNames() override { strivola::model::UseTexts(nullptr); }
    // The view returned points to a literal or to the caller's own source, so nothing here has to
    // be kept alive for it. A text without a translation comes back as it was.
    std::string_view Translate(std::string_view context, std::string_view source) const override
    {
        if (context == "Events" && source == "Длина")
            return "Long jump";
        if (context == "Events" && source == "Молот")
            return "Hammer throw";
        return source;
    }
};

TEST(ReadEventInTheUsersLanguage, TakesTheShownNameAndStillTheRussianOne)
{
    // Needs a name: a temporary would be destroyed at the end of this statement, and the catalogue
    // with it, before the first check.
    const TwoEnglishNames english;
    EXPECT_EQ(strivola::sheet::ReadEvent("Long jump", Sex::Men), (JournalEvent{Grid::Men, 13, 0}));
    EXPECT_EQ(strivola::sheet::ReadEvent("Long jump", Sex::Women),
              (JournalEvent{Grid::Women, 12, 0}));
    // The catalogue adds a name and does not replace the Russian one, so files written in either
    // language stay readable.
    EXPECT_EQ(strivola::sheet::ReadEvent("Длина", Sex::Men), (JournalEvent{Grid::Men, 13, 0}));
    EXPECT_EQ(strivola::sheet::ReadEvent("Hammer throw", Sex::Men),
              (JournalEvent{Grid::Men, 19, 0}));
    // A men's event stays refused for women, in either language.
    EXPECT_EQ(strivola::sheet::ReadEvent("Hammer throw", Sex::Women), std::nullopt);
    // Part of a name is not enough, even where only one event would fit.
    EXPECT_EQ(strivola::sheet::ReadEvent("hammer", Sex::Men), std::nullopt);
}

struct DateCase {
    const char* name;
    const char* text;
    // No value means that the text must be refused.
    std::optional<JournalDate> date;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadDateCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(ReadDateCases, TakesIsoAndDayFirstDates)
{
    const DateCase& c = GetParam();
    const auto d = strivola::sheet::ReadDate(c.text);
    EXPECT_EQ(d, c.date);
    // Both accepted spellings lead to one date, and the text written for it must read back as the
    // same one.
    if (d) {
        EXPECT_EQ(strivola::sheet::ReadDate(strivola::sheet::DateText(*d)), d);
    }
}

// The leap-year cases cover the whole rule: 2023 is not divisible by 4, 1900 is by 100 but not by
// 400, and 2000 is by 400. Years run from 1800 to 9999, both included. The digits are counted
// strictly, so 2024-5-01 is refused, and a sign may not take the place of a digit, as in +024.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDateCases,
    ::testing::Values(DateCase{"Iso", "2024-05-01", JournalDate{2024, 5, 1}},
                      DateCase{"DayFirst", "01.05.2024", JournalDate{2024, 5, 1}},
                      DateCase{"LeapDay", "2024-02-29", JournalDate{2024, 2, 29}},
                      DateCase{"NoLeapDay", "2023-02-29", std::nullopt},
                      DateCase{"CenturyNoLeap", "1900-02-29", std::nullopt},
                      DateCase{"FourHundredLeap", "2000-02-29", JournalDate{2000, 2, 29}},
                      DateCase{"Day31", "2024-04-31", std::nullopt},
                      DateCase{"Month13", "2024-13-01", std::nullopt},
                      DateCase{"FirstYear", "1800-01-01", JournalDate{1800, 1, 1}},
                      DateCase{"BeforeFirstYear", "1799-12-31", std::nullopt},
                      DateCase{"LastYear", "31.12.9999", JournalDate{9999, 12, 31}},
                      DateCase{"ShortDigits", "2024-5-01", std::nullopt},
                      DateCase{"Sign", "+024-05-01", std::nullopt},
                      DateCase{"Slashes", "2024/05/01", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(JournalFields, SexWordsAndBirthYears)
{
    EXPECT_EQ(strivola::sheet::ReadSex("men"), Sex::Men);
    EXPECT_EQ(strivola::sheet::ReadSex("м"), Sex::Men);
    EXPECT_EQ(strivola::sheet::ReadSex("Ж"), Sex::Women);
    EXPECT_EQ(strivola::sheet::ReadSex("women"), Sex::Women);
    // The letter case matters for the English words, although the Russian letter is also taken as
    // a capital.
    EXPECT_EQ(strivola::sheet::ReadSex("Men"), std::nullopt);
    EXPECT_EQ(strivola::sheet::ReadSex(""), std::nullopt);
    EXPECT_EQ(strivola::sheet::ReadBirthYear("1800"), 1800);
    EXPECT_EQ(strivola::sheet::ReadBirthYear("1799"), std::nullopt);
    EXPECT_EQ(strivola::sheet::ReadBirthYear("9999"), 9999);
    EXPECT_EQ(strivola::sheet::ReadBirthYear("10000"), std::nullopt);
    // Spaces are not trimmed: a year with one in front is refused, even if its digits are in
    // range.
    EXPECT_EQ(strivola::sheet::ReadBirthYear(" 1990"), std::nullopt);
}

TEST(JournalFields, TextsAreUtf8OfAtMostAMebibyteWithoutNul)
{
    using strivola::sheet::IsJournalText;
    EXPECT_TRUE(IsJournalText("Иванов Иван 😀"));
    // Of the control characters only NUL is barred, so tabs and line breaks may stand in a note.
    EXPECT_TRUE(IsJournalText("\x01\x7F"));
    // The length is given because the text holds a NUL. Without it the string would end after the
    // first letter and be accepted.
    EXPECT_FALSE(IsJournalText(std::string("a\0b", 3)));
    EXPECT_FALSE(IsJournalText(std::string(1, '\0')));
    EXPECT_FALSE(IsJournalText("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsJournalText("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsJournalText("\xF4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(IsJournalText("\xD0"));              // cut short
    EXPECT_FALSE(IsJournalText("\x80"));
    // The limit itself is still allowed, and one byte more is not.
    const std::string full(strivola::sheet::kMaxCellText, 'x');
    EXPECT_TRUE(IsJournalText(full));
    EXPECT_FALSE(IsJournalText(full + "x"));
}

struct MarkCase {
    const char* name;
    Sex sex;
    JournalEvent event;
    const char* typed;
    // The text the journal keeps, which may differ from the one typed.
    const char* canonical;  // empty: refused
    // Compared as a number with both the refusal and the calculator's status. Accepted cases carry
    // a 0 that is not read.
    int status;             // of a refusal
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class EvaluateMarkCases : public ::testing::TestWithParam<MarkCase> {};

// The levels are those strivola-calc gives for the same result in the same
// row: its own sex's and the men's.
TEST_P(EvaluateMarkCases, GivesTheCalculatorsLevelsAndRefusals)
{
    const MarkCase& c = GetParam();
    const auto out = strivola::sheet::EvaluateMark(c.sex, c.event, c.typed);
    strivola::cli::Question q;
    q.grid = c.event.grid;
    // The number of a distance event is 0, while the calculator counts its rows from 1. The single
    // distance set below is therefore row 1.
    q.row = c.event.grid == Grid::Dist ? 1 : c.event.number;
    if (c.event.grid == Grid::Dist) {
        q.metres = {c.event.metres};
        q.metreTexts = {strivola::sheet::MetresText(c.event.metres)};
        q.menChecked = c.sex == Sex::Men;
    }
    const std::string typed = c.typed;
    // EvaluateMark is given no separator, but the calculator has to be told one. A comma anywhere
    // makes it the decimal sign, so 3.50,00 is read with a comma, and 8.52 and 1:10.00 with a dot.
    const bool dot = typed.find(',') == std::string::npos;
    q.decimalSeparator = dot ? "." : ",";
    const auto calc = strivola::cli::Calculator(q).Evaluate(typed);
    if (std::string(c.canonical).empty()) {
        ASSERT_FALSE(out.mark);
        EXPECT_EQ(static_cast<int>(out.refusal), c.status);
        // The two must agree on the message as well as on the status, so that a refusal reads the
        // same in the journal and on the command line.
        EXPECT_EQ(out.message, calc.message);
        EXPECT_EQ(static_cast<int>(out.refusal), strivola::cli::StatusOf(calc));
        return;
    }
    ASSERT_TRUE(out.mark) << out.message;
    ASSERT_TRUE(calc.answer);
    EXPECT_EQ(out.mark->text, c.canonical);
    EXPECT_EQ(out.mark->levelMen, calc.answer->menLevel);
    EXPECT_EQ(out.mark->level, c.sex == Sex::Men ? calc.answer->menLevel : calc.answer->womenLevel);
}

// The text kept has a fixed form for its event: 10,5 becomes 10,50 and 8.52 becomes 8,52. The
// women's high jump is kept to three decimals, so 1.85 turns into 1,850. A time with hours keeps
// its dot, as in 1:10.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateMarkCases,
    ::testing::Values(
        MarkCase{"MenSprint", Sex::Men, {Grid::Men, 1, 0}, "10,5", "10,50", 0},
        MarkCase{"WomenSprint", Sex::Women, {Grid::Women, 1, 0}, "11,50", "11,50", 0},
        MarkCase{"MarkWithComma", Sex::Men, {Grid::Men, 13, 0}, "8,52", "8,52", 0},
        MarkCase{"MarkWithDot", Sex::Men, {Grid::Men, 13, 0}, "8.52", "8,52", 0},
        MarkCase{"WomenHighJump", Sex::Women, {Grid::Women, 13, 0}, "1.85", "1,850", 0},
        MarkCase{"MenDistance", Sex::Men, {Grid::Dist, 0, 1500}, "3.50,00", "3.50,00", 0},
        MarkCase{"WomenDistanceOnWomensScale",
                 Sex::Women,
                 {Grid::Dist, 0, 21097.5},
                 "1:10.00",
                 "1:10.00",
                 0},
        MarkCase{"NotANumber", Sex::Men, {Grid::Men, 1, 0}, "abc", "", 3},
        MarkCase{"OutOfModel", Sex::Men, {Grid::Men, 1, 0}, "16,00", "", 4}),
    [](const auto& info) { return info.param.name; });

// The journal keeps a result as it is shown, with the value and levels of
// that text, so that an export imports back the same.
TEST(EvaluateMark, KeepsTheShownResultAndItsLevels)
{
    const JournalEvent e{Grid::Men, 5, 0};
    const auto typed = strivola::sheet::EvaluateMark(Sex::Men, e, "4.20,0049");
    const auto shown = strivola::sheet::EvaluateMark(Sex::Men, e, "4.20,00");
    ASSERT_TRUE(typed.mark && shown.mark);
    EXPECT_EQ(typed.mark->text, "4.20,00");
    // The value is that of the shown text: 4 minutes and 20 seconds are 260 seconds, without the
    // 0,0049 that was typed. If the rest were kept, the level could differ from the one found
    // after an export and a new import.
    EXPECT_EQ(typed.mark->value, 260);
    EXPECT_EQ(typed.mark->level, shown.mark->level);
    // A negative time is shown as a text that reads back as another value:
    // the journal takes none.
    const auto negative = strivola::sheet::EvaluateMark(Sex::Men, {Grid::Men, 1, 0}, "-10,50");
    EXPECT_FALSE(negative.mark);
    EXPECT_EQ(negative.message, strivola::sheet::kBadFormatText);
}

TEST(EvaluateMark, AResultTheCalculatorRefusesAsLongIsRefusedHereToo)
{
    // One character over the limit and nothing but digits. The bad-format message below therefore
    // comes from the length and not from a character that cannot be read.
    const std::string longest(strivola::sheet::kMaxCellText + 1, '1');
    const auto out = strivola::sheet::EvaluateMark(Sex::Men, {Grid::Men, 1, 0}, longest);
    EXPECT_FALSE(out.mark);
    EXPECT_EQ(out.message, strivola::sheet::kBadFormatText);
}

}  // namespace
