/*
 * Tests EAFAudioExtractor and its queued wrapper on sound files written into a scratch folder. The
 * usual path is to create the extractor from a path, set the client format, seek to a frame and
 * fill a buffer list from there. MP3 is lossy, so the MP3 tests compare two reads of the same file
 * within a tolerance. The WAV tests use a counter signal whose samples can be computed, and so
 * compare exactly.
 */
#include "audiosiphon/EAFAudioExtractor.h"

#include "ExtractionTestSupport.h"
#include "audiosiphon/QueuedEAFAudioExtractor.h"

#include <gtest/gtest.h>
#include <memory>

using namespace AudioSiphon;
using namespace AudioSiphonTest;
using VtMediaLibTest::AudioSignal;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::SoundTrackShape;

namespace {

struct NameCase {
    char const* path;
    bool opens;
};

class CanOpenFileTest : public testing::TestWithParam<NameCase> {};

// Skipping in SetUp keeps the test body from running, so tests on this fixture need no encoder
// check of their own.
class EAFExtractorTest : public testing::Test {
protected:
    void SetUp() override {
        if (!VtMediaLibTest::hasEncoder("libmp3lame"))
            GTEST_SKIP() << "no MP3 encoder";
    }
    // The client format is non-interleaved float at 44100 Hz with the shape's own channel count,
    // whatever rate the shape has. A failed open is reported with EXPECT, as ASSERT cannot be used
    // in a function that returns a value; callers therefore assert on the result again before
    // using it.
    std::unique_ptr<EAFAudioExtractor> openMp3(SoundTrackShape const& shape) {
        path = folder.file("sound.mp3");
        VtMediaLibTest::writeSoundFile(path, {shape});
        std::unique_ptr<EAFAudioExtractor> extractor(EAFAudioExtractor::create(path));
        EXPECT_NE(extractor, nullptr);
        if (extractor)
            extractor->setAudioStreamBasicDescription(
                floatFormat(44100, static_cast<std::uint32_t>(shape.channels)));
        return extractor;
    }

    ScratchFolder folder;
    std::string path;
};

} // namespace

// The test creates none of these files, so the answer has to come from the name alone, and both
// classes must give the same one.
TEST_P(CanOpenFileTest, ChoosesByTheExactExtension) {
    EXPECT_EQ(EAFAudioExtractor::canOpenFile(GetParam().path), GetParam().opens);
    EXPECT_EQ(QueuedEAFAudioExtractor::canOpenFile(GetParam().path), GetParam().opens);
}

// The match is case-sensitive and looks at the end of the file name: song.mp3.mov is refused, and
// so is a file without extension in a folder called music.mp3.
INSTANTIATE_TEST_SUITE_P(Names, CanOpenFileTest,
                         testing::Values(NameCase{"/music/song.mp3", true}, NameCase{"song.mp3", true},
                                         NameCase{"/music/SONG.MP3", false},
                                         NameCase{"/music/song.mp3.mov", false},
                                         NameCase{"/music/song", false}, NameCase{"/music.mp3/song", false}));

TEST(EAFAudioExtractor, FilesThatCannotBeOpenedGiveNull) {
    ScratchFolder folder;
    std::string const garbage = folder.file("garbage.mp3");
    // The name has the accepted extension, so the refusal must come from the content.
    VtMediaLibTest::writeText(garbage, std::string(3000, '\x01'));
    for (std::string const& path : {folder.file("missing.mp3"), garbage}) {
        EXPECT_EQ(std::unique_ptr<EAFAudioExtractor>(EAFAudioExtractor::create(path)), nullptr) << path;
        EXPECT_EQ(std::unique_ptr<QueuedEAFAudioExtractor>(QueuedEAFAudioExtractor::create(path)), nullptr)
            << path;
    }
}

TEST_F(EAFExtractorTest, ASeekReadsTheFramesOfAStraightRead) {
    auto extractor = openMp3({88200, 44100, 2, "libmp3lame", AudioSignal::Sine});
    ASSERT_NE(extractor, nullptr);
    // This read leaves the extractor at the end of the file, so the first seek below already goes
    // backwards. Of the four seeks, just the last goes forwards.
    Samples const all = readFrames(*extractor, 2, 88200);
    ASSERT_EQ(all[0].size(), 88200u);
    for (std::int64_t frame :
         {std::int64_t{5000}, std::int64_t{1000}, std::int64_t{0}, std::int64_t{44444}}) {
        // An MP3 frame at this rate holds 1152 samples, and 5000, 1000 and 44444 are not multiples
        // of it, so these seeks land inside a packet and the samples before the target have to be
        // dropped.
        extractor->setExtractionLocation(frame);
        EXPECT_EQ(extractor->extractionLocation(), frame);
        // Pieces of 1470 make fills of 1470, 1470 and 60 frames, which end at other places than
        // the 1000-frame fills of the straight read.
        Samples const part = readFrames(*extractor, 2, 3000, 1470);
        EXPECT_LE(largestDifference(all, part, static_cast<std::size_t>(frame)), 1e-4) << frame;
    }
}

TEST_F(EAFExtractorTest, ReportsTheFilesOwnFormatAfterAClientFormat) {
    auto extractor = openMp3({20000, 44100, 2, "libmp3lame", AudioSignal::Sine});
    ASSERT_NE(extractor, nullptr);
    // Differs from the file in format and channel count, so a getter that returned the client
    // format would fail the checks below.
    extractor->setAudioStreamBasicDescription(interleavedS16Format(44100, 1));
    AudioStreamBasicDescription const own = extractor->getAudioStreamBasicDescription();
    EXPECT_EQ(own.mFormatID, kAudioFormatMPEGLayer3);
    EXPECT_EQ(own.mSampleRate, 44100);
    EXPECT_EQ(own.mChannelsPerFrame, 2u);
    AudioChannelLayoutWrapper const layout = extractor->getAudioChannelLayout();
    // The file's layout is present but cleared, not a null one: the wrapper can be read through
    // and holds no descriptions.
    EXPECT_EQ(layout->mNumberChannelDescriptions, 0u);
    EXPECT_EQ(layout->mChannelLayoutTag, 0u);
}

namespace {

// Keeps the shape it wrote, so that a test can work out the expected sample for a frame and
// channel. The format is 16-bit PCM, which loses nothing, so exact comparison is possible.
class EAFCounterTest : public testing::Test {
protected:
    // Sets no client format; the test must do that before it reads.
    std::unique_ptr<EAFAudioExtractor> openCounter(long long frames, int channels) {
        path = folder.file("counter.wav");
        shape = SoundTrackShape{frames, 44100, channels, "pcm_s16le", AudioSignal::Counter};
        VtMediaLibTest::writeSoundFile(path, {shape});
        return std::unique_ptr<EAFAudioExtractor>(EAFAudioExtractor::create(path));
    }

    ScratchFolder folder;
    std::string path;
    SoundTrackShape shape;
};

} // namespace

// A read past the end keeps what it read and pads the rest with silence.
TEST_F(EAFCounterTest, AShortReadKeepsItsFramesAndPadsWithSilence) {
    auto extractor = openCounter(3000, 2);
    ASSERT_NE(extractor, nullptr);
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
    // 500 of the 3000 frames are left from here, so the fill of 1470 has to add 970 frames of
    // silence.
    extractor->setExtractionLocation(2500);
    OwnedList list(1470, floatFormat(44100, 2));
    // The padding counts as read: the full 1470 comes back, so the return value does not tell the
    // caller that the file has ended.
    EXPECT_EQ(extractor->fillBuffer(1470, list.get()), 1470u);
    for (std::uint32_t c = 0; c < 2; ++c) {
        EXPECT_EQ(list.get()->mBuffers[c].mDataByteSize, 1470u * 4);
        for (std::uint32_t s = 0; s < 1470; ++s) {
            double const expected =
                s < 500 ? VtMediaLibTest::soundSample(shape, 0, static_cast<int>(c), 2500 + s) : 0.0;
            ASSERT_EQ(list.sample(c, s), static_cast<float>(expected)) << c << " " << s;
        }
    }
    // Puts the 0x7F pattern back, so a 0 after the next fill was written by that fill and is not
    // left from the last one.
    list.restore();
    EXPECT_EQ(extractor->fillBuffer(1470, list.get()), 1470u);
    EXPECT_EQ(list.sample(0, 0), 0.0f);
}

// The seek's lead-in is read in the client format, whatever it is.
TEST_F(EAFCounterTest, SeeksWorkInAnyClientFormat) {
    auto extractor = openCounter(20000, 6);
    ASSERT_NE(extractor, nullptr);
    extractor->setAudioStreamBasicDescription(interleavedS16Format(44100, 6));
    // Seeks forwards, back, forwards again and to the very start, where no lead-in can exist.
    for (std::int64_t frame : {std::int64_t{5000}, std::int64_t{1000}, std::int64_t{5000}, std::int64_t{0}}) {
        extractor->setExtractionLocation(frame);
        EXPECT_EQ(extractor->extractionLocation(), frame);
        OwnedList list(300, interleavedS16Format(44100, 6));
        ASSERT_EQ(extractor->fillBuffer(300, list.get()), 300u);
        auto const* samples = static_cast<std::int16_t const*>(list.get()->mBuffers[0].mData);
        // All six channels share one buffer, so channel c of frame s is at s * 6 + c. After a seek
        // to 5000, frame 2 of channel 3 must read 5000 + 2 + 3000 = 8002. The largest value here
        // is 5000 + 299 + 5000 = 10299, so the wrap at 16384 is not reached.
        for (int s = 0; s < 300; ++s)
            for (int c = 0; c < 6; ++c)
                ASSERT_EQ(samples[s * 6 + c], (frame + s + 1000 * c) % 16384)
                    << frame << " " << s << " " << c;
    }
}

TEST_F(EAFCounterTest, TheQueuedWrapperServesOneClientWhateverTheId) {
    // Uses just the folder and path of the fixture, with an MP3 file of its own, hence the encoder
    // check here.
    path = folder.file("counter.mp3");
    if (!VtMediaLibTest::hasEncoder("libmp3lame"))
        GTEST_SKIP() << "no MP3 encoder";
    VtMediaLibTest::writeSoundFile(path, {{20000, 44100, 1, "libmp3lame", AudioSignal::Sine}});
    std::unique_ptr<QueuedEAFAudioExtractor> queued(QueuedEAFAudioExtractor::create(path));
    ASSERT_NE(queued, nullptr);
    // A recognisable value, to show that the refused call leaves the caller's id alone.
    std::uint32_t id = 77;
    EXPECT_FALSE(queued->createBufferForID(&id, floatFormat(44100, 1)));
    EXPECT_EQ(id, 77u);
    queued->setAudioStreamBasicDescription(floatFormat(44100, 1));
    // None of the ids from here on was ever handed out, and they differ from call to call; seeks,
    // reads and positions must work on one shared place in the file regardless.
    queued->setExtractionLocation(4000, 1);
    EXPECT_EQ(queued->extractionLocation(2), 4000);
    OwnedList first(500, floatFormat(44100, 1));
    EXPECT_EQ(queued->fillBuffer(500, first.get(), 3), 500u);
    // The first fill moved the position to 4500. Going back to 4000 makes the second fill read the
    // same 500 frames again.
    queued->setExtractionLocation(4000, 9);
    OwnedList second(500, floatFormat(44100, 1));
    EXPECT_EQ(queued->fillBuffer(500, second.get(), 0), 500u);
    for (std::uint32_t s = 0; s < 500; ++s)
        ASSERT_NEAR(first.sample(0, s), second.sample(0, s), 1e-4) << s;
    // 4000 from the second seek plus the 500 frames read since.
    EXPECT_EQ(queued->extractionLocation(5), 4500);
}
