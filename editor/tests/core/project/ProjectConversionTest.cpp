// The parts of the old-project conversion that need no user: the proposed name of the converted copy
// beside packages already there, the converter's answer and the size script's.
#include "editor/core/project/ProjectConversion.h"

#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace VtEditor;
namespace fs = std::filesystem;

namespace {

// The plain prefixed name is proposed first, and a number is added only when a package of that
// name exists on disk. With "Updated Demo" and "Updated Demo 1" both taken, the answer is 2.
TEST(ProjectConversionTest, TheProposedNameSkipsPackagesAlreadyThere) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const demo = (folder.path() / "Demo.vlproj").string();
    fs::create_directories(demo);
    EXPECT_EQ(proposedConvertedPackagePath(demo, "Updated "),
              (folder.path() / "Updated Demo.vlproj").string());
    fs::create_directories(folder.path() / "Updated Demo.vlproj");
    fs::create_directories(folder.path() / "Updated Demo 1.vlproj");
    EXPECT_EQ(proposedConvertedPackagePath(demo, "Updated "),
              (folder.path() / "Updated Demo 2.vlproj").string());
    // A trailing slash leaves a std::filesystem path with an empty file name, so the name must be
    // taken from the folder before the slash or "Demo.vlproj" would be lost.
    EXPECT_EQ(proposedConvertedPackagePath(demo + "/", "Updated "),
              (folder.path() / "Updated Demo 2.vlproj").string());
}

// The cut falls right after the first ".vlproj", which drops the newline and anything nested
// deeper. Output without the extension gives an empty path.
TEST(ProjectConversionTest, TheConvertedPathEndsAtTheFirstVlproj) {
    struct Case {
        char const* output;
        char const* path;
    } const cases[] = {
        {"/p/Updated Demo.vlproj\n", "/p/Updated Demo.vlproj"},
        {"/p/Updated Demo.vlproj", "/p/Updated Demo.vlproj"},
        {"/p/a.vlproj/b.vlproj\n", "/p/a.vlproj"},
        {"converted nothing\n", ""},
        {"", ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(convertedPackagePathFromOutput(c.output), c.path) << c.output;
}

// The prefix picks the base: 0x61a80 and octal 01415200 are both 400000. Surrounding white space
// is allowed, other trailing text is not. The largest 64-bit value still reads and one more is
// refused instead of wrapping, as is a minus sign, which strtoull would accept.
TEST(ProjectConversionTest, SizesReadInDecimalHexadecimalAndOctal) {
    struct Case {
        char const* output;
        std::optional<std::uint64_t> size;
    } const cases[] = {
        {"400000\n", 400000},
        {"0x61a80\n", 400000},
        {"01415200", 400000},
        {"  12\r\n", 12},
        {"18446744073709551615", UINT64_MAX},
        {"", std::nullopt},
        {"twelve", std::nullopt},
        {"12 bytes", std::nullopt},
        {"-5", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    for (Case const& c : cases)
        EXPECT_EQ(sizeFromOutput(c.output), c.size) << c.output;
}

} // namespace
