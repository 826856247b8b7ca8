/*
 * Runs the asynchronous extractor on media files written for each test and holds its reads to the
 * synchronous samples, or to a counter signal that rises by 1/32768 a frame and wraps to 0 after
 * 16383. A test writes a file, opens its movie, sets a float format through open(), then seeks,
 * prefills and fills. Some tests look through actor() at the ring of decoded chunks, which fills
 * asynchronously, so they wait for the state they check. Where a movie has sound, frames that are
 * not there to deliver are expected as silence and still advance the location.
 */
#include "audiosiphon/AsynchronousMovieAudioExtractor.h"

#include "ExtractionTestSupport.h"
#include "audiosiphon/ExtractorActor.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"

#include <gtest/gtest.h>
#include <memory>

using namespace AudioSiphon;
using namespace AudioSiphonTest;
using VtMediaLibTest::AudioSignal;
using VtMediaLibTest::SoundTrackShape;

namespace {

struct MovieCloser {
    void operator()(MovieRecord* movie) const { disposeMovie(movie); }
};
using MoviePtr = std::unique_ptr<MovieRecord, MovieCloser>;

class AsynchronousExtractorTest : public SoundFixture {
protected:
    // Hides the base class's write so that the movie is opened as soon as its file exists. Tests
    // that make their file another way set path, channels and movie themselves before open().
    void write(SoundTrackShape const& shape, char const* name = "sound.wav") {
        SoundFixture::write(shape, name);
        movie.reset(MovieAudioExtractor::movieForPath(path));
    }
    // The default chunk of 1470 frames is 1/30 second at 44100 Hz. The format takes its channel
    // count from channels, which must therefore be right before the call.
    std::unique_ptr<AsynchronousMovieAudioExtractor> open(std::int32_t framesPerChunk = 1470) {
        std::unique_ptr<AsynchronousMovieAudioExtractor> extractor(
            AsynchronousMovieAudioExtractor::create(movie.get(), framesPerChunk));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, channels));
        return extractor;
    }
    // A test's local extractor is destroyed before this fixture member, so the movie outlives each
    // extractor that was created on it.
    MoviePtr movie;
};

// One case of the comparison below: piece is both the prefill size and the size of each read, and
// tolerance is the largest sample difference accepted.
struct ReadPlan {
    char const* name;
    char const* file;
    char const* codec;
    std::int64_t from;
    std::uint32_t piece;
    double tolerance;
};

// GoogleTest prints a parameter through this operator, so a failure shows the plan's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, ReadPlan const& p) {
    return out << p.name;
}

class SameSamplesTest : public AsynchronousExtractorTest, public testing::WithParamInterface<ReadPlan> {};

} // namespace

TEST_P(SameSamplesTest, ReadsGiveTheSynchronousSamples) {
    ReadPlan const plan = GetParam();
    // AAC is lossy and would not keep a counter's exact steps, so it gets a sine and a small
    // tolerance; PCM must match exactly. The furthest plan ends at 20000 + 30000 = 50000 of 88200
    // frames, so no plan runs into the silence after the end.
    SoundTrackShape const shape{88200, 44100, 2, plan.codec,
                                std::string(plan.codec) == "aac" ? AudioSignal::Sine : AudioSignal::Counter};
    write(shape, plan.file);
    Samples const all = straightRead();
    auto extractor = open();
    extractor->setExtractionLocation(plan.from);
    extractor->prefillBuffer(plan.piece);
    Samples const part = readFrames(*extractor, channels, 30000, plan.piece);
    ASSERT_EQ(part[0].size(), 30000u);
    EXPECT_LE(largestDifference(all, part, static_cast<std::size_t>(plan.from)), plan.tolerance);
    EXPECT_EQ(extractor->extractionLocation(), plan.from + 30000);
}

// Only the first plan reads in whole chunks. 1470 is a multiple of neither 1000 nor 333, so the
// other plans also make reads that take frames from two chunks.
INSTANTIATE_TEST_SUITE_P(
    Plans, SameSamplesTest,
    testing::Values(ReadPlan{"PcmFromStartInChunks", "a.wav", "pcm_s16le", 0, 1470, 0},
                    ReadPlan{"PcmSoughtInSmallReads", "b.wav", "pcm_s16le", 20000, 1000, 0},
                    ReadPlan{"PcmOddReads", "c.mov", "pcm_s16le", 777, 333, 0},
                    ReadPlan{"AacSought", "d.mov", "aac", 12345, 1000, 1e-4}),
    [](testing::TestParamInfo<ReadPlan> const& info) { return std::string(info.param.name); });

TEST_F(AsynchronousExtractorTest, TheFirstFillServesOneChunkAndCompletesWithSilence) {
    write({20000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    OwnedList list(5000, floatFormat(44100, 1));
    // Nothing was prefilled, so only one chunk of 1470 frames holds sound, yet the fill reports
    // all 5000 frames and 5000 × 4 = 20000 bytes.
    EXPECT_EQ(extractor->fillBuffer(5000, list.get()), 5000u);
    EXPECT_EQ(list.get()->mBuffers[0].mDataByteSize, 20000u);
    for (std::uint32_t s = 0; s < 1470; ++s)
        ASSERT_EQ(list.sample(0, s), static_cast<float>(s) / 32768.0f) << s;
    for (std::uint32_t s = 1470; s < 5000; ++s)
        ASSERT_EQ(list.sample(0, s), 0.0f) << s;
    // The silence counts as delivered: the location moves on by 5000, not by the 1470 frames that
    // held sound.
    EXPECT_EQ(extractor->extractionLocation(), 5000);
}

TEST_F(AsynchronousExtractorTest, APrefillDecodesThreeChunksAhead) {
    write({20000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    extractor->prefillBuffer(1470);
    // The prefill returns before the decoding is done, and the ring pointer may still be null,
    // hence the null test ahead of isFull().
    ASSERT_TRUE(waitUntil(
        [&] { return extractor->actor()->ringBuffer() && extractor->actor()->ringBuffer()->isFull(); },
        "the ring to fill"));
    ExtractorActor::Ring* ring = extractor->actor()->ringBuffer();
    // A ring of four entries is full with three filled: 3 × 1470 = 4410 frames are ready.
    EXPECT_EQ(ring->capacity(), 4);
    EXPECT_EQ(ring->filledCount(), 3u);
    std::uint32_t frames = 0;
    for (std::uint32_t i = 0; i < 3; ++i)
        frames += ring->entry(i)->frames;
    EXPECT_EQ(frames, 4410u);
}

TEST_F(AsynchronousExtractorTest, AfterTheEndEveryReadIsSilenceOfTheFullCount) {
    write({3000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    extractor->setExtractionLocation(2500);
    OwnedList list(1000, floatFormat(44100, 1));
    EXPECT_EQ(extractor->fillBuffer(1000, list.get()), 1000u);
    // From 2500 the file has 500 frames left, so index 499 holds the last one, 2999, and silence
    // starts at index 500.
    EXPECT_EQ(list.sample(0, 499), 2999.0f / 32768.0f);
    EXPECT_EQ(list.sample(0, 500), 0.0f);
    for (int round = 0; round < 5; ++round) {
        list.restore();
        EXPECT_EQ(extractor->fillBuffer(1000, list.get()), 1000u);
        for (std::uint32_t s = 0; s < 1000; ++s)
            ASSERT_EQ(list.sample(0, s), 0.0f);
    }
    // Six fills of 1000 frames move the location to 8500, far beyond the file's 3000 frames; it is
    // not held at the end.
    EXPECT_EQ(extractor->extractionLocation(), 2500 + 6000);
}

TEST_F(AsynchronousExtractorTest, AFormatChangeKeepsTheChunksItsFirstFormatMade) {
    write({20000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    extractor->prefillBuffer(1470);
    // The ring must exist before the format changes; otherwise its chunks could be made for the
    // mono format and the test would prove nothing.
    ASSERT_TRUE(
        waitUntil([&] { return extractor->actor()->ringBuffer() != nullptr; }, "the ring to be made"));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    EXPECT_EQ(extractor->getAudioStreamBasicDescription().mChannelsPerFrame, 1u);
    ExtractorActor::Ring* ring = extractor->actor()->ringBuffer();
    // Goes over the whole capacity, filled or not: each entry keeps two buffers of 1470 × 4 = 5880
    // bytes though the extractor now answers one channel.
    for (std::int32_t i = 0; i < ring->capacity(); ++i) {
        EXPECT_EQ(ring->entry(static_cast<std::uint32_t>(i))->list->mNumberBuffers, 2u);
        EXPECT_EQ(ring->entry(static_cast<std::uint32_t>(i))->fullByteSize, 1470u * 4);
    }
}

TEST_F(AsynchronousExtractorTest, AnswersLayoutAndFormatQuestions) {
    write({2000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    extractor->setAudioChannelLayout(kAudioChannelLayoutTag_Stereo);
    AudioChannelLayoutWrapper const layout = extractor->getAudioChannelLayout();
    EXPECT_EQ(layout->mChannelLayoutTag, kAudioChannelLayoutTag_Stereo);
    AudioStreamBasicDescription const format = extractor->getAudioStreamBasicDescription();
    EXPECT_EQ(format.mSampleRate, 44100);
    EXPECT_EQ(format.mChannelsPerFrame, 2u);
}

// The actor clears the ring (seeks and clearBuffers) while the caller copies from it: every read must
// still be one straight run of the counter, ended by silence at most, never a chunk half reset.
TEST_F(AsynchronousExtractorTest, ClearsNeverTearAFastPathCopy) {
    // Long enough that no read reaches the end: a read of nothing but silence is a ring gone wrong.
    write({600000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open(1470);
    extractor->prefillBuffer(1470);
    OwnedList list(300, floatFormat(44100, 1));
    for (int round = 0; round < 5000; ++round) {
        // Clears and seeks run at different intervals, so they meet in one round only every 485
        // rounds. Seeks stay below frame 150000 and at most 97 reads of 300 frames follow each,
        // which keeps every read far from the end at 600000.
        if (round % 5 == 0)
            extractor->clearBuffers();
        if (round % 97 == 0)
            extractor->setExtractionLocation((round * 131) % 150000);
        list.restore();
        ASSERT_EQ(extractor->fillBuffer(300, list.get()), 300u);
        // A single zero is a legal counter value, but two in a row mean that the read began with
        // silence.
        ASSERT_FALSE(list.sample(0, 0) == 0.0f && list.sample(0, 1) == 0.0f) << "round " << round;
        int silentFrom = 300;
        for (std::uint32_t s = 1; s < 300; ++s) {
            float const previous = list.sample(0, s - 1) * 32768.0f;
            float const current = list.sample(0, s) * 32768.0f;
            // A zero after 16383 is the counter wrapping; any other zero starts the silence, and
            // from there each sample must be zero. If silence begins right after 16383, its first
            // zero passes as the wrap and the second, which follows a 0, marks the start.
            if (current == 0.0f && silentFrom == 300 && previous != 16383.0f) {
                silentFrom = static_cast<int>(s);
                continue;
            }
            if (silentFrom < 300)
                ASSERT_EQ(current, 0.0f) << "round " << round << " frame " << s;
            else
                ASSERT_EQ(static_cast<int>(current), (static_cast<int>(previous) + 1) % 16384)
                    << "round " << round << " frame " << s;
        }
    }
}

TEST_F(AsynchronousExtractorTest, DestructionWaitsForTheQueuedMessages) {
    write({100000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    for (int round = 0; round < 20; ++round) {
        // The extractor is destroyed at the end of each round, right after the last prefill is
        // asked for. There is nothing to assert: the test passes when all 20 rounds finish without
        // a crash or a hang.
        auto extractor = open(512);
        extractor->prefillBuffer(512);
        extractor->setExtractionLocation(round * 1000);
        extractor->clearBuffers();
        extractor->prefillBuffer(512);
    }
}

TEST_F(AsynchronousExtractorTest, AFileCutPartWayEndsInSilenceWithoutEndingTheProcess) {
    path = folder.file("cut.mov");
    std::string const whole = folder.file("whole.mov");
    VtMediaLibTest::writeSoundFile(whole, {{441000, 44100, 2, "aac", AudioSignal::Sine}}, true);
    // Half the bytes of a ten-second file remain, so decoding fails part way instead of reaching a
    // regular end.
    VtMediaLibTest::writeTruncatedCopy(whole, path, std::filesystem::file_size(whole) / 2);
    channels = 2;
    movie.reset(MovieAudioExtractor::movieForPath(path));
    auto extractor = open();
    testing::internal::CaptureStderr();
    Samples const all = readFrames(*extractor, 2, 441000, 1470);
    std::string const report = testing::internal::GetCapturedStderr();
    // The failure shows only in this report on standard error; the reads themselves still return
    // the full count.
    EXPECT_NE(report.find("ExtractorActor: MovieAudioExtractionFillBuffer " + path), std::string::npos)
        << report;
    ASSERT_EQ(all[0].size(), 441000u);
    EXPECT_NE(all[0][1000], 0.0f);
    // The check starts at 400000, well beyond the middle, because the cut is made in bytes and
    // does not fall on an exact frame.
    for (std::size_t s = 400000; s < 441000; ++s)
        ASSERT_EQ(all[0][s], 0.0f) << s;
}

TEST_F(AsynchronousExtractorTest, AMovieWithoutSoundGetsFallbackAnswers) {
    path = folder.file("video.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}}, {});
    channels = 2;
    movie.reset(MovieAudioExtractor::movieForPath(path));
    // Capturing starts before open() so that the report is caught whichever call from there on
    // causes it.
    testing::internal::CaptureStderr();
    auto extractor = open();
    AudioStreamBasicDescription const format = extractor->getAudioStreamBasicDescription();
    // The format that open() set is not echoed: without sound, the rate and channel count read
    // back as zero.
    EXPECT_EQ(format.mSampleRate, 0);
    EXPECT_EQ(format.mChannelsPerFrame, 0u);
    // 32 bytes is an AudioChannelLayout with its one built-in channel description: 12 bytes of
    // header fields and 20 of description.
    EXPECT_EQ(extractor->getAudioChannelLayout().byteSize(), 32u);
    OwnedList list(1000, floatFormat(44100, 2));
    // Unlike a read after the end of a sound, which gives the full count of silence, a fill
    // without any sound track returns 0.
    EXPECT_EQ(extractor->fillBuffer(1000, list.get()), 0u);
    std::string const report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("ExtractorActor: cannot extract audio: MovieAudioExtractionBegin " + path),
              std::string::npos)
        << report;
}
