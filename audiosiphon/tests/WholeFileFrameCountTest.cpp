// A whole file read through the extractors yields exactly as many frames as the model's statistics
// loaders report for its sound track, so clips laid from those statistics never run past the sound.
#include "ExtractionTestSupport.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "medialib/clipbin/MediaFileStats.h"

#include <gtest/gtest.h>
#include <memory>

using namespace AudioSiphon;
using namespace AudioSiphonTest;
using VtMediaLib::MediaFileStats;
using VtMediaLibTest::AudioSignal;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::SoundTrackShape;

namespace {

struct CountCase {
    char const* name;
    char const* file;
    SoundTrackShape shape;
};

std::ostream& operator<<(std::ostream& out, CountCase const& c) {
    return out << c.name;
}

class WholeFileFrameCountTest : public testing::TestWithParam<CountCase> {};

// Frames of the file's first sound track, in its own sample rate, as the statistics give them.
long long statsFrames(MediaFileStats const& stats) {
    for (unsigned track = 0; track < stats.numTracks(); ++track) {
        if (stats.trackType(track) != MediaFileStats::Audio)
            continue;
        MediaFileStats::Rate const unitRate = stats.rangeEditRate(track);
        MediaFileStats::Rate const sampleRate = stats.sampleRate(track);
        // units * (samples per second) / (units per second), exact in 128 bits.
        __int128 const units = stats.trackRange(track).duration();
        return static_cast<long long>(
            units * sampleRate.numerator() * unitRate.denominator() /
            (static_cast<__int128>(sampleRate.denominator()) * unitRate.numerator()));
    }
    ADD_FAILURE() << "no sound track in the statistics";
    return -1;
}

} // namespace

TEST_P(WholeFileFrameCountTest, ExtractionYieldsTheFramesTheStatisticsReport) {
    CountCase const& c = GetParam();
    if (!VtMediaLibTest::hasEncoder(c.shape.codec))
        GTEST_SKIP() << "no encoder " << c.shape.codec;
    ScratchFolder folder;
    std::string const path = folder.file(c.file);
    VtMediaLibTest::writeSoundFile(path, {c.shape});

    MediaFileStats const stats(path);
    long long const expected = statsFrames(stats);

    auto const channels = static_cast<std::uint32_t>(c.shape.channels);
    std::unique_ptr<MovieAudioExtractor> extractor(MovieAudioExtractor::create(path));
    extractor->setAudioStreamBasicDescription(floatFormat(c.shape.sampleRate, channels));
    Samples const all = readFrames(*extractor, channels, 100'000'000);
    EXPECT_EQ(static_cast<long long>(all[0].size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileFrameCountTest,
    testing::Values(CountCase{"PcmWav", "counter.wav", {66150, 44100, 2, "pcm_s16le", AudioSignal::Counter}},
                    CountCase{"PcmMov", "counter.mov", {50000, 48000, 1, "pcm_s16le", AudioSignal::Counter}},
                    CountCase{"AacMov", "aac.mov", {66150, 44100, 2, "aac", AudioSignal::Sine}},
                    CountCase{"AacMp4", "aac.mp4", {88200, 44100, 6, "aac", AudioSignal::Sine}},
                    CountCase{"Mp3Mov", "mp3.mov", {66150, 44100, 2, "libmp3lame", AudioSignal::Sine}}),
    testing::PrintToStringParamName());
