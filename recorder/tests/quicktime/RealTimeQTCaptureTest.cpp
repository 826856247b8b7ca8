/*
 * Runs whole movies through RealTimeQTCapture and reads the finished files back. Frames and sound
 * are either handed to the movie directly, which makes exact durations and sample positions
 * testable, or come from a live screen, a null camera or a PulseAudio source. The usual path is
 * addInput, startCapture, events, then stopCapture, after which the file can be decoded. Pauses
 * take two steps: pausingCapture begins to hold what arrives, and pauseCapture writes the part up
 * to the pause time and lets the rest go.
 */
#include "recorder/quicktime/RealTimeQTCapture.h"

#include "CaptureTestSupport.h"
#include "quicktime/MovieReader.h"
#include "recorder/AudioInput.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/NullVideoInput.h"
#include "recorder/Recorder.h"
#include "recorder/ScreenCapture.h"
#include "recorder/actors/ActorScreenInputToMOVHandler.h"
#include "recorder/platform/PortAudioInput.h"
#include "support/HandFedInput.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using KryCaptureTest::HandFedInput;
using namespace KryCapture;
using namespace KryCaptureTest;
using namespace std::chrono_literals;
using VtRenderLib::fourCharCode;

namespace {

constexpr uint32_t kBGRA = VtBase::k32BGRAPixelFormat;

// Passes every screen frame on to the movie and keeps a copy of what it showed when it came.
class FrameTap : public VideoCaptureHandler {
public:
    // The pointer is borrowed and not retained, so the movie has to outlive the tap for as long as
    // frames may come.
    explicit FrameTap(RealTimeQTCapture* movie) : m_movie(movie) {}
    void startCapture() override {}
    void stoppingCapture() override {}
    void stopCapture() override {}
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }
    void addInput(VideoEventIssuer*) override {}
    void videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) override {
        {
            // Frames can arrive on another thread than the test's. The lock covers only the two
            // lists and is released before the movie is called, so that the movie's work is not
            // done under it.
            std::lock_guard lock(mutex);
            auto const* p = buffer->frame->data();
            // Copies width x height x 4 bytes in one run, which takes the rows to lie back to back
            // without padding. The copy is made before the frame goes on, so it shows what the
            // movie was given.
            frames.emplace_back(p, p + size_t(buffer->frame->width()) * buffer->frame->height() * 4);
            // Kept to compare with the packet durations in the file: the number of frame periods
            // the picture lasts.
            periods.push_back(buffer->duration);
        }
        m_movie->videoEvent(issuer, buffer);
    }
    // Screen frames come in through the CaptureBuffer overload above, so this one has nothing to
    // pass on.
    void videoEvent(VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t, uint32_t,
                    void const*) override {}

    std::mutex mutex;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<int32_t> periods;

private:
    RealTimeQTCapture* m_movie;
};

std::shared_ptr<VtBase::PixelBuffer> pictureOf(VtBase::KryImage& image) {
    return image.getCVPixelBufferWithPixelFormat(kBGRA);
}

} // namespace

TEST(RealTimeQTCaptureTest, APauseWritesHeldCameraFramesUpToThePauseTime) {
    auto folder = freshTestFolder("qt-pause");
    std::string const path = (folder / "camera.mov").string();
    Held<RealTimeQTCapture> movie(path, 64u, 48u, fourCharCode("rle "), 1024u, 24, 32u, false, "",
                                  fourCharCode("aacl"));
    Held<NullVideoInput> camera(VtBase::tagKryRect{0, 0, 64, 48}, 30.0f, kBGRA, 4u);
    movie->addInput(static_cast<VideoEventIssuer*>(camera.get()));
    movie->startCapture();
    VtBase::KryImage image(64, 48, kBGRA, 4, nullptr);

    // Nothing has been written yet, so the written time is 0 and the four frames that follow are
    // all held.
    movie->pausingCapture(0.0);
    // Each frame lasts 1000 units of 1/30000 s. The four cover 0 to 4000, about 0.133 s, which is
    // well past the pause time used below.
    for (int i = 0; i < 4; ++i)
        movie->videoEvent(camera.get(), pictureOf(image), 1000 * i, 1000, 30000, 3, nullptr);
    EXPECT_EQ(movie->mediaDuration(camera.get()), 0) << "held frames wait";
    EXPECT_DOUBLE_EQ(movie->maxSecondsRecorded(), 0.0);

    // 0.04505 s is 1351.5 units, which falls inside the second held frame. That frame is shortened
    // to end there, rounded up to a whole unit, and the third and fourth are dropped.
    movie->pauseCapture(0.04505);
    // 1000 whole, then ceil(0.01171... x 30000) = 352 of the second; the rest is let go.
    EXPECT_EQ(movie->mediaDuration(camera.get()), 1352);
    EXPECT_DOUBLE_EQ(movie->maxSecondsRecorded(), 1352.0 / 30000);
    EXPECT_DOUBLE_EQ(movie->pauseBufferLength(), 0.0);
    EXPECT_EQ(movie->getNumScreenFramesWritten(), 0) << "camera frames are not screen frames";

    // After the pause frames go straight in again, and a pause at the written time takes none held.
    movie->unpauseCapture();
    // This frame begins at 1352, where the shortened one ended, so the track goes on without a
    // gap: 1352 + 1000 = 2352.
    movie->videoEvent(camera.get(), pictureOf(image), 1352, 1000, 30000, 3, nullptr);
    EXPECT_EQ(movie->mediaDuration(camera.get()), 2352);
    movie->pausingCapture(0.0);
    movie->videoEvent(camera.get(), pictureOf(image), 2352, 1000, 30000, 3, nullptr);
    // The pause time equals the written time, so the held frame would start just where the
    // recording ends and none of it is due.
    movie->pauseCapture(2352.0 / 30000);
    EXPECT_EQ(movie->mediaDuration(camera.get()), 2352);
    movie->stopCapture();

    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "qtrle");
    // Three samples; the demuxer may repeat the key frame before the second stretch.
    EXPECT_GE(streams[0].packets, 3);
}

TEST(RealTimeQTCaptureTest, StoppingWithoutStartingStillFinishesTheMovie) {
    auto folder = freshTestFolder("qt-unstarted");
    std::string const path = (folder / "camera.mov").string();
    {
        // The inner scope releases the movie and the camera before the file is read.
        Held<RealTimeQTCapture> movie(path, 64u, 48u, fourCharCode("mp4v"), 512u, 24, 32u, false, "",
                                      fourCharCode("aacl"));
        Held<NullVideoInput> camera(VtBase::tagKryRect{0, 0, 64, 48}, 30.0f, kBGRA, 4u);
        movie->addInput(static_cast<VideoEventIssuer*>(camera.get()));
        VtBase::KryImage image(64, 48, kBGRA, 4, nullptr);
        // The frames are given without startCapture, and the movie must still take them, or it
        // would have no sample to finish with.
        for (int i = 0; i < 3; ++i)
            movie->videoEvent(camera.get(), pictureOf(image), 1000 * i, 1000, 30000, 3, nullptr);
        movie->stopCapture();
    }
    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "mpeg4");

    // A movie without any sample cannot be finished: the failure leaves stopCapture.
    Held<RealTimeQTCapture> empty((folder / "empty.mov").string(), 64u, 48u, fourCharCode("mp4v"), 512u, 24,
                                  32u, false, "", fourCharCode("aacl"));
    try {
        empty->stopCapture();
        ADD_FAILURE() << "an empty movie was finished";
    } catch (VtBase::KryException const& e) {
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // this text while whatever follows it is free.
        EXPECT_EQ(std::string(e.what()).rfind("Problem adding movie resource.", 0), 0u) << e.what();
    }
}

TEST(RealTimeQTCaptureTest, TheSystemAudioMovieHasOnlyItsSoundWrittenRaw) {
    auto folder = freshTestFolder("qt-system-audio");
    std::string const path = (folder / "audiotrack0.mov").string();
    // A size of 0 by 0 belongs to a movie without pictures, and the file is expected to hold a
    // single track.
    Held<RealTimeQTCapture> movie(path, 0u, 0u, fourCharCode("mp4v"), 512u, 24, 32u, false, "",
                                  fourCharCode("aacl"));
    movie->setEncodeAudio(false);
    Held<HandFedInput> sound;
    auto description = std::make_shared<VtRenderLib::SampleDescription const>(
        VtRenderLib::SampleDescription::sound(fourCharCode("lpcm"), 2, 32, 44100));
    // The cast picks the addInput overload for sound.
    movie->addInput(static_cast<AudioInput*>(sound.get()));
    movie->startCapture();
    // 4410 stereo frames are 0.1 s, so the ten buffers sent below make exactly one second.
    std::vector<float> samples(2 * 4410);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(i % 200) / 400.0f;
    for (int i = 0; i < 10; ++i)
        movie->audioEvent(sound.get(), samples.data(), uint32_t(samples.size() * 4), description);
    EXPECT_DOUBLE_EQ(movie->maxSecondsRecorded(), 1.0);
    // The shortest time takes the video side into account, which stays at 0 in a movie that has
    // only sound.
    EXPECT_DOUBLE_EQ(movie->minSecondsRecorded(), 0.0) << "no video was written";
    movie->stopCapture();

    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_TRUE(streams[0].audio);
    EXPECT_EQ(streams[0].codec, "pcm_f32le");
    auto decoded = decodedSound(path);
    ASSERT_EQ(decoded.size(), samples.size() * 10);
    // Compares the last of the ten buffers, which starts at sample 9 x 8820 = 79380. Sound lost or
    // added earlier in the stream would shift it out of place.
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), decoded.begin() + long(samples.size()) * 9));
}

TEST(RealTimeQTCaptureTest, AQuickTimeRleScreenMovieDecodesToTheGrabbedFrames) {
    VT_REQUIRE_XVFB();
    int const w = 320, h = 200;
    XTestClient client;
    unsigned long const window = client.createWindow(0, 0, w, h);
    client.drawPattern(window, w, h, 5);

    auto folder = freshTestFolder("qt-screen");
    std::string const path = (folder / "screen.mov").string();
    VtBase::tagKryImageFormat format{uint32_t(w), uint32_t(h), nativePixelFormat(), 4};
    Held<CapturePosition> position(0.0, 0.0);
    Held<FullFrameCapture> screen(&format, position.get());
    Held<RealTimeQTCapture> movie(path, unsigned(w), unsigned(h), fourCharCode("rle "), 1024u, 30, kBGRA,
                                  false, "", fourCharCode("aacl"));
    Held<ActorScreenInputToMOVHandler> input(screen.get(), nullptr, VtBase::tagKryRect{0, 0, w, h}, 10u,
                                             nativePixelFormat(), 4u, false);
    Held<FrameTap> held(movie.get());
    FrameTap& tap = *held;
    // The movie is told of the input itself, while the input hands its frames to the tap. The tap
    // passes the issuer on unchanged, so the movie still recognises where each frame comes from.
    movie->addInput(static_cast<VideoEventIssuer*>(input.get()));
    input->setCaptureHandler(held.get());

    input->prepareCapture();
    // The movie starts before the input does, so that the first grabbed frame finds it ready.
    movie->startCapture();
    input->startCapture();
    for (int step = 0; step < 6; ++step) {
        std::this_thread::sleep_for(150ms);
        // The rectangle moves from (0, 0) to (100, 50) and stays inside the 320 x 200 window. Its
        // colour changes with each step too, so even overlapping areas differ between frames.
        client.fillRect(window, 20 * step, 10 * step, 60, 40,
                        Rgb{uint8_t(40 * step), 200, uint8_t(255 - 30 * step)});
    }
    // Leaves time for the last drawing to be grabbed before the input stops.
    std::this_thread::sleep_for(300ms);
    // The input stops first. After that the test reads the tap's lists without taking the lock,
    // which needs frames to have ceased coming.
    input->stopCapture();
    movie->stoppingCapture();
    movie->stopCapture();
    client.destroyWindow(window);

    // About 1.2 s at ten periods a second gives some twelve periods, but one frame may last
    // several of them, so only a lower bound is asked for.
    ASSERT_GE(tap.frames.size(), 5u);
    EXPECT_EQ(movie->getNumScreenFramesWritten(), int32_t(tap.frames.size()));
    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "qtrle");
    ASSERT_EQ(streams[0].packetDurations.size(), tap.frames.size());
    // One period at ten frames a second is 3000 units of 1/30000 s, so a frame that lasted two
    // periods must have a packet of 6000.
    for (size_t i = 0; i < tap.periods.size(); ++i)
        EXPECT_EQ(streams[0].packetDurations[i], int64_t(tap.periods[i]) * 3000) << "frame " << i;

    int dw = 0, dh = 0;
    auto pictures = decodedPictures(path, &dw, &dh);
    ASSERT_EQ(dw, w);
    ASSERT_EQ(dh, h);
    ASSERT_EQ(pictures.size(), tap.frames.size());
    for (size_t f = 0; f < pictures.size(); ++f) {
        int wrong = 0;
        // The codec is lossless, so every blue, green and red byte must match. The fourth byte of
        // each pixel is left out. Differences are counted to give one message per frame instead of
        // one per byte.
        for (size_t p = 0; p < size_t(w) * h; ++p)
            for (int c = 0; c < 3; ++c)
                wrong += pictures[f].bgra[p * 4 + size_t(c)] != tap.frames[f][p * 4 + size_t(c)];
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
    // The recording saw the client's drawing change.
    EXPECT_NE(tap.frames.front(), tap.frames.back());
}

TEST(RealTimeQTCaptureTest, ACameraStyleMovieHasMpeg4PicturesAndTheMicrophonesToneInAac) {
    VT_REQUIRE_PULSE();
    auto folder = freshTestFolder("qt-camera");
    std::string const path = (folder / "camera.mov").string();
    Held<RealTimeQTCapture> movie(path, 320u, 240u, fourCharCode("mp4v"), 512u, 24, 32u, true,
                                  (folder / "camera.bif").string(), fourCharCode("aacl"));
    Held<NullVideoInput> camera(VtBase::tagKryRect{0, 0, 320, 240}, 30.0f, 32u, 4u);
    // The "pulse" device records from the server's default source, which PulseServer sets to its
    // sine generator, so the pitch of the sound is known.
    Held<PortAudioInput> microphone("pulse", 2u, 44100u, 32u, fourCharCode("lpcm"));
    {
        Recorder recorder;
        // The movie takes both pictures and sound, and the casts choose which of its two handler
        // roles each input is joined to.
        recorder.addInput(static_cast<VideoInput*>(camera.get()),
                          static_cast<VideoCaptureHandler*>(movie.get()));
        recorder.addInput(static_cast<AudioInput*>(microphone.get()),
                          static_cast<AudioCaptureHandler*>(movie.get()));
        recorder.prepare();
        recorder.start();
        std::this_thread::sleep_for(2500ms);
        recorder.stop();
        ASSERT_EQ(recorder.state(), Recorder::Stopped);
    }
    EXPECT_EQ(movie->getNumScreenFramesWritten(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "camera.bif"));

    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 2u);
    // The order of the two tracks in the file is not taken for granted.
    MovieStream const& video = streams[0].audio ? streams[1] : streams[0];
    MovieStream const& audio = streams[0].audio ? streams[0] : streams[1];
    EXPECT_EQ(video.codec, "mpeg4");
    EXPECT_EQ(audio.codec, "aac");
    // Every track ends at the shortest one's length: about the time recorded.
    EXPECT_NEAR(video.seconds, 2.5, 0.3);
    EXPECT_NEAR(audio.seconds, video.seconds, 0.05);

    int channels = 0, rate = 0;
    auto sound = decodedSound(path, &channels, &rate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(rate, 44100);
    EXPECT_NEAR(double(sound.size() / 2) / rate, video.seconds, 0.1);
    EXPECT_NEAR(zeroCrossingFrequency(sound, 2, 0, rate), PulseServer::sineFrequency, 5.0);

    auto pictures = decodedPictures(path);
    ASSERT_FALSE(pictures.empty());
    // The null camera's frames are black.
    for (size_t p = 0; p < pictures.front().bgra.size(); p += 4)
        ASSERT_LE(pictures.front().bgra[p + 1], 4) << p;
}

// A click in the microphone's sound is heard where it was given, within one sample, and the sound
// track lasts exactly what was given: the AAC encoder's priming is not heard, and what the encoder
// still holds when the recording stops or pauses reaches the movie. Every stretch between pauses is
// encoded on its own, so each has its priming hidden and its own end. FFmpeg plays the last packet
// of each of the track's edits whole (up to 1,023 frames past the edit's end), so the click is
// looked for where FFmpeg puts it: after the whole packets of the stretches before it.
struct ClickCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits and underscores.
    char const* name;
    std::vector<int> stretchFrames; // the frames given between pauses
    int clickStretch;               // the stretch with the click, and where in it
    int clickFrame;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(ClickCase const& c, std::ostream* out) {
    *out << c.name;
}

class MicrophoneClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MicrophoneClickTest, TheClickIsHeardWhereItWasGivenAndTheSoundEndsWithTheLastFrame) {
    ClickCase const c = GetParam();
    constexpr int kRate = 44100;
    auto folder = freshTestFolder("qt-click");
    std::string const path = (folder / "camera.mov").string();
    Held<RealTimeQTCapture> movie(path, 0u, 0u, fourCharCode("mp4v"), 512u, 24, 32u, false, "",
                                  fourCharCode("aacl"));
    Held<HandFedInput> microphone;
    auto const floats = std::make_shared<VtRenderLib::SampleDescription const>(
        VtRenderLib::SampleDescription::sound(fourCharCode("lpcm"), 2, 32, kRate));
    movie->addInput(static_cast<AudioInput*>(microphone.get()));
    movie->startCapture();
    int given = 0;
    int expectedClick = 0;
    int decodedBefore = 0; // what FFmpeg plays of the stretches so far
    // Rounds up to full AAC packets of 1024 frames: 30000 frames become 30 packets or 30720
    // frames, and 44100 become 45056.
    auto const wholePackets = [](int frames) { return (frames + 1023) / 1024 * 1024; };
    for (size_t stretch = 0; stretch < c.stretchFrames.size(); ++stretch) {
        if (stretch > 0) {
            double const seconds = double(given) / kRate;
            // The pause falls exactly at the end of what was given, so no sound is held or cut. It
            // serves only to end one encoded stretch and let the next one begin.
            movie->pausingCapture(seconds);
            movie->pauseCapture(seconds);
            movie->unpauseCapture();
        }
        std::vector<float> sound(size_t(c.stretchFrames[stretch]) * 2, 0.0f);
        if (int(stretch) == c.clickStretch) {
            // One loud frame in both channels, with silence everywhere else in the movie, so the
            // loudest decoded frame can only come from the click.
            sound[size_t(c.clickFrame) * 2] = sound[size_t(c.clickFrame) * 2 + 1] = 0.9f;
            // In the case ClickAfterAPause this is 45056 + 22050 = 67106, not 44100 + 22050,
            // because the first stretch is decoded up to the end of its last packet.
            expectedClick = decodedBefore + c.clickFrame;
        }
        // In buffers of 441 frames, as a sound device delivers them, the last one shorter.
        for (size_t at = 0; at < sound.size(); at += 2 * 441) {
            // A stretch of 10001 frames gives 22 full buffers and a last one of 299.
            size_t const count = std::min<size_t>(2 * 441, sound.size() - at);
            movie->audioEvent(microphone.get(), sound.data() + at, uint32_t(count * sizeof(float)), floats);
        }
        given += c.stretchFrames[stretch];
        decodedBefore += wholePackets(c.stretchFrames[stretch]);
    }
    movie->stoppingCapture();
    movie->stopCapture();

    auto const streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "aac");
    // Edits are timed in the movie's 1/600 s: each may end up to one of those short.
    EXPECT_NEAR(streams[0].seconds * kRate, double(given),
                double(kRate) / 600 * double(c.stretchFrames.size()))
        << "the track's edits last what was given";
    int channels = 0, rate = 0;
    auto const decoded = decodedSound(path, &channels, &rate);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(rate, kRate);
    EXPECT_EQ(decoded.size() / 2, size_t(decodedBefore));
    size_t loudest = 0;
    // Looks at the left channel only. The comparison is strict, so the first of equally loud
    // frames wins.
    for (size_t i = 0; i < decoded.size() / 2; ++i)
        if (std::abs(decoded[i * 2]) > std::abs(decoded[loudest * 2]))
            loudest = i;
    EXPECT_NEAR(double(loudest), double(expectedClick), 1.0);
}

// The cases put the click where sound is easily lost: frame 29000 of 30000 lies less than one
// packet before the pause, in what the encoder may still hold, and frame 123 lies right behind the
// priming of a stretch. The odd lengths fill neither whole buffers nor whole packets.
INSTANTIATE_TEST_SUITE_P(Stretches, MicrophoneClickTest,
                         ::testing::Values(ClickCase{"Unpaused", {88200}, 0, 33075},
                                           ClickCase{"ClickAfterAPause", {44100, 44100}, 1, 22050},
                                           ClickCase{"ClickBeforeAPause", {30000, 50000}, 0, 29000},
                                           ClickCase{"OddLengths", {10001, 20003, 30007}, 2, 123}),
                         [](::testing::TestParamInfo<ClickCase> const& info) { return info.param.name; });
