/*
 * Runs AppPackage against the real file system and checks the folders it names, makes and refuses
 * to make. SetUp redirects XDG_DATA_HOME into a scratch folder, so support and temporary project
 * folders land under support(), where the tests look for them with std::filesystem. The
 * time-number tests instead hand createDateTimeFolderInPath a media folder in the scratch folder,
 * which does not depend on that variable. Failure is expected as an empty path or false, not as an
 * exception.
 */
#include "editor/core/project/AppPackage.h"

#include "fixtures/MediaFixtures.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

using VtEditor::AppPackage;
namespace fs = std::filesystem;

namespace {

// Points the user's data folder at a scratch folder for one test.
class AppPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned. The flag is kept apart from the text so that a variable set to nothing
        // can be told from one that was not set.
        if (char const* previous = std::getenv("XDG_DATA_HOME")) {
            m_previous = previous;
            m_hadPrevious = true;
        }
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left behind would reach the
        // tests that run later in the same binary.
        if (m_hadPrevious)
            ::setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // The path alone: SetUp does not create this folder, so a test that needs it on disk makes it
    // first.
    fs::path data() const { return m_scratch.path() / "data"; }
    fs::path support() const { return data() / "Veltrano"; }

    // As a member it is made before SetUp and removed after TearDown, so the redirected path stays
    // valid for the whole test body.
    VtMediaLibTest::ScratchFolder m_scratch;

private:
    std::string m_previous;
    bool m_hadPrevious = false;
};

TEST_F(AppPackageTest, TemporaryPackagesAreNamedByTheirDocumentNumber) {
    struct Case {
        unsigned number;
        char const* name;
    };
    // 0 and 1 both give the bare name; the number appears in the name from 2 on.
    for (Case const c : {Case{0, "Untitled.vlproj"}, Case{1, "Untitled.vlproj"}, Case{2, "Untitled 2.vlproj"},
                         Case{3, "Untitled 3.vlproj"}, Case{12, "Untitled 12.vlproj"}}) {
        AppPackage package;
        package.initTempDocPackageWithDocCount(c.number);
        fs::path const made = package.lastTempDocumentPackagePath();
        ASSERT_FALSE(made.empty()) << c.number;
        EXPECT_EQ(made.filename().string(), c.name) << c.number;
        // package / time-number folder / temporary projects folder / support folder
        EXPECT_EQ(made.parent_path().parent_path(), support() / "Temporary Projects") << c.number;
        // The package must come with both subfolders already made, since nothing else in the test
        // creates them.
        EXPECT_TRUE(fs::is_directory(made / "media")) << c.number;
        EXPECT_TRUE(fs::is_directory(made / "recordings")) << c.number;
        EXPECT_TRUE(fs::is_empty(made / "media")) << c.number;
    }
}

TEST_F(AppPackageTest, TwoPackagesMadeInQuickSuccessionLieInDifferentTimeNumberFolders) {
    std::set<fs::path> folders;
    // Document number 1 gives the same file name on each pass, so the parent folders are compared.
    // The set drops duplicates: one repeated name among the 20 would leave 19.
    for (int i = 0; i < 20; ++i) {
        AppPackage package;
        package.initTempDocPackageWithDocCount(1);
        ASSERT_FALSE(package.lastTempDocumentPackagePath().empty());
        folders.insert(fs::path(package.lastTempDocumentPackagePath()).parent_path());
    }
    EXPECT_EQ(folders.size(), 20u);
}

TEST_F(AppPackageTest, ATimeNumberFolderIsTheBitPatternOfTheSecondsAsADouble) {
    EXPECT_EQ(AppPackage::timeNumberName(0.0), "0");
    // 1.0 has the bits 0x3FF0000000000000, which is 1023 * 2^52 = 4607182418800017408 in decimal.
    EXPECT_EQ(AppPackage::timeNumberName(1.0), "4607182418800017408");
    EXPECT_EQ(AppPackage::timeNumberName(1'700'000'000.5),
              std::to_string(std::bit_cast<std::uint64_t>(1'700'000'000.5)));

    fs::path const folder = m_scratch.path() / "media";
    // The media folder does not exist yet, so the call has to make it as well as the time-number
    // folder inside it.
    fs::path const made = AppPackage::createDateTimeFolderInPath(folder.string());
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.parent_path(), folder);
    // The naming run backwards: the decimal digits are parsed to 64 bits, which are then read as a
    // double.
    double const seconds = std::bit_cast<double>(std::uint64_t(std::stoull(made.filename().string())));
    double const now = double(std::time(nullptr));
    // std::time gives whole seconds and is read after the folder was made, so the two cannot match
    // exactly; the tolerance also covers a slow run.
    EXPECT_NEAR(seconds, now, 5.0);
}

// A folder of the name standing there already is never taken over: two media of one name would
// replace each other in it.
TEST_F(AppPackageTest, AnExistingTimeNumberFolderIsNeverReused) {
    fs::path const folder = m_scratch.path() / "media";
    std::set<std::string> made;
    for (int i = 0; i < 50; ++i) {
        std::string const path = AppPackage::createDateTimeFolderInPath(folder.string());
        ASSERT_FALSE(path.empty());
        // insert answers false in second when the path was returned on an earlier pass.
        EXPECT_TRUE(made.insert(path).second) << path;
        EXPECT_TRUE(fs::is_empty(path)) << path;
    }
}

TEST_F(AppPackageTest, APlainFileWhereAFolderBelongsIsLeftAloneAndFails) {
    // Creates just the parent, so that a file can take the place of the support folder.
    fs::create_directories(data());
    {
        // The enclosing braces close the stream, so the text is on disk before the calls below
        // meet the file.
        std::ofstream file(support());
        file << "not a folder";
    }
    EXPECT_FALSE(AppPackage::createDirectoryAtPath(support().string()));
    EXPECT_TRUE(fs::is_regular_file(support()));
    std::ifstream kept(support());
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a folder");

    // Nothing can be made below it: no support folder, no temporary package.
    EXPECT_EQ(AppPackage::createApplicationSupportArdenwickVeltranoFolderAndReturnPath(), "");
    EXPECT_EQ(AppPackage::createApplicationSupportArdenwickVeltranoTemporaryProjectsFolderAndReturnPath(),
              "");
    AppPackage package;
    package.initTempDocPackageWithDocCount(1);
    EXPECT_EQ(package.lastTempDocumentPackagePath(), "");
}

TEST_F(AppPackageTest, SupportFoldersAreMadeOnRequestOnly) {
    EXPECT_EQ(AppPackage::pathForApplicationSupportArdenwickVeltranoFolder(), support().string());
    EXPECT_EQ(AppPackage::pathForApplicationSupportArdenwickVeltranoTemporaryProjectsFolder(),
              (support() / "Temporary Projects").string());
    // Has to come before the Recovery call, which makes the support folder as the parent of its
    // own.
    EXPECT_FALSE(fs::exists(support()));

    EXPECT_EQ(AppPackage::createApplicationSupportArdenwickVeltranoRecoveryFolderAndReturnPath(),
              (support() / "Recovery").string());
    EXPECT_TRUE(fs::is_directory(support() / "Recovery"));
    EXPECT_FALSE(fs::exists(support() / "Temporary Projects"));
    // A folder that already exists counts as success, unlike the plain file in the test above.
    EXPECT_TRUE(AppPackage::createDirectoryAtPath((support() / "Recovery").string()));
}

} // namespace
