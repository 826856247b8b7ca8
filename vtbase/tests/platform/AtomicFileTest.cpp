/*
 * Runs writeFileAtomically against real files in a scratch folder and inspects what is left on
 * disk: content, permission bits, links and stray files. Each test works in its own ScratchFolder,
 * and the two helpers read a file back and fetch its mode.
 */
#include "vtbase/platform/AtomicFile.h"

#include "fixtures/MediaFixtures.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace VtBase::platform;
namespace fs = std::filesystem;

namespace {

std::string contents(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t modeOf(fs::path const& path) {
    // Zeroed first, so a failed stat yields mode 0 and the comparison fails.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNothingBeside) {
    VtMediaLibTest::ScratchFolder folder;
    fs::path const target = folder.file("settings.plist");
    // The old text is longer than the new, so writing over it without truncation would leave a
    // tail.
    std::ofstream(target) << "an old and longer text";
    ASSERT_TRUE(writeFileAtomically(target, "new", FileAccess::Shared));
    EXPECT_EQ(contents(target), "new");
    // A single entry shows that no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFileTest, AccessDecidesWhoMayReadTheFile) {
    VtMediaLibTest::ScratchFolder folder;
    // The umask belongs to the whole process, so it is fixed for the two writes and then put back.
    // With 022, 0666 becomes the expected 0644.
    mode_t const mask = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(folder.file("private"), "x", FileAccess::Private));
    ASSERT_TRUE(writeFileAtomically(folder.file("shared"), "x", FileAccess::Shared));
    ::umask(mask);
    EXPECT_EQ(modeOf(folder.file("private")), 0600u);
    EXPECT_EQ(modeOf(folder.file("shared")), 0644u);
}

// A link planted under the target's name is replaced by the file; what it pointed to is untouched.
TEST(AtomicFileTest, ALinkAtTheTargetIsReplacedNotFollowed) {
    VtMediaLibTest::ScratchFolder folder;
    fs::path const victim = folder.file("victim");
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, folder.file("error.txt"));
    ASSERT_TRUE(writeFileAtomically(folder.file("error.txt"), "written", FileAccess::Private));
    EXPECT_FALSE(fs::is_symlink(folder.file("error.txt")));
    // Reading follows links, so this check would pass for a followed link too; the checks on
    // either side tell the cases apart.
    EXPECT_EQ(contents(folder.file("error.txt")), "written");
    EXPECT_EQ(contents(victim), "keep");
}

TEST(AtomicFileTest, AFolderThatIsMissingFailsWithItsReason) {
    VtMediaLibTest::ScratchFolder folder;
    // Cleared so that ENOENT below can only come from a call made after this line.
    errno = 0;
    EXPECT_FALSE(writeFileAtomically(folder.path() / "missing" / "file", "x", FileAccess::Shared));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}
