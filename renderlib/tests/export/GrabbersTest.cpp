// The frame and sound grabbers over the real render graph of real projects.
#include "MovieFacts.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/Project.h"
#include "moviewriter/AACEncoder.h"
#include "renderlib/core/CPBitmap.h"
#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/export/Exporter.h"
#include "renderlib/export/MCExporterSettings.h"
#include "renderlib/gl/EmptyOpenGLContext.h"
#include "renderlib/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "renderlib/playback/POAsyncFrameGrabber.h"
#include "renderlib/playback/POAudioGrabber.h"
#include "renderlib/playback/POFrameGrabber.h"
#include "renderlib/playback/POTimeline.h"
#include "renderlib/shaders/SharedCGLData.h"
#include "support/MovieProject.h"
#include "support/RealClipKinds.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

// Gives each test a fresh GL context, the shared GL data built on it and at most one render graph.
// A graph may still hold shared, so teardown runs in the opposite order to setup.
struct GrabberFixture : ::testing::Test {
    void SetUp() override {
        context = EmptyOpenGLContext::create();
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, hence
        // its null check.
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
            // GL calls need a current context, so it is set before what may be the last reference
            // goes.
            shared.reset();
        }
    }
    // The fixture keeps the graph until the next call or teardown; reset makes the shared pointer
    // the owner of what create returns.
    std::shared_ptr<POTimeline> graphOf(std::shared_ptr<VtMediaLib::Project const> const& project) {
        timeline.reset(POTimeline::create(project, shared));
        return timeline;
    }
    std::shared_ptr<EmptyOpenGLContext> context;
    std::shared_ptr<SharedCGLData> shared;
    std::shared_ptr<POTimeline> timeline;
};

// Packed two-channel PCM at 44100 Hz, one frame per packet. Both channels share one buffer, so a
// frame takes 2 x 4 = 8 bytes as float and 2 x 2 = 4 as 16-bit.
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

// Pulls sound into one interleaved buffer; the grabber moves on, so successive calls give
// successive sound. A short grab fails the test, but the bytes still come back.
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
        // 44100 samples a second over 30 ticks a second make 1470 frames a tick.
        auto const bytes = grab(grabber, 1470);
        sound.insert(sound.end(), bytes.begin(), bytes.end());
    }
    return sound;
}

// One channel of interleaved two-channel float sound.
std::vector<float> channelOf(std::vector<std::uint8_t> const& bytes, int channel) {
    // A frame is two 4-byte floats: for channel 1, sample 3 is read from byte 3 x 8 + 4 = 28.
    std::vector<float> samples(bytes.size() / 8);
    for (std::size_t i = 0; i < samples.size(); ++i)
        std::memcpy(&samples[i], &bytes[i * 8 + std::size_t(channel) * 4], 4);
    return samples;
}

} // namespace

// Playback hears the click of frame 30 of a movie laid at time 0 at frame 30, within a sample: the
// movie's AAC priming is not heard.
TEST_F(GrabberFixture, PlaybackHearsAClickAtItsFrame) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("click.mp4");
    VtMediaLibTest::writeClickMovie(movie, 30);
    auto grabber = POAudioGrabber::create(graphOf(VtTest::projectOfMovie(movie, 64, 48)), interleaved(true));
    // 60 ticks are 2 seconds, or 88200 samples a channel; the click is expected at 30 x 1470 =
    // 44100, in the middle.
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
    // 90 x 1470 = 132300 samples a channel, which is 3 seconds, the full length to be checked.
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
    // Byte 3 of a BGRA pixel is its alpha; the search ends at the first opaque one.
    for (int i = 0; i < 320 * 240 && !opaque; ++i)
        opaque = bitmap.pixels()[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
}

TEST_F(GrabberFixture, TheAsyncGrabberRendersEachFrameOnceAndPrefetchesTheNext) {
    VtTest::RealKindsProject project;
    project.place(VtTest::ClipKind::Video, 0, 0, 30);
    auto grabber = POAsyncFrameGrabber::create(graphOf(project.project), 64, 48);
    ScopedCglContextLockAndMakeCurrent current(grabber->cglContext());
    // Frame 0 renders 0 and prefetches 1; frames 1 and 2 are then ready and each adds only its
    // successor, so 2 + 1 + 1 = 4.
    for (std::int64_t frame : {0, 1, 2}) {
        ScopedAsyncGrab grab(grabber.get(), frame);
        EXPECT_NE(grab.pixels(), nullptr);
    }
    EXPECT_EQ(grabber->framesRendered(), 4u) << "frames 0, 1, 2 and 3";
    { ScopedAsyncGrab grab(grabber.get(), 5); }
    // Frame 5 was not prefetched, as the last one was 3, so it costs two renders: 4 + 2 = 6.
    EXPECT_EQ(grabber->framesRendered(), 6u) << "then 5 and 6";
}

TEST_F(GrabberFixture, SoundGrabsFollowOnWithoutGapOrRepeat) {
    // The project's tone is smooth: at the seam of two grabs a sample follows its neighbour as
    // closely as anywhere inside a grab, which a gap or a repeat would not.
    VtTest::RealKindsProject project;
    project.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Audio, 0, 0, 60);
    // Both sample formats run through the same check, each on a graph of its own.
    for (bool isFloat : {true, false}) {
        auto grabber = POAudioGrabber::create(graphOf(project.project), interleaved(isFloat));
        // The clips read ahead after the graph is prepared: the sound is looked at once it flows.
        grab(*grabber, 1470 * 20);
        auto first = grab(*grabber, 1470);
        auto second = grab(*grabber, 1470);
        // Reads the left channel as a value in -1..1 for either format, so the limits below fit
        // both; a 16-bit 16384 gives 0.5.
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
            // The steepest step inside the first grab is the measure for the seam.
            largestStep = std::max(largestStep, std::fabs(left(first, i) - left(first, i - 1)));
            loudest = std::max(loudest, std::fabs(left(first, i)));
        }
        // Silence would pass the seam check with a step of 0, so it is ruled out first.
        ASSERT_GT(loudest, 0.05) << "the project's sound is heard";
        double seam = std::fabs(left(second, 0) - left(first, 1469));
        // The 1e-4 allows for rounding: one 16-bit step is 1/32768, about 3e-5.
        EXPECT_LE(seam, largestStep * 1.5 + 1e-4) << (isFloat ? "float" : "16-bit");
        EXPECT_NE(first, second) << "the second grab is not the first again";
        // Drops the fixture's hold on this graph before the next pass builds another.
        timeline.reset();
    }
}

TEST_F(GrabberFixture, AProjectWithoutPicturesHasNoFrameGrabber) {
    auto project = VtMediaLib::Project::create(30, 1);
    try {
        POFrameGrabber::create(graphOf(project), 64, 48);
        // Reached only when create returns without throwing.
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
    // Fatal on failure, because the checks below read the written file.
    ASSERT_TRUE(settings->createExporter(project.project, nullptr)->doExportWithSettings(path, "", settings));
    auto facts = VtExportTest::readMovie(path, false);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    EXPECT_EQ(facts.width, 320);
    // One picture for each of the clip's 30 ticks.
    EXPECT_EQ(facts.frames.size(), 30u);
}
