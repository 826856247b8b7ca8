// Interrupted recordings brought back: unfinished movies written with the recorder's own movie writer
// and left without their movie resource, as a killed recorder leaves them, rebuilt from their recovery
// indexes on the recoverer's worker while the test's thread serves the main-thread queue; the
// rebuilt movies are read back with FFmpeg and the bundle's project is read by the project reader.
#include "editor/core/project/RecordingRecoverer.h"

#include "FFmpegReadback.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "fixtures/MediaFixtures.h"
#include "lumrec/MainThreadExecutor.h"
#include "lumrec/TaskQueueExecutor.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "support/UnfinishedRecording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

using namespace VtEditor;
namespace fs = std::filesystem;
using VtMediaLibTest::ScratchFolder;

namespace {

std::vector<char> bytesOf(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of pictures FFmpeg reads from the movie's video stream.
int videoPackets(fs::path const& movie) {
    VtMovieReadback::MovieFile file(movie.string());
    int const stream = file.bestStream(AVMEDIA_TYPE_VIDEO);
    int count = 0;
    file.eachPacket([&](AVPacket& packet) {
        if (packet.stream_index == stream)
            ++count;
    });
    return count;
}

// The recoverer's window: what it was told, in order. Serving events runs the conversion's
// main-thread work, as the application's event loop does.
class RecordingView : public RecordingRecoveryView {
public:
    explicit RecordingView(LumRec::TaskQueueExecutor& executor) : m_executor(executor) {}

    void show() override { events.push_back("show"); }
    void hide() override { events.push_back("hide"); }
    void serveEvents(double) override { m_executor.runPending(std::chrono::milliseconds(20)); }
    void showFailure(std::string const& message, std::string const& text) override {
        events.push_back("alert " + message + " / " + text);
    }
    void setLabel(std::string const& text) override {
        std::lock_guard const lock(m_mutex);
        labels.push_back(text);
        progressAtLabel.push_back(progress.empty() ? 0.0 : progress.back());
    }
    void setProgress(double percent) override {
        std::lock_guard const lock(m_mutex);
        progress.push_back(percent);
    }

    std::vector<std::string> events;
    std::vector<std::string> labels;
    std::vector<double> progressAtLabel;
    std::vector<double> progress;

private:
    LumRec::TaskQueueExecutor& m_executor;
    std::mutex m_mutex;
};

class RecordingRecovererTest : public testing::Test {
protected:
    RecordingRecovererTest() { LumRec::MainThreadExecutor::install(&m_executor); }
    ~RecordingRecovererTest() override { LumRec::MainThreadExecutor::install(nullptr); }

    fs::path bundle() const { return m_folder.path() / "Recording 3.vtrec"; }
    void writeMovie(std::string const& stem, int frames) {
        fs::create_directories(bundle());
        VtEditorTest::writeUnfinishedMovie(bundle() / (stem + ".mov"), bundle() / (stem + ".bif"), frames);
    }
    bool recover() {
        RecordingRecoverer recoverer(m_view);
        return recoverer.recoverRecordingAtPath(bundle().string());
    }
    // The sources the bundle's project names, by file name.
    std::vector<std::string> projectSources() {
        std::ifstream stream(bundle() / "project.xml", std::ios::binary);
        ZuMediaLib::ZuParser parser(nullptr, nullptr);
        parser.setPathPrefix(bundle().string());
        auto const project = parser.parseProject(stream);
        std::vector<std::string> names;
        if (!project)
            return names;
        for (auto const& source : *project->sourceBin())
            names.push_back(fs::path(source->mediaFileStats()->filename()).filename().string());
        return names;
    }

    ScratchFolder m_folder;
    LumRec::TaskQueueExecutor m_executor;
    RecordingView m_view{m_executor};
};

TEST_F(RecordingRecovererTest, RebuildsScreenThenCameraAndWritesTheProject) {
    writeMovie("screen", 12);
    writeMovie("camera", 5);
    fs::path const workingFolder = fs::current_path();

    ASSERT_TRUE(recover());

    EXPECT_EQ(videoPackets(bundle() / "screen.mov"), 12);
    EXPECT_EQ(videoPackets(bundle() / "camera.mov"), 5);
    EXPECT_FALSE(fs::exists(bundle() / "screenRecovered.mov"));
    EXPECT_FALSE(fs::exists(bundle() / "cameraRecovered.mov"));
    EXPECT_EQ(m_view.labels,
              (std::vector<std::string>{"Recovering file: screen.mov", "Recovering file: camera.mov"}));
    // The screen movie's index read through is half the bar; the camera's brings it to 100.
    ASSERT_EQ(m_view.progressAtLabel.size(), 2u);
    EXPECT_DOUBLE_EQ(m_view.progressAtLabel[1], 50.0);
    ASSERT_FALSE(m_view.progress.empty());
    EXPECT_DOUBLE_EQ(m_view.progress.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(m_view.progress.begin(), m_view.progress.end()));
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    std::vector<std::string> const sources = projectSources();
    EXPECT_NE(std::find(sources.begin(), sources.end(), "screen.mov"), sources.end());
    // The conversion works in the bundle's folder; the process's own stays where it was.
    EXPECT_EQ(fs::current_path(), workingFolder);
    // The indexes stay until the unfinished entry is cleared.
    EXPECT_TRUE(fs::exists(bundle() / "screen.bif"));
    EXPECT_TRUE(RecordingRecoverer::removeRecoveryFilesForRecordingAtPath(bundle().string()));
    EXPECT_FALSE(fs::exists(bundle() / "screen.bif"));
    EXPECT_FALSE(fs::exists(bundle() / "camera.bif"));
    EXPECT_TRUE(fs::exists(bundle() / "screen.mov"));
}

TEST_F(RecordingRecovererTest, AnIndexCutByTheKillGivesEveryFrameBeforeTheCut) {
    writeMovie("screen", 20);
    fs::path const index = bundle() / "screen.bif";
    std::vector<char> const whole = bytesOf(index);
    // Cut inside the last sample record.
    fs::resize_file(index, whole.size() - 3);

    ASSERT_TRUE(recover());

    EXPECT_EQ(videoPackets(bundle() / "screen.mov"), 19);
}

TEST_F(RecordingRecovererTest, OnlyACameraMovieRunsTheBarFromZeroToAHundred) {
    writeMovie("camera", 4);

    ASSERT_TRUE(recover());

    EXPECT_EQ(m_view.labels, (std::vector<std::string>{"Recovering file: camera.mov"}));
    ASSERT_FALSE(m_view.progress.empty());
    EXPECT_DOUBLE_EQ(m_view.progress.back(), 100.0);
    EXPECT_EQ(videoPackets(bundle() / "camera.mov"), 4);
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
}

TEST_F(RecordingRecovererTest, AnEmptyIndexLeavesTheMovieUntouchedAndStillWritesTheProject) {
    writeMovie("screen", 6);
    fs::resize_file(bundle() / "screen.bif", 0);
    std::vector<char> const before = bytesOf(bundle() / "screen.mov");

    EXPECT_TRUE(recover());

    EXPECT_EQ(bytesOf(bundle() / "screen.mov"), before);
    EXPECT_FALSE(fs::exists(bundle() / "screenRecovered.mov"));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
}

TEST_F(RecordingRecovererTest, AnUnknownRecordLabelFailsTheWholeRecoveryWithTheAlert) {
    writeMovie("screen", 6);
    writeMovie("camera", 6);
    // The first record after the header gets a label no writer makes.
    fs::path const index = bundle() / "screen.bif";
    std::vector<char> bytes = bytesOf(index);
    std::copy_n("ZZZZ", 4, bytes.begin() + 12);
    std::ofstream(index, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    std::vector<char> const screen = bytesOf(bundle() / "screen.mov");
    std::vector<char> const camera = bytesOf(bundle() / "camera.mov");

    EXPECT_FALSE(recover());

    EXPECT_EQ(m_view.events,
              (std::vector<std::string>{"show", "hide",
                                        "alert Unable to recover recording / Veltrano is unable "
                                        "to recover the recording."}));
    EXPECT_EQ(bytesOf(bundle() / "screen.mov"), screen);
    EXPECT_EQ(bytesOf(bundle() / "camera.mov"), camera);
    EXPECT_FALSE(fs::exists(bundle() / "project.xml"));
}

TEST_F(RecordingRecovererTest, ABundleWithNeitherMovieStillGetsItsProject) {
    fs::create_directories(bundle());

    EXPECT_TRUE(recover());

    EXPECT_TRUE(m_view.labels.empty());
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
}

} // namespace
