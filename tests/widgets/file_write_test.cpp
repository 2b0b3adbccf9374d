// Writing a file whole, and the reasons of a failed write in the user's
// words, from real faults. The tests run as root in CI, where permissions
// do not stop a write: the fault of a folder without write permission is
// made with the file-system identity of "nobody" for the one call
// (setfsuid), and a read-only disk, which root cannot make without
// mounting, is checked through its error number only. The faults of a
// single step (a failed sync, an interrupted write) come from the calls
// below.
#include "widgets/file_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>

#include "sheet/messages.h"

// Faults the disk gives only now and then (a failed sync, an interrupted
// write, a rename refused) made on demand: this program's own write, fsync
// and rename come before the C library's, so the save under test calls
// them, and each goes to the system unless a fault is set for it.
namespace {

struct CallFault {
    std::string_view call;  // "write", "fsync" or "rename"; empty: none
    int error = 0;
    int times = 0;         // how many calls in a row fail
    std::size_t part = 0;  // a write that fails first takes this many bytes
};
CallFault gFault;

bool Fails(std::string_view call)
{
    if (gFault.call != call || gFault.times <= 0)
        return false;
    --gFault.times;
    return true;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    if (gFault.call == "write" && gFault.part > 0 && size > gFault.part) {
        const auto n = syscall(SYS_write, fd, data, gFault.part);
        gFault.part = 0;
        return n;
    }
    if (Fails("write")) {
        errno = gFault.error;
        return -1;
    }
    return syscall(SYS_write, fd, data, size);
}

int fsync(int fd)
{
    if (Fails("fsync")) {
        errno = gFault.error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

int rename(const char* from, const char* to)
{
    if (Fails("rename")) {
        errno = gFault.error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

}  // extern "C"

namespace {

using strivola::widgets::WriteFileWhole;

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

int FilesIn(const QString& dir)
{
    return static_cast<int>(
        QDir(dir)
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .size());
}

// Writes as "nobody" when running as root, so that permissions count.
QString WriteWithoutPrivilege(const QString& path)
{
    const bool root = ::geteuid() == 0;
    if (root)
        ::setfsuid(65534);
    const QString reason = WriteFileWhole(path, "x");
    if (root)
        ::setfsuid(0);
    return reason;
}

struct FaultCase {
    const char* name;
    // The path to write, made in the test's folder `dir` (which holds a
    // file "file" and a folder "locked" without write permission).
    QString (*path)(const QString& dir);
    bool unprivileged;
    const char* reason;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

const FaultCase kFaults[] = {
    {"NoSuchFolder", [](const QString& d) { return d + "/missing/table.csv"; }, false,
     "нет такой папки"},
    {"AFileWhereAFolderShouldBe", [](const QString& d) { return d + "/file/table.csv"; }, false,
     "нет такой папки"},
    {"AFolder", [](const QString& d) { return d; }, false, "это папка"},
    {"AFolderThroughALink", [](const QString& d) { return d + "/link-to-locked"; }, false,
     "это папка"},
    {"AFullDisk", [](const QString&) { return QString("/dev/full"); }, false, "нет места на диске"},
    {"NoPermission", [](const QString& d) { return d + "/locked/table.csv"; }, true,
     "нет прав на запись"},
};

class FileWriteFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FileWriteFaultTest, SaysWhyInRussianAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(WriteFileWhole(dir.filePath("file"), "old"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(QFile::link(dir.filePath("locked"), dir.filePath("link-to-locked")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);

    const FaultCase& c = GetParam();
    const QString path = c.path(dir.path());
    const QString reason = c.unprivileged ? WriteWithoutPrivilege(path) : WriteFileWhole(path, "x");
    EXPECT_EQ(reason.toStdString(), c.reason);
    // Nothing new anywhere, and the file that stood there is as it was.
    EXPECT_EQ(FilesIn(dir.path()), 1);
    EXPECT_EQ(FilesIn(dir.filePath("locked")), 0);
    EXPECT_EQ(Read(dir.filePath("file")), "old");
    ::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Faults, FileWriteFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileWriteTest, ReplacesAFileWholeKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    ASSERT_EQ(WriteFileWhole(path, "old, longer than the new"), "");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(WriteFileWhole(path, "new"), "");
    EXPECT_EQ(Read(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(FileWriteTest, ALinkStaysALinkToTheNewFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("real.csv");
    const QString link = dir.filePath("link.csv");
    ASSERT_EQ(WriteFileWhole(file, "old"), "");
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_EQ(WriteFileWhole(link, "new"), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(file), "new");
}

TEST(FileWriteTest, ADeviceIsWrittenIntoDirectly)
{
    EXPECT_EQ(WriteFileWhole("/dev/null", QByteArray(1 << 20, 'x')), "");
}

TEST(FileWriteTest, EmptyBytesMakeAnEmptyFile)
{
    QTemporaryDir dir;
    ASSERT_EQ(WriteFileWhole(dir.filePath("empty.csv"), QByteArray()), "");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("empty.csv")));
    EXPECT_EQ(Read(dir.filePath("empty.csv")), "");
}

// The reasons by error number, those that root cannot make included.
struct ReasonCase {
    const char* name;
    int error;
    const char* reason;
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

const ReasonCase kReasons[] = {
    {"Eacces", EACCES, "нет прав на запись"},
    {"Eperm", EPERM, "нет прав на запись"},
    {"Erofs", EROFS, "диск доступен только для чтения"},
    {"Enospc", ENOSPC, "нет места на диске"},
    {"Edquot", EDQUOT, "нет места на диске"},
    {"Enoent", ENOENT, "нет такой папки"},
    {"Enotdir", ENOTDIR, "нет такой папки"},
    {"Eisdir", EISDIR, "это папка"},
    {"Enametoolong", ENAMETOOLONG, "слишком длинное имя файла"},
    {"Efbig", EFBIG, "файл слишком большой"},
    {"Eio", EIO, "ошибка ввода-вывода"},
    {"Ebadf", EBADF, "вывод закрыт или не принимает запись"},
    {"Einval", EINVAL, "вывод закрыт или не принимает запись"},
    {"Epipe", EPIPE, "читающая программа закрыла канал"},
    {"AnyOther", EXDEV, "системная ошибка 18"},
};

class FileErrorReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FileErrorReasonTest, NamesTheReason)
{
    EXPECT_EQ(strivola::sheet::FileErrorReason(GetParam().error), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FileErrorReasonTest, ::testing::ValuesIn(kReasons),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that fails at any step keeps the file as it was, or makes none
// where there was none, and leaves no file of its own beside it; a step
// the system asks to retry is retried.
struct StepCase {
    const char* name;
    CallFault fault;
    const char* reason;  // empty: the save goes through
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

const StepCase kSteps[] = {
    {"WriteFails", {"write", ENOSPC, 1}, "нет места на диске"},
    {"WriteFailsPartWay", {"write", EIO, 1, 5}, "ошибка ввода-вывода"},
    {"WriteInterrupted", {"write", EINTR, 3}, ""},
    {"WriteInterruptedPartWay", {"write", EINTR, 2, 5}, ""},
    // Where the data reaches the disk: a full disk or a failing one shows
    // only here.
    {"SyncFails", {"fsync", EIO, 1}, "ошибка ввода-вывода"},
    {"SyncFindsTheDiskFull", {"fsync", ENOSPC, 1}, "нет места на диске"},
    {"SyncNotSupported", {"fsync", EINVAL, 1}, ""},
    {"RenameFails", {"rename", EIO, 1}, "ошибка ввода-вывода"},
};

class FileWriteStepTest : public ::testing::TestWithParam<std::tuple<StepCase, bool>> {
protected:
    void TearDown() override { gFault = {}; }
};

TEST_P(FileWriteStepTest, KeepsTheOldFileAndLeavesNothingElse)
{
    const auto& [c, existing] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("table.csv");
    if (existing) {
        ASSERT_EQ(WriteFileWhole(path, "old"), "");
    }
    const QByteArray bytes(100000, 'n');
    gFault = c.fault;
    const QString reason = WriteFileWhole(path, bytes);
    gFault = {};
    EXPECT_EQ(reason.toStdString(), c.reason);
    if (*c.reason) {
        EXPECT_EQ(FilesIn(dir.path()), existing ? 1 : 0);
        if (existing) {
            EXPECT_EQ(Read(path), "old");
        }
    } else {
        EXPECT_EQ(FilesIn(dir.path()), 1);
        EXPECT_EQ(Read(path), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FileWriteStepTest,
                         ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OverAFile" : "AsANewFile");
                         });

}  // namespace
