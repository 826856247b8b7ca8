/*
 * Checks a list of project paths that is mirrored in a property-list file, along with the file
 * readers and writers beneath it. The fixture gives each test a scratch folder, so a test starts
 * with no list file and can judge the folder's contents. List changes are checked in memory
 * through listed() and on disk through readStringArray() or a second list opened on the same path.
 * The last test leaves the list aside and takes dictionaries through a write and a read.
 */
#include "editor/core/project/TrackAutoSavedDocuments.h"

#include "editor/core/project/PackageFiles.h"
#include "fixtures/MediaFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VtEditor::TrackAutoSavedDocuments;
namespace fs = std::filesystem;
namespace PackageFiles = VtEditor::PackageFiles;

namespace {

// Goes through the count and the index, so comparing the result checks order as well as contents.
std::vector<std::string> listed(TrackAutoSavedDocuments const& list) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < list.autoSavedPathCount(); ++i)
        paths.push_back(list.autoSavedPathAtIndex(i));
    return paths;
}

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string,
// which then fails the searches for markup.
std::string readText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TrackAutoSavedDocumentsTest : public ::testing::Test {
protected:
    // Names the file without creating it; the first path added to a list does that.
    fs::path file() const { return m_scratch.path() / "VeltranoAutoSavedFiles"; }
    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(TrackAutoSavedDocumentsTest, TheFileFollowsEveryChangeAndGoesWithTheLastEntry) {
    TrackAutoSavedDocuments list(file().string());
    EXPECT_EQ(list.autoSavedPathCount(), 0u);
    EXPECT_FALSE(fs::exists(file()));

    list.addAutoSavedPath("/p/X.vlproj");
    list.addAutoSavedPath("/p/Y.vlproj");
    // A path already listed is neither doubled nor moved: adding X, Y, X, Z gives X, Y, Z.
    list.addAutoSavedPath("/p/X.vlproj");
    list.addAutoSavedPath("/p/Z.vlproj");
    EXPECT_EQ(listed(list), (std::vector<std::string>{"/p/X.vlproj", "/p/Y.vlproj", "/p/Z.vlproj"}));
    EXPECT_EQ(PackageFiles::readStringArray(file().string()),
              (std::vector<std::string>{"/p/X.vlproj", "/p/Y.vlproj", "/p/Z.vlproj"}));
    // The file is the platform's XML property-list form of an array of strings.
    std::string const text = readText(file());
    EXPECT_NE(text.find("<plist"), std::string::npos);
    EXPECT_NE(text.find("<string>/p/Y.vlproj</string>"), std::string::npos);

    // Removing a path that is not listed changes nothing, so after both removals only X is gone.
    list.removeAutoSavedPath("/p/absent.vlproj");
    list.removeAutoSavedPath("/p/X.vlproj");
    EXPECT_EQ(listed(list), (std::vector<std::string>{"/p/Y.vlproj", "/p/Z.vlproj"}));
    EXPECT_EQ(PackageFiles::readStringArray(file().string()),
              (std::vector<std::string>{"/p/Y.vlproj", "/p/Z.vlproj"}));

    list.removeAutoSavedPath("/p/Y.vlproj");
    // Taking out the last entry deletes the file instead of leaving an empty array in it.
    list.removeAutoSavedPath("/p/Z.vlproj");
    EXPECT_EQ(list.autoSavedPathCount(), 0u);
    EXPECT_FALSE(fs::exists(file()));
    // Nothing but the list file was ever left in its folder: each write replaced it whole.
    EXPECT_TRUE(fs::is_empty(m_scratch.path()));
}

TEST_F(TrackAutoSavedDocumentsTest, AListReadFromItsFileWorksLikeOneMadeInMemory) {
    {
        // This list is destroyed at the end of the block, so the next one can learn of A and B
        // only from the file.
        TrackAutoSavedDocuments first(file().string());
        first.addAutoSavedPath("/p/A.vlproj");
        first.addAutoSavedPath("/p/B.vlproj");
    }
    TrackAutoSavedDocuments list(file().string());
    EXPECT_EQ(listed(list), (std::vector<std::string>{"/p/A.vlproj", "/p/B.vlproj"}));
    // Duplicates are also caught against entries that came from the file: A, B plus A and C, less
    // B, gives A, C.
    list.addAutoSavedPath("/p/A.vlproj");
    list.addAutoSavedPath("/p/C.vlproj");
    list.removeAutoSavedPath("/p/B.vlproj");
    EXPECT_EQ(listed(list), (std::vector<std::string>{"/p/A.vlproj", "/p/C.vlproj"}));
    EXPECT_EQ(listed(TrackAutoSavedDocuments(file().string())), listed(list));

    // Emptying in memory leaves the file; the next change rewrites it from the empty list.
    list.clearAutoSavedPathsArray();
    EXPECT_EQ(list.autoSavedPathCount(), 0u);
    EXPECT_TRUE(fs::exists(file()));
    // The file still held A and C here. Reading back D alone shows that a write takes the list in
    // memory and merges nothing from disk.
    list.addAutoSavedPath("/p/D.vlproj");
    EXPECT_EQ(listed(TrackAutoSavedDocuments(file().string())), (std::vector<std::string>{"/p/D.vlproj"}));

    list.cleanupArray();
    EXPECT_EQ(list.autoSavedPathCount(), 0u);
    // An index past the end gives an empty string, here with the list already empty.
    EXPECT_EQ(list.autoSavedPathAtIndex(0), "");
    list.deletePathsFile();
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(TrackAutoSavedDocumentsTest, AFailedWriteKeepsTheFileItReplaces) {
    TrackAutoSavedDocuments list(file().string());
    list.addAutoSavedPath("/p/A.vlproj");
    // A folder the writer cannot create files in: the old list stays whole.
    fs::permissions(m_scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not bind every user, root for one, so a probe file finds out whether the
    // folder really refuses new files.
    bool const writable = std::ofstream(m_scratch.path() / "probe").is_open();
    list.addAutoSavedPath("/p/B.vlproj");
    // Permissions come back before the skip below can leave the test, since entries in a folder
    // without write permission cannot be deleted.
    fs::permissions(m_scratch.path(), fs::perms::owner_all);
    if (writable)
        GTEST_SKIP() << "the user can write into any folder";
    // Only the file is checked: it still reads as A, the state before the refused write.
    EXPECT_EQ(PackageFiles::readStringArray(file().string()), (std::vector<std::string>{"/p/A.vlproj"}));
}

TEST_F(TrackAutoSavedDocumentsTest, TheApplicationsListLiesInTheSupportFolder) {
    // Copied into a string because setenv may invalidate the pointer from getenv. Unset and empty
    // both become an empty string, and the end of the test unsets the variable for either.
    std::string const previous = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
    auto const list = TrackAutoSavedDocuments::init();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->filePath(), (m_scratch.path() / "data" / "Veltrano" / "VeltranoAutoSavedFiles").string());
    // A plain file where the support folder belongs turns the list off.
    fs::remove_all(m_scratch.path() / "data");
    // The folder has to go first, as a file cannot be opened for writing where a directory stands.
    // With a plain file there, no folder can be made below it.
    std::ofstream(m_scratch.path() / "data").put('x');
    EXPECT_EQ(TrackAutoSavedDocuments::init(), nullptr);
    if (previous.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

TEST(PackageFilesTest, DictionariesKeepTheirValuesAndNumbersReadFromStrings) {
    VtMediaLibTest::ScratchFolder scratch;
    std::string const path = (scratch.path() / "docPrefs").string();
    PackageFiles::PlistDictionary const written{
        {"real", 1.5},
        {"integer", std::int64_t(7)},
        {"text", std::string("%20.20lf")},
        {"numeric", std::string("1.50000000000000000000")},
        {"array", std::vector<std::int64_t>{60, 45, 0}},
        {"empty", std::vector<std::int64_t>{}},
    };
    ASSERT_TRUE(PackageFiles::writeDictionary(path, written));
    auto const read = PackageFiles::readDictionary(path);
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(read);
    // Types must survive too: the numeric text comes back as a string, and only numberValue()
    // turns it into 1.5.
    EXPECT_EQ(*read, written);
    struct Case {
        char const* key;
        // Empty means that no number is expected, as for text that is not a number, an array or a
        // missing key.
        std::optional<double> number;
    };
    Case const cases[] = {{"real", 1.5},          {"integer", 7.0},        {"numeric", 1.5},
                          {"text", std::nullopt}, {"array", std::nullopt}, {"missing", std::nullopt}};
    for (auto const& row : cases)
        EXPECT_EQ(PackageFiles::numberValue(*read, row.key), row.number) << row.key;
    // Not a dictionary, not a property list, no file: none.
    ASSERT_TRUE(PackageFiles::writeStringArray(path, {"a"}));
    EXPECT_FALSE(PackageFiles::readDictionary(path));
    std::ofstream(path, std::ios::trunc) << "not a property list";
    EXPECT_FALSE(PackageFiles::readDictionary(path));
    EXPECT_FALSE(PackageFiles::readDictionary((scratch.path() / "none").string()));
}

} // namespace
