/*
 * Checks how a project's media and recordings are brought into its package on saving, from the
 * plain rules to real files on disk. The rule tests call static functions with tables of values:
 * remaining time, free space, and which paths are copied. In the file tests, setup() turns a
 * project's sources into operations with destination folders, and execute() carries out one
 * operation and reports its status, whether anything changed or moved, and the final path. The
 * recordings test builds its operations by hand instead, so it has to create the destination
 * folders that setup() would have made.
 */
#include "editor/core/project/MediaCopyStage.h"

#include "actionlib/ZuProject.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using VtEditor::MediaCopyStage;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the comparison covers the exact bytes. A file that cannot be opened
// reads as empty text.
std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so it
// is closed, and the text written out, before the function returns.
void writeFile(fs::path const& path, std::string const& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(MediaCopyStageRulesTest, TheEstimateTakesSixMillionBytesASecondWithoutAThroughput) {
    struct Case {
        std::uint64_t size, done, throughput;
        char const* text;
    };
    // A throughput of 0 falls back to 6,000,000 bytes a second: 20,000,000 less 8,000,000 done
    // leaves 12,000,000, which is 2.0 s. A given throughput replaces it, as in 3,000,000 /
    // 2,000,000 = 1.5. More done than the size (20 of 10) must give 0.0, although the unsigned
    // difference would wrap to a huge number.
    Case const cases[] = {
        {12'000'000, 0, 0, "2.0"},
        {20'000'000, 8'000'000, 0, "2.0"},
        {3'000'000, 0, 2'000'000, "1.5"},
        {5'000'000, 5'000'000, 100, "0.0"},
        {10, 20, 0, "0.0"},
        {1'000'000, 0, 9'000'000, "0.1"},
    };
    for (auto const& row : cases)
        EXPECT_EQ(MediaCopyStage::estimatedTimeText(row.size, row.done, row.throughput), row.text)
            << row.size << " " << row.done << " " << row.throughput;
}

TEST(MediaCopyStageRulesTest, ASaveNeedsItsCopiesAndHalfAMillionBytes) {
    struct Case {
        std::uint64_t freeBytes, copySize;
        bool enough;
    };
    // The 500,000 bytes come on top of the copies, and the limit itself is enough: 400,000 +
    // 500,000 = 900,000 passes, 899,999 does not. The reserve is needed even with nothing to copy.
    Case const cases[] = {{899'999, 400'000, false},
                          {900'000, 400'000, true},
                          {499'999, 0, false},
                          {500'000, 0, true},
                          {0, 0, false}};
    for (auto const& row : cases)
        EXPECT_EQ(MediaCopyStage::enoughFreeSpace(row.freeBytes, row.copySize), row.enough) << row.freeBytes;
    // For a folder that does not exist, the result tests as false instead of raising an error.
    EXPECT_TRUE(MediaCopyStage::freeBytesAt("/"));
    EXPECT_FALSE(MediaCopyStage::freeBytesAt("/no/such/folder"));
}

TEST(MediaCopyStageRulesTest, WhatIsCopiedDependsOnTheStandaloneChoiceAndWhereTheFileLies) {
    // The standalone choice is left at its default here, and the first row of the table shows that
    // this default copies outside files.
    MediaCopyStage::Settings standalone;
    standalone.savePath = "/home/u/Demo.vlproj";
    standalone.applicationPath = "/opt/veltrano";
    standalone.temporaryMediaDir = "/home/u/.local/share/Veltrano/Temporary Media";
    MediaCopyStage::Settings referencing = standalone;
    referencing.standalone = 0.0;
    MediaCopyStage::Settings oddChoice = standalone;
    // A value between the two choices does not count as standalone: the outside file is left where
    // it is, as with 0.0.
    oddChoice.standalone = 0.5;
    struct Case {
        char const* path;
        bool online;
        MediaCopyStage::Settings const* settings;
        bool copied;
    };
    // An ordinary outside file is copied only for a standalone project. Files in another project's
    // package, the application's folder or the temporary media folder, and .vlrec recordings, are
    // copied even when the project merely references its media. Being offline rules out a copy in
    // the rows for outside, package and recording files alike.
    Case const cases[] = {
        {"/home/u/Desktop/a.mov", true, &standalone, true},
        {"/home/u/Desktop/a.mov", false, &standalone, false},
        {"/home/u/Desktop/a.mov", true, &referencing, false},
        {"/home/u/Desktop/a.mov", true, &oddChoice, false},
        {"/home/u/Other.vlproj/media/1/a.mov", true, &referencing, true},
        {"/home/u/Other.vlproj/media/1/a.mov", false, &referencing, false},
        {"/opt/veltrano/share/intro.mov", true, &referencing, true},
        {"/home/u/.local/share/Veltrano/Temporary Media/5/drop.png", true, &referencing, true},
        {"/home/u/Recordings/rec 1.vlrec", true, &referencing, true},
        {"/home/u/Recordings/rec 1.vlrec", false, &referencing, false},
    };
    for (auto const& row : cases)
        EXPECT_EQ(MediaCopyStage::shouldCopy(row.path, row.online, *row.settings), row.copied)
            << row.path << " standalone " << row.settings->standalone;
    // Inside means below the package: the package path itself still counts as outside.
    EXPECT_TRUE(MediaCopyStage::isOutside("/home/u/Desktop/a.mov", "/home/u/Demo.vlproj"));
    EXPECT_TRUE(MediaCopyStage::isOutside("/home/u/Demo.vlproj", "/home/u/Demo.vlproj"));
    EXPECT_FALSE(MediaCopyStage::isOutside("/home/u/Demo.vlproj/media/1/a.mov", "/home/u/Demo.vlproj"));
}

class MediaCopyStageTest : public ::testing::Test {
protected:
    fs::path root() const { return m_scratch.path(); }
    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(MediaCopyStageTest, TwoFilesOfOneNameAreCopiedIntoFoldersOfTheirOwn) {
    fs::path const one = root() / "one" / "clip.mov";
    fs::path const two = root() / "two" / "clip.mov";
    fs::path const inside = root() / "Demo.vlproj" / "media" / "1" / "kept.mov";
    // The third movie already lies in the package, so of three loaded sources just two operations
    // may result.
    for (fs::path const& path : {one, two, inside}) {
        fs::create_directories(path.parent_path());
        VtMediaLibTest::writeMedia(path.string(), {VtMediaLibTest::VideoShape{}}, {});
    }
    auto project = ZuMediaLib::ZuProject::create(30, 1);
    for (fs::path const& path : {one, two, inside})
        project->execute(VtMediaLib::LoadSourceCmd::create(path.string()));

    MediaCopyStage::Settings settings;
    settings.savePath = (root() / "Demo.vlproj").string();
    MediaCopyStage stage;
    stage.setup(*project, settings);
    ASSERT_EQ(stage.operations().size(), 2u);
    EXPECT_EQ(stage.copySize(), fs::file_size(one) + fs::file_size(two));
    // A set drops duplicates, so two entries at the end prove that the equally named files got
    // different folders.
    std::set<std::string> folders;
    for (auto const& operation : stage.operations()) {
        EXPECT_EQ(operation.name, "clip.mov");
        EXPECT_EQ(fs::path(operation.destinationFolder).parent_path(), root() / "Demo.vlproj" / "media");
        // setup() has already created the folder, before any operation is executed.
        EXPECT_TRUE(fs::is_directory(operation.destinationFolder));
        EXPECT_NE(operation.source, nullptr);
        folders.insert(operation.destinationFolder);
    }
    EXPECT_EQ(folders.size(), 2u);
    // Operations follow the order in which the sources were loaded, which lets the test take index
    // 1 for the second file below.
    EXPECT_EQ(stage.operations()[0].sourcePath, one.string());

    // Each progress call overwrites the value, so what remains is the last report, and that must
    // be the full file size.
    std::uint64_t reported = 0;
    auto const result = MediaCopyStage::execute(
        stage.operations()[1], settings, [&](std::uint64_t bytes, std::uint64_t) { reported = bytes; });
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.fullPath, stage.operations()[1].destinationFolder + "/clip.mov");
    EXPECT_EQ(readFile(result.fullPath), readFile(two));
    EXPECT_EQ(reported, fs::file_size(two));
}

TEST_F(MediaCopyStageTest, RecordingBundlesMoveOnlyOutOfTheTemporaryFolderAndOnlyWhenOneProjectUsesThem) {
    MediaCopyStage::Settings settings;
    // With referencing chosen, whatever happens to the bundles below comes from the rules for
    // recordings, not from a standalone copy.
    settings.standalone = 0.0;
    settings.savePath = (root() / "Demo.vlproj").string();
    settings.temporaryRecordingsDir = (root() / "Recordings" / ".temp").string();
    int users = 1;
    // The callback captures the counter by reference, so assigning users later changes its answer
    // without setting it again.
    settings.projectsUsingRecording = [&](std::string const&) { return std::optional<int>(users); };

    // A recording is a folder, not a single file. Its name is written into the movie's bytes, so a
    // wrong bundle at the destination would show up in the comparison.
    auto bundle = [&](fs::path const& folder, std::string const& name) {
        writeFile(folder / name / "screen.mov", "movie bytes of " + name);
        writeFile(folder / name / "project.xml", "<Project/>");
        return (folder / name).string();
    };
    // The ".folder" suffix keeps the destination folder's name apart from that of the bundle
    // placed inside it.
    auto operation = [&](std::string const& source) {
        MediaCopyStage::Operation op;
        op.kind = MediaCopyStage::Kind::MoveOrCopyRecording;
        op.sourcePath = source;
        op.name = fs::path(source).filename().string();
        op.destinationFolder = (root() / "Demo.vlproj" / "recordings" / op.name).string() + ".folder";
        fs::create_directories(op.destinationFolder);
        return op;
    };

    // In the temporary folder and used by one project: the bundle is moved, so the original is
    // gone.
    std::string const alone = bundle(settings.temporaryRecordingsDir, "alone.vlrec");
    auto result = MediaCopyStage::execute(operation(alone), settings, {});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.moved);
    EXPECT_FALSE(fs::exists(alone));
    EXPECT_EQ(readFile(fs::path(result.fullPath) / "screen.mov"), "movie bytes of alone.vlrec");

    // With two projects using it, a move would take the recording away from the other one, so it
    // is copied and the original stays.
    users = 2;
    std::string const shared = bundle(settings.temporaryRecordingsDir, "shared.vlrec");
    result = MediaCopyStage::execute(operation(shared), settings, {});
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.moved);
    EXPECT_TRUE(fs::exists(fs::path(shared) / "screen.mov"));
    EXPECT_EQ(readFile(fs::path(result.fullPath) / "screen.mov"), "movie bytes of shared.vlrec");

    // A list that cannot be read counts as fewer than two users.
    settings.projectsUsingRecording = [](std::string const&) { return std::optional<int>(); };
    std::string const unlisted = bundle(settings.temporaryRecordingsDir, "unlisted.vlrec");
    EXPECT_TRUE(MediaCopyStage::execute(operation(unlisted), settings, {}).moved);

    // Outside the temporary folder and outside any package, the bundle stays where it is. That is
    // a success without a change: status 0, and nothing at the path the result names.
    std::string const kept = bundle(root() / "Recordings", "kept.vlrec");
    result = MediaCopyStage::execute(operation(kept), settings, {});
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(fs::exists(fs::path(kept) / "screen.mov"));
    EXPECT_FALSE(fs::exists(result.fullPath));

    // A recording in another project's package is copied and not moved, even though the user list
    // is still unreadable here and would count as fewer than two users.
    std::string const elsewhere = bundle(root() / "Other.vlproj" / "recordings" / "7", "other.vlrec");
    result = MediaCopyStage::execute(operation(elsewhere), settings, {});
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.moved);
    EXPECT_TRUE(fs::exists(fs::path(elsewhere) / "screen.mov"));
    EXPECT_TRUE(fs::exists(fs::path(result.fullPath) / "screen.mov"));
}

TEST_F(MediaCopyStageTest, AFailedCopyLeavesNothingAtTheDestination) {
    // Twice the limit set below, so the copy gets some way before it fails.
    writeFile(root() / "big.bin", std::string(200'000, 'x'));
    // The limit applies to the whole process, so the previous one is kept to be restored.
    rlimit const previous = [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        return limit;
    }();
    // Writes past 100,000 bytes fail as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again. SIGXFSZ is ignored because by default it would end the test program instead of
    // letting the write return an error.
    rlimit small = previous;
    small.rlim_cur = 100'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int const status =
        MediaCopyStage::copyItem((root() / "big.bin").string(), (root() / "copy.bin").string(), {});
    // Restored before the first expectation, so that a failed check cannot leave the low limit in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_NE(status, 0);
    // The part written before the failure must be removed too, or it could be taken for a complete
    // copy.
    EXPECT_FALSE(fs::exists(root() / "copy.bin"));
    // The status is an errno value: a missing source gives ENOENT.
    EXPECT_EQ(MediaCopyStage::copyItem((root() / "none.bin").string(), (root() / "copy.bin").string(), {}),
              ENOENT);
}

} // namespace
