// The package's media file list and a recording's list of projects, on real files in a scratch
// folder: media moved to another folder, into the Trash (the freedesktop Trash under the test's own
// $XDG_DATA_HOME) or deleted, and the lists read back from disk by a new reader.
#include "editor/core/project/ProjectFileList.h"

#include "editor/core/util/VeskAlias.h"
#include "fixtures/BinaryPlists.h"
#include "fixtures/MediaFixtures.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace VtEditor;
namespace fs = std::filesystem;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::writeText;

namespace {

std::string contentsOf(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProjectFileListTest : public testing::Test {
protected:
    ProjectFileListTest() {
        char const* data = std::getenv("XDG_DATA_HOME");
        m_oldDataHome = data ? std::optional<std::string>(data) : std::nullopt;
        ::setenv("XDG_DATA_HOME", (m_folder.path() / "data").c_str(), 1);
        fs::create_directories(trashFiles());
        fs::create_directories(package());
        fs::create_directories(m_folder.path() / "outside");
        writeText(media("clip.mov"), "movie bytes");
    }
    ~ProjectFileListTest() override {
        if (m_oldDataHome)
            ::setenv("XDG_DATA_HOME", m_oldDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    fs::path package() const { return m_folder.path() / "Demo.vlproj"; }
    fs::path trashFiles() const { return m_folder.path() / "data" / "Trash" / "files"; }
    std::string media(std::string const& name) const { return (m_folder.path() / "outside" / name).string(); }
    std::unique_ptr<ProjectFileList> openList() const {
        std::string const path = package().string();
        return ProjectFileList::initWithEditorDocument([path] { return path; });
    }

    ScratchFolder m_folder;
    std::optional<std::string> m_oldDataHome;
};

TEST_F(ProjectFileListTest, AddingWritesTheEntryAndAPathDifferingInCaseIsTheSameFile) {
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getProjectFileListPath(), (package() / "media" / "ProjFileList.xml").string());
    EXPECT_TRUE(list->addFileWithSourcePath(media("clip.mov")));
    EXPECT_FALSE(list->addFileWithSourcePath(media("CLIP.MOV")));
    EXPECT_FALSE(list->addFileWithSourcePath(media("clip.mov")));
    EXPECT_EQ(list->getIndexForSrcPath(media("Clip.Mov")), 0);
    EXPECT_EQ(list->getIndexForSrcPath(media("other.mov")), -1);
    // A file that does not exist has no alias record.
    EXPECT_FALSE(list->addFileWithSourcePath(media("absent.mov")));

    std::string const written = contentsOf(package() / "media" / "ProjFileList.xml");
    for (char const* key : {"ProjFilesArray", "SourceInfoDict", "SourceInfoDict_SrcPath",
                            "SourceInfoDict_SrcAliasData", "DestPath"})
        EXPECT_NE(written.find(std::string("<key>") + key + "</key>"), std::string::npos) << key;
    auto const reread = openList();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->sourcePaths(), std::vector<std::string>{media("clip.mov")});
}

TEST_F(ProjectFileListTest, AFileMovedOnItsVolumeIsFoundAndItsEntryFollows) {
    auto list = openList();
    ASSERT_TRUE(list->addFileWithSourcePath(media("clip.mov")));
    fs::create_directories(m_folder.path() / "moved" / "deeper");
    std::string const moved = (m_folder.path() / "moved" / "deeper" / "renamed.mov").string();
    fs::rename(media("clip.mov"), moved);

    bool changed = false;
    EXPECT_EQ(list->verifyAndFixSrcPath(media("clip.mov"), &changed), moved);
    EXPECT_TRUE(changed);
    auto reread = openList();
    EXPECT_EQ(reread->sourcePaths(), std::vector<std::string>{moved});
    EXPECT_NE(contentsOf(package() / "media" / "ProjFileList.xml").find("<string>" + moved + "</string>"),
              std::string::npos);

    // The entry's new alias record follows the next move too.
    std::string const again = media("back.mov");
    fs::rename(moved, again);
    EXPECT_EQ(reread->verifyAndFixSrcPath(moved, &changed), again);
    EXPECT_TRUE(changed);
    // Found where it is: unchanged.
    EXPECT_EQ(reread->verifyAndFixSrcPath(again, &changed), again);
    EXPECT_FALSE(changed);
}

TEST_F(ProjectFileListTest, AFileInTheTrashOrDeletedIsGoneAndItsEntryDropped) {
    struct Case {
        char const* name;
        bool toTrash;
    } const cases[] = {{"trashed.mov", true}, {"deleted.mov", false}};
    auto list = openList();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(media(c.name), "bytes");
        ASSERT_TRUE(list->addFileWithSourcePath(media(c.name)));
        if (c.toTrash)
            fs::rename(media(c.name), trashFiles() / c.name);
        else
            fs::remove(media(c.name));
        bool changed = true;
        EXPECT_EQ(list->verifyAndFixSrcPath(media(c.name), &changed), std::nullopt);
        if (c.toTrash)
            EXPECT_FALSE(changed);
        EXPECT_EQ(list->getIndexForSrcPath(media(c.name)), -1);
        EXPECT_EQ(openList()->getIndexForSrcPath(media(c.name)), -1);
    }
    EXPECT_TRUE(ProjectFileList::isPathInTrash((trashFiles() / "trashed.mov").string()));
    EXPECT_FALSE(ProjectFileList::isPathInTrash(media("clip.mov")));
}

TEST_F(ProjectFileListTest, UnlistedAndReplacedFilesKeepTheirPath) {
    auto list = openList();
    bool changed = true;
    EXPECT_EQ(list->verifyAndFixSrcPath(media("clip.mov"), &changed), media("clip.mov"));
    EXPECT_FALSE(changed);

    // A program that saves by writing a new file over the old leaves another inode at the place.
    ASSERT_TRUE(list->addFileWithSourcePath(media("clip.mov")));
    fs::remove(media("clip.mov"));
    writeText(media("clip.mov"), "saved again");
    EXPECT_EQ(list->verifyAndFixSrcPath(media("clip.mov"), &changed), media("clip.mov"));
    EXPECT_FALSE(changed);
}

TEST_F(ProjectFileListTest, UpdatingAnUnlistedOldPathOnlyAddsTheNewOne) {
    auto list = openList();
    writeText(media("new.mov"), "bytes");
    list->updateOldSrcPath(media("never listed.mov"), media("new.mov"));
    EXPECT_EQ(openList()->sourcePaths(), std::vector<std::string>{media("new.mov")});

    list->updateOldSrcPath(media("new.mov"), media("clip.mov"));
    EXPECT_EQ(openList()->sourcePaths(), std::vector<std::string>{media("clip.mov")});
}

TEST_F(ProjectFileListTest, AListThatDoesNotReadGivesNoListAndIsLeftAsItWas) {
    fs::create_directories(package() / "media");
    writeText((package() / "media" / "ProjFileList.xml").string(), "not a property list");
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(contentsOf(package() / "media" / "ProjFileList.xml"), "not a property list");
    EXPECT_EQ(ProjectFileList::initWithEditorDocument(nullptr), nullptr);

    // A binary list whose string holds U+0000 is refused before libplist could abort the editor on it.
    std::string const withNul = VtMediaLibTest::binaryPlistOfOneEntry(
        VtMediaLibTest::asciiStringObject("a"), VtMediaLibTest::utf16StringObject(u"\u0000\u0100"));
    writeText((package() / "media" / "ProjFileList.xml").string(), withNul);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(contentsOf(package() / "media" / "ProjFileList.xml"), withNul);
}

// A pipe in the list's place is not read (opening it would wait for a writer forever).
TEST_F(ProjectFileListTest, APipeInPlaceOfAListIsNotReadAndDoesNotBlock) {
    fs::create_directories(package() / "media");
    ASSERT_EQ(::mkfifo((package() / "media" / "ProjFileList.xml").c_str(), 0600), 0);
    EXPECT_EQ(openList(), nullptr);
    fs::path const bundle = m_folder.path() / "Recording 1.vtrec";
    fs::create_directories(bundle);
    ASSERT_EQ(::mkfifo((bundle / "UsedBy.xml").c_str(), 0600), 0);
    EXPECT_EQ(
        RecordingsUsedList::initWithRecordingsPath(bundle.string()).howManyProjectsAreUsingThisRecording(),
        0);
}

TEST_F(ProjectFileListTest, AnAliasRecordSurvivesItsBytesAndRefusesOthers) {
    auto const alias = VeskAlias::aliasWithPath(media("clip.mov"));
    ASSERT_TRUE(alias);
    auto copy = VeskAlias::aliasWithData(alias->aliasData());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->recordedPath(), media("clip.mov"));
    EXPECT_FALSE(VeskAlias::aliasWithPath(media("absent.mov")));
    EXPECT_FALSE(VeskAlias::aliasWithData({}));
    EXPECT_FALSE(VeskAlias::aliasWithData(VeskAlias::Data(40, 'x')));
}

// A deleted file's inode is soon given to a new file (the list's own next write, say): that file is
// not the deleted one. Whether a file system gives an inode on at once is its own choice, so the
// record is made to hold the new file's inode, as it does when it does, and a birth a second before
// the new file's (a file system's clock may give two files made in one tick the same birth).
TEST_F(ProjectFileListTest, ANewFileGivenADeletedFilesInodeIsNotTakenForIt) {
    auto const deleted = VeskAlias::aliasWithPath(media("clip.mov"));
    ASSERT_TRUE(deleted);
    fs::remove(media("clip.mov"));
    writeText(media("new.mov"), "other bytes, other size");
    struct stat info {};
    ASSERT_EQ(::stat(media("new.mov").c_str(), &info), 0);

    // The record: magic and version (5 bytes), then device, inode, birth, size and modification as
    // little-endian 64-bit numbers.
    VeskAlias::Data data = deleted->aliasData();
    auto const put = [&data](std::size_t at, std::uint64_t value) {
        for (std::size_t i = 0; i < 8; ++i)
            data[at + i] = std::uint8_t(value >> (8 * i));
    };
    auto const get = [&data](std::size_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i)
            value |= std::uint64_t(data[at + i]) << (8 * i);
        return value;
    };
    put(13, std::uint64_t(info.st_ino));
    if (std::uint64_t const birth = get(21); birth != 0)
        put(21, birth - 1000000000);
    auto alias = VeskAlias::aliasWithData(data);
    ASSERT_TRUE(alias);

    bool changed = true;
    EXPECT_EQ(alias->fullPathWasChanged(&changed), std::nullopt);
    EXPECT_FALSE(changed);

    // The same record with the new file's own identity finds it where the deleted file was looked for.
    auto const newFile = VeskAlias::aliasWithPath(media("new.mov"));
    ASSERT_TRUE(newFile);
    VeskAlias::Data const own = newFile->aliasData();
    for (std::size_t at : {21u, 29u, 37u})
        for (std::size_t i = 0; i < 8; ++i)
            data[at + i] = own[at + i];
    alias = VeskAlias::aliasWithData(data);
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->fullPathWasChanged(&changed), media("new.mov"));
    EXPECT_TRUE(changed);
}

TEST_F(ProjectFileListTest, ARecordingListsEachProjectOnce) {
    fs::path const bundle = m_folder.path() / "Recording 1.vtrec";
    fs::create_directories(bundle);
    RecordingsUsedList list = RecordingsUsedList::initWithRecordingsPath(bundle.string());
    EXPECT_EQ(list.howManyProjectsAreUsingThisRecording(), 0);
    EXPECT_FALSE(fs::exists(bundle / "UsedBy.xml"));

    list.addToUsedListProjectPath("/projects/Demo.vlproj");
    list.addToUsedListProjectPath("/projects/Demo.vlproj");
    EXPECT_EQ(list.howManyProjectsAreUsingThisRecording(), 1);
    list.addToUsedListProjectPath("/projects/Other.vlproj");

    RecordingsUsedList const reread = RecordingsUsedList::initWithRecordingsPath(bundle.string());
    EXPECT_EQ(reread.howManyProjectsAreUsingThisRecording(), 2);
    EXPECT_NE(contentsOf(bundle / "UsedBy.xml").find("<key>usedFileListArray</key>"), std::string::npos);

    // A list that does not read counts nothing and is not overwritten.
    writeText((bundle / "UsedBy.xml").string(), "garbage");
    RecordingsUsedList broken = RecordingsUsedList::initWithRecordingsPath(bundle.string());
    EXPECT_EQ(broken.howManyProjectsAreUsingThisRecording(), 0);
    broken.addToUsedListProjectPath("/projects/Third.vlproj");
    EXPECT_EQ(contentsOf(bundle / "UsedBy.xml"), "garbage");
}

} // namespace
