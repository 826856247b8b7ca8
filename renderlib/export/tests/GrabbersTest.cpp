// The frame and sound grabbers over the real render graph of real projects.
#include "ClipEdits.h"
#include "MovieFacts.h"
#include "engine/grabbers/POAsyncFrameGrabber.h"
#include "engine/grabbers/POAudioGrabber.h"
#include "engine/grabbers/POFrameGrabber.h"
#include "engine/graph/POTimeline.h"
#include "export/Exporter.h"
#include "export/MCExporterSettings.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "moviewriter/AACEncoder.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"
#include "support/MovieProject.h"
#include "support/RealClipKinds.h"
#include "vtlog/Log.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace VtRenderLib;

namespace {

struct GrabberFixture : ::testing::Test {
    void SetUp() override {
        context = EmptyOpenGLContext::create();
        ASSERT_NE(context, nullptr);
        {
            ScopedCglContextLockAndMakeCurrent current(context->cglContextObj());
            shared = std::make_shared<SharedCGLData>(context->cglContextObj(), context->cglPixelFormatObj());
        }
    }
    void TearDown() override {
        timeline.reset();
        if (context) {
            ScopedCglContextLockAndMakeCurrent current(context->cglContextObj());
            shared.reset();
        }
    }
    std::shared_ptr<POTimeline> graphOf(std::shared_ptr<VtMediaLib::Project const> const& project) {
        timeline.reset(POTimeline::create(project, shared));
        return timeline;
    }
    std::shared_ptr<EmptyOpenGLContext> context;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<POTimeline> timeline;
};

AudioStreamBasicDescription interleaved(bool isFloat) {
    AudioStreamBasicDescription f;
    f.mSampleRate = 44100;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = isFloat ? (kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked)
                             : (kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked);
    f.mChannelsPerFrame = 2;
    f.mBitsPerChannel = isFloat ? 32 : 16;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = f.mBytesPerPacket = isFloat ? 8 : 4;
    return f;
}

// A new project whose canvas is width x height with the movie's pictures over its first `ticks`
// ticks, on a track of the mixer frames are drawn from.
std::shared_ptr<VtMediaLib::InternalProject> movieProject(std::string const& movie, int width, int height,
                                                          long long ticks) {
    using namespace VtMediaLib;
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    auto const load = LoadSourceCmd::create(movie);
    project->execute(load);
    EXPECT_NE(load->source(), nullptr) << movie;
    if (!load->source())
        return project;
    auto const clip = TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
    ParentlessMedia edit(clip);
    edit.trimEnd(clip->trackRange().duration() - ticks);
    edit.setTrackStart(0);
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& handler) {
        handler.newVisualMixer(float(width), float(height));
        handler.addMedia(handler.newTrack(handler.newMixer("clips"), -1), clip, 0);
    }));
    return project;
}

using Rgb = std::array<int, 3>;

// R, G, B of a B, G, R, A word as the grabber and the movie reader give them.
Rgb rgbOf(std::uint32_t bgra) {
    return {int((bgra >> 16) & 0xFF), int((bgra >> 8) & 0xFF), int(bgra & 0xFF)};
}

bool near(Rgb const& colour, Rgb const& wanted, int tolerance) {
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs(colour[i] - wanted[i]) > tolerance)
            return false;
    return true;
}

std::string show(Rgb const& colour) {
    return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " +
           std::to_string(colour[2]) + ")";
}

// What the project shows at the tick, as the preview's grabber renders it at the canvas size, top row
// first.
std::unique_ptr<CPBitmap> previewOf(std::shared_ptr<POTimeline> const& graph, int width, int height,
                                    std::int64_t tick) {
    auto const grabber = POFrameGrabber::create(graph, unsigned(width), unsigned(height));
    auto bitmap =
        std::make_unique<CPBitmap>(width, height, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    grabber->imageAtTime(tick, bitmap.get(), false);
    return bitmap;
}

// The project exported at its canvas size, finest quality, pictures only.
VtExportTest::MovieFacts exportOf(std::shared_ptr<VtMediaLib::InternalProject> const& project, int width,
                                  int height, std::string const& path) {
    auto const settings = std::make_shared<MCExporterSettings>(width, height);
    settings->quality = 100;
    settings->encodeAudio = false;
    EXPECT_TRUE(settings->createExporter(project, nullptr)->doExportWithSettings(path, "", settings)) << path;
    return VtExportTest::readMovie(path);
}

std::vector<std::uint8_t> grab(AudioGrabber& grabber, std::uint32_t frames) {
    std::vector<std::uint8_t> bytes(frames * grabber.outputASBD().mBytesPerFrame);
    AudioBufferList list;
    list.mNumberBuffers = 1;
    list.mBuffers[0] = {2, std::uint32_t(bytes.size()), bytes.data()};
    EXPECT_EQ(grabber.grabQTAudio(&list, frames), frames);
    return bytes;
}

// `ticks` ticks of sound grabbed a tick at a time, as an export grabs them.
std::vector<std::uint8_t> grabTicks(AudioGrabber& grabber, int ticks) {
    std::vector<std::uint8_t> sound;
    for (int tick = 0; tick < ticks; ++tick) {
        auto const bytes = grab(grabber, 1470);
        sound.insert(sound.end(), bytes.begin(), bytes.end());
    }
    return sound;
}

// One channel of interleaved two-channel float sound.
std::vector<float> channelOf(std::vector<std::uint8_t> const& bytes, int channel) {
    std::vector<float> samples(bytes.size() / 8);
    for (std::size_t i = 0; i < samples.size(); ++i)
        std::memcpy(&samples[i], &bytes[i * 8 + std::size_t(channel) * 4], 4);
    return samples;
}

// A movie of six 160 x 120 pictures, blue with a red top-left corner, in the folder.
std::string writeCornerMovie(VtMediaLibTest::ScratchFolder const& folder) {
    int const width = 160, height = 120;
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool const corner = x < width / 4 && y < height / 4;
            std::uint8_t* p = &rgb[(std::size_t(y) * width + std::size_t(x)) * 3];
            p[0] = corner ? 230 : 20;
            p[1] = 20;
            p[2] = corner ? 20 : 230;
        }
    std::string const picture = folder.file("corner.ppm");
    std::string const stored = folder.file("stored.mp4");
    VtMediaLibTest::writePpm(picture, width, height, rgb);
    VtMediaLibTest::runFfmpeg("-loop 1 -framerate 30 -i '" + picture +
                              "' -frames:v 6 -pix_fmt yuv420p -c:v libx264 -qp 10 -preset ultrafast '" +
                              stored + "'");
    return stored;
}

} // namespace

// Playback hears the click of frame 30 of a movie laid at time 0 at frame 30, within a sample: the
// movie's AAC priming is not heard.
TEST_F(GrabberFixture, PlaybackHearsAClickAtItsFrame) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("click.mp4");
    VtMediaLibTest::writeClickMovie(movie, 30);
    auto grabber = POAudioGrabber::create(graphOf(VtTest::projectOfMovie(movie, 64, 48)), interleaved(true));
    auto const sound = grabTicks(*grabber, 60);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_NEAR(double(VtMediaLibTest::loudestSample(channelOf(sound, channel))), 30 * 1470, 1)
            << channel;
}

// A transport stream's sound starts near 1.4 s, as its pictures do: played from the start, every
// quarter second of its three carries its tone, the last ones too.
TEST_F(GrabberFixture, PlaybackPlaysASoundThatStartsAfterTimeZeroWhole) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("steps.ts");
    VtMediaLibTest::writeSteppedToneTransportStream(movie);
    auto grabber = POAudioGrabber::create(graphOf(VtTest::projectOfMovie(movie, 64, 48)), interleaved(true));
    auto const sound = grabTicks(*grabber, 90);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(VtMediaLibTest::steppedToneFaults(channelOf(sound, channel), 44100), "") << channel;
}

TEST_F(GrabberFixture, AHalfSizeGrabberScalesByAHalfAndReadsTopRowFirst) {
    VtTest::RealKindsProject project;
    project.place(VtTest::ClipKind::Video, 0, 0, 30);
    auto grabber = POFrameGrabber::create(graphOf(project.project), 320, 240);
    EXPECT_DOUBLE_EQ(grabber->scale(), 0.5);
    CPBitmap bitmap(320, 240, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    grabber->imageAtTime(5, &bitmap, false);
    // The frame is drawn: some pixel is opaque.
    bool opaque = false;
    for (int i = 0; i < 320 * 240 && !opaque; ++i)
        opaque = bitmap.pixels()[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
}

// With a performance manager installed, each frame the grabber renders is timed, and the grabber
// reports their count and times as it goes, leaving the counter empty for the next one.
TEST_F(GrabberFixture, AGrabberTimesEachFrameAndReportsTheTimesAsItGoes) {
    VtTest::RealKindsProject project;
    project.place(VtTest::ClipKind::Video, 0, 0, 30);
    auto const manager = std::make_shared<PerformanceCounterManager>();
    PerformanceCounterManager::setGlobalPerformanceManager(manager);
    auto grabber = POFrameGrabber::create(graphOf(project.project), 64, 48);
    CPBitmap bitmap(64, 48, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
    for (std::int64_t tick : {0, 5, 10})
        grabber->imageAtTime(tick, &bitmap, false);
    EXPECT_EQ(manager->numEntries("FrameGrabber_Full_Scene_Render"), 3u);
    EXPECT_GT(manager->maximumTime("FrameGrabber_Full_Scene_Render", kPerfMilliseconds), 0.0);
    std::string report;
    {
        VtLog::ScopedThreshold const logged(VtLog::Level::info);
        ::testing::internal::CaptureStderr();
        grabber.reset();
        report = ::testing::internal::GetCapturedStderr();
    }
    PerformanceCounterManager::destroyGlobalPerformanceManager();
    std::size_t at = report.find("Veltrano [info]       Frames rendered: 3\n");
    EXPECT_NE(at, std::string::npos) << report;
    for (char const* line :
         {"Veltrano [info]     Total render time: ", "Veltrano [info]    Avg time per frame: ",
          "Veltrano [info]    Max time per frame: "}) {
        at = report.find(line, at == std::string::npos ? 0 : at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << report;
    }
    EXPECT_NE(report.find(" ms\n"), std::string::npos) << report;
    EXPECT_EQ(manager->numEntries("FrameGrabber_Full_Scene_Render"), 0u) << "reset after the report";
}

TEST_F(GrabberFixture, TheAsyncGrabberRendersEachFrameOnceAndPrefetchesTheNext) {
    VtTest::RealKindsProject project;
    project.place(VtTest::ClipKind::Video, 0, 0, 30);
    auto grabber = POAsyncFrameGrabber::create(graphOf(project.project), 64, 48);
    ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
    for (std::int64_t frame : {0, 1, 2}) {
        ScopedAsyncGrab grab(grabber.get(), frame);
        EXPECT_NE(grab.pixels(), nullptr);
    }
    EXPECT_EQ(grabber->framesRendered(), 4u) << "frames 0, 1, 2 and 3";
    { ScopedAsyncGrab grab(grabber.get(), 5); }
    EXPECT_EQ(grabber->framesRendered(), 6u) << "then 5 and 6";
}

// Asked before its first grab, the async grabber renders upright and hands the same picture with
// its bottom row first; once grabbing has begun the order stays.
TEST_F(GrabberFixture, TheAsyncGrabberHandsTheSamePictureBottomRowFirstWhenAskedBeforeItsFirstGrab) {
    VtMediaLibTest::ScratchFolder folder;
    auto const project = movieProject(writeCornerMovie(folder), 160, 120, 6);
    for (bool const bottomRowFirst : {false, true}) {
        SCOPED_TRACE(bottomRowFirst ? "bottom row first" : "top row first");
        auto grabber = POAsyncFrameGrabber::create(graphOf(project), 160, 120);
        ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
        ScopedBindFramebuffer bound(grabber->fboID());
        EXPECT_EQ(grabber->setBottomRowFirst(bottomRowFirst), bottomRowFirst);
        for (std::int64_t frame : {0, 1}) {
            ScopedAsyncGrab grab(grabber.get(), frame);
            ASSERT_NE(grab.pixels(), nullptr);
            // The picture's pixel eight in from a corner, at its row in the grabbed order.
            auto const pixel = [&](int x, int y) {
                int const row = bottomRowFirst ? 119 - y : y;
                std::uint32_t bgra = 0;
                std::memcpy(&bgra, grab.pixels() + (std::size_t(row) * 160 + std::size_t(x)) * 4, 4);
                return rgbOf(bgra);
            };
            EXPECT_TRUE(near(pixel(8, 8), Rgb{230, 20, 20}, 12)) << show(pixel(8, 8));
            EXPECT_TRUE(near(pixel(8, 111), Rgb{20, 20, 230}, 12)) << show(pixel(8, 111));
            EXPECT_TRUE(near(pixel(151, 8), Rgb{20, 20, 230}, 12)) << show(pixel(151, 8));
        }
        EXPECT_EQ(grabber->setBottomRowFirst(!bottomRowFirst), bottomRowFirst);
    }
}

// Grabbed straight into the caller's rows, a frame comes top row first, rendered upright or not,
// with exactly the bytes the same rendering hands through the grabber's own buffers.
TEST_F(GrabberFixture, TheAsyncGrabberReadsIntoTheCallersRowsTopRowFirstWithTheBytesOfItsOwnBuffers) {
    VtMediaLibTest::ScratchFolder folder;
    auto const project = movieProject(writeCornerMovie(folder), 160, 120, 6);
    std::size_t const rowBytes = 160 * 4;
    for (bool const upright : {false, true}) {
        SCOPED_TRACE(upright ? "rendered upright" : "rendered turned");
        std::vector<std::vector<std::uint8_t>> buffered;
        {
            auto grabber = POAsyncFrameGrabber::create(graphOf(project), 160, 120);
            ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
            ScopedBindFramebuffer bound(grabber->fboID());
            ASSERT_EQ(grabber->setBottomRowFirst(upright), upright);
            for (std::int64_t frame : {0, 1}) {
                ScopedAsyncGrab grab(grabber.get(), frame);
                ASSERT_NE(grab.pixels(), nullptr);
                std::vector<std::uint8_t> rows(rowBytes * 120);
                // Top row first, as grabInto hands them.
                for (std::size_t row = 0; row < 120; ++row)
                    std::memcpy(rows.data() + row * rowBytes,
                                grab.pixels() + (upright ? 119 - row : row) * rowBytes, rowBytes);
                buffered.push_back(std::move(rows));
            }
        }
        auto grabber = POAsyncFrameGrabber::create(graphOf(project), 160, 120);
        ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
        ScopedBindFramebuffer bound(grabber->fboID());
        ASSERT_EQ(grabber->setBottomRowFirst(upright), upright);
        ASSERT_TRUE(grabber->grabsInto()) << "Mesa reads back top row first on request";
        for (std::int64_t frame : {0, 1}) {
            std::vector<std::uint8_t> rows(rowBytes * 120, 0);
            ASSERT_TRUE(grabber->grabInto(frame, [&] { return rows.data(); }));
            EXPECT_TRUE(rows == buffered[std::size_t(frame)]) << "frame " << frame;
            std::uint32_t bgra = 0;
            std::memcpy(&bgra, rows.data() + (8 * 160 + 8) * 4, 4);
            EXPECT_TRUE(near(rgbOf(bgra), Rgb{230, 20, 20}, 12)) << show(rgbOf(bgra));
            std::memcpy(&bgra, rows.data() + (111 * 160 + 8) * 4, 4);
            EXPECT_TRUE(near(rgbOf(bgra), Rgb{20, 20, 230}, 12)) << show(rgbOf(bgra));
        }
        EXPECT_EQ(grabber->framesRendered(), 2u) << "each frame once, none ahead";
        EXPECT_FALSE(grabber->grabInto(2, [] { return nullptr; })) << "no rows to read into";
    }
}

// A frame comes out byte for byte the same whatever was drawn before it: drawn after its
// predecessors (a movie picture shown as it is then goes straight into the frame, neither through its
// texture nor over a clear) or as a grabber's very first frame (every picture through its texture,
// onto a cleared frame). Between the plain stretches: a callout, a still smaller than the canvas, a
// screen recording with its cursor, a transition, a movie scaled down (over the cleared background)
// and one fading in.
TEST_F(GrabberFixture, AFrameIsTheSameDrawnAfterItsPredecessorsOrAsTheFirstOfAll) {
    using VtTest::ClipKind;
    VtTest::RealKindsProject project;
    // The generic mixer's tracks, which the exporter draws.
    auto const place = [&](ClipKind kind, int track, long long start, long long duration,
                           long long from = 0) {
        project.placeOn(VtTest::TrackFamily::Generic, kind, track, start, duration, from);
    };
    place(ClipKind::Video, 0, 0, 20);
    place(ClipKind::Callout, 1, 5, 5);
    place(ClipKind::Image, 0, 20, 10);
    place(ClipKind::ScreenRecording, 0, 30, 15);
    place(ClipKind::Video, 0, 45, 15);
    place(ClipKind::Video, 0, 60, 15, 40);
    place(ClipKind::ImageTransition, 1, 60, 8);
    VtRenderLibTest::setScale(
        project, project.placeOn(VtTest::TrackFamily::Generic, ClipKind::Video, 0, 75, 10, 20), 0.5);
    VtRenderLibTest::setOpacityFadeIn(
        project, project.placeOn(VtTest::TrackFamily::Generic, ClipKind::Video, 0, 85, 15, 50), 8);
    int const width = 640, height = 480;
    std::size_t const frameBytes = std::size_t(width) * height * 4;
    auto const grabFrames = [&](std::vector<std::int64_t> const& frames) {
        auto grabber = POAsyncFrameGrabber::create(graphOf(project.project), width, height);
        ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
        ScopedBindFramebuffer bound(grabber->fboID());
        EXPECT_TRUE(grabber->setBottomRowFirst(true));
        std::vector<std::vector<std::uint8_t>> grabbed;
        for (std::int64_t const frame : frames) {
            std::vector<std::uint8_t> rows(frameBytes, 0);
            EXPECT_TRUE(grabber->grabInto(frame, [&] { return rows.data(); })) << frame;
            grabbed.push_back(std::move(rows));
        }
        return grabbed;
    };
    std::vector<std::int64_t> all(100);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = std::int64_t(i);
    std::vector<std::vector<std::uint8_t>> const inTurn = grabFrames(all);
    // Each first after a change, and one well inside each stretch.
    for (std::int64_t const frame : {3,  5,  7,  10, 11, 20, 25, 30, 31, 40, 45, 46, 60,
                                     62, 68, 69, 74, 75, 76, 80, 85, 86, 90, 93, 94, 99}) {
        std::vector<std::vector<std::uint8_t>> const alone = grabFrames({frame});
        EXPECT_TRUE(alone.front() == inTurn[std::size_t(frame)]) << "frame " << frame;
    }
    // The frames differ from stretch to stretch: a frame left over would not pass for another.
    EXPECT_FALSE(inTurn[10] == inTurn[20]);
    EXPECT_FALSE(inTurn[20] == inTurn[30]);
    EXPECT_FALSE(inTurn[46] == inTurn[62]);
    EXPECT_FALSE(inTurn[74] == inTurn[76]);
    EXPECT_FALSE(inTurn[86] == inTurn[99]);
}

TEST_F(GrabberFixture, SoundGrabsFollowOnWithoutGapOrRepeat) {
    // The project's tone is smooth: at the seam of two grabs a sample follows its neighbour as
    // closely as anywhere inside a grab, which a gap or a repeat would not.
    VtTest::RealKindsProject project;
    project.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Audio, 0, 0, 60);
    for (bool isFloat : {true, false}) {
        auto grabber = POAudioGrabber::create(graphOf(project.project), interleaved(isFloat));
        // The clips read ahead after the graph is prepared: the sound is looked at once it flows.
        grab(*grabber, 1470 * 20);
        auto first = grab(*grabber, 1470);
        auto second = grab(*grabber, 1470);
        auto left = [&](std::vector<std::uint8_t> const& bytes, std::size_t frame) {
            if (isFloat) {
                float v;
                std::memcpy(&v, &bytes[frame * 8], 4);
                return double(v);
            }
            std::int16_t v;
            std::memcpy(&v, &bytes[frame * 4], 2);
            return v / 32768.0;
        };
        double largestStep = 0, loudest = 0;
        for (std::size_t i = 1; i < 1470; ++i) {
            largestStep = std::max(largestStep, std::fabs(left(first, i) - left(first, i - 1)));
            loudest = std::max(loudest, std::fabs(left(first, i)));
        }
        ASSERT_GT(loudest, 0.05) << "the project's sound is heard";
        double seam = std::fabs(left(second, 0) - left(first, 1469));
        EXPECT_LE(seam, largestStep * 1.5 + 1e-4) << (isFloat ? "float" : "16-bit");
        EXPECT_NE(first, second) << "the second grab is not the first again";
        timeline.reset();
    }
}

TEST_F(GrabberFixture, AProjectWithoutPicturesHasNoFrameGrabber) {
    auto project = VtMediaLib::Project::create(30, 1);
    try {
        POFrameGrabber::create(graphOf(project), 64, 48);
        FAIL();
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Error FrameGrabberContext::init(): Video mixer doesn't exist");
    }
}

TEST(RenderedExportTest, AProjectRendersIntoAnMP4) {
    VtMediaLibTest::ScratchFolder folder;
    VtTest::RealKindsProject project;
    project.placeMovieWithSound(0, 0, 30, 0);
    auto settings = std::make_shared<MCExporterSettings>(320, 240);
    std::string path = folder.file("rendered.mp4");
    ASSERT_TRUE(settings->createExporter(project.project, nullptr)->doExportWithSettings(path, "", settings));
    auto facts = VtExportTest::readMovie(path, false);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    EXPECT_EQ(facts.width, 320);
    EXPECT_EQ(facts.frames.size(), 30u);
}

TEST_F(GrabberFixture, SaturatedBarsKeepTheirColoursInPreviewAndExportInEveryMatrixAndRange) {
    std::vector<Rgb> const bars = {{254, 254, 254}, {254, 254, 0}, {0, 254, 254}, {0, 254, 0},
                                   {254, 0, 253},   {254, 0, 0},   {0, 0, 254},   {1, 1, 1}};
    struct Case {
        char const* name;
        int width, height;
        // How the ffmpeg program turns the bars into YUV, and how it tags the stream.
        std::string matrix, range, tags;
        // The tags of our export of it: BT.709 at high definition, BT.601 below, video range.
        std::string exportedMatrix;
    };
    std::string const bt709 = " -colorspace bt709 -color_primaries bt709 -color_trc bt709";
    std::string const bt601 = " -colorspace smpte170m -color_primaries smpte170m -color_trc smpte170m";
    std::vector<Case> const cases = {
        {"BT.709 tagged", 1280, 720, "bt709", "tv", bt709, "bt709"},
        {"BT.709 untagged, high definition", 1280, 720, "bt709", "tv", "", "bt709"},
        {"BT.601 tagged", 640, 480, "bt601", "tv", bt601, "smpte170m"},
        {"BT.601 untagged, standard definition", 640, 480, "bt601", "tv", "", "smpte170m"},
        {"BT.601 tagged, high definition", 1280, 720, "bt601", "tv", bt601, "bt709"},
        {"BT.709 full range", 1280, 720, "bt709", "pc", bt709 + " -color_range pc", "bt709"},
        {"BT.601 full range, untagged matrix", 640, 480, "bt601", "pc", " -color_range pc", "smpte170m"},
    };
    VtMediaLibTest::ScratchFolder folder;
    for (Case const& c : cases) {
        std::vector<std::uint8_t> rgb(std::size_t(c.width) * std::size_t(c.height) * 3);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (std::size_t i = 0; i < 3; ++i)
                    rgb[(std::size_t(y) * std::size_t(c.width) + std::size_t(x)) * 3 + i] =
                        std::uint8_t(bars[std::size_t(x * 8 / c.width)][i]);
        std::string const picture = folder.file("bars.ppm");
        std::string const movie = folder.file("bars.mp4");
        VtMediaLibTest::writePpm(picture, c.width, c.height, rgb);
        VtMediaLibTest::runFfmpeg(
            "-loop 1 -framerate 30 -i '" + picture + "' -frames:v 6 -vf scale=out_color_matrix=" + c.matrix +
            ":out_range=" + c.range + " -pix_fmt yuv420p -c:v libx264 -qp 0 -preset ultrafast" + c.tags +
            " '" + movie + "'");
        auto const project = movieProject(movie, c.width, c.height, 6);
        auto const preview = previewOf(graphOf(project), c.width, c.height, 2);
        timeline.reset();
        auto const exported = exportOf(project, c.width, c.height, folder.file("exported.mp4"));
        ASSERT_EQ(exported.frames.size(), 6u) << c.name;
        EXPECT_EQ(exported.colourMatrix, c.exportedMatrix) << c.name;
        EXPECT_EQ(exported.colourPrimaries, c.exportedMatrix) << c.name;
        EXPECT_EQ(exported.colourTransfer, c.exportedMatrix == "bt709" ? "bt709" : "smpte170m") << c.name;
        EXPECT_EQ(exported.colourRange, "tv") << c.name;
        for (std::size_t bar = 0; bar < bars.size(); ++bar) {
            int const x = int((2 * bar + 1) * std::size_t(c.width) / 16);
            int const y = c.height / 2;
            Rgb const shown = rgbOf(preview->pixelAt(x, y));
            EXPECT_TRUE(near(shown, bars[bar], 3))
                << c.name << ": the preview shows " << show(bars[bar]) << " as " << show(shown);
            Rgb const written = rgbOf(exported.pixel(3, x, y));
            EXPECT_TRUE(near(written, bars[bar], 3))
                << c.name << ": the export writes " << show(bars[bar]) << " as " << show(written);
        }
    }
}

TEST_F(GrabberFixture, TurnedMoviesShowUprightAtTheirNaturalSizeInPreviewAndExport) {
    // Turned for showing by the display matrix the rotate tag becomes. Where the corner goes is
    // where the ffmpeg program puts it.
    VtMediaLibTest::ScratchFolder folder;
    std::string const stored = writeCornerMovie(folder);
    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
    struct Case {
        int rotate;
        int shownWidth, shownHeight;
        Corner red;
    };
    for (Case const& c : std::vector<Case>{{0, 160, 120, kTopLeft},
                                           {90, 120, 160, kBottomLeft},
                                           {180, 160, 120, kBottomRight},
                                           {270, 120, 160, kTopRight}}) {
        std::string const turned = folder.file("turned" + std::to_string(c.rotate) + ".mp4");
        VtMediaLibTest::runFfmpeg("-i '" + stored + "' -c copy -metadata:s:v:0 rotate=" +
                                  std::to_string(c.rotate) + " '" + turned + "'");
        auto const project = movieProject(turned, c.shownWidth, c.shownHeight, 6);
        auto const preview = previewOf(graphOf(project), c.shownWidth, c.shownHeight, 2);
        timeline.reset();
        auto const exported = exportOf(project, c.shownWidth, c.shownHeight,
                                       folder.file("exported" + std::to_string(c.rotate) + ".mp4"));
        ASSERT_EQ(exported.width, c.shownWidth) << c.rotate;
        ASSERT_EQ(exported.height, c.shownHeight) << c.rotate;
        ASSERT_FALSE(exported.frames.empty()) << c.rotate;
        // Eight pixels in from each corner of the canvas: the picture fills it, red in one corner.
        int const inset = 8;
        std::array<std::pair<int, int>, 4> const corners = {
            std::pair{inset, inset}, std::pair{c.shownWidth - 1 - inset, inset},
            std::pair{inset, c.shownHeight - 1 - inset},
            std::pair{c.shownWidth - 1 - inset, c.shownHeight - 1 - inset}};
        for (std::size_t corner = 0; corner < corners.size(); ++corner) {
            auto const [x, y] = corners[corner];
            Rgb const wanted = corner == std::size_t(c.red) ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
            Rgb const shown = rgbOf(preview->pixelAt(x, y));
            EXPECT_TRUE(near(shown, wanted, 12))
                << "rotate " << c.rotate << ", corner " << corner << ": the preview shows " << show(shown);
            Rgb const written = rgbOf(exported.pixel(0, x, y));
            EXPECT_TRUE(near(written, wanted, 12))
                << "rotate " << c.rotate << ", corner " << corner << ": the export writes " << show(written);
        }
    }
}
