/*
 * Feeds hand-made sound buffers to an audio handler and checks both the times it reports and the
 * movie it leaves on disk. The fixture ties one writer to one input: send() hands over numbered
 * frames, finish() closes the file, and the tests then decode it to see which frames arrived.
 * Sound is written as AAC, as Apple Lossless when that encoder cannot be made, or raw, and raw
 * sound allows an exact check of frame numbers. Tests add the input and start the writer before
 * they send their first buffer.
 */
#include "recorder/quicktime/QTAudioHandler.h"

#include "CaptureTestSupport.h"
#include "moviewriter/QTWriter.h"
#include "quicktime/MovieReader.h"
#include "recorder/AudioInput.h"
#include "recorder/AudioLevelContainer.h"
#include "support/HandFedInput.h"
#include "support/TestFolder.h"

#include <cmath>
#include <gtest/gtest.h>

using KryCaptureTest::HandFedInput;
using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;

namespace {

VtRenderLib::SampleDescriptionHandle soundOf(uint32_t format, uint16_t channels, uint16_t bits,
                                             uint32_t rate) {
    return std::make_shared<VtRenderLib::SampleDescription const>(
        VtRenderLib::SampleDescription::sound(format, channels, bits, rate));
}

constexpr int kRate = 44100;

// Stereo float frames: the left channel numbers the frame in the stream (scaled into -1..1 in
// steps a float keeps exactly), the right one is a 440 Hz tone.
std::vector<float> frames(int64_t first, int64_t count) {
    std::vector<float> out(size_t(count) * 2);
    for (int64_t i = 0; i < count; ++i) {
        // Dividing by 2^22 only shifts the exponent, so a whole number below 2^22 survives as a
        // float without rounding and multiplying by 2^22 gives it back. Frame 441000 becomes about
        // 0.105.
        out[size_t(i) * 2] = float(double(first + i) / (1 << 22));
        out[size_t(i) * 2 + 1] = float(0.5 * std::sin(2 * M_PI * 440.0 * double(first + i) / kRate));
    }
    return out;
}

struct MovieFixture : ::testing::Test {
    std::filesystem::path folder = freshTestFolder("qtaudio");
    std::string path = (folder / "camera.mov").string();
    Held<VtRenderLib::QTWriter> writer{path, 0u, 0u, false, ""};
    Held<HandFedInput> input{2u, uint32_t(kRate), 32u, fourCharCode("lpcm")};
    VtRenderLib::SampleDescriptionHandle floats = soundOf(fourCharCode("lpcm"), 2, 32, kRate);
    // The number the next frame will carry. send() moves it on, so successive buffers continue one
    // stream, and a test may set it to make a jump that can be recognised in the file.
    int64_t sent = 0;

    void send(QTAudioHandler& handler, int64_t count) {
        auto data = frames(sent, count);
        // The size is given in bytes: 1024 stereo float frames are 1024 x 2 x 4 = 8192.
        handler.audioEvent(input.get(), data.data(), uint32_t(data.size() * sizeof(float)), floats);
        sent += count;
    }
    // As the handler's owners finish their movies.
    void finish(QTAudioHandler& handler) {
        // The handler stops first, so that sound it still holds can reach the writer before the
        // tracks are flushed. Cutting the tracks to the shortest comes before the movie is closed,
        // since it changes what the finished file describes.
        handler.stopCapture();
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithShortestTrackMediaDuration();
        writer->finalizeMovie();
    }
};

} // namespace

TEST_F(MovieFixture, EncodedSoundKeepsItsToneAndLength) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    handler->addInput(input.get());
    writer->start();
    for (int i = 0; i < 86; ++i) // 2 s in buffers of 8192 bytes
        send(*handler, 1024);
    // 86 x 1024 = 88064 frames, or about 1.9969 s. The small tolerance leaves room for rounding
    // when the seconds are added up buffer by buffer.
    EXPECT_NEAR(handler->maxSecondsRecorded(), 86 * 1024.0 / kRate, 1e-9);
    // With a single input the longest and the shortest recorded time are the same one.
    EXPECT_DOUBLE_EQ(handler->minSecondsRecorded(), handler->maxSecondsRecorded());
    finish(*handler);

    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "aac");
    EXPECT_EQ(streams[0].channels, 2);
    EXPECT_EQ(streams[0].sampleRate, kRate);
    int channels = 0;
    auto sound = decodedSound(path, &channels);
    ASSERT_EQ(channels, 2);
    // Every frame given is heard, from the first: neither the encoder's priming nor what it still
    // held when the recording stopped is lost.
    EXPECT_EQ(sound.size() / 2, size_t(86 * 1024));
    // AAC is lossy, so the right channel is judged by its pitch and not by its sample values.
    EXPECT_NEAR(zeroCrossingFrequency(sound, 2, 1, kRate), 440.0, 2.0);
}

TEST_F(MovieFixture, ABufferAddsItsFramesOverTheRateToTheWrittenSeconds) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    handler->addInput(input.get());
    writer->start();
    send(*handler, 1024);
    EXPECT_NEAR(handler->maxSecondsRecorded(), 0.02322, 1e-5);
}

TEST_F(MovieFixture, APauseWritesHeldSoundUpToThePauseTimeOnly) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    // Raw sound keeps the frame numbers in the left channel bit for bit, which the checks at the
    // end of this test depend on.
    handler->setEncodeAudio(false);
    handler->addInput(input.get());
    writer->start();
    send(*handler, 441000);
    ASSERT_DOUBLE_EQ(handler->maxSecondsRecorded(), 10.0);

    // The result is the time already written, 441000 / 44100 = 10 s, whatever later time is asked
    // for. From this call on, buffers are held back.
    EXPECT_DOUBLE_EQ(handler->pausingCapture(99.0), 10.0);
    for (int i = 0; i < 3; ++i)
        send(*handler, 1024);
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 10.0) << "held sound is not counted";
    EXPECT_NEAR(handler->pauseBufferLength(), 3 * 1024.0 / kRate, 1e-12);

    handler->pauseCapture(10.0101);
    // ceil(0.0101 x 44100) = 446 frames: the first 8 x 446 = 3568 bytes of the first held buffer.
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 10.0 + 446.0 / kRate);
    // Of the 3 x 1024 = 3072 held frames 446 were written and the other 2626 dropped, so nothing
    // is left waiting.
    EXPECT_DOUBLE_EQ(handler->pauseBufferLength(), 0.0);

    // Holding is over: the next buffer goes straight in after the cut.
    sent = 500000;
    // These ten frames are numbered from 500000, while the held ones end at 444071, so a dropped
    // frame that slipped into the file could not pass for one of them.
    send(*handler, 10);
    finish(*handler);

    auto sound = decodedSound(path);
    ASSERT_EQ(sound.size() / 2, size_t(441000 + 446 + 10));
    auto frameNumber = [&](size_t i) { return std::lround(double(sound[2 * i]) * (1 << 22)); };
    // The last frame before the cut and the first after it are neighbours in the file, which shows
    // that the cut neither repeats a frame nor leaves a gap.
    EXPECT_EQ(frameNumber(441000 + 445), 441000 + 445);
    EXPECT_EQ(frameNumber(441000 + 446), 500000);
}

TEST_F(MovieFixture, APauseAtOrBeforeTheWrittenTimeWritesNothingHeld) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    handler->setEncodeAudio(false);
    handler->addInput(input.get());
    writer->start();
    send(*handler, 4410);
    handler->pausingCapture(0.1);
    send(*handler, 1024);
    send(*handler, 1024);
    // 4410 frames at 44100 per second are exactly 0.1 s, so no held frame is due and both held
    // buffers, 2048 frames, are dropped.
    handler->pauseCapture(0.1);
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 0.1);
    EXPECT_DOUBLE_EQ(handler->pauseBufferLength(), 0.0);
    finish(*handler);
    EXPECT_EQ(decodedSound(path).size() / 2, 4410u);
}

TEST(QTAudioHandlerTest, AHandlerWithoutInputsHasNothingRecorded) {
    auto folder = freshTestFolder("qtaudio-empty");
    Held<VtRenderLib::QTWriter> writer{(folder / "a.mov").string(), 0u, 0u, false, ""};
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    EXPECT_EQ(handler->maxSecondsRecorded(), 0.0);
    EXPECT_EQ(handler->minSecondsRecorded(), 0.0);
    EXPECT_EQ(handler->pauseBufferLength(), 0.0);
    EXPECT_EQ(handler->getNumScreenFramesWritten(), 0);
}

TEST_F(MovieFixture, WithEncodingOffTheSoundIsWrittenUnchanged) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    // Switching encoding off wins over the AAC format given to the constructor.
    handler->setEncodeAudio(false);
    handler->addInput(input.get());
    writer->start();
    send(*handler, 3000);
    send(*handler, 777);
    finish(*handler);
    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "pcm_f32le");
    // frames() gives the same values on each call, so the whole stream can be compared for
    // equality: 3000 + 777 frames in one unbroken run across the two uneven buffers.
    EXPECT_EQ(decodedSound(path), frames(0, 3777));
}

TEST_F(MovieFixture, AnEncoderThatCannotBeMadeFallsBackToAppleLossless) {
    // No high-efficiency profile exists: the handler says so and writes Apple Lossless.
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aach")};
    handler->addInput(input.get());
    writer->start();
    // Capturing starts only after the input is added and the writer runs, so the message has to
    // come while buffers arrive.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20; ++i)
        send(*handler, 1024);
    std::string const printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("Veltrano [error] error creating encoder:\""), 0u) << printed;
    // Said once: the phrase comes back nowhere after its first place.
    std::string const said = "error creating encoder:";
    // This relies on the check above having found the phrase: if it were missing, npos + 1 would
    // wrap to 0 and this search would pass as well.
    EXPECT_EQ(printed.find(said, printed.find(said) + 1), std::string::npos) << printed;
    finish(*handler);

    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "alac");
    auto sound = decodedSound(path);
    // Five whole packets of 4096 frames; 24 bits keep every float of the stream to within 2^-23.
    ASSERT_EQ(sound.size() / 2, 20480u);
    // This local hides the fixture's counter of the same name.
    auto const sent = frames(0, 20480);
    for (size_t i = 0; i < sound.size(); ++i)
        ASSERT_NEAR(sound[i], sent[i], 1.0 / (1 << 23)) << i;
}

TEST_F(MovieFixture, WhenNoEncoderCanBeMadeTheBuffersAreWrittenRaw) {
    Held<HandFedInput> bigEndian{1u, 8000u, 16u, fourCharCode("twos")};
    auto twos = soundOf(fourCharCode("twos"), 1, 16, 8000);
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    handler->addInput(bigEndian.get());
    writer->start();
    std::vector<uint8_t> samples;
    for (int i = 0; i < 800; ++i) {
        int16_t const v = int16_t(i * 37 - 10000);
        // The high byte goes first, as the big-endian format wants: -10000 is 0xD8F0 and is stored
        // as D8, F0. The values run from -10000 to 19563, so they fit in 16 bits.
        samples.push_back(uint8_t(uint16_t(v) >> 8));
        samples.push_back(uint8_t(v));
    }
    testing::internal::CaptureStderr();
    handler->audioEvent(bigEndian.get(), samples.data(), uint32_t(samples.size()), twos);
    handler->audioEvent(bigEndian.get(), samples.data(), uint32_t(samples.size()), twos);
    std::string const printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("error creating encoder:\""), std::string::npos);
    EXPECT_NE(printed.find("error creating encoder:\"", 1), std::string::npos) << "both attempts are told";
    // Two buffers of 800 mono frames at 8000 per second make 0.2 s.
    EXPECT_DOUBLE_EQ(handler->maxSecondsRecorded(), 0.2);
    finish(*handler);
    auto streams = movieStreams(path);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].codec, "pcm_s16be");
    auto sound = decodedSound(path);
    ASSERT_EQ(sound.size(), 1600u);
    EXPECT_FLOAT_EQ(sound[799], float(799 * 37 - 10000) / 32768.0f);
}

TEST_F(MovieFixture, LevelsAreMeasuredOnlyWithAContainer) {
    Held<QTAudioHandler> handler{writer.get(), fourCharCode("aacl")};
    handler->setEncodeAudio(false);
    handler->addInput(input.get());
    writer->start();
    send(*handler, 1024);
    Held<AudioLevelContainer> levels;
    // No level was measured for this input yet, although a buffer has already passed through the
    // handler, because the container did not exist then.
    EXPECT_EQ(levels->level("hand-fed"), -160.0f);
    handler->setLevelContainer(levels.get());
    EXPECT_EQ(handler->getLevelContainer(), levels.get());
    // One reference is the test's own, the other is the handler's, which it must give up again
    // when the container is replaced by null.
    EXPECT_EQ(levels->retainCount(), 2);
    send(*handler, 1024);
    // The right channel's tone peaks at half scale: about -6 dB.
    EXPECT_NEAR(levels->level("hand-fed"), -6.02f, 0.1f);
    handler->setLevelContainer(nullptr);
    EXPECT_EQ(levels->retainCount(), 1);
}
