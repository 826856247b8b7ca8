// The movie export components on a movie written with FFmpeg (pictures and a 440 Hz tone): the
// QuickTime and MP4 copies keep both streams, the WAVE and AIFF files hold the sound alone as 16-bit
// PCM, and export settings with sound settings only give a sound-only movie encoded as they say.
#include "export/platform/MovieConverter.h"

#include "FFmpegReadback.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/CompressionSettings.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

// The defaults stand for a stream that is not there: an empty codec name means the movie has none
// of that kind, which is how the tests check for missing video.
struct Streams {
    std::string video;
    std::string audio;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t bitRate = 0;
    float peak = 0;
};

// The codec names and the sound format come from the stream parameters alone; only the peak needs
// decoding. A movie without sound returns early with zeros in the sound fields.
Streams streamsOf(std::string const& path) {
    Streams s;
    VtMovieReadback::MovieFile movie(path);
    int const video = movie.bestStream(AVMEDIA_TYPE_VIDEO);
    int const audio = movie.bestStream(AVMEDIA_TYPE_AUDIO);
    if (video >= 0)
        s.video = avcodec_get_name(movie.stream(video).codecpar->codec_id);
    if (audio < 0)
        return s;
    AVCodecParameters const& sound = *movie.stream(audio).codecpar;
    s.audio = avcodec_get_name(sound.codec_id);
    s.channels = sound.ch_layout.nb_channels;
    s.sampleRate = sound.sample_rate;
    s.bitRate = sound.bit_rate;
    // Absolute values let the negative half waves count too, and the highest sample of the whole
    // stream is kept. A track that is present but silent therefore stays near 0 and fails the 0.2
    // checks.
    movie.decode({audio}, [&](int, AVFrame& frame) {
        for (int i = 0; i < frame.nb_samples; ++i)
            s.peak = std::max(s.peak, std::fabs(VtMovieReadback::sampleAt(frame, 0, i)));
    });
    return s;
}

TEST(MovieConverterTest, EachComponentWritesItsFormat) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const source = folder.file("source.mov");
    // One second of each: 30 pictures at 30 per second and 44100 samples at 44100 Hz.
    VtMediaLibTest::writeMedia(source, {VtMediaLibTest::VideoShape{30, 64, 48, 30}},
                               {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
    // The names are FFmpeg's codec names. An empty video name demands that the file has no video
    // stream, and the two PCM names differ in byte order: little-endian in WAVE, big-endian in
    // AIFF.
    struct Case {
        char const* name;
        char const* file;
        OSType subType;
        char const* video;
        char const* audio;
    } const cases[] = {
        {"QuickTime", "copy.mov", fourCharCode("MooV"), "h264", "aac"},
        {"MP4", "copy.mp4", fourCharCode("mpg4"), "h264", "aac"},
        {"WAVE", "sound.wav", fourCharCode("WAVE"), "", "pcm_s16le"},
        {"AIFF", "sound.aif", fourCharCode("AIFF"), "", "pcm_s16be"},
    };
    for (Case const& c : cases) {
        ASSERT_TRUE(platform::movieConverterExists(c.subType)) << c.name;
        platform::convertMovie(source, folder.file(c.file), c.subType, nullptr);
        Streams const s = streamsOf(folder.file(c.file));
        EXPECT_EQ(s.video, c.video) << c.name;
        EXPECT_EQ(s.audio, c.audio) << c.name;
        EXPECT_GT(s.peak, 0.2f) << c.name << ": the tone is there";
    }
    // Stays false when no listed converter has the WAVE subtype, so the check below covers a
    // missing entry as well as a wrong one.
    bool waveIsSound = false;
    for (auto const& converter : platform::movieConverters())
        if (converter.subType == fourCharCode("WAVE"))
            waveIsSound = converter.soundOnly && converter.manufacturer == fourCharCode("soun");
    EXPECT_TRUE(waveIsSound);
}

TEST(MovieConverterTest, SoundSettingsAloneGiveASoundOnlyMovieEncodedAsTheySay) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const source = folder.file("source.mov");
    // The source differs from the settings below in codec, sample rate and channel count, so sound
    // copied through unchanged would fail these checks.
    VtMediaLibTest::writeMedia(source, {VtMediaLibTest::VideoShape{30, 64, 48, 30}},
                               {VtMediaLibTest::AudioShape{48000, 48000, 2, "pcm_s16le"}});
    QTAtomContainerRef const settings =
        makeCompressionSettings(AudioCompressionSettings{fourCharCode("aac "), 44100, 1, 64000});
    platform::convertMovie(source, folder.file("captioning.mov"), fourCharCode("MooV"), nullptr,
                           settings->bytes);
    Streams const s = streamsOf(folder.file("captioning.mov"));
    EXPECT_EQ(s.video, "") << "no video";
    EXPECT_EQ(s.audio, "aac");
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.sampleRate, 44100);
    // An encoder only comes near the rate asked for, so 56000 to 72000 bits per second pass.
    EXPECT_NEAR(static_cast<double>(s.bitRate), 64000, 8000);
    EXPECT_GT(s.peak, 0.2f);
}

TEST(MovieConverterTest, ASoundOnlyFileOfAMovieWithoutSoundFailsWithItsReason) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const source = folder.file("silent.mov");
    // The empty list of sound shapes gives a movie with pictures only.
    VtMediaLibTest::writeMedia(source, {VtMediaLibTest::VideoShape{10, 64, 48, 30}}, {});
    try {
        platform::convertMovie(source, folder.file("none.wav"), fourCharCode("WAVE"), nullptr);
        // Reached only when the conversion returns normally. An exception of another type is not
        // caught here and fails the test through GoogleTest.
        ADD_FAILURE() << "no error";
    } catch (platform::MovieConverterError const& e) {
        EXPECT_NE(std::string(e.what()).find("has no sound"), std::string::npos) << e.what();
    }
}

} // namespace
