/*
 * Calls the writers of RecorderErrorFile under prepared folders, then reads the file back with
 * readErrorFile and compares it. TMPDIR and XDG_RUNTIME_DIR steer where path() puts the file, so
 * the fixture takes the runtime folder out of the environment before a test and restores it
 * afterwards. The tests cover which folder is chosen, what each case writes, and what happens with
 * a link, with stray bytes and with a missing folder.
 */
#include "ProcessTestSupport.h"
#include "process/RecorderErrorFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

using namespace VtRecorder;
using namespace VtRecorderTest;

namespace {

std::string const kSpaceRecovery = "You do not have any remaining disk space. Delete some files or choose a "
                                   "new default location to save the "
                                   "recordings in the Preferences dialog.";
std::string const kEnoughRecovery =
    "You do not have enough free disk space to record. Delete some files or choose a new default location to "
    "save the recordings in the Preferences dialog.";

// One error case: write calls a single writer and expected is the whole content to be read back.
// As write is a plain function pointer, only lambdas without captures fit it.
struct CaseRow {
    char const* name;
    void (*write)();
    ErrorFileContent expected;
};

} // namespace

class ProcessErrorFile : public ::testing::Test {
protected:
    // The value is copied into m_runtime before unsetenv, because the pointer from getenv need not
    // stay valid after the change. An empty m_runtime records that the variable was not set, so
    // TearDown unsets it again instead of leaving an empty string.
    void SetUp() override {
        if (char const* runtime = std::getenv("XDG_RUNTIME_DIR"))
            m_runtime = runtime;
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        if (m_runtime)
            ::setenv("XDG_RUNTIME_DIR", m_runtime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Built before SetUp and destroyed after TearDown, so the folder exists for the whole test.
    PrivateTemporaryFolder m_tmp{"errorfile"};
    std::optional<std::string> m_runtime;
};

// The file lies where no other login can prepare or read it: in the temporary folder the recorder is
// given only when that is this user's alone (the editor's private one), else in the user's runtime
// folder, else in a folder of the user's own below the temporary folder.
TEST_F(ProcessErrorFile, TheFileLiesInAFolderOfThisUsersAlone) {
    namespace fs = std::filesystem;
    // The user id is part of the expected fallback name: for user 1000 it is "veltrano-1000".
    std::string const uid = std::to_string(::geteuid());
    fs::path const shared = fs::path(m_tmp.path()) / "shared";
    fs::path const open = fs::path(m_tmp.path()) / "open";
    fs::path const runtime = fs::path(m_tmp.path()) / "run";
    fs::create_directories(shared);
    fs::create_directories(open);
    fs::create_directories(runtime);
    // Modes are set explicitly because the umask shapes what create_directories makes. This one is
    // 1777, where every login may create files; open becomes 0755, which others can list but not
    // write. Neither may hold the error file directly.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directory_symlink(m_tmp.path(), fs::path(m_tmp.path()) / "link");
    struct Row {
        char const* name;
        std::optional<std::string> tmpdir;
        std::optional<std::string> runtime;
        std::string folder;
    };
    // Each row gives the two variables, with nullopt meaning unset, and the folder that must
    // result. The link row expects a subfolder although the link's target is private: a link is
    // not accepted as the temporary folder itself.
    Row const rows[] = {
        {"the editor's private folder", m_tmp.path(), runtime.string(), m_tmp.path()},
        {"a folder every login writes, with a runtime folder", shared.string(), runtime.string(),
         (runtime / "veltrano").string()},
        {"a folder every login writes", shared.string(), std::nullopt,
         (shared / ("veltrano-" + uid)).string()},
        {"a folder others may read", open.string(), std::nullopt, (open / ("veltrano-" + uid)).string()},
        {"a link to a private folder", (fs::path(m_tmp.path()) / "link").string(), std::nullopt,
         (fs::path(m_tmp.path()) / "link" / ("veltrano-" + uid)).string()},
        {"no temporary folder, with a runtime folder", std::nullopt, runtime.string(),
         (runtime / "veltrano").string()},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tmpdir)
            ::setenv("TMPDIR", row.tmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        if (row.runtime)
            ::setenv("XDG_RUNTIME_DIR", row.runtime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(RecorderErrorFile::path(), row.folder + "/recorderError.txt");
        RecorderErrorFile::writeDiskFullBeforeRecording();
        ASSERT_TRUE(readErrorFile(row.folder + "/recorderError.txt"));
        // No group or other bit may be set: 0700 masked with 0077 gives 0 and passes, while 0755
        // would leave 0055 and fail.
        EXPECT_EQ(fs::status(row.folder).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none);
        // Two rows expect the same file below the runtime folder. Without this removal the later
        // one could pass on the file left by the earlier one.
        fs::remove(row.folder + "/recorderError.txt");
    }
    // Nothing was written into the folders others may enter.
    EXPECT_FALSE(fs::exists(shared / "recorderError.txt"));
    EXPECT_FALSE(fs::exists(open / "recorderError.txt"));
}

TEST_F(ProcessErrorFile, EachCaseWritesItsKeysAndNoOthers) {
    // Expected back unchanged as the recovery text. The lambda in the folder row repeats the
    // literal because it cannot capture this variable.
    std::string const folderText = "Veltrano could not add the recording into the folder specified in the "
                                   "Veltrano Preferences. Please check your permissions for the folder";
    CaseRow const rows[] = {
        {"disk full while recording",
         [] { RecorderErrorFile::writeDiskFullWhileRecording(); },
         {1, "Veltrano Stopped Recording", kSpaceRecovery}},
        {"disk full before recording",
         [] { RecorderErrorFile::writeDiskFullBeforeRecording(); },
         {1, "Unable to Record", kEnoughRecovery}},
        {"folder",
         [] {
             RecorderErrorFile::writeFolderNotCreated(
                 "Veltrano could not add the recording into the folder specified in the Veltrano "
                 "Preferences. Please check your permissions for the folder");
         },
         {std::nullopt, "Unable to Create Folder", folderText}},
        {"data missing",
         [] { RecorderErrorFile::writeRecordingDataMissing("camera.mov is missing"); },
         {std::nullopt, "Recording Data Missing", "camera.mov is missing"}},
    };
    for (CaseRow const& row : rows) {
        row.write();
        std::optional<ErrorFileContent> const read = readErrorFile(RecorderErrorFile::path());
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(read) << row.name;
        EXPECT_EQ(*read, row.expected) << row.name;
    }
}

TEST_F(ProcessErrorFile, ReplacesALinkPlantedUnderTheNameInsteadOfWritingThroughIt) {
    // The link's target holds known text, so a write that followed the link would show up as
    // changed content.
    std::string const victim = m_tmp.path() + "/victim";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, RecorderErrorFile::path());

    RecorderErrorFile::writeDiskFullBeforeRecording();
    EXPECT_FALSE(std::filesystem::is_symlink(RecorderErrorFile::path()));
    std::ifstream in(victim);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep me");
    ASSERT_TRUE(readErrorFile(RecorderErrorFile::path()));
    EXPECT_EQ(readErrorFile(RecorderErrorFile::path())->localizedError, "Unable to Record");
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_tmp.path()), {}), 2);
}

TEST_F(ProcessErrorFile, ErrorTextBytesReachTheFileAsText) {
    // UTF-8 stays as it is; a stray byte is read as Latin-1 rather than making the file unreadable.
    RecorderErrorFile::writeRecordingDataMissing("Aufnahme f\xC3\xBCr Kamera \xE9t\xE9");
    std::optional<ErrorFileContent> const read = readErrorFile(RecorderErrorFile::path());
    ASSERT_TRUE(read);
    // The pair C3 BC is valid UTF-8 and passes through. E9 followed by "t", or by the end of the
    // text, is not, so each E9 becomes the pair C3 A9.
    EXPECT_EQ(read->localizedRecovery, "Aufnahme f\xC3\xBCr Kamera \xC3\xA9t\xC3\xA9");
}

// With the runtime folder unset by SetUp and TMPDIR naming a folder that does not exist, no place
// is left: path() is empty, and the writer must neither throw nor create the folder.
TEST_F(ProcessErrorFile, UnwritableFolderLeavesNoFileAndDoesNotThrow) {
    ::setenv("TMPDIR", (m_tmp.path() + "/missing").c_str(), 1);
    EXPECT_EQ(RecorderErrorFile::path(), "");
    EXPECT_NO_THROW(RecorderErrorFile::writeDiskFullBeforeRecording());
    EXPECT_FALSE(std::filesystem::exists(m_tmp.path() + "/missing"));
}
