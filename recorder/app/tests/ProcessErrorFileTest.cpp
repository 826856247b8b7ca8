#include "ProcessTestSupport.h"
#include "process/RecorderErrorFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtRecorder;
using namespace VtRecorderTest;

namespace {

std::string const kSpaceRecovery = "You do not have any remaining disk space. Delete some files or choose a "
                                   "new default location to save the "
                                   "recordings in the Preferences dialog.";
std::string const kEnoughRecovery =
    "You do not have enough free disk space to record. Delete some files or choose a new default location to "
    "save the recordings in the Preferences dialog.";

struct CaseRow {
    char const* name;
    void (*write)();
    ErrorFileContent expected;
};

} // namespace

class ProcessErrorFile : public ::testing::Test {
protected:
    PrivateTemporaryFolder m_tmp{"errorfile"};
};

TEST_F(ProcessErrorFile, PathIsTheFileInTmpdirOrInTmp) {
    EXPECT_EQ(RecorderErrorFile::path(), m_tmp.path() + "/recorderError.txt");
    ::setenv("TMPDIR", "", 1);
    EXPECT_EQ(RecorderErrorFile::path(), "/tmp/recorderError.txt");
}

TEST_F(ProcessErrorFile, EachCaseWritesItsKeysAndNoOthers) {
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
        ASSERT_TRUE(read) << row.name;
        EXPECT_EQ(*read, row.expected) << row.name;
    }
}

TEST_F(ProcessErrorFile, ReplacesALinkPlantedUnderTheNameInsteadOfWritingThroughIt) {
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
    EXPECT_EQ(read->localizedRecovery, "Aufnahme f\xC3\xBCr Kamera \xC3\xA9t\xC3\xA9");
}

TEST_F(ProcessErrorFile, UnwritableFolderLeavesNoFileAndDoesNotThrow) {
    ::setenv("TMPDIR", (m_tmp.path() + "/missing").c_str(), 1);
    EXPECT_NO_THROW(RecorderErrorFile::writeDiskFullBeforeRecording());
    EXPECT_FALSE(std::filesystem::exists(RecorderErrorFile::path()));
}
