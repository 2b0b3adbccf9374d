// Saving a file whole as the platform reports it: the kind of a failure together with the
// system's own number, and nothing of the save left beside the file.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

#include "platform/save_whole.h"

namespace {

namespace fs = std::filesystem;
using strivola::platform::FileFailure;
using strivola::platform::SaveWhole;

// Saves files through SaveWhole in a fresh temporary folder and checks both outcomes: a failure
// carries the expected kind and errno value, and a success leaves exactly the bytes given. Each
// test makes its own TempDir, which deletes the folder and its contents on destruction, and stops
// at once if the folder could not be made. SaveWhole's result tests true when there is a failure
// to report, so ASSERT_FALSE marks a save that worked.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "save_whole.XXXXXX").string();
        // mkdtemp writes the real name over the X's in the buffer. If it fails, path_ stays empty
        // and the destructor removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempDir()
    {
        if (!path_.empty())
            fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FailureCase {
    const char* name;
    const char* path;  // inside the test's folder, which holds a file "file"
    FileFailure kind;
    int code;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

const FailureCase kFailures[] = {
    {"NoSuchFolder", "missing/table.csv", FileFailure::NoSuchFolder, ENOENT},
    {"AFileOnTheWay", "file/table.csv", FileFailure::NoSuchFolder, ENOTDIR},
    {"AFolder", ".", FileFailure::IsFolder, EISDIR},
    {"AFullDisk", "/dev/full", FileFailure::DiskFull, ENOSPC},
};

class SaveWholeFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveWholeFailure, NamesTheKindAndTheNumber)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_FALSE(SaveWhole((dir.path() / "file").string(), "old"));
    const FailureCase& c = GetParam();
    // A path with a leading slash is used as it stands, which lets /dev/full, where writes fail
    // with ENOSPC, play the full disk.
    const std::string path = c.path[0] == '/' ? c.path : (dir.path() / c.path).string();
    const auto failure = SaveWhole(path, "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, c.kind);
    EXPECT_EQ(failure->code, c.code);
    EXPECT_EQ(Read(dir.path() / "file"), "old");
    // The one entry is "file" itself; a temporary left by the failed save would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveWholeFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveWhole, ReplacesTheFileWithEveryByte)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path path = dir.path() / "таблица.csv";
    ASSERT_FALSE(SaveWhole(path.string(), "old, longer than the new"));
    // The length is explicit because the string would otherwise end at the NUL: three letters,
    // NUL, CR and LF make six bytes.
    const std::string bytes("new\0\r\n", 6);
    EXPECT_FALSE(SaveWhole(path.string(), bytes));
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
