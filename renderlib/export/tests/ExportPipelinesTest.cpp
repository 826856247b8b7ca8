// Both pipelines run whole over real projects, with a scripted render graph standing in for the
// playback engine's, and the files they write read back with FFmpeg.
#include "MovieFacts.h"
#include "ScriptedRenderGraph.h"
#include "export/ExportTempFile.h"
#include "export/Exporter.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/VtRenderLibException.h"
#include "support/RealClipKinds.h"
#include "vtlog/Log.h"

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace VtRenderLib;
using VtExportTest::blueOfTick;
using VtExportTest::GraphScript;
using VtExportTest::ScopedScriptedRenderGraph;

namespace {

// Keeps the progress values in the order of the calls and counts the calls that announce the end.
// The tests read both after doExportWithSettings has returned, when the run no longer reports.
struct Progress : ExporterProgressHandler {
    std::vector<double> values;
    int done = 0;
    void exporterProgressUpdate(bool isDone, double progress, std::string const&) override {
        values.push_back(progress);
        done += isDone ? 1 : 0;
    }
};

// Blue is the lowest byte of a pixel, with green and red above it: 0x00A02832 gives 0x32, which is
// 50. The tests compare it with blueOfTick to learn which tick a frame shows.
std::uint8_t blue(std::uint32_t pixel) {
    return std::uint8_t(pixel & 0xFF);
}

// Every file in the folder but the inputs the test made.
std::vector<std::string> filesIn(std::filesystem::path const& folder) {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before they are compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest builds a new fixture for each test, so the folder, the project and the recorded
// progress start fresh. Members are destroyed in reverse order, which makes the scratch folder the
// last to go.
struct PipelineFixture : ::testing::Test {
    PipelineFixture() {
        // A project that lasts 90 ticks (3 s) with sound.
        project.placeMovieWithSound(0, 0, 90, 0);
        output = folder.file("out.mp4");
    }
    // The exporter gets the address of the fixture's own handler, which outlives it, since the
    // tests use the exporter as a temporary inside one statement.
    std::unique_ptr<Exporter> exporterFor(ExporterSettings const& settings) {
        return settings.createExporter(project.project, &progress);
    }
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    Progress progress;
    std::string output;
};

} // namespace

TEST_F(PipelineFixture, AnMP4HasTheTimelinesFramesAndSound) {
    ASSERT_EQ(project.project->timeline()->endTime(), 90);
    ASSERT_TRUE(Exporter::projectHasAudio(project.project));
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    auto settings = std::make_shared<MCExporterSettings>(64, 48);
    settings->quality = 90;
    ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(output, "", settings));

    auto facts = VtExportTest::readMovie(output);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    ASSERT_EQ(facts.frames.size(), 90u);
    EXPECT_NEAR(facts.durationSeconds, 3.0, 0.05);
    // Each frame once, in its place: rendering runs ahead of the encoder.
    for (int frame = 0; frame < 90; ++frame)
        EXPECT_NEAR(blue(facts.pixel(frame, 32, 24)), blueOfTick(frame), 4) << frame;
    // Samples are counted per channel: 3 s at 44100 Hz are 132300. The tolerance of 2048 is two
    // AAC frames of 1024 samples, because the encoder works in whole frames.
    EXPECT_NEAR(double(facts.sound.size()) / facts.audioChannels, 3.0 * 44100, 2048);
    // The exact list 0 to 89 in order shows that no tick was rendered twice, skipped or fetched
    // past the end, which the decoded colours alone would not tell.
    EXPECT_EQ(*script.grabbed, [] {
        std::vector<std::int64_t> ticks;
        for (int t = 0; t < 90; ++t)
            ticks.push_back(t);
        return ticks;
    }());
    // Progress rises below 1; the end comes from the runner.
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
    // The value is the frame's index over the frame count, so the last of 90 frames reports 89/90
    // and not 1.
    EXPECT_DOUBLE_EQ(progress.values.back(), 89.0 / 90.0);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mp4"});
}

// With a performance manager installed, the MP4 export times the encoding of each frame and
// reports the count and the times when its writer is done, leaving the counter empty.
TEST_F(PipelineFixture, AnMP4ExportTimesEachFrameItEncodesAndReportsTheTimes) {
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    auto const manager = std::make_shared<PerformanceCounterManager>();
    // The manager is global, so it has to be in place before the export runs. The local shared
    // pointer keeps the object alive after the global one is dropped, and its entries can still be
    // counted below.
    PerformanceCounterManager::setGlobalPerformanceManager(manager);
    auto settings = std::make_shared<MCExporterSettings>(64, 48);
    std::string report;
    bool exported = false;
    {
        // The report is logged at info level. The threshold holds for this block alone, and stderr
        // is captured inside it so that the text can be searched.
        VtLog::ScopedThreshold const logged(VtLog::Level::info);
        ::testing::internal::CaptureStderr();
        exported = exporterFor(*settings)->doExportWithSettings(output, "", settings);
        report = ::testing::internal::GetCapturedStderr();
    }
    // Removed before the first assertion that can leave the test, so that a failure does not hand
    // the manager on to the next test.
    PerformanceCounterManager::destroyGlobalPerformanceManager();
    ASSERT_TRUE(exported);
    std::size_t at = report.find("Veltrano [info]       Frames rendered: 90\n");
    ASSERT_NE(at, std::string::npos) << report;
    for (char const* line :
         {"Veltrano [info]     Total render time: ", "Veltrano [info]    Avg time per frame: ",
          "Veltrano [info]    Max time per frame: "}) {
        // Each search starts where the last one matched, so the lines must come in this order as
        // well as be present.
        at = report.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << report;
    }
    EXPECT_EQ(manager->numEntries("MainConcept_Frame_Encoding"), 0u) << "reset after the report";
    EXPECT_EQ(VtExportTest::readMovie(output).frames.size(), 90u);
}

TEST_F(PipelineFixture, AnMP4IsTheSameByteForByteWhicheverOfItsThreadsRunsAhead) {
    // The sound is grabbed and encoded on a thread of its own: quick, it runs ahead of the pictures;
    // slow from the start or from the middle, the pictures wait for it. Its packets go into the file
    // in their frame's turn all the same.
    struct Case {
        char const* name;
        // Counted in samples, not ticks: one tick is 44100 / 30 = 1470 samples, so 40 * 1470 =
        // 58800 is where the sound of tick 40 begins.
        std::int64_t slowSoundFrom;
        int slowMs;
    };
    Case const cases[] = {
        {"quick sound", -1, 0}, {"slow sound", 0, 8}, {"slow from the middle", 40 * 1470, 30}};
    std::vector<std::uint8_t> first;
    for (Case const& c : cases) {
        GraphScript script;
        script.slowSoundFrom = c.slowSoundFrom;
        script.slowSoundTakes = std::chrono::milliseconds(c.slowMs);
        ScopedScriptedRenderGraph graph(script);
        auto settings = std::make_shared<MCExporterSettings>(64, 48);
        std::string const path = folder.file(std::string(c.name) + ".mp4");
        ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(path, "", settings)) << c.name;
        // 90 ticks of 1470 samples make 132300. A larger count would mean that the sound thread
        // read on after the last frame, however fast it ran.
        EXPECT_EQ(*script.soundFramesGrabbed, 90 * 1470)
            << c.name << ": the sound of every frame, none past the end";
        auto const facts = VtExportTest::readMovie(path);
        EXPECT_EQ(facts.frames.size(), 90u) << c.name;
        EXPECT_NEAR(double(facts.sound.size()) / facts.audioChannels, 3.0 * 44100, 2048) << c.name;
        std::vector<std::uint8_t> const bytes = VtExportTest::fileBytes(path);
        // The first case, with quick sound, sets the bytes the later cases must match. The output
        // must therefore hold nothing that differs from run to run, such as the time of writing.
        if (first.empty())
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << c.name << " wrote other bytes than the quick sound's export";
    }
}

TEST_F(PipelineFixture, FramesAreTakenByTimeAtAnyFrameRate) {
    struct Case {
        int frameRate;
        std::size_t frames;
        std::vector<std::pair<int, int>> frameShowsTick;
    };
    // A frame shows the tick its start falls in, rounded down: at 24 frames a second frame 4
    // starts at 4 * 30 / 24 = 5, and frame 71 at 88.75, so it shows tick 88. At 15 every second
    // tick is shown, so frame 44 shows 88. A rate of 0 gives the project's own 30, one frame for
    // each tick.
    for (auto c : std::vector<Case>{
             {24, 72, {{1, 1}, {4, 5}, {71, 88}}}, {15, 45, {{1, 2}, {44, 88}}}, {0, 90, {{7, 7}}}}) {
        GraphScript script;
        ScopedScriptedRenderGraph graph(script);
        auto settings = std::make_shared<MCExporterSettings>(64, 48);
        settings->quality = 90;
        settings->frameRate = c.frameRate;
        std::string path = folder.file("rate" + std::to_string(c.frameRate) + ".mp4");
        ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(path, "", settings));
        auto facts = VtExportTest::readMovie(path);
        ASSERT_EQ(facts.frames.size(), c.frames) << c.frameRate;
        for (auto [frame, tick] : c.frameShowsTick)
            EXPECT_NEAR(blue(facts.pixel(frame, 32, 24)), blueOfTick(tick), 4)
                << c.frameRate << " frame " << frame;
        // Picture and sound last as long as the timeline.
        double soundSeconds = double(facts.sound.size()) / facts.audioChannels / 44100.0;
        EXPECT_NEAR(soundSeconds, 3.0, 0.05) << c.frameRate;
        // The start of the last frame plus its own length is the end of the picture: 71/24 + 1/24
        // = 3 s. Rate 0 counts as 30 here, which also avoids dividing by zero.
        EXPECT_NEAR(facts.frames.back().seconds + 1.0 / (c.frameRate ? c.frameRate : 30), 3.0, 0.05)
            << c.frameRate;
    }
}

TEST_F(PipelineFixture, ScaleMethodsFitFillOrStretchTheCanvas) {
    // A 1024 x 768 canvas with a white border of 16 pixels into 1280 x 720.
    struct Case {
        int method;
        // Pixels of the output and what they show: 'k' black bar, 'w' canvas border, 'c' canvas inside.
        std::vector<std::tuple<int, int, char>> probes;
    };
    // Fit scales by 720/768 = 0.9375 to 960 x 720, leaving bars 160 wide; x = 168 lies in the 15
    // pixel border that starts at 160. Fill scales by 1.25 to 1280 x 960 and cuts 120 rows at the
    // top and bottom, so the 20 pixel border survives at the sides only. Stretch scales each axis
    // by itself, so the border is 20 wide and 15 high and shows on every side.
    std::vector<Case> cases = {
        {CommonExporterSettings::kScaleFit,
         {{80, 360, 'k'}, {1200, 360, 'k'}, {168, 360, 'w'}, {640, 8, 'w'}, {640, 360, 'c'}}},
        {CommonExporterSettings::kScaleFill,
         {{8, 360, 'w'}, {1272, 360, 'w'}, {640, 8, 'c'}, {640, 712, 'c'}}},
        {CommonExporterSettings::kScaleStretch, {{8, 360, 'w'}, {640, 8, 'w'}, {640, 360, 'c'}}},
    };
    for (auto const& c : cases) {
        GraphScript script;
        script.canvasWidth = 1024;
        script.canvasHeight = 768;
        script.border = 16;
        ScopedScriptedRenderGraph graph(script);
        auto settings = std::make_shared<MCExporterSettings>(1280, 720);
        settings->quality = 95;
        settings->common.setScaleMethod(c.method);
        settings->encodeAudio = false;
        std::string path = folder.file("scale" + std::to_string(c.method) + ".mp4");
        // Three ticks are enough to see the picture.
        VtTest::RealKindsProject shortProject;
        shortProject.place(VtTest::ClipKind::Video, 0, 0, 3);
        // No progress handler is given here, so the export also has to run with null for it.
        ASSERT_TRUE(settings->createExporter(shortProject.project, nullptr)
                        ->doExportWithSettings(path, "", settings));
        auto facts = VtExportTest::readMovie(path);
        ASSERT_EQ(facts.width, 1280);
        ASSERT_EQ(facts.height, 720);
        EXPECT_TRUE(facts.audioCodec.empty()) << "no sound stream without encodeAudio";
        for (auto [x, y, what] : c.probes) {
            std::uint32_t p = facts.pixel(0, x, y);
            // Limits are loose because the video is lossy. Inside the canvas only green (about 40)
            // and red (about 160) are checked, since blue changes with the tick.
            int b = p & 0xFF, g = (p >> 8) & 0xFF, r = (p >> 16) & 0xFF;
            if (what == 'k')
                EXPECT_TRUE(b < 24 && g < 24 && r < 24)
                    << c.method << " at " << x << "," << y << ": " << std::hex << p;
            else if (what == 'w')
                EXPECT_TRUE(b > 230 && g > 230 && r > 230)
                    << c.method << " at " << x << "," << y << ": " << std::hex << p;
            else
                EXPECT_TRUE(std::abs(g - 40) < 16 && std::abs(r - 160) < 16)
                    << c.method << " at " << x << "," << y << ": " << std::hex << p;
        }
    }
}

TEST_F(PipelineFixture, MarkersForceKeyFramesAndXmpGoesIn) {
    GraphScript script;
    script.tocTimes = {0, 30, 75};
    ScopedScriptedRenderGraph graph(script);
    auto settings = std::make_shared<MCExporterSettings>(64, 48);
    // An interval of 1000 is longer than the 90 frames, so by itself it would ask for a key frame
    // at 0 only. Those at 30 and 75 can then come from nothing but the markers.
    settings->keyFrameRate = 1000;
    settings->common.setForceKeyframesAtTOCEntries(true);
    std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'>export</x:xmpmeta>";
    settings->common.setXmpData(PlistData(xmp.begin(), xmp.end()));
    ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(output, "", settings));
    auto facts = VtExportTest::readMovie(output, false);
    EXPECT_EQ(facts.keyFrameIndices(), (std::vector<int>{0, 30, 75}));
    auto bytes = VtExportTest::fileBytes(output);
    // The packet is searched for as raw bytes, so it must be stored in the movie unchanged and
    // uncompressed.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), xmp.begin(), xmp.end()), bytes.end());
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mp4"}) << "no intermediate left";
}

TEST_F(PipelineFixture, AFailedMP4ExportLeavesNothingAtTheOutput) {
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    VtMediaLibTest::writeText(output, "an older file");
    auto settings = std::make_shared<MCExporterSettings>(0, 0); // no encoder takes this size
    // A size the encoder refuses is answered with false, not an exception; compare the failure
    // midway in the next test, which throws.
    EXPECT_FALSE(exporterFor(*settings)->doExportWithSettings(output, "", settings));
    // The older file is the one entry expected: the failed run may neither replace it nor leave a
    // partial file beside it.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mp4"});
    EXPECT_EQ(VtExportTest::fileBytes(output).size(), std::string("an older file").size())
        << "the file at the output path is untouched";
}

TEST_F(PipelineFixture, AnEncoderFailureMidwayEndsTheMP4ExportWithNothingAtTheOutput) {
    GraphScript script;
    // The sound of tick 40 cannot be read: the encoding side fails while frames are still rendered.
    script.soundFailsAt = 40 * 1470;
    ScopedScriptedRenderGraph graph(script);
    VtMediaLibTest::writeText(output, "an older file");
    auto settings = std::make_shared<MCExporterSettings>(64, 48);
    // The failure arises on the encoding side, yet it must reach the caller of
    // doExportWithSettings as an exception.
    EXPECT_THROW(exporterFor(*settings)->doExportWithSettings(output, "", settings), VtRenderLibException);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mp4"}) << "no partial movie left";
    EXPECT_EQ(VtExportTest::fileBytes(output).size(), std::string("an older file").size())
        << "the file at the output path is untouched";
    // Pictures 0 to 39 have to be rendered before tick 40 can fail, so at least 40 were grabbed.
    // Rendering runs ahead of the encoder, so a few more are allowed, but fewer than 60 of the 90
    // shows that the failure stops it early.
    ASSERT_GE(script.grabbed->size(), 40u);
    EXPECT_LT(script.grabbed->size(), 60u) << "rendering stops soon after the failure";
}

TEST_F(PipelineFixture, AQuickTimeMovieHasEveryTickAndTheSound) {
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 1000, 1000, 30, 30});
    auto audio = makeCompressionSettings(AudioCompressionSettings{});
    // The null last argument means no conversion follows, so the rendered movie is itself the
    // output and no temporary path is needed.
    auto settings = std::make_shared<QTExporterSettings>(64, 48, video, audio, nullptr);
    std::string path = folder.file("out.mov");
    ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(path, "", settings));
    auto facts = VtExportTest::readMovie(path);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    ASSERT_EQ(facts.frames.size(), 90u);
    // First, middle and last frame stand for the rest. The tolerance of 8 levels is twice that of
    // the MP4 tests.
    for (int frame : {0, 44, 89})
        EXPECT_NEAR(blue(facts.pixel(frame, 32, 24)), blueOfTick(frame), 8) << frame;
    EXPECT_NEAR(double(facts.sound.size()) / facts.audioChannels / 44100.0, 3.0, 0.1);
    // Frame 0 reports 0/90 and frame 89 reports 89/90, the same scale as for the MP4 export.
    EXPECT_DOUBLE_EQ(progress.values.front(), 0.0);
    EXPECT_DOUBLE_EQ(progress.values.back(), 89.0 / 90.0);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mov"});
}

TEST_F(PipelineFixture, AQuickTimeMovieHasTheSoundOfItsTicksAndNotAChunkMore) {
    GraphScript script;
    // The last tick's sound is slow to mix: the writer hands the other buffer back meanwhile, and
    // that buffer must not fetch the sound of a tick past the end.
    script.slowSoundFrom = 89 * 1470;
    // 200 ms for the last tick, whose sound starts at sample 89 * 1470 = 130830, leaves the other
    // buffer ample time to come back and ask for more.
    script.slowSoundTakes = std::chrono::milliseconds(200);
    ScopedScriptedRenderGraph graph(script);
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 1000, 1000, 30, 30});
    auto audio = makeCompressionSettings(AudioCompressionSettings{});
    auto settings = std::make_shared<QTExporterSettings>(64, 48, video, audio, nullptr);
    std::string const path = folder.file("out.mov");
    ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(path, "", settings));
    // One chunk too many would show as 91 * 1470 = 133770 instead of 132300.
    EXPECT_EQ(*script.soundFramesGrabbed, 90 * 1470);
}

TEST_F(PipelineFixture, AConversionAfterWritingMakesTheOutputWithItsXmp) {
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 800, 800, 30, 30});
    // A dictionary as the last settings argument asks for a conversion after the render. The type
    // is given here as a number, four characters packed with the first in the highest byte; the
    // next test gives it as a string.
    auto post = std::make_shared<PlistDictionary>();
    post->set("subType", std::int64_t(0x6D706734)); // 'mpg4'
    auto settings = std::make_shared<QTExporterSettings>(64, 48, video, nullptr, post);
    std::string xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'>converted</x:xmpmeta>";
    settings->common().setXmpData(PlistData(xmp.begin(), xmp.end()));
    std::string temp = folder.file("render.mov");
    // The movie is rendered to the temporary path first and then converted into the output, so
    // this run needs both paths.
    ASSERT_TRUE(exporterFor(*settings)->doExportWithSettings(output, temp, settings));
    auto facts = VtExportTest::readMovie(output, false);
    EXPECT_EQ(facts.frames.size(), 90u);
    auto bytes = VtExportTest::fileBytes(output);
    // An MP4 file opens with a box whose first four bytes are its size and the next four its type,
    // so the type is read from offset 4.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp");
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), xmp.begin(), xmp.end()), bytes.end());
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"out.mp4"})
        << "the render and intermediates are gone";
    // At least one, since the count is of every call with isDone set, and how many stages report
    // an end is left open.
    EXPECT_GE(progress.done, 1) << "the conversion reports its end";
}

TEST_F(PipelineFixture, AnUnknownComponentIsAnErrorAndNoOutput) {
    GraphScript script;
    ScopedScriptedRenderGraph graph(script);
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 800, 800, 30, 30});
    auto post = std::make_shared<PlistDictionary>();
    // DV files have no export component here (sound files and movies do).
    post->set("subType", std::string("dvc!"));
    auto settings = std::make_shared<QTExporterSettings>(64, 48, video, nullptr, post);
    // Caught by hand instead of with EXPECT_THROW because the message matters too: it has to name
    // the type that was asked for.
    try {
        exporterFor(*settings)->doExportWithSettings(output, "", settings);
        FAIL() << "a conversion that cannot happen is not a success";
    } catch (VtRenderLibException const& e) {
        EXPECT_NE(std::string(e.what()).find("no movie export component for the type 'dvc!'"),
                  std::string::npos)
            << e.what();
    }
    // No temporary path was given and no older file was made, so an empty folder means that
    // neither a render nor a partial output remains.
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

// The same project grows step by step, so the order matters: empty, then pictures alone, then one
// tick of sound, the least that turns the answer to true.
TEST(ExporterTest, ProjectsWithoutSoundHaveNoAudio) {
    VtTest::RealKindsProject project;
    EXPECT_FALSE(Exporter::projectHasAudio(project.project)) << "an audio mixer that ends at 0";
    project.place(VtTest::ClipKind::Video, 0, 0, 30);
    EXPECT_FALSE(Exporter::projectHasAudio(project.project)) << "pictures only";
    project.place(VtTest::ClipKind::Audio, 0, 0, 1);
    EXPECT_TRUE(Exporter::projectHasAudio(project.project)) << "one tick of sound";
}

TEST(ExporterTest, RunStatesAreSharedAcrossThreads) {
    QTExporterState state;
    EXPECT_EQ(state.state(), QTExporterState::kNotRunning);
    std::thread writer([&] { state.setState(QTExporterState::kQuickTimeRunning); });
    // Joining orders the other thread's write before the read below, so the check does not depend
    // on timing.
    writer.join();
    EXPECT_EQ(state.state(), QTExporterState::kQuickTimeRunning);
}

namespace {

// Runs `body` in a child process and answers its exit status and what it wrote to `report`.
std::pair<int, std::string> inChild(std::function<int(int report)> const& body) {
    // The child writes its report into this pipe and the parent reads it. An exit status of -1,
    // which no child can have, tells that the pipe could not be made.
    int fds[2];
    if (::pipe(fds) != 0)
        return {-1, ""};
    pid_t pid = ::fork();
    // The child works on a copy of the whole test process. It leaves through _exit, so the
    // destructors of the copied fixture and the exit handlers do not run there and the scratch
    // folder stays for the parent to inspect.
    if (pid == 0) {
        ::close(fds[0]);
        ::_exit(body(fds[1]));
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    // Reads until the end of the stream, which comes only when every write end is closed; that is
    // why the parent closes its own first. Reading before waitpid matters too: a child with a long
    // report would block on a full pipe and never exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal answers 128 plus the signal's number, as shells do: SIGTERM is 15,
    // so 143. Normal exits keep their own status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

} // namespace

TEST_F(PipelineFixture, AFullDiskIsAnErrorWithNothingAtTheOutput) {
    for (bool quickTime : {false, true}) {
        std::string path = folder.file(quickTime ? "full.mov" : "full.mp4");
        // The size limit and the ignored signal belong to the whole process, and a lowered hard
        // limit cannot be raised again without privileges, so each run gets a child of its own.
        auto [status, message] = inChild([&](int report) {
            // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it
            // lets the write fail with an error instead, much as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            // 1024 bytes for any one file, far less than either movie needs, so writing fails
            // early.
            rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            GraphScript script;
            ScopedScriptedRenderGraph graph(script);
            std::shared_ptr<ExporterSettings> settings;
            if (quickTime)
                settings =
                    std::make_shared<QTExporterSettings>(64, 48,
                                                         makeCompressionSettings(VideoCompressionSettings{
                                                             fourCharCode("avc1"), 24, 1000, 1000, 30, 30}),
                                                         nullptr, nullptr);
            else
                settings = std::make_shared<MCExporterSettings>(64, 48);
            try {
                bool ok = exporterFor(*settings)->doExportWithSettings(path, "", settings);
                // 0 means the export claimed success, 2 that it answered false and 1 that it
                // threw. The parent accepts either kind of failure and refuses 0.
                return ok ? 0 : 2;
            } catch (std::exception const& e) {
                std::string what = e.what();
                (void)!::write(report, what.data(), what.size());
                return 1;
            }
        });
        EXPECT_NE(status, 0) << (quickTime ? "QuickTime" : "MP4") << ": " << message;
        // Looked at from the parent after the child has ended, so whatever the export did not
        // remove itself would still be here.
        EXPECT_TRUE(filesIn(folder.path()).empty()) << (quickTime ? "QuickTime" : "MP4") << ": " << message;
    }
}

TEST(ExportTempFileTest, ATerminatedExportLeavesNoFiles) {
    VtMediaLibTest::ScratchFolder folder;
    std::string output = folder.file("movie.mp4");
    auto [status, made] = inChild([&](int report) {
        // The process dies by the signal while this object is alive, so its destructor does not
        // run and removing the file is left to the handler.
        ExportTempFile part(output);
        (void)!::write(report, part.path().data(), part.path().size());
        // After the removal the handler restores the default action and raises the signal again,
        // so the process still dies by SIGTERM and the parent sees the status a terminated run
        // should have. The lambda captures nothing, as it must to serve as a plain function
        // pointer.
        std::signal(SIGTERM, [](int signal) {
            ExportTempFile::removeAllOnSignal();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        });
        std::raise(SIGTERM);
        // Reached only if the signal did not end the process; the status would then be 0 and the
        // check for 143 would fail.
        return 0;
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(std::filesystem::path(made).parent_path(), folder.path()) << "written beside the output";
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

namespace {

// A child process that holds a partial file of `output` until it is killed; its path is `path`.
struct HoldingChild {
    // Stays -1 when the pipe could not be made, so callers check for a value above 0 before they
    // kill anything: kill with -1 would signal every process it may reach.
    pid_t pid = -1;
    std::string path;
};

HoldingChild holdPartialFile(std::string const& output) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ExportTempFile part(output);
        // The newline marks the end of the path. It is sent after the file is made, so once the
        // parent has read it the file exists and is held.
        std::string const line = part.path() + "\n";
        (void)!::write(fds[1], line.data(), line.size());
        // Keeps the object alive, so the file is neither removed nor released. pause returns after
        // a handled signal, hence the loop.
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    std::string path;
    char c;
    // Reads byte by byte up to the newline and not to the end of the stream: the child keeps its
    // write end open while it lives, so waiting for the end would hang.
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        path += c;
    ::close(fds[0]);
    return {pid, path};
}

// SIGKILL cannot be caught, so neither a handler nor a destructor removes the file. Waiting for
// the child makes sure it has ended and its descriptors, with any lock on them, are closed before
// the test goes on.
void killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace

TEST(ExportTempFileTest, AKilledRunsPartialFileIsRemovedByTheNextRunAndALiveRunsIsKept) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const output = folder.file("out.mp4");
    HoldingChild killed = holdPartialFile(output);
    ASSERT_GT(killed.pid, 0);
    killAndReap(killed.pid);
    // This has to be checked before the next child starts, because making a partial file sweeps
    // the folder and would take this one away.
    ASSERT_TRUE(std::filesystem::exists(killed.path)) << "kill -9 runs no handler: the file stays";

    HoldingChild live = holdPartialFile(output);
    ASSERT_GT(live.pid, 0);
    {
        // Made while the other child still holds its file for the same output, so the sweep has to
        // tell the two files apart by whether a process holds them, not by name.
        ExportTempFile next(output);
        EXPECT_FALSE(std::filesystem::exists(killed.path)) << "no process held it";
        EXPECT_TRUE(std::filesystem::exists(live.path)) << "its run still writes it";
        EXPECT_TRUE(std::filesystem::exists(next.path()));
    }
    killAndReap(live.pid);
    // Exactly one: the first child's file was swept earlier and the file of `next` went with its
    // scope, so only the one just orphaned is left to remove.
    EXPECT_EQ(ExportTempFile::removeLeftovers(folder.path().string()), 1);
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST(ExportTempFileTest, TheSweepTouchesOnlyUnlockedFilesOfItsOwnKinds) {
    VtMediaLibTest::ScratchFolder folder;
    struct Row {
        char const* name;
        bool removed;
    };
    // A name is swept when it has a leading dot, the output's name, one of the kinds part, probe,
    // conv or xmp, and six letters or digits. The rows kept break one rule each: no dot, five
    // characters, another kind, a hyphen, no output name, or a plain movie.
    Row const rows[] = {
        {".out.mp4.part.Ab12cD", true},   {".out.mov.probe.xYz789", true},
        {".a.b.mov.conv.QQQQQQ", true},   {".out.mp4.xmp.000000", true},
        {"out.mp4.part.Ab12cD", false},   {".out.mp4.part.Ab12c", false},
        {".out.mp4.other.Ab12cD", false}, {".out.mp4.part.Ab-2cD", false},
        {".part.Ab12cD", false},          {"out.mp4", false},
    };
    // The file of a run in this very process is locked through its own descriptor. Made first: making
    // a file sweeps the folder.
    ExportTempFile ours(folder.file("mine.mp4"));
    // Each stream is a temporary that closes at the end of its statement, so no descriptor holds
    // these files during the sweep.
    for (Row const& row : rows)
        std::ofstream(folder.file(row.name)) << "left";
    // A folder of the same shape is no file of ours.
    std::filesystem::create_directory(folder.file(".dir.mp4.part.Ab12cD"));

    // Four rows are marked as removed. The folder and the file this process holds must be left out
    // of the count as well as left in place.
    EXPECT_EQ(ExportTempFile::removeLeftovers(folder.path().string()), 4);
    for (Row const& row : rows)
        EXPECT_EQ(std::filesystem::exists(folder.file(row.name)), !row.removed) << row.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file(".dir.mp4.part.Ab12cD")));
    EXPECT_TRUE(std::filesystem::exists(ours.path()));
}

TEST(ExportTempFileTest, AnOutputPathThatIsAFolderIsRefusedBeforeAnythingIsWritten) {
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::create_directory(folder.file("movies"));
    try {
        ExportTempFile part(folder.file("movies"));
        // Reaching this line means the constructor accepted a folder as the output, which fails
        // the test without leaving it, so the listing below is still checked.
        ADD_FAILURE() << "made " << part.path();
    } catch (VtRenderLibException const& error) {
        EXPECT_NE(std::string(error.what()).find("movies: it is a folder"), std::string::npos)
            << error.what();
    }
    // The folder alone remains: the refusal comes before a partial file is made beside it.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"movies"});
}
