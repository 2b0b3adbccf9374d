#include "lang/translation.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "model/events.h"
#include "model/pace.h"
#include "platform/file_failure.h"
#include "sheet/journal_row.h"
#include "sheet/messages.h"

namespace {

using strivola::lang::Language;
using strivola::lang::Translation;
namespace model = strivola::model;
namespace sheet = strivola::sheet;

TEST(Translation, RussianIsTheSource)
{
    const Translation russian(Language::Russian);
    EXPECT_EQ(model::MenEventName(13), "Длина");
    EXPECT_EQ(sheet::OutOfRangeMessage(sheet::Grid::Women, 9, ""),
              "Результат вне области расчёта: Марафон (жен.)");
}

// A journal's file may name events in English whatever the reader's
// language: every name the English catalogue shows is read back as its own
// event in Russian too, so that the names a file reads and the ones the
// catalogue gives never drift apart.
TEST(Translation, EveryEnglishEventNameIsReadInEitherLanguage)
{
    std::vector<std::string> men, women;
    {
        const Translation english(Language::English);
        ASSERT_TRUE(english.loaded());
        for (int n = 1; n <= model::kMenEvents; ++n)
            men.emplace_back(model::MenEventName(n));
        for (int n = 1; n <= model::kWomenEvents; ++n)
            women.emplace_back(model::WomenEventName(n));
    }
    const Translation russian(Language::Russian);
    for (int n = 1; n <= model::kMenEvents; ++n)
        EXPECT_EQ(sheet::ReadEvent(men[n - 1], model::Sex::Men),
                  (sheet::JournalEvent{sheet::Grid::Men, n, 0}))
            << men[n - 1];
    for (int n = 1; n <= model::kWomenEvents; ++n)
        EXPECT_EQ(sheet::ReadEvent(women[n - 1], model::Sex::Women),
                  (sheet::JournalEvent{sheet::Grid::Women, n, 0}))
            << women[n - 1];
}

TEST(Translation, EnglishFillsThePureLayers)
{
    {
        // The inner braces matter: the check after them needs this object already destroyed.
        const Translation english(Language::English);
        ASSERT_TRUE(english.loaded());
        EXPECT_EQ(model::MenEventName(13), "Long jump");
        EXPECT_EQ(model::MenEventName(12), "3000m steeplechase");
        EXPECT_EQ(sheet::Message(sheet::kBadFormatText), "Invalid number format!");
        EXPECT_EQ(sheet::OutOfRangeMessage(sheet::Grid::Dist, 1, "1609,344"),
                  "Result outside the calculation range: 1609,344m");
        // A text the catalogue does not hold stays as written.
        EXPECT_EQ(model::Tr("Events", "нет такого"), "нет такого");
    }
    // Once the catalogue is gone, the sources are back.
    EXPECT_EQ(model::MenEventName(13), "Длина");
}

// A save another program stops, as Windows reports it, and one the platform has no name
// for, which shows the system's own number, worded in either language.
TEST(Translation, FileFailuresAreWordedInEitherLanguage)
{
    using strivola::platform::FileFailure;
    struct Case {
        FileFailure kind;
        int code;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {FileFailure::InUse, 32, "файл открыт в другой программе",
         "the file is open in another program"},
        {FileFailure::Other, 1392, "системная ошибка 1392", "system error 1392"},
        {FileFailure::DiskFull, 112, "нет места на диске", "no space left on the disk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet::FileFailureReason(c.kind, c.code), c.russian);
    const Translation english(Language::English);
    ASSERT_TRUE(english.loaded());
    for (const Case& c : cases)
        EXPECT_EQ(sheet::FileFailureReason(c.kind, c.code), c.english);
}

TEST(Translation, ManyThreadsAskAtOnce)
{
    const Translation english(Language::English);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and needs no lock.
    std::vector<std::string> seen(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i)
                seen[t] = std::string(model::WomenEventName(1 + (i + t) % model::kWomenEvents));
        });
    // All threads must end before their results are read and before the catalogue goes out of
    // scope.
    for (auto& t : threads)
        t.join();
    // The last pass had i = 999, so that is the name each thread left behind.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(seen[t], model::WomenEventName(1 + (999 + t) % model::kWomenEvents));
}

TEST(Arg, FillsEveryPlaceholder)
{
    EXPECT_EQ(model::Arg("%1 (men)", "100 m"), "100 m (men)");
    EXPECT_EQ(model::Arg("%1 – %1", "a"), "a – a");
    EXPECT_EQ(model::Arg("100%", "x"), "100%");
    EXPECT_EQ(model::Arg("%2 %1", "x"), "%2 x");
    // Inserted text is not searched again, so an argument that itself contains "%1" stays as it
    // is.
    EXPECT_EQ(model::Arg("%1", "%1"), "%1");
}

}  // namespace
