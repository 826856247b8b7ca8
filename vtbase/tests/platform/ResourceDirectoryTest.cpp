#include "vtbase/platform/ResourceDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using VtBase::platform::resourcesDirectory;

TEST(ResourceDirectoryTest, TheEnvironmentNamesTheFolder) {
    ::setenv("VELTRANO_RESOURCES", "/some/where/resources", 1);
    EXPECT_EQ(resourcesDirectory(), std::filesystem::path("/some/where/resources"));
    ::unsetenv("VELTRANO_RESOURCES");
}

// Without the variable the folder is share/veltrano beside the program (here the test program in the
// build's bin folder), when it exists.
TEST(ResourceDirectoryTest, OtherwiseShareVeltranoBesideTheProgram) {
    ::unsetenv("VELTRANO_RESOURCES");
    auto const programDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    auto const expected = programDir.parent_path() / "share" / "veltrano";
    bool const existed = std::filesystem::exists(expected);
    std::filesystem::create_directories(expected);
    EXPECT_EQ(resourcesDirectory(), expected);
    if (!existed)
        std::filesystem::remove(expected);
}

} // namespace
