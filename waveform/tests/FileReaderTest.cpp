#include "waveform/FileReader.h"

#include "WaveformTestSupport.h"
#include "waveform/Exception.h"
#include "waveform/FileReaderFactory.h"
#include "waveform/MetronomeReader.h"
#include "waveform/NoiseReader.h"
#include "waveform/QTReader.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

using namespace VtWaveformLib;
using namespace VtWaveformTest;
using VtMediaLibTest::ScratchFolder;

namespace {

class QTReaderTest : public testing::Test {
protected:
    void SetUp() override { path = writeSine(folder, "sine.wav", 3.0); }

    std::unique_ptr<FileReader> open(double resolution) {
        auto reader = FileReaderFactory::createFileReader(path, 0);
        reader->setCache(
            std::make_shared<MultiChannelCache>(reader->numChannels(), reader->numSamplesInFile() * 3 / 2));
        reader->setResolution(resolution);
        return reader;
    }

    ScratchFolder folder;
    std::string path;
    DownsampleLeftovers downsample[2];
    PeakFinderLeftovers finder[2];
};

// Opens of the watched file reported so far.
int opensSeen(int watcher) {
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t length = 0; (length = read(watcher, events, sizeof events)) > 0;)
        for (char const* at = events; at < events + length;) {
            auto const* event = reinterpret_cast<inotify_event const*>(at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += sizeof(inotify_event) + event->len;
        }
    return opens;
}

} // namespace

TEST_F(QTReaderTest, KnowsTheTrack) {
    auto reader = open(1000);
    EXPECT_NE(dynamic_cast<QTReader*>(reader.get()), nullptr);
    EXPECT_EQ(reader->sampleRate(), 44100u);
    EXPECT_EQ(reader->numChannels(), 2);
    EXPECT_EQ(reader->numSamplesInFile(), 3 * 44100);
    EXPECT_DOUBLE_EQ(reader->secondsDuration(), 3.0);
    EXPECT_EQ(reader->filename(), path);
    EXPECT_EQ(reader->track(), 0);
    reader->setReadTime(1.5);
    EXPECT_EQ(reader->readLocation(), 66150);
    EXPECT_DOUBLE_EQ(reader->readTime(), 1.5);
}

// 44100 samples give 172 cache peaks (68 samples stay open) and 44 peaks at 1000: window k merges
// cache slots [3.90625 k, 3.90625 (k + 1)).
TEST_F(QTReaderTest, CoarseResolutionsAreMergedFromTheCache) {
    auto reader = open(1000);
    Samples const all = readAll(*reader, 0, 44100);
    reader->setReadLocation(0);
    auto peaks = reader->readPeaks(1.0, downsample, finder);
    EXPECT_EQ(reader->readLocation(), 44100);
    EXPECT_EQ(finder[0].samplesInWindow, 68);
    EXPECT_TRUE(reader->cache()->hasCached(512, 0, 172 * 256));
    EXPECT_FALSE(reader->cache()->hasCached(512, 0, 173 * 256));
    ASSERT_EQ(peaks->size(), 44);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 44; ++k)
            EXPECT_EQ(peaks->at(c, k), windowPeak(all[c], 256 * static_cast<std::int64_t>(3.90625 * k),
                                                  256 * static_cast<std::int64_t>(3.90625 * (k + 1))))
                << c << " " << k;
    EXPECT_NEAR(peaks->at(0, 3).max(), 0.25, 0.01);
    EXPECT_EQ(peaks->startTime(), 0);
}

TEST_F(QTReaderTest, FineResolutionsAreComputedDirectlyAndLeaveTheCacheAlone) {
    auto reader = open(300);
    Samples const all = readAll(*reader, 0, 44100);
    reader->setReadLocation(0);
    auto peaks = reader->readPeaks(1.0, downsample, finder);
    ASSERT_EQ(peaks->size(), 147);
    for (int k = 0; k < 147; ++k)
        EXPECT_EQ(peaks->at(1, k), windowPeak(all[1], 300 * k, 300 * (k + 1)));
    EXPECT_FALSE(reader->cache()->hasCached(512, 0, 256));
}

TEST_F(QTReaderTest, AtTheEndNothingIsRead) {
    auto reader = open(1000);
    reader->setReadLocation(3 * 44100);
    EXPECT_EQ(reader->readLocation(), -1);
    auto peaks = reader->readPeaks(1.0, downsample, finder);
    EXPECT_EQ(peaks->numChannels(), 2);
    EXPECT_EQ(peaks->size(), 0);
    reader->setReadLocation(3 * 44100 - 100);
    EXPECT_EQ(reader->readSamples(1000)->numSamplesPerChannel(), 100);
}

// A sound shorter than a slice, with its cache made as the editor makes it (half as long again): the
// slice reads what the file holds, merged from the cache at a coarse resolution, as a slice of
// exactly that length does, and is served from the cache the second time.
TEST(QTReaderShortSoundTest, ASliceLongerThanTheSoundReadsWhatTheFileHolds) {
    ScratchFolder folder;
    std::string const path = writeSine(folder, "short.wav", 1.0 / 3);
    auto const open = [&] {
        auto reader = FileReaderFactory::createFileReader(path, 0);
        reader->setCache(
            std::make_shared<MultiChannelCache>(reader->numChannels(), reader->numSamplesInFile() * 3 / 2));
        reader->setResolution(1000);
        reader->setReadLocation(0);
        return reader;
    };
    auto const reader = open();
    std::int64_t const length = reader->numSamplesInFile();
    ASSERT_LT(length, 44100 / 2) << "shorter than half the slice, so its cache ends before the slice";
    DownsampleLeftovers downsample[2];
    PeakFinderLeftovers finder[2];
    std::unique_ptr<PeakBuffer> const whole = reader->readPeaks(1.0, downsample, finder);
    EXPECT_EQ(reader->readLocation(), -1) << "at the end";
    auto const exact = open();
    DownsampleLeftovers exactDownsample[2];
    PeakFinderLeftovers exactFinder[2];
    std::unique_ptr<PeakBuffer> const expected =
        exact->readPeaks(static_cast<double>(length) / 44100, exactDownsample, exactFinder);
    ASSERT_GT(expected->size(), 10);
    ASSERT_EQ(whole->size(), expected->size());
    for (int k = 0; k < whole->size(); ++k)
        EXPECT_EQ(whole->at(0, k), expected->at(0, k)) << k;
    EXPECT_TRUE(reader->cache()->hasCached(1000, 0, static_cast<std::uint32_t>(length / 256 * 256)));

    reader->setReadLocation(0);
    DownsampleLeftovers again[2];
    PeakFinderLeftovers finderAgain[2];
    EXPECT_EQ(reader->readPeaks(1.0, again, finderAgain)->size(), expected->size());
}

// The kernel reports every open of the file: the reader learns the tracks from the movie it opened
// for decoding, and opens the file once. Reads and closes are watched too, so that two opens are not
// merged into one report.
TEST_F(QTReaderTest, OpensItsFileOnce) {
    int const watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE), 0);
    auto reader = open(1000);
    EXPECT_EQ(reader->numChannels(), 2);
    int const opens = opensSeen(watcher);
    close(watcher);
    EXPECT_EQ(opens, 1);
}

// A second reader of a file already read knows its tracks without opening it, and opens it when it
// first reads samples; what it reads is what the first reader read.
TEST_F(QTReaderTest, ASecondReaderOfTheFileOpensItOnlyToRead) {
    auto first = open(1000);
    Samples const expected = readAll(*first, 22050, 4410);
    int const watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE), 0);
    auto second = open(1000);
    EXPECT_EQ(second->numChannels(), 2);
    EXPECT_EQ(second->numSamplesInFile(), 3 * 44100);
    second->setReadLocation(22050);
    EXPECT_EQ(second->readLocation(), 22050);
    EXPECT_EQ(opensSeen(watcher), 0);
    Samples const read = readAll(*second, 22050, 4410);
    EXPECT_EQ(opensSeen(watcher), 1);
    close(watcher);
    EXPECT_EQ(read, expected);
}

// A file written again since it was first read is read again: its new length counts.
TEST_F(QTReaderTest, AFileWrittenAgainIsReadAgain) {
    EXPECT_EQ(open(1000)->numSamplesInFile(), 3 * 44100);
    ASSERT_EQ(writeSine(folder, "sine.wav", 2.0), path);
    EXPECT_EQ(open(1000)->numSamplesInFile(), 2 * 44100);
}

TEST_F(QTReaderTest, ReadPeaksNeedsACache) {
    auto reader = FileReaderFactory::createFileReader(path, 0);
    EXPECT_THROW(reader->readPeaks(1.0, downsample, finder), Exception);
}

TEST(QTReaderTracksTest, SixChannelsAreReadAsStereo) {
    ScratchFolder folder;
    std::string const path = writeSine(folder, "six.mov", 1.0, 6);
    QTReader reader(path, 0);
    EXPECT_EQ(reader.numChannels(), 2);
    auto samples = reader.readSamples(4410);
    EXPECT_EQ(samples->numChannels(), 2);
    EXPECT_EQ(samples->numSamplesPerChannel(), 4410);
}

TEST(QTReaderTracksTest, MonoIsReadAsOneChannel) {
    ScratchFolder folder;
    std::string const path = writeSine(folder, "mono.wav", 1.0, 1);
    QTReader reader(path, 0);
    EXPECT_EQ(reader.numChannels(), 1);
    Samples const all = readAll(reader, 0, 44100);
    ASSERT_EQ(all[0].size(), 44100u);
    // 0.25 sin(2π 220 t): a quarter period in.
    EXPECT_NEAR(all[0][44100 / 880], 0.25, 0.01);
}

TEST(QTReaderTracksTest, TrackNumbersCountSoundAndPictureTracks) {
    ScratchFolder folder;
    std::string const path = folder.file("movie.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}}, {VtMediaLibTest::AudioShape{}});
    try {
        QTReader reader(path, 0);
        ADD_FAILURE() << "a picture track read as sound";
    } catch (Exception const& e) {
        EXPECT_STREQ(e.what(), "audio channel layout not supported");
    }
    EXPECT_EQ(QTReader(path, 1).numChannels(), 2);
    EXPECT_THROW(QTReader(path, 2), std::out_of_range);
    EXPECT_ANY_THROW(QTReader(folder.file("missing.mov"), 0));
}

TEST(SyntheticReaderTest, MetronomeClicksAtTheStartOfEveryBeat) {
    MetronomeReader reader(100000, 120, 3);
    EXPECT_EQ(reader.filename(), "metronome");
    EXPECT_EQ(reader.track(), -1);
    auto samples = reader.readSamples(50000);
    EXPECT_EQ(reader.readLocation(), 50000);
    for (int i = 0; i < 50000; ++i) {
        bool const click = i % 22050 < 3;
        ASSERT_EQ(samples->channel(0)[i], click ? 1.0f : 0.0f) << i;
    }
    reader.setReadLocation(99999);
    auto past = reader.readSamples(10);
    EXPECT_EQ(past->numSamplesPerChannel(), 10);
}

TEST(SyntheticReaderTest, NoiseCountsItsReadsAndStaysPut) {
    auto reader = FileReaderFactory::createNoiseReader("noise", 44100 * 4);
    auto* noise = dynamic_cast<NoiseReader*>(reader.get());
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(reader->filename(), "noise");
    reader->setReadLocation(500);
    auto samples = reader->readSamples(1000);
    EXPECT_EQ(reader->readLocation(), 500);
    EXPECT_EQ(noise->numReadSamplesCalls(), 1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(samples->channel(0)[i], -1.0f);
        EXPECT_LE(samples->channel(0)[i], 1.0f);
    }
    reader->readSamples(10);
    EXPECT_EQ(noise->numReadSamplesCalls(), 2);
}

TEST(SyntheticReaderTest, ACachedStretchIsNotDecodedAgain) {
    NoiseReader reader("noise", 44100 * 4);
    reader.setCache(std::make_shared<MultiChannelCache>(1, 44100 * 6));
    reader.setResolution(1024);
    DownsampleLeftovers downsample[1];
    PeakFinderLeftovers finder[1];
    reader.setReadLocation(0);
    auto first = reader.readPeaks(1.0, downsample, finder);
    EXPECT_EQ(reader.numReadSamplesCalls(), 1);
    // 44032 samples of the first slice are in the cache; a slice of them is served from it.
    DownsampleLeftovers again[1];
    PeakFinderLeftovers finderAgain[1];
    reader.setReadLocation(0);
    auto second = reader.readPeaks(44032.0 / 44100, again, finderAgain);
    EXPECT_EQ(reader.numReadSamplesCalls(), 1);
    EXPECT_EQ(reader.readLocation(), 44032);
    EXPECT_EQ(finderAgain[0].samplesInWindow, 0);
    EXPECT_EQ(second->size(), 43);
    for (int k = 0; k < 43; ++k)
        EXPECT_EQ(second->at(0, k), first->at(0, k));
}

// A transport stream's sound starts near 1.4 s: the waveform counts from the file's time 0, as the
// clips' times do, and shows the sound after its silence for its whole length, at fine resolutions
// (computed from the samples) and coarse ones (merged from the cache).
TEST(QTReaderTracksTest, ASoundThatStartsAfterTimeZeroHasPeaksToItsEnd) {
    ScratchFolder folder;
    std::string const path = folder.file("steps.ts");
    VtMediaLibTest::writeSteppedToneTransportStream(path);
    for (int const perPeak : {480, 2400}) {
        auto reader = FileReaderFactory::createFileReader(path, 1);
        ASSERT_EQ(reader->sampleRate(), 48000u);
        reader->setCache(
            std::make_shared<MultiChannelCache>(reader->numChannels(), reader->numSamplesInFile() * 3 / 2));
        reader->setResolution(perPeak);
        DownsampleLeftovers downsample[2];
        PeakFinderLeftovers finder[2];
        reader->setReadLocation(0);
        auto const peaks = reader->readPeaks(reader->secondsDuration() + 1, downsample, finder);
        int const perSecond = 48000 / perPeak;
        int onset = 0;
        while (onset < peaks->size() && peaks->at(0, onset).max() < 0.05)
            ++onset;
        EXPECT_GT(onset, perSecond) << "silence before the sound, at " << perPeak;
        ASSERT_GE(peaks->size(), onset + 3 * perSecond - 1) << "the whole sound, at " << perPeak;
        // Each quarter second, away from its edges, is loud.
        for (int quarter = 0; quarter < 12; ++quarter)
            for (int k = onset + quarter * perSecond / 4 + 1; k < onset + (quarter + 1) * perSecond / 4 - 1;
                 ++k)
                for (int c = 0; c < 2; ++c)
                    EXPECT_GT(peaks->at(c, k).max(), 0.3)
                        << perPeak << " quarter " << quarter << " peak " << k;
    }
}

// A reader at rest has closed its file and reads on from where it stood when it next reads: the same
// samples as a reader that never rested.
TEST_F(QTReaderTest, AReaderAtRestClosesItsFileAndReadsOnWhereItStood) {
    auto steady = open(1000);
    Samples const expected = readAll(*steady, 0, 44100);
    auto resting = open(1000);
    Samples const before = readAll(*resting, 0, 22050);
    int const watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_CLOSE), 0);
    resting->rest();
    EXPECT_EQ(resting->readLocation(), 22050);
    std::unique_ptr<FloatAudioBuffer> const next = resting->readSamples(22050);
    Samples after(next->numChannels());
    for (int channel = 0; channel < next->numChannels(); ++channel)
        after[channel].assign(next->channel(channel), next->channel(channel) + next->numSamplesPerChannel());
    int const opens = opensSeen(watcher);
    close(watcher);
    EXPECT_EQ(opens, 1) << "closed at rest, opened again to read";
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t channel = 0; channel < before.size(); ++channel) {
        std::vector<float> joined = before[channel];
        joined.insert(joined.end(), after[channel].begin(), after[channel].end());
        EXPECT_EQ(joined, expected[channel]) << channel;
    }
}
