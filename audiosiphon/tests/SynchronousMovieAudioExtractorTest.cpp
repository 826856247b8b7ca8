/*
 * Each test writes a small media file into a scratch folder, opens it through
 * MovieAudioExtractor::create, sets an output format and compares what comes back with the signal
 * that was written or with a second read. Formats are set before the samples are read, and
 * positions count frames at the output rate from time 0. The parameterized cases run the same
 * checks over several codecs and containers; the single tests cover stream choice, channel layout,
 * refused formats, resampling and ownership of an open movie. The failure tests hold the start of
 * the exception text, since it names the step that failed and, for files, the path.
 */
#include "audiosiphon/SynchronousMovieAudioExtractor.h"

#include "ExtractionTestSupport.h"
#include "audiosiphon/QTException.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace AudioSiphon;
using namespace AudioSiphonTest;
using VtMediaLibTest::AudioSignal;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::SoundTrackShape;

namespace {

// One sound to write and the terms on which its reads are judged. PCM must come back the same from
// a seek as from a straight read, so its seekTolerance is 0; the compressed sounds and the
// resampled one are allowed 1e-4.
struct SoundCase {
    char const* name;
    char const* file;
    SoundTrackShape shape;
    // The rate asked of the extractor, not the rate of the file. The two differ only in
    // Pcm48kReadAt44k, which therefore goes through a rate conversion.
    double readRate;
    // Largest difference between a seek's read and the same frames of a read from the start.
    double seekTolerance;
    // Largest difference from the written signal (PCM only; 0 skips the check).
    double signalTolerance;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, SoundCase const& c) {
    return out << c.name;
}

// Counter signals go with PCM, where each sample can be checked for its exact value and channel.
// The compressed cases and the 48 kHz one use a sine and a signalTolerance of 0, so they are held
// to their length and to agreement between reads, not to the written samples.
SoundCase const kSounds[] = {
    {"PcmWavCounter", "counter.wav", {66150, 44100, 2, "pcm_s16le", AudioSignal::Counter}, 44100, 0, 1e-9},
    {"PcmMovMonoCounter",
     "counter.mov",
     {66150, 44100, 1, "pcm_s16le", AudioSignal::Counter},
     44100,
     0,
     1e-9},
    {"PcmMovSixChannels", "six.mov", {50000, 44100, 6, "pcm_s16le", AudioSignal::Counter}, 44100, 0, 1e-9},
    {"AacMovStereo", "aac.mov", {66150, 44100, 2, "aac", AudioSignal::Sine}, 44100, 1e-4, 0},
    {"AacMp4SixChannels", "aac.mp4", {66150, 44100, 6, "aac", AudioSignal::Sine}, 44100, 1e-4, 0},
    {"AacMovMono", "mono.mov", {66150, 44100, 1, "aac", AudioSignal::Sine}, 44100, 1e-4, 0},
    {"Mp3MovStereo", "mp3.mov", {66150, 44100, 2, "libmp3lame", AudioSignal::Sine}, 44100, 1e-4, 0},
    {"Mp3File", "sound.mp3", {266150, 44100, 2, "libmp3lame", AudioSignal::Sine}, 44100, 1e-4, 0},
    {"Pcm48kReadAt44k", "48k.wav", {72000, 48000, 2, "pcm_s16le", AudioSignal::Sine}, 44100, 1e-4, 0},
};

class SoundFileTest : public testing::TestWithParam<SoundCase> {
protected:
    // A skip here returns before the file is written and keeps the test body from running, so a
    // build of FFmpeg without libmp3lame, say, skips the MP3 cases instead of failing them.
    void SetUp() override {
        if (!VtMediaLibTest::hasEncoder(GetParam().shape.codec))
            GTEST_SKIP() << "no encoder " << GetParam().shape.codec;
        path = folder.file(GetParam().file);
        VtMediaLibTest::writeSoundFile(path, {GetParam().shape});
    }

    // Every call makes a fresh extractor on the same file, standing at its start and already set
    // to the case's rate. The output has as many channels as the file, so no mixing comes into
    // these comparisons. The caller owns the result.
    std::unique_ptr<MovieAudioExtractor> open() {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        extractor->setAudioStreamBasicDescription(floatFormat(GetParam().readRate, channels()));
        return extractor;
    }
    std::uint32_t channels() const { return static_cast<std::uint32_t>(GetParam().shape.channels); }
    // The length in output frames: 72000 frames at 48000 read at 44100 give 72000 * 44100 / 48000
    // = 66150. The product is 3175200000, too large for a 32-bit int, which is why the rate is
    // widened to long long before multiplying. The division drops a fraction of a frame.
    std::uint32_t expectedFrames() const {
        SoundCase const& c = GetParam();
        return static_cast<std::uint32_t>(c.shape.frames * static_cast<long long>(c.readRate) /
                                          c.shape.sampleRate);
    }

    ScratchFolder folder;
    std::string path;
};

} // namespace

TEST_P(SoundFileTest, AStraightReadDeliversTheWholeSignal) {
    auto extractor = open();
    // The request is far longer than any case, so the read ends because the sound does. Samples is
    // indexed by channel first and then by frame, so all[0].size() is the number of frames.
    Samples const all = readFrames(*extractor, channels(), 10'000'000);
    std::size_t const expected = expectedFrames();
    // Compressed audio may end with part of the encoder's last packet.
    EXPECT_GE(all[0].size(), expected);
    EXPECT_LE(all[0].size(), expected + 2048);
    // Only uncompressed cases without rate conversion come here. They must have the exact length,
    // not just fall within the allowance for a last packet, and each channel is compared with its
    // own signal, so swapped channels would show.
    if (GetParam().signalTolerance > 0) {
        EXPECT_EQ(all[0].size(), expected);
        double worst = 0;
        for (std::uint32_t c = 0; c < channels(); ++c)
            for (std::size_t s = 0; s < all[c].size(); ++s)
                worst = std::max(worst, std::abs(all[c][s] - VtMediaLibTest::soundSample(
                                                                 GetParam().shape, 0, static_cast<int>(c),
                                                                 static_cast<long long>(s))));
        EXPECT_LE(worst, GetParam().signalTolerance);
    }
    // The location moves on by the frames delivered, not by those asked for: after 66150 frames of
    // a 10000000 frame request it stands at 66150.
    EXPECT_EQ(extractor->extractionLocation(), static_cast<std::int64_t>(all[0].size()));
}

// The straight read is the reference for every seek, which lets the compressed sounds be checked
// too, though their decoded samples differ from the written ones.
TEST_P(SoundFileTest, ASeekReadsTheFramesOfAStraightRead) {
    auto straight = open();
    Samples const all = readFrames(*straight, channels(), 10'000'000);
    std::size_t const total = all[0].size();
    // One extractor does all the seeks, forwards and backwards, so anything a former position
    // leaves in the decoder or resampler would show up as a difference. The reference comes from a
    // separate extractor that never seeks.
    auto extractor = open();
    for (std::int64_t frame :
         {std::int64_t{4410}, std::int64_t{1}, std::int64_t{1023}, std::int64_t{30001}, std::int64_t{0},
          std::int64_t{12345}, static_cast<std::int64_t>(total) - 1000}) {
        // The order jumps about on purpose of the check: 4410 back to 1, on to 30001, then back to
        // 0. The last position lies 1000 frames before the end, where min(3000, 1000) expects a
        // short read of 1000.
        extractor->setExtractionLocation(frame);
        EXPECT_EQ(extractor->extractionLocation(), frame);
        Samples const part = readFrames(*extractor, channels(), 3000, 700);
        std::size_t const expected = std::min<std::size_t>(3000, total - static_cast<std::size_t>(frame));
        ASSERT_EQ(part[0].size(), expected) << "at " << frame;
        EXPECT_LE(largestDifference(all, part, static_cast<std::size_t>(frame)), GetParam().seekTolerance)
            << "at " << frame;
    }
}

TEST_P(SoundFileTest, PastTheEndAFillDeliversNothing) {
    auto extractor = open();
    // Compressed sounds may run up to 2048 frames over the expected length, so 5000 is past the
    // end for them as well: 71150 against at most 68198 for a sound of 66150. Seeking there is
    // allowed; it is the fill that returns 0.
    extractor->setExtractionLocation(expectedFrames() + 5000);
    OwnedList list(1000, floatFormat(GetParam().readRate, channels()));
    EXPECT_EQ(extractor->fillBuffer(1000, list.get()), 0u);
    // A fill writes the delivered size into the buffers, so the list is restored before it is used
    // again. The second fill shows that the end is a lasting state and not an error on repeat.
    list.restore();
    EXPECT_EQ(extractor->fillBuffer(1000, list.get()), 0u);
}

// The case name becomes the last part of the test's name, so names in kSounds must be unique and
// hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Sounds, SoundFileTest, testing::ValuesIn(kSounds),
                         [](testing::TestParamInfo<SoundCase> const& info) {
                             return std::string(info.param.name);
                         });

namespace {

// GoogleTest builds a new fixture for each test, so each has its own ScratchFolder object. The
// extractors are locals of the test body and are destroyed before the folder is.
class SynchronousExtractorTest : public testing::Test {
protected:
    ScratchFolder folder;
};

} // namespace

TEST_F(SynchronousExtractorTest, DeliversInTheFormatSet) {
    std::string const path = folder.file("counter.wav");
    SoundTrackShape const shape{2000, 44100, 2, "pcm_s16le", AudioSignal::Counter};
    VtMediaLibTest::writeSoundFile(path, {shape});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    // Until a format is set the audio comes as its own rate and channels, in floats.
    AudioStreamBasicDescription const own = extractor->getAudioStreamBasicDescription();
    EXPECT_EQ(own.mSampleRate, 44100);
    EXPECT_EQ(own.mChannelsPerFrame, 2u);
    EXPECT_EQ(own.mFormatFlags & kAudioFormatFlagIsNonInterleaved, kAudioFormatFlagIsNonInterleaved);

    // Two 16-bit channels in one buffer make 4 bytes a frame, so the 500 frames below fill 2000
    // bytes. The format is changed before the seek and the fill.
    extractor->setAudioStreamBasicDescription(interleavedS16Format(44100, 2));
    EXPECT_EQ(extractor->getAudioStreamBasicDescription().mBytesPerFrame, 4u);
    extractor->setExtractionLocation(100);
    OwnedList list(500, interleavedS16Format(44100, 2));
    ASSERT_EQ(extractor->fillBuffer(500, list.get()), 500u);
    EXPECT_EQ(list.get()->mBuffers[0].mDataByteSize, 2000u);
    auto const* samples = static_cast<std::int16_t const*>(list.get()->mBuffers[0].mData);
    // The counter is the frame number plus 1000 for each channel, modulo 16384. The first pair
    // after the seek to 100 is therefore 100 and 1100, which proves position, channel order and
    // integer scaling together.
    for (int s = 0; s < 500; ++s)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(samples[s * 2 + c], (100 + s + 1000 * c) % 16384) << s << " " << c;
}

TEST_F(SynchronousExtractorTest, AFillNearTheEndDeliversWhatIsLeft) {
    std::string const path = folder.file("short.wav");
    VtMediaLibTest::writeSoundFile(path, {{1500, 44100, 1, "pcm_s16le", AudioSignal::Counter}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    extractor->setExtractionLocation(1000);
    OwnedList list(1470, floatFormat(44100, 1));
    // Of 1500 frames 500 remain after 1000. The returned count and mDataByteSize must both say so:
    // 500 mono floats of 4 bytes are 2000 bytes, although the list has room for 1470 frames.
    EXPECT_EQ(extractor->fillBuffer(1470, list.get()), 500u);
    EXPECT_EQ(list.get()->mBuffers[0].mDataByteSize, 2000u);
    list.restore();
    EXPECT_EQ(extractor->fillBuffer(1470, list.get()), 0u);
}

TEST_F(SynchronousExtractorTest, ReadsTheFirstOfSeveralAudioStreams) {
    std::string const path = folder.file("two.mov");
    // The tracks differ in their number of channels, so the single channel reported before any
    // format is set tells which of them was chosen.
    SoundTrackShape const first{4000, 44100, 1, "pcm_s16le", AudioSignal::Counter};
    SoundTrackShape const second{4000, 44100, 2, "pcm_s16le", AudioSignal::Counter};
    VtMediaLibTest::writeSoundFile(path, {first, second});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    EXPECT_EQ(extractor->getAudioStreamBasicDescription().mChannelsPerFrame, 1u);
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    Samples const all = readFrames(*extractor, 1, 100000);
    ASSERT_EQ(all[0].size(), 4000u);
    for (std::size_t s = 0; s < all[0].size(); s += 97)
        EXPECT_EQ(all[0][s], VtMediaLibTest::soundSample(first, 0, 0, static_cast<long long>(s))) << s;
}

TEST_F(SynchronousExtractorTest, ALayoutTagMixesToItsChannels) {
    std::string const path = folder.file("stereo.wav");
    VtMediaLibTest::writeSoundFile(path, {{4000, 44100, 2, "pcm_s16le", AudioSignal::Sine}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    AudioChannelLayoutWrapper const own = extractor->getAudioChannelLayout();
    EXPECT_EQ(own->mChannelLayoutTag, kAudioChannelLayoutTag_UseChannelBitmap);
    EXPECT_EQ(own->mChannelBitmap, kAudioChannelBit_Left | kAudioChannelBit_Right);

    // Only the tag changes: the bitmap still reports left and right afterwards. Under Core Audio's
    // rules the bitmap counts only with the UseChannelBitmap tag, so code that reads this layout
    // must look at the tag first.
    extractor->setAudioChannelLayout(kAudioChannelLayoutTag_Mono);
    AudioChannelLayoutWrapper const set = extractor->getAudioChannelLayout();
    EXPECT_EQ(set->mChannelLayoutTag, kAudioChannelLayoutTag_Mono);
    EXPECT_EQ(set->mChannelBitmap, kAudioChannelBit_Left | kAudioChannelBit_Right);
    EXPECT_EQ(set->mNumberChannelDescriptions, 0u);
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    Samples const all = readFrames(*extractor, 1, 100000);
    ASSERT_EQ(all[0].size(), 4000u);
    // Both channels end up in the one: it is not silent where either is not.
    EXPECT_GT(std::abs(all[0][10]), 0.01f);
}

TEST_F(SynchronousExtractorTest, Mp3MoviesArePrimedBeforeTheSeekFrame) {
    if (!VtMediaLibTest::hasEncoder("libmp3lame"))
        GTEST_SKIP() << "no MP3 encoder";
    std::string const path = folder.file("mp3.mov");
    VtMediaLibTest::writeSoundFile(path, {{44100, 44100, 2, "libmp3lame", AudioSignal::Sine}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
    Samples const all = readFrames(*extractor, 2, 100000);
    // From frame 0 nothing is primed; from 10000 the lead-in is decoded and dropped: both agree with
    // the straight read.
    for (std::int64_t frame : {std::int64_t{10000}, std::int64_t{1000}, std::int64_t{0}}) {
        // The seeks run backwards from 10000 to 0 on the extractor that has just read to the end,
        // so each has to discard the decoder's earlier state.
        extractor->setExtractionLocation(frame);
        EXPECT_EQ(extractor->extractionLocation(), frame);
        Samples const part = readFrames(*extractor, 2, 1470, 1470);
        EXPECT_LE(largestDifference(all, part, static_cast<std::size_t>(frame)), 1e-4) << frame;
    }
}

namespace {

// A way to spoil a file. The function gets the path that will be opened and a second path for a
// helper file, which only Truncated uses: it writes a whole movie there and copies half of it to
// the first.
struct BadFile {
    char const* name;
    std::function<void(std::string const& path, std::string const& scratch)> make;
};

std::ostream& operator<<(std::ostream& out, BadFile const& b) {
    return out << b.name;
}

class BadFileTest : public testing::TestWithParam<BadFile> {};

} // namespace

TEST_P(BadFileTest, FailsWithThePathAndTheReason) {
    ScratchFolder folder;
    std::string const path = folder.file("bad.mov");
    GetParam().make(path, folder.file("whole.mov"));
    // FAIL records the failure and returns from the test, so an open that succeeds cannot end up
    // in the handler below. An exception of a type other than std::runtime_error is a failure as
    // well.
    try {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        FAIL() << "opened";
    } catch (std::runtime_error const& e) {
        std::string const text = e.what();
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the prefix. The size check after it demands that some
        // reason follows the colon.
        EXPECT_EQ(text.rfind("Error creating FSRef " + path + ": ", 0), 0u) << text;
        EXPECT_GT(text.size(), ("Error creating FSRef " + path + ": ").size()) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFile{"Missing", [](std::string const&, std::string const&) {}},
        BadFile{"Empty", [](std::string const& p, std::string const&) { VtMediaLibTest::writeText(p, ""); }},
        BadFile{"Garbage",
                [](std::string const& p, std::string const&) {
                    VtMediaLibTest::writeText(p, std::string(4000, 'x') + "no movie here");
                }},
        BadFile{"Truncated",
                [](std::string const& p, std::string const& whole) {
                    VtMediaLibTest::writeSoundFile(whole, {{44100, 44100, 2, "aac", AudioSignal::Sine}});
                    VtMediaLibTest::writeTruncatedCopy(whole, p, std::filesystem::file_size(whole) / 2);
                }}),
    [](testing::TestParamInfo<BadFile> const& info) { return std::string(info.param.name); });

// Opening takes two steps with different errors. A file that cannot be opened gives the FSRef
// text, while this one is a proper movie and fails at the next step with a QTException that
// carries a nonzero code, repeated at the end of its text.
TEST_F(SynchronousExtractorTest, AMovieWithoutSoundFailsToBegin) {
    std::string const path = folder.file("video.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}}, {});
    try {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        FAIL() << "began";
    } catch (QTException const& e) {
        std::string const text = e.what();
        EXPECT_EQ(text.rfind("MovieAudioExtractionBegin " + path + ": ", 0), 0u) << text;
        EXPECT_NE(e.errorCode(), 0);
        EXPECT_NE(text.find(" errCode:" + std::to_string(e.errorCode())), std::string::npos) << text;
    }
}

TEST_F(SynchronousExtractorTest, AFileCutPartWayFailsWhereItBreaks) {
    std::string const whole = folder.file("whole.mov");
    std::string const cut = folder.file("cut.mov");
    VtMediaLibTest::writeSoundFile(whole, {{441000, 44100, 2, "aac", AudioSignal::Sine}}, true);
    VtMediaLibTest::writeTruncatedCopy(whole, cut, std::filesystem::file_size(whole) / 2);
    // Creating the extractor stands outside the try: this file, written with true as its last
    // argument, must still open after the cut, unlike the Truncated case above. Only the reading
    // may fail.
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(cut));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
    try {
        // All 441000 frames are asked for, so the read has to reach the cut. Lost data must throw
        // there; a short count would look to a caller like the normal end of the sound.
        readFrames(*extractor, 2, 441000);
        FAIL() << "read through";
    } catch (QTException const& e) {
        EXPECT_EQ(std::string(e.what()).rfind("MovieAudioExtractionFillBuffer " + cut + ": ", 0), 0u)
            << e.what();
    }
}

TEST_F(SynchronousExtractorTest, InsertsCannotBeRegistered) {
    std::string const path = folder.file("s.wav");
    VtMediaLibTest::writeSoundFile(path, {{100, 44100, 1, "pcm_s16le", AudioSignal::Counter}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    try {
        // An insert cannot be honoured, so the call throws and the caller learns of it at once.
        // prefillBuffer, by contrast, only warns, since reading works without it.
        extractor->registerMovieInsert(QTAudioContextInsertRegistryInfo{});
        FAIL() << "registered";
    } catch (QTException const& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("SynchronousMovieAudioExtractor: error registering movie insert ", 0),
            0u);
    }
}

TEST_F(SynchronousExtractorTest, PrefillOnlyWarns) {
    std::string const path = folder.file("s.wav");
    VtMediaLibTest::writeSoundFile(path, {{100, 44100, 1, "pcm_s16le", AudioSignal::Counter}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    // Capturing starts after the file is opened and the format set, so only the two calls are in
    // the text. It must hold the warning twice: it is given on each call, not just the first time.
    testing::internal::CaptureStderr();
    extractor->prefillBuffer(100);
    extractor->prefillBuffer(100);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] SynchronousMovieAudioExtractor::prefillBuffer not implemented!\n"
              "Veltrano [warn] SynchronousMovieAudioExtractor::prefillBuffer not implemented!\n");
    EXPECT_EQ(extractor->extractionLocation(), 0);
}

TEST_F(SynchronousExtractorTest, AMovieOpenedByTheCallerStaysOpen) {
    std::string const path = folder.file("s.wav");
    VtMediaLibTest::writeSoundFile(path, {{3000, 44100, 1, "pcm_s16le", AudioSignal::Counter}});
    Movie movie = MovieAudioExtractor::movieForPath(path);
    // The first extractor is destroyed at the end of its round, and the second must still read all
    // 3000 frames from the same movie. An extractor made from a Movie does not dispose of it; that
    // is left to the caller, once, after the last extractor is gone.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(movie));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
        EXPECT_EQ(readFrames(*extractor, 1, 10000)[0].size(), 3000u) << round;
    }
    disposeMovie(movie);
}

TEST(ExtractionTime, ConvertsTimeRecordsToOutputFrames) {
    // 441/600 s at 44100 is 32413.5 frames, and the half is dropped rather than rounded up. The
    // next two are exact: equal scales leave 10000 as it is, and 48000/48000 is one second, 44100
    // frames.
    EXPECT_EQ(SynchronousMovieAudioExtractor::framesForTime(TimeRecord{441, 600, nullptr}, 44100), 32413);
    EXPECT_EQ(SynchronousMovieAudioExtractor::framesForTime(TimeRecord{10000, 44100, nullptr}, 44100), 10000);
    EXPECT_EQ(SynchronousMovieAudioExtractor::framesForTime(TimeRecord{48000, 48000, nullptr}, 44100), 44100);
}

TEST(QTExceptionText, JoinsTheMessageAndTheCode) {
    QTException const e("MovieAudioExtractionBegin", -50);
    EXPECT_STREQ(e.what(), "MovieAudioExtractionBegin errCode:-50");
    EXPECT_EQ(e.errorCode(), -50);
}

// The parameterized 48 kHz case compares reads only with each other; here the converted sound is
// held against the signal itself. Two seconds stay two seconds: 96000 * 44100 / 48000 = 88200
// frames.
TEST_F(SynchronousExtractorTest, A48kHzSoundReadsAsItsSignalAt44100) {
    std::string const path = folder.file("48k.wav");
    SoundTrackShape const shape{96000, 48000, 2, "pcm_s16le", AudioSignal::Sine};
    VtMediaLibTest::writeSoundFile(path, {shape});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
    Samples const all = readFrames(*extractor, 2, 1'000'000);
    EXPECT_EQ(all[0].size(), 88200u);
    // The same tone described at the output rate, so that frame s of the read can be compared with
    // sample s directly instead of with a point between two samples at 48000.
    SoundTrackShape at44k = shape;
    at44k.sampleRate = 44100;
    // Away from the two ends, where the resampler's filter starts and stops.
    double worst = 0;
    for (std::uint32_t c = 0; c < 2; ++c)
        for (std::size_t s = 1000; s < 87000; ++s)
            worst = std::max(worst,
                             std::abs(all[c][s] - VtMediaLibTest::soundSample(at44k, 0, static_cast<int>(c),
                                                                              static_cast<long long>(s))));
    EXPECT_LE(worst, 1e-3);
}

TEST_F(SynchronousExtractorTest, AFormatItCannotDeliverIsRefusedAndTheOldOneKept) {
    std::string const path = folder.file("s.wav");
    VtMediaLibTest::writeSoundFile(path, {{3000, 44100, 1, "pcm_s16le", AudioSignal::Counter}});
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 1));
    extractor->setExtractionLocation(1000);
    AudioStreamBasicDescription bigEndian = interleavedS16Format(44100, 1);
    bigEndian.mFormatFlags |= kAudioFormatFlagIsBigEndian;
    // With each channel in a buffer of its own, a float frame takes 4 bytes whatever the number of
    // channels. A size of 8 would fit only interleaved stereo, so the description contradicts
    // itself.
    AudioStreamBasicDescription wrongFrameSize = floatFormat(44100, 2);
    wrongFrameSize.mBytesPerFrame = 8;
    for (AudioStreamBasicDescription const& refused : {bigEndian, wrongFrameSize}) {
        try {
            extractor->setAudioStreamBasicDescription(refused);
            FAIL() << "accepted";
        } catch (QTException const& e) {
            EXPECT_EQ(std::string(e.what()).rfind("MovieAudioExtractionSetProperty " + path + ": ", 0), 0u)
                << e.what();
        }
    }
    // A refused format must leave everything as it was. The location is still 1000, and the next
    // read, in the mono float format set earlier, begins with counter value 1000 scaled by
    // 1/32768. Both values are exact in a float, hence the plain equality.
    EXPECT_EQ(extractor->extractionLocation(), 1000);
    Samples const next = readFrames(*extractor, 1, 10, 10);
    EXPECT_EQ(next[0][0], 1000.0f / 32768.0f);
}

TEST_F(SynchronousExtractorTest, AMissingFileNamesTheSystemsReason) {
    std::string const path = folder.file("missing.mov");
    try {
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        FAIL() << "opened";
    } catch (std::runtime_error const& e) {
        // The whole text is compared here, not just its start: for a missing file the reason is
        // the system's own wording for the error.
        EXPECT_STREQ(e.what(), ("Error creating FSRef " + path + ": No such file or directory").c_str());
    }
}

// Transport streams and many camera files start their streams after time 0; reads count from time 0,
// so the sound lies after a silence and lasts its whole length after it.
TEST_F(SynchronousExtractorTest, ASoundThatStartsAfterTimeZeroIsReadToItsEnd) {
    std::string const path = folder.file("steps.ts");
    VtMediaLibTest::writeSteppedToneTransportStream(path);
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
    Samples const all = readFrames(*extractor, 2, 10'000'000);
    // About 1.4 s of silence and 3 s of sound make 4.4 s, some 194000 frames, above the limit of
    // 176400. A read that began at the first sample, or stopped after 3 s counted from time 0,
    // would give only about 132300.
    EXPECT_GT(all[0].size(), 44100u * 4) << "the streams start near 1.4 s and last 3 s";
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ(VtMediaLibTest::steppedToneFaults(all[channel], 44100), "") << channel;
}

// An AAC encoder's priming, which the container's edit list marks, is not heard: the click of frame 30
// (sample 44100) is read at sample 44100, from the start and after a seek.
TEST_F(SynchronousExtractorTest, AClickIsReadAtItsOwnSample) {
    for (char const* name : {"click.mp4", "click.mov"}) {
        std::string const path = folder.file(name);
        VtMediaLibTest::writeClickMovie(path, 30);
        std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
        Samples const all = readFrames(*extractor, 2, 10'000'000);
        EXPECT_EQ(VtMediaLibTest::loudestSample(all[0]), 44100u) << name;
        // Starting 500 frames early puts the click at index 500 of the part: 43600 + 500 = 44100.
        // If the priming were counted in after a seek, the index would be off by its length.
        extractor->setExtractionLocation(44100 - 500);
        Samples const part = readFrames(*extractor, 2, 1000);
        EXPECT_EQ(VtMediaLibTest::loudestSample(part[0]), 500u) << name;
    }
}

// A movie opened for its sound alone, whose analysis decodes none of its pictures, reads the same sound
// as one opened whole: from its start and from a seek, in a movie whose pictures are H.264 and in a
// transport stream whose tracks start near 1.4 s.
TEST_F(SynchronousExtractorTest, AMovieOpenedForItsSoundReadsAsOneOpenedWhole) {
    std::string const movie = folder.file("movie.mp4");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 320, 240, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
    std::string const stream = folder.file("stepped.ts");
    VtMediaLibTest::writeSteppedToneTransportStream(stream);
    for (std::string const& path : {movie, stream}) {
        for (std::int64_t const from : {std::int64_t{0}, std::int64_t{20000}}) {
            Samples read[2];
            int index = 0;
            // Both movies are opened before the loop starts, in the order written, so read[0]
            // comes from the movie opened whole and read[1] from the one opened for its sound.
            for (Movie const opened :
                 {MovieAudioExtractor::movieForPath(path), MovieAudioExtractor::movieForSoundOf(path)}) {
                {
                    // The inner block ends the extractor's life before disposeMovie is called,
                    // since the extractor reads from a movie it does not own.
                    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(opened));
                    extractor->setAudioStreamBasicDescription(floatFormat(44100, 2));
                    extractor->setExtractionLocation(from);
                    read[index++] = readFrames(*extractor, 2, 30000);
                }
                disposeMovie(opened);
            }
            // Two empty reads would compare equal, so the reference must hold samples first. The
            // comparison is then exact, without a tolerance, as both go through the same decoding
            // and differ only in how the movie was opened.
            ASSERT_FALSE(read[0][0].empty()) << path;
            EXPECT_EQ(read[1], read[0]) << path << " from " << from;
        }
    }
}
