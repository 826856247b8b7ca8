/*
 * Feeds hand-made frames straight into the KRDR output, without a screen or capture threads, and
 * reads the finished movie back. CodedFrames draws and compresses each frame and remembers the
 * whole screen it stands for; expectScreensRebuilt later decodes the movie and compares it with
 * those screens. Both sides go by position, so each frame made for such a comparison has to be
 * written once, in the order it was made. The output lives in an inner block in the tests that
 * read a movie, so it is destroyed before the reading starts.
 */
#include "recorder/krdr/RealTimeKRDRCapture.h"

#include "krdr/KrdrReader.h"
#include "recorder/AudioInput.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/krdr/DeltaRLE.h"
#include "recorder/krdr/DeltaRLEZlibStrategy.h"
#include "support/HandFedInput.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "vtbase/KryException.h"
#include "vtbase/PixelBuffer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using KryCaptureTest::HandFedInput;
using namespace KryCapture;
using VtBase::k32BGRAPixelFormat;
using VtBase::tagKryImageFormat;

namespace {

constexpr uint32_t kWidth = 64, kHeight = 32;

// The screen input as the handler sees it: only its rectangle matters here.
class FixedIssuer : public VideoEventIssuer {
public:
    bool isFlipped() override { return false; }
    VtBase::tagKryRect getRect() override { return {0, 0, int32_t(kWidth), int32_t(kHeight)}; }
    int getFrameRate() override { return 0; }
    unsigned long getPixelFormat() override { return k32BGRAPixelFormat; }
    int getBytesPerPixel() override { return 4; }
};

// Frames coded as the KRDR road codes them (delta run-length and zlib, one DRDT chunk per rectangle),
// with the screen each one shows.
class CodedFrames {
public:
    CodedFrames() : m_previous(kFormat), m_current(kFormat) { m_strategy.init(&kFormat); }

    // Draws new content into the given rectangles, compresses it against the previous picture and
    // wraps the result with its uncompressed source. Each call moves the picture on by one frame,
    // so a later frame can be rebuilt only if the earlier ones were applied. The periods say how
    // long the frame is shown, in thirtieths of a second.
    std::unique_ptr<CompressedCaptureBuffer> next(std::vector<CGRect> rects, bool keyFrame,
                                                  int32_t periods = 1) {
        // The seed is the frame's number, 1 for the first, so each run draws the same pixels and a
        // failure can be repeated.
        std::mt19937 random(uint32_t(screens.size() + 1));
        auto* pixels = reinterpret_cast<uint32_t*>(m_current.data());
        // About three pixels in four get one colour that changes with the frame number, the rest
        // random values, so the coder meets both runs and noise.
        for (CGRect const& r : rects)
            for (int y = int(r.y); y < int(r.y + r.height); ++y)
                for (int x = int(r.x); x < int(r.x + r.width); ++x)
                    pixels[size_t(y) * kWidth + x] =
                        random() % 4 ? 0xFF204060 + uint32_t(screens.size()) : random();
        // Keeps the whole picture, not just the rectangles, since that is what a player should
        // show after this frame.
        screens.emplace_back(pixels, pixels + size_t(kWidth) * kHeight);

        // A key frame codes the full picture whatever was drawn; other frames code just the
        // rectangles passed in, possibly none.
        std::vector<CGRect> coded =
            keyFrame ? std::vector<CGRect>{{0, 0, float(kWidth), float(kHeight)}} : rects;
        std::vector<uint8_t> chunks(1 << 20);
        uint8_t* end = chunks.data();
        // compressRects moves end past the bytes it writes, which gives the length below. The
        // buffer is 1 MiB, while the whole picture takes 64 * 32 * 4 = 8192 bytes.
        m_strategy.compressRects(&m_current, &m_previous, int(coded.size()), coded.data(), keyFrame, end);
        // This has to follow the compression: done earlier, the frame would be compared with
        // itself and its changes lost.
        m_current.blitOnto(m_previous);

        OwnedCaptureBuffer source(new CaptureBuffer(&kFormat, CaptureBuffer::WithFrame));
        m_current.blitOnto(*source->frame);
        // The source lists the rectangles as drawn, even for a key frame. They can be moved away
        // here because coded already holds its own copy.
        source->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(std::move(rects)));
        source->duration = periods;
        // One period is 1/30 s, which reads back from the movie as 1000 units of 1/30000 s.
        source->timeScale = 30;
        uint32_t const length = uint32_t(end - chunks.data());
        auto data = std::make_unique<uint8_t[]>(length);
        std::copy(chunks.data(), end, data.get());
        return std::make_unique<CompressedCaptureBuffer>(source, length, length, data, keyFrame);
    }

    static inline tagKryImageFormat const kFormat{kWidth, kHeight, k32BGRAPixelFormat, 4};
    std::vector<std::vector<uint32_t>> screens;

private:
    DeltaRLEZlibStrategy m_strategy;
    VtBase::KryImage m_previous, m_current;
};

// Applies the samples one after another and compares the picture after each, so an error is
// reported at the first sample that shows it. Only the low 24 bits are compared, matching the
// decoder's mask; the top byte is left out.
void expectScreensRebuilt(KryCaptureTest::ReadMovie const& movie,
                          std::vector<std::vector<uint32_t>> const& screens) {
    ASSERT_EQ(movie.samples.size(), screens.size());
    KrdrTest::KrdrPicture picture(int(kWidth), int(kHeight), kDeltaRLEMaskLow24);
    for (size_t i = 0; i < screens.size(); ++i) {
        KrdrTest::KrdrSample const sample =
            KrdrTest::parseKrdrSample(movie.samples[i].bytes.data(), movie.samples[i].bytes.size());
        EXPECT_EQ(movie.samples[i].keyFrame, sample.keyFrame) << i;
        picture.apply(sample);
        for (size_t p = 0; p < picture.pixels().size(); ++p)
            ASSERT_EQ(picture.pixels()[p] & 0xFFFFFF, screens[i][p] & 0xFFFFFF)
                << "sample " << i << " pixel " << p;
    }
}

TEST(RealTimeKRDRCaptureTest, TheMovieHoldsOneKRDRSamplePerFrame) {
    auto const folder = KryCaptureTest::freshTestFolder("krdr-output");
    std::string const path = (folder / "screen.mov").string();
    FixedIssuer issuer;
    CodedFrames frames;
    {
        RealTimeKRDRCapture output(path, kWidth, kHeight, 60, 2097152, k32BGRAPixelFormat, nullptr,
                                   (folder / "screen.bif").string());
        output.addInput(&issuer);
        output.startCapture();
        EXPECT_TRUE(output.recording());
        // The frame is a temporary that lives until the end of this statement, so it is destroyed
        // as soon as the output's call has returned.
        output.compressedVideoEvent(&issuer, frames.next({{0, 0, 64, 32}}, true).get());
        output.compressedVideoEvent(&issuer, frames.next({{16, 8, 16, 8}, {48, 24, 16, 8}}, false).get());
        // Nothing changed for two periods: the frame has no rectangles but still has to become a
        // sample of its own, with a doubled duration.
        output.compressedVideoEvent(&issuer, frames.next({}, false, 2).get());
        output.compressedVideoEvent(&issuer, frames.next({{0, 0, 16, 8}}, false).get());
        EXPECT_EQ(output.getNumScreenFramesWritten(), 0);
        // The periods add up to 1 + 1 + 2 + 1 = 5.
        EXPECT_NEAR(output.maxSecondsRecorded(), 5.0 / 30, 1e-9);
        output.stoppingCapture();
        output.stopCapture();
        EXPECT_FALSE(output.recording());
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "screen.bif"));
    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(path);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.codecTag, VtRenderLib::fourCharCode("KRDR"));
    EXPECT_EQ(movie.width, int(kWidth));
    EXPECT_EQ(movie.height, int(kHeight));
    ASSERT_EQ(movie.samples.size(), 4u);
    std::vector<int64_t> durations;
    for (auto const& sample : movie.samples)
        durations.push_back(sample.duration);
    EXPECT_EQ(durations, (std::vector<int64_t>{1000, 1000, 2000, 1000}));
    EXPECT_TRUE(movie.samples[0].keyFrame);
    EXPECT_FALSE(movie.samples[1].keyFrame);
    expectScreensRebuilt(movie, frames.screens);
}

TEST(RealTimeKRDRCaptureTest, PausesCutTheTrackAndAStopWhilePausedStillFinishesTheMovie) {
    auto const folder = KryCaptureTest::freshTestFolder("krdr-output-pause");
    std::string const path = (folder / "screen.mov").string();
    FixedIssuer issuer;
    CodedFrames frames;
    {
        RealTimeKRDRCapture output(path, kWidth, kHeight, 60, 2097152, k32BGRAPixelFormat, nullptr, "");
        output.addInput(&issuer);
        output.startCapture();
        output.compressedVideoEvent(&issuer, frames.next({{0, 0, 64, 32}}, true).get());
        output.compressedVideoEvent(&issuer, frames.next({{8, 8, 8, 8}}, false).get());
        // The larger of what the handlers wrote: the video's two frames.
        EXPECT_NEAR(output.pausingCapture(0.1), 2.0 / 30, 1e-9);
        // Pausing takes two steps: pausingCapture returns the time reached so far, and
        // pauseCapture is then given the time at which to cut, here that same 2/30 s.
        output.pauseCapture(2.0 / 30);
        EXPECT_FALSE(output.recording());
        output.unpauseCapture();
        EXPECT_TRUE(output.recording());
        output.compressedVideoEvent(&issuer, frames.next({{24, 16, 8, 8}}, false).get());
        output.pausingCapture(0.2);
        // Three frames of one period each have been written by now, hence 3/30 s. No unpause
        // follows, so stopCapture has to finish the movie from the paused state.
        output.pauseCapture(3.0 / 30);
        output.stopCapture();
    }
    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(path);
    ASSERT_TRUE(movie.opened) << movie.error;
    expectScreensRebuilt(movie, frames.screens);
}

TEST(RealTimeKRDRCaptureTest, AudioInputsGetSoundTracksInTheSameMovie) {
    auto const folder = KryCaptureTest::freshTestFolder("krdr-output-audio");
    std::string const path = (folder / "screen.mov").string();
    FixedIssuer issuer;
    CodedFrames frames;
    auto* audio = new HandFedInput();
    // This reference keeps the input alive until the output has been destroyed; the matching
    // release comes after the block.
    audio->retain();
    {
        RealTimeKRDRCapture output(path, kWidth, kHeight, 60, 2097152, k32BGRAPixelFormat, nullptr, "");
        output.addInput(&issuer);
        output.addInput(audio);
        output.startCapture();
        for (int i = 0; i < 20; ++i)
            output.compressedVideoEvent(&issuer, frames.next({{float(i * 4), 0, 4, 4}}, i == 0).get());
        auto const floats = std::make_shared<VtRenderLib::SampleDescription const>(
            VtRenderLib::SampleDescription::sound(VtRenderLib::fourCharCode("lpcm"), 2, 32, 44100));
        // Half a second of stereo: 44100 floats are 22050 frames of two channels, and 22050 /
        // 44100 = 0.5 s.
        std::vector<float> tone(size_t(44100) * 2 / 2);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(i % 100) / 200.0f;
        output.audioEvent(audio, tone.data(), uint32_t(tone.size() * sizeof(float)), floats);
        // The longest track is the video with 20 frames, about 0.67 s; the shortest is the sound
        // with 0.5 s. At 30 frames per second that shorter time holds 15 frames.
        EXPECT_NEAR(output.maxSecondsRecorded(), 20.0 / 30, 1e-9);
        EXPECT_NEAR(output.minSecondsRecorded(), 0.5, 1e-9);
        output.stopCapture();
    }
    audio->release();
    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(path);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.soundTracks, 1);
    // The video is cut to the shorter sound (about 15 frames, give or take the encoder's rounding).
    EXPECT_GE(movie.samples.size(), 14u);
    EXPECT_LE(movie.samples.size(), 16u);
}

TEST(RealTimeKRDRCaptureTest, AMovieThatCannotBeMadeIsASetupError) {
    // The folder does not exist, and the constructor itself has to throw: no input is added and no
    // capture is started.
    EXPECT_THROW(RealTimeKRDRCapture("/nonexistent-folder/x/screen.mov", kWidth, kHeight, 60, 0,
                                     k32BGRAPixelFormat, nullptr, ""),
                 VtBase::SetupException);
}

} // namespace
