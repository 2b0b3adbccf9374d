// What strivola-calc journal shows and whom: hostile text in the text
// tables, the athletes of no group, the options a command does not take,
// and a name that more than one athlete has.
#include <QFileInfo>

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "journal_cli_run.h"
#include "journal_support.h"

namespace {

using strivola::journal::testing::CliRun;
using strivola::journal::testing::Folder;
using strivola::journal::testing::RunJournalCli;

class JournalCliShown : public ::testing::Test {
protected:
    Folder folder;
    std::string db = folder.Path("j.sqlite");

    void Import(const std::string& csv)
    {
        const CliRun r = RunJournalCli({"--db", db, "import", "-"}, csv);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    CliRun Run(std::vector<std::string> words)
    {
        words.insert(words.begin(), {"--db", db});
        return RunJournalCli(words);
    }
};

// Where a terminal would act on a byte of the text: the C0 controls but the
// line end, DEL and the C1 controls (U+0080 to U+009F, among them the
// one-character CSI, U+009B).
std::string Unsafe(const std::string& text)
{
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\n') || c == 0x7F || c1)
            found += "byte " + std::to_string(i) + "; ";
    }
    return found;
}

int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Names, groups and notes that a terminal would take for commands (clear
// the screen, set the title, colours, a bell, a carriage return over the
// line, a new line) are shown as text, one table row each; the CSV keeps
// them as they are.
TEST_F(JournalCliShown, ControlsAndEscapesInTextTablesAreShownHarmlessly)
{
    const std::string name =
        "Иванов\x1b[2J\x1b]0;title\x07\rX\x7f\xc2\x9b"
        "31m";
    const std::string group = "А\nБ\tВ\x1b[31m";
    const std::string note = "Москва\r\nстадион\x1b[0m\x08\x08\xc2\x85";
    Import(
        "athlete,sex,date,event,result,group,note\r\n"
        "\"" +
        name + "\",men,2024-05-01,m1,\"10,50\",\"" + group + "\",\"" + note +
        "\"\r\n"
        "Петров,men,2024-05-01,m1,\"10,60\",,\r\n");

    const CliRun rank = Run({"rank"});
    ASSERT_EQ(rank.status, 0) << rank.err;
    EXPECT_EQ(Unsafe(rank.out), "") << rank.out;
    EXPECT_EQ(Lines(rank.out), 1 + 2) << rank.out;  // the heading and a row each
    EXPECT_NE(rank.out.find("Иванов"), std::string::npos);
    EXPECT_NE(rank.out.find("title"), std::string::npos);

    const CliRun card = Run({"athlete", name});
    ASSERT_EQ(card.status, 0) << card.err;
    EXPECT_EQ(Unsafe(card.out), "") << card.out;
    EXPECT_NE(card.out.find("стадион"), std::string::npos);
    const CliRun plain = Run({"athlete", "Петров"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The same lines as an athlete whose texts are plain.
    EXPECT_EQ(Lines(card.out), Lines(plain.out)) << card.out;

    const CliRun csv = Run({"rank", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("\"" + name + "\""), std::string::npos) << csv.out;
}

// --group "" ranks the athletes of no group; without --group, everyone.
TEST_F(JournalCliShown, AnEmptyGroupRanksTheAthletesOfNoGroup)
{
    Import(
        "athlete,sex,date,event,result,group\r\n"
        "Иванов,men,2024-05-01,m1,\"10,50\",Спринт\r\n"
        "Петров,men,2024-05-01,m1,\"10,60\",\r\n"
        "Сидорова,women,2024-05-01,w1,\"11,50\",\r\n"
        "Кузнецов,men,2024-05-01,m1,\"10,70\",Бег\r\n");
    const auto athletes = [&](std::vector<std::string> words) {
        words.insert(words.begin(), "rank");
        words.push_back("--csv");
        const CliRun r = Run(words);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> names;
        for (std::size_t at = r.out.find("\r\n"); at != std::string::npos && at + 2 < r.out.size();
             at = r.out.find("\r\n", at + 2)) {
            const std::size_t from = r.out.find(',', at) + 1;
            names.push_back(r.out.substr(from, r.out.find(',', from) - from));
        }
        return names;
    };
    EXPECT_EQ(athletes({"--group", ""}), (std::vector<std::string>{"Сидорова", "Петров"}));
    EXPECT_EQ(athletes({"--group", "", "--sex", "men"}), (std::vector<std::string>{"Петров"}));
    EXPECT_EQ(athletes({"--group", "Бег"}), (std::vector<std::string>{"Кузнецов"}));
    EXPECT_EQ(athletes({}).size(), 4u);
}

// An option of another command is refused with the usage status, before the
// journal is looked at.
struct Misplaced {
    const char* name;
    std::vector<std::string> words;
};

void PrintTo(const Misplaced& c, std::ostream* os)
{
    *os << c.name;
}

class JournalCliMisplaced : public ::testing::TestWithParam<Misplaced> {};

TEST_P(JournalCliMisplaced, IsRefusedWithStatusTwo)
{
    Folder f;
    std::vector<std::string> words = {"--db", f.Path("j.sqlite")};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    const CliRun r = RunJournalCli(words, "athlete,sex,date,event,result\r\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with("strivola-calc: ")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f.Path("j.sqlite"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCliMisplaced,
    ::testing::Values(Misplaced{"GroupForExport", {"export", "--group", "А"}},
                      Misplaced{"EmptyGroupForExport", {"export", "--group", ""}},
                      Misplaced{"GroupForAthlete", {"athlete", "Иванов", "--group", "А"}},
                      Misplaced{"GroupForImport", {"import", "-", "--group", "А"}},
                      Misplaced{"ToForAthlete", {"athlete", "Иванов", "--to", "2024-01-01"}},
                      Misplaced{"FromForImport", {"import", "-", "--from", "2024-01-01"}},
                      Misplaced{"SexForExport", {"export", "--sex", "men"}},
                      Misplaced{"SexForImport", {"import", "-", "--sex", "men"}},
                      Misplaced{"FormatForImport", {"import", "-", "--json"}}),
    [](const auto& info) { return info.param.name; });

// Two athletes of one name: athlete refuses to choose between them rather
// than show the first; the sex chooses where it tells them apart.
TEST_F(JournalCliShown, NamesakesAreRefusedRatherThanTheFirstShown)
{
    Import(
        "athlete,sex,date,event,result,birth_year\r\n"
        "Иванов,men,2024-05-01,m1,\"10,50\",1990\r\n"
        "Иванов,men,2024-05-01,m1,\"11,50\",2005\r\n"
        "Козлова,women,2024-05-01,w1,\"11,50\",\r\n"
        "Козлова,men,2024-05-01,m1,\"10,80\",\r\n");
    for (const auto& words : {std::vector<std::string>{"athlete", "Иванов"},
                              {"athlete", "Иванов", "--sex", "men"},
                              {"athlete", "Иванов", "--json"},
                              {"athlete", "Козлова"}}) {
        const CliRun r = Run(words);
        EXPECT_EQ(r.status, 2) << words.size();
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("strivola-calc: ")) << r.err;
        EXPECT_NE(r.err.find("«" + words[1] + "»"), std::string::npos) << r.err;
    }
    const CliRun women = Run({"athlete", "Козлова", "--sex", "women", "--json"});
    EXPECT_EQ(women.status, 0) << women.err;
    EXPECT_NE(women.out.find("\"sex\":\"women\""), std::string::npos) << women.out;
}

}  // namespace
