// Where a program finds its modules on Linux: the build tree's lib/strivola/ from the
// program's bin/, then the folder they are installed in; the file named as the linker
// names a module.
#include <gtest/gtest.h>
#include <string>

#include "platform/modules.h"

namespace {

using strivola::platform::ModuleFileName;
using strivola::platform::ModuleFolders;

TEST(Modules, AreFilesNamedAsTheLinkerNamesThem)
{
    EXPECT_EQ(ModuleFileName("strivola_chart"), "libstrivola_chart.so");
    EXPECT_EQ(ModuleFileName("strivola_print"), "libstrivola_print.so");
}

struct FolderCase {
    const char* program;
    const char* beside;
};

class ModuleFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ModuleFolder, IsBesideTheProgramsBinThenWhereTheyAreInstalled)
{
    const auto folders = ModuleFolders(GetParam().program);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], GetParam().beside);
    EXPECT_EQ(folders[1].front(), '/');
    EXPECT_EQ(folders[1].substr(folders[1].size() - 9), "/strivola");
}

INSTANTIATE_TEST_SUITE_P(
    ProgramFolders, ModuleFolder,
    testing::Values(FolderCase{"/opt/strivola/bin", "/opt/strivola/lib/strivola"},
                    FolderCase{"/opt/strivola/bin/", "/opt/strivola/lib/strivola"},
                    FolderCase{"/opt/strivola/./bin", "/opt/strivola/lib/strivola"},
                    FolderCase{"/home/тренер/Стривола/bin", "/home/тренер/Стривола/lib/strivola"},
                    FolderCase{"/bin", "/lib/strivola"}, FolderCase{"/", "/lib/strivola"}));

}  // namespace
