/*
 * Checks the audio file writer by sending it numbered frames and reading the finished file back,
 * so that a sample's value tells which frame of the stream landed where. The tests cover the
 * file's creation, the size kept in its header during a recording, the cut made by a pause and a
 * file that cannot be opened. The last test is separate and measures levels from samples in
 * several formats, without a file.
 */
#include "recorder/WavCaptureHandler.h"

#include "CaptureTestSupport.h"
#include "recorder/AudioLevelContainer.h"
#include "support/TestFolder.h"
#include "support/WaveReader.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

using namespace KryCapture;
using namespace KryCaptureTest;

namespace {

// Stereo float frames whose left sample is the frame's number in the whole stream, so a file shows
// which frames it holds.
std::vector<float> numberedFrames(int64_t first, int64_t count) {
    std::vector<float> frames(size_t(count) * 2);
    for (int64_t i = 0; i < count; ++i) {
        // Frame i starts at index 2 * i, the left sample first. A float holds whole numbers
        // exactly up to 16777216, far above the counts used here.
        frames[size_t(i) * 2] = float(first + i);
        frames[size_t(i) * 2 + 1] = -1.0f;
    }
    return frames;
}

struct WavFixture : ::testing::Test {
    std::filesystem::path folder = freshTestFolder("wav");
    std::string path = (folder / "audiotrack0.wav").string();
    Held<WavCaptureHandler> handler{path};
    int64_t sent = 0;

    // Numbering continues from one call to the next, also for frames the handler later drops. The
    // size is passed in bytes, 8 per stereo frame.
    void send(int64_t frames) {
        auto data = numberedFrames(sent, frames);
        handler->audioEvent(nullptr, data.data(), uint32_t(data.size() * sizeof(float)), nullptr);
        sent += frames;
    }
};

TEST_F(WavFixture, AHandlerWithoutInputsMakesNoFile) {
    handler->startCapture();
    handler->stopCapture();
    // The path was valid, so the lack of an input alone keeps the file from being created.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WavFixture, ChunksAreWrittenAndCountedInSeconds) {
    handler->addInput(nullptr);
    handler->startCapture();
    send(2048);
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 2048.0 / 44100.0);
    send(44100);
    handler->stopCapture();
    WaveContents wave = readWave(path);
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.frames, 2048 + 44100);
    EXPECT_EQ(wave.rate, 44100.0);
    EXPECT_EQ(wave.channels, 2);
    // 2048 + 44100 = 46148 frames, so the last is number 46147.
    EXPECT_EQ(wave.samples[2 * 46147], 46147.0f);
}

TEST_F(WavFixture, TheHeaderCatchesUpEveryTwoSecondsOfAudio) {
    handler->addInput(nullptr);
    handler->startCapture();
    // 1.9 seconds, 83790 frames: the header still lags behind. The next 8820 frames bring the
    // total to 2.1 seconds and the header up to date. Another second reaches only 3.1, so the
    // header stays until the stop completes it.
    send(44100 * 19 / 10);
    int64_t const early = waveHeaderDataSize(path);
    send(44100 / 5);
    int64_t const afterTwo = waveHeaderDataSize(path);
    send(44100);
    int64_t const beforeFour = waveHeaderDataSize(path);
    handler->stopCapture();
    EXPECT_LT(early, 8 * 44100 * 19 / 10);
    // sent already includes the last second, which has to be taken off to get the total at the
    // time of the reading.
    EXPECT_EQ(afterTwo, 8 * sent - 8 * 44100);
    EXPECT_EQ(beforeFour, afterTwo);
    EXPECT_EQ(waveHeaderDataSize(path), 8 * sent);
}

TEST_F(WavFixture, APauseCutsTheHeldAudioAtThePauseTime) {
    handler->addInput(nullptr);
    handler->startCapture();
    send(44100 * 19 / 2);
    // Only 9.5 seconds, 418950 frames, have arrived, so that is the answer although 9.7 was asked
    // for. From here on chunks are held back instead of written.
    EXPECT_DOUBLE_EQ(handler->pausingCapture(9.7), 9.5);
    send(44100);
    send(44100);
    EXPECT_DOUBLE_EQ(handler->pauseBufferLength(), 2.0);
    EXPECT_DOUBLE_EQ(handler->minSecondsRecorded(), 9.5);
    // The cut at 10.0 seconds is frame 441000, so 22050 of the 88200 held frames are kept and the
    // rest are dropped.
    handler->pauseCapture(10.0);
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 10.0);
    EXPECT_DOUBLE_EQ(handler->pauseBufferLength(), 0.0);
    handler->unpauseCapture();
    // After the pause chunks are written again, right behind the cut.
    int64_t const resumedAt = sent;
    send(100);
    handler->stopCapture();
    WaveContents wave = readWave(path);
    ASSERT_EQ(wave.frames, 441000 + 100);
    // The first held chunk gave its first 22050 frames, the second none.
    EXPECT_EQ(wave.samples[2 * 440999], float(418950 + 22049));
    // The number jumps from 440999 to 507150 here, because the dropped frames were counted in
    // sent.
    EXPECT_EQ(wave.samples[2 * 441000], float(resumedAt));
}

TEST_F(WavFixture, AFileThatCannotBeOpenedIsReportedNamingIt) {
    Held<WavCaptureHandler> lost((folder / "missing" / "audiotrack0.wav").string());
    lost->addInput(nullptr);
    // Starting does not fail; the first audio does, as the file is needed only then.
    lost->startCapture();
    auto data = numberedFrames(0, 10);
    try {
        lost->audioEvent(nullptr, data.data(), uint32_t(data.size() * sizeof(float)), nullptr);
        ADD_FAILURE() << "no failure reported";
    } catch (VtBase::KryException const& failure) {
        EXPECT_NE(std::string(failure.what()).find((folder / "missing" / "audiotrack0.wav").string()),
                  std::string::npos);
    }
    // Told once; later audio is dropped quietly.
    EXPECT_NO_THROW(lost->audioEvent(nullptr, data.data(), uint32_t(data.size() * sizeof(float)), nullptr));
    lost->stopCapture();
}

TEST(AudioLevelContainerTest, LevelsOfSilenceFullScaleAndHalfScale) {
    AudioLevelContainer levels;
    // A name that was never measured reads the same -160 as silence.
    EXPECT_NEAR(levels.level("never"), -160.0f, 1e-3);
    std::vector<float> silence(512, 0.0f);
    levels.measureFloat32(silence.data(), 512, "mic", true);
    EXPECT_NEAR(levels.level("mic"), -160.0f, 1e-3);

    std::vector<int16_t> half{100, -16384, 5, 16000};
    levels.measureSignedPacked(half.data(), 4, "mic", true, 2);
    // The largest magnitude counts, whatever its sign: 16384 / 32768 = 0.5, and 20 * log10(0.5) =
    // -6.02.
    EXPECT_NEAR(levels.level("mic"), -6.0206f, 1e-3);

    // Big-endian forms of the same values.
    std::vector<uint8_t> bigEndian16{0x00, 0x64, 0xC0, 0x00};
    // 0x0064 is 100 and 0xC000 is -16384.
    levels.measureSignedPacked(bigEndian16.data(), 2, "be", false, 2);
    EXPECT_NEAR(levels.level("be"), -6.0206f, 1e-3);
    float const halfFloat = -0.5f;
    uint8_t swapped[4];
    std::memcpy(swapped, &halfFloat, 4);
    std::reverse(swapped, swapped + 4);
    levels.measureFloat32(swapped, 1, "bef", false);
    EXPECT_NEAR(levels.level("bef"), -6.0206f, 1e-3);
    double const quarter = 0.25;
    levels.measureFloat64(&quarter, 1, "f64", true);
    EXPECT_NEAR(levels.level("f64"), -12.0412f, 1e-3);

    // Unsigned 8-bit: full scale is 256.
    std::vector<uint8_t> unsignedBytes{0, 128, 64};
    // 128 / 256 = 0.5: the raw value is measured, not its distance from the middle.
    levels.measureUnsignedPacked(unsignedBytes.data(), 3, "u8", true, 1);
    EXPECT_NEAR(levels.level("u8"), -6.0206f, 1e-3);
    // 24-bit samples aligned high in 4-byte containers: the sample sits in the upper three bytes.
    std::vector<uint8_t> aligned{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00};
    // The first byte of each container is padding. The other three, lowest first, give 0x400000,
    // half of the full scale 0x800000.
    levels.measureSignedAligned(aligned.data(), 2, "a24", true, 3, true);
    EXPECT_NEAR(levels.level("a24"), -6.0206f, 1e-3);
}

} // namespace
