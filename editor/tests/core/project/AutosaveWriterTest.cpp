#include "editor/core/project/AutosaveWriter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "support/EditorProject.h"
#include "support/FileText.h"
#include "support/ReadWriteMutexInspector.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

using VtEditor::AutosaveWriter;
using VtEditorTest::readFile;

// A project of many real clips, whose document takes a while to make.
struct LargeProject {
    LargeProject() {
        p.addUnifiedMixer(3);
        for (int i = 0; i < 600; ++i)
            p.placeOnUnified(VtTest::ClipKind::Video, i % 3, (i / 3) * 30, 30);
        package = scratch.path() / "Large.vlproj";
        fs::create_directories(package);
    }
    VtEditorTest::EditorProject p;
    VtMediaLibTest::ScratchFolder scratch;
    fs::path package;
};

TEST(AutosaveWriterTest, TheAutosaveIsWrittenOnItsOwnThreadOneAtATime) {
    LargeProject large;
    AutosaveWriter writer;
    EXPECT_FALSE(writer.take()) << "nothing written yet";
    std::atomic<bool> told{false};
    std::thread::id writtenOn;
    ASSERT_TRUE(writer.start(large.p.zu, large.package.string(), [&] {
        writtenOn = std::this_thread::get_id();
        told = true;
    }));
    // A second one waits for the first to end: its tick is skipped.
    if (writer.writing())
        EXPECT_FALSE(writer.start(large.p.zu, large.package.string()));
    std::optional<AutosaveWriter::Result> const result = writer.take();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 0);
    EXPECT_EQ(result->packagePath, large.package.string());
    EXPECT_TRUE(told);
    EXPECT_NE(writtenOn, std::this_thread::get_id());
    EXPECT_FALSE(writer.take()) << "a result is taken once";
    EXPECT_EQ(readFile(large.package / "~project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*large.p.zu, large.package.string()));
    EXPECT_FALSE(fs::exists(large.package / "project.xml")) << "an autosave leaves the saved document alone";
}

// An edit made while the document is made waits for a few kilobytes of it, not for all of it: the
// writer lets the project go, and the document it begins again after the edit holds the edit.
TEST(AutosaveWriterTest, AnEditMadeMeanwhileGoesFirstAndIsInTheAutosave) {
    LargeProject large;
    AutosaveWriter writer;
    VtMediaLib::ReadWriteMutexInspector const lock(large.p.zu->mutex());
    ASSERT_TRUE(writer.start(large.p.zu, large.package.string()));
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lock.count() <= 0 && writer.writing() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_GT(lock.count(), 0) << "the writer never read the project";
    large.p.placeOnUnified(VtTest::ClipKind::Video, 0, 600 * 30, 30);
    std::optional<AutosaveWriter::Result> const result = writer.take();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 0);
    EXPECT_GE(result->restarts, 1);
    EXPECT_EQ(readFile(large.package / "~project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*large.p.zu, large.package.string()));
}

TEST(AutosaveWriterTest, AFailedWriteAnswersItsCode) {
    LargeProject large;
    // A plain file where the package belongs: the document cannot be written.
    fs::remove(large.package);
    VtMediaLibTest::writeText(large.package.string(), "in the way");
    AutosaveWriter writer;
    ASSERT_TRUE(writer.start(large.p.zu, large.package.string()));
    std::optional<AutosaveWriter::Result> const result = writer.take();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, -20);
    EXPECT_EQ(readFile(large.package), "in the way");
}

// Written on a thread while the main thread makes files of its own: every file keeps the mode the
// process's mask gives it.
TEST(AutosaveWriterTest, TheWriterNeverChangesTheModeOfOtherThreadsFiles) {
    LargeProject large;
    mode_t const mask = ::umask(022);
    AutosaveWriter writer;
    ASSERT_TRUE(writer.start(large.p.zu, large.package.string()));
    for (int i = 0; i < 200; ++i) {
        fs::path const file = large.scratch.path() / ("other" + std::to_string(i));
        VtMediaLibTest::writeText(file.string(), "x");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_write, fs::perms::none) << file;
    }
    ASSERT_TRUE(writer.take());
    EXPECT_EQ(fs::status(large.package / "~project.xml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    ::umask(mask);
}

} // namespace
