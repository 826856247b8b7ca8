// The procedure-fed exporter: a subclass hands over coloured pictures and a tone, and the movie the
// component writes is read back with FFmpeg; its property answers, progress conversion, settings and
// the refusals.
#include "export/QTMovieExporter.h"

#include "MovieFacts.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/VtRenderLibException.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace VtRenderLib;

namespace {

// The video time scale is 30 units per second and a frame lasts one unit, so 15 frames are half a
// second. The count also keeps the greys within a byte: the last frame is 14 * 16 = 224, or 0xE0.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kScale = 30;
constexpr int kFrames = 15;
constexpr int kRate = 44100;

// Frame k is solid grey k * 16, as A, R, G, B; the sound is a 441 Hz tone in both channels.
class ColourExporter : public QTMovieExporter {
public:
    // The duration is in units of kScale. Sound is left out until withSound is called, so an
    // exporter without that call offers pictures only.
    explicit ColourExporter(std::int32_t duration = kFrames) : QTMovieExporter(0, duration) {
        setVideoInfo(kScale, std::make_shared<SampleDescription const>(
                                 SampleDescription::image(fourCharCode("raw "), kWidth, kHeight, 32)));
    }

    // Has to come before doMovieExport for the movie to get a sound track. The description must
    // match what audioData delivers: interleaved 16-bit stereo at kRate.
    void withSound() {
        AudioStreamBasicDescription format;
        format.mSampleRate = kRate;
        format.mChannelsPerFrame = 2;
        format.mBitsPerChannel = 16;
        setAudioInfo(format, 0,
                     std::make_shared<SampleDescription const>(
                         SampleDescription::sound(fourCharCode("sowt"), 2, 16, kRate)));
    }

    // Answers one picture per request. The requested time doubles as the frame number because each
    // frame lasts one unit. The picture lives in a member, since the caller reads it through
    // dataPtr after this method has returned; the next request overwrites it.
    OSErr videoData(MovieExportGetDataParams* params) override {
        ++videoRequests;
        // The request is counted before this check, so a refused one shows in videoRequests too.
        // The default of -1 never fails.
        if (failAt >= 0 && params->requestedTime >= failAt)
            return -108;
        int const frame = static_cast<int>(params->requestedTime);
        std::uint8_t const grey = static_cast<std::uint8_t>(frame * 16);
        // Every byte is set to the grey first, then each fourth byte from the start is set to 255,
        // because alpha comes first in the pixel.
        m_picture.assign(std::size_t(kWidth) * kHeight * 4, grey);
        for (std::size_t i = 0; i < m_picture.size(); i += 4)
            m_picture[i] = 255;
        params->actualTime = frame;
        params->dataPtr = m_picture.data();
        params->dataSize = m_picture.size();
        params->desc = m_imageDescription;
        params->durationPerSample = 1;
        params->actualSampleCount = 1;
        return 0;
    }

    // Here time counts sample frames at kRate, not video units. Whatever count is asked for is
    // delivered in full; the end of the sound is left to the caller.
    OSErr audioData(MovieExportGetDataParams* params) override {
        int const count = params->requestedSampleCount;
        m_sound.resize(std::size_t(count) * 2);
        for (int i = 0; i < count; ++i) {
            // The phase comes from the absolute time rather than from the start of the buffer, so
            // consecutive requests join without a jump in the tone. A period is 44100 / 441 = 100
            // samples.
            double const t = double(params->requestedTime + i) / kRate;
            auto const value = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 441 * t));
            m_sound[2 * i] = m_sound[2 * i + 1] = value;
        }
        params->actualTime = params->requestedTime;
        params->dataPtr = m_sound.data();
        // The size is in bytes: the vector holds two values per sample frame, and each value takes
        // two bytes.
        params->dataSize = m_sound.size() * 2;
        params->desc = m_soundDescription;
        params->actualSampleCount = count;
        params->durationPerSample = 1;
        return 0;
    }

    void exportProgress(bool done, double fraction, std::string const& message) override {
        reports.push_back(fraction);
        // Once set it stays set, so a later report that is not done cannot clear it.
        finished = finished || done;
        lastMessage = message;
    }

    void useDefaultSettings() { setExporterSettings(*m_component->settingsAsAtomContainer()); }

    int failAt = -1;
    int videoRequests = 0;
    std::vector<double> reports;
    bool finished = false;
    std::string lastMessage;

private:
    std::vector<std::uint8_t> m_picture;
    std::vector<std::int16_t> m_sound;
};

// Joins the two settings by appending the bytes of the sound container to those of the video
// container. With nullopt the result has no sound settings at all, which is different from asking
// for a particular sound format.
QTAtomContainer settingsFor(OSType videoCodec, std::optional<OSType> sound) {
    VideoCompressionSettings video;
    video.codecType = videoCodec;
    video.spatialQuality = 1023;
    QTAtomContainer settings = *makeCompressionSettings(video);
    if (sound) {
        AudioCompressionSettings audio;
        audio.format = *sound;
        auto const bytes = makeCompressionSettings(audio)->bytes;
        settings.bytes.insert(settings.bytes.end(), bytes.begin(), bytes.end());
    }
    return settings;
}

} // namespace

TEST(QTMovieExporterTest, ExportsThePicturesAndTheToneAsAMovie) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("procedures.mov");
    ColourExporter exporter;
    exporter.withSound();
    exporter.setExporterSettings(settingsFor(fourCharCode("avc1"), kAudioFormatMPEG4AAC));
    ASSERT_EQ(exporter.doMovieExport(path), 0);

    auto const movie = VtExportTest::readMovie(path);
    EXPECT_EQ(movie.videoCodec, "h264");
    EXPECT_EQ(movie.audioCodec, "aac");
    EXPECT_EQ(movie.width, kWidth);
    EXPECT_EQ(movie.height, kHeight);
    ASSERT_EQ(movie.frames.size(), std::size_t(kFrames));
    for (int k = 0; k < kFrames; ++k) {
        // The lowest byte is enough, as all colours of a grey are equal. The tolerance of 4 allows
        // for the lossy codec and is well below the step of 16 between frames, so a picture in the
        // wrong place is noticed.
        std::uint32_t const pixel = movie.pixel(k, kWidth / 2, kHeight / 2);
        EXPECT_NEAR(int(pixel & 0xFF), k * 16, 4) << "frame " << k;
        EXPECT_NEAR(movie.frames[k].seconds, double(k) / kScale, 1e-3);
    }
    // Half a second of sound (decoded AAC adds up to two packets of priming and padding); the tone's
    // crossings give 441 Hz.
    double const decoded = double(movie.sound.size()) / movie.audioChannels / movie.audioRate;
    // 15 frames at 30 per second are 0.5 s, and 2048 extra samples at 44100 Hz bring the upper
    // limit to about 0.546 s.
    EXPECT_GE(decoded, 0.5);
    EXPECT_LE(decoded, 0.5 + 2048.0 / kRate);
    int crossings = 0;
    // The samples are interleaved, so steps of two stay in one channel. 2048 sample frames are
    // skipped at either end to keep priming and padding out of the count.
    for (std::size_t i = 2 * 2048; i + 2 < movie.sound.size() - 2 * 2048; i += 2)
        crossings += (movie.sound[i] < 0) != (movie.sound[i + 2] < 0);
    // Covers the same stretch as the loop. With 22050 sample frames, 17954 remain, about 0.407 s;
    // a 441 Hz tone crosses zero twice a period, giving about 359 crossings.
    double const seconds = double(movie.sound.size() / 2 - 2 * 2048) / movie.audioRate;
    EXPECT_NEAR(crossings / 2.0 / seconds, 441, 10);

    EXPECT_TRUE(exporter.finished);
    EXPECT_EQ(exporter.lastMessage, "Progress here ...");
    EXPECT_DOUBLE_EQ(exporter.reports.back(), 1.0);
}

TEST(QTMovieExporterTest, RawSoundAndAnotherCodecFollowTheSettings) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("raw.mov");
    ColourExporter exporter;
    exporter.withSound();
    // Without sound settings, the sound is expected to keep the format withSound describes, 16-bit
    // little-endian PCM.
    exporter.setExporterSettings(settingsFor(fourCharCode("rle "), std::nullopt));
    ASSERT_EQ(exporter.doMovieExport(path), 0);
    auto const movie = VtExportTest::readMovie(path);
    EXPECT_EQ(movie.videoCodec, "qtrle");
    EXPECT_EQ(movie.audioCodec, "pcm_s16le");
    ASSERT_EQ(movie.frames.size(), std::size_t(kFrames));
    // Lossless: every pixel of the last frame is exactly its grey.
    EXPECT_EQ(movie.pixel(kFrames - 1, 3, 5) & 0xFFFFFF, 0xE0E0E0u);
}

TEST(QTMovieExporterTest, AFailingProcedureEndsTheExportWithItsStatusAndNoFile) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("failed.mov");
    ColourExporter exporter;
    exporter.failAt = 7;
    exporter.useDefaultSettings();
    EXPECT_EQ(exporter.doMovieExport(path), -108);
    // Frames 0 to 6 succeed and the request for frame 7 fails: eight requests, and none after the
    // failure.
    EXPECT_EQ(exporter.videoRequests, 8);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Counting all entries of the folder also finds a partial file left under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0)
        << "temporary file left";
}

TEST(QTMovieExporterTest, SettingsTheComponentRefusesStopTheExportBeforeAnything) {
    VtMediaLibTest::ScratchFolder folder;
    ColourExporter exporter;
    // Setting these three bytes raises nothing yet; the refusal comes from doMovieExport, as an
    // exception and not as a returned status.
    exporter.setExporterSettings(QTAtomContainer{{1, 2, 3}});
    try {
        exporter.doMovieExport(folder.file("refused.mov"));
        FAIL() << "no exception";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Error setting movie export settings from container");
    }
    EXPECT_EQ(exporter.videoRequests, 0);
}

TEST(QTMovieExporterTest, PropertiesAnswerTheDurationAndTheConfiguredSettingsOnly) {
    ColourExporter exporter(90);
    TimeRecord duration;
    EXPECT_EQ(exporter.videoProp(1, fourCharCode("dura"), &duration), 0);
    EXPECT_EQ(duration.value, 90);
    EXPECT_EQ(duration.scale, kScale);
    TimeRecord audioDuration;
    EXPECT_EQ(exporter.audioProp(2, fourCharCode("dura"), &audioDuration), 0);
    EXPECT_EQ(audioDuration.value, 90);
    // The answer is written through the address passed in, so the variable must have the type
    // belonging to the property: a TimeRecord for the duration, a single byte here.
    std::uint8_t configured = 0;
    EXPECT_EQ(exporter.videoProp(1, fourCharCode("ucfg"), &configured), 0);
    EXPECT_EQ(configured, 1);
    // The starting value of 7 shows that a refused property leaves the caller's variable alone.
    std::uint32_t untouched = 7;
    EXPECT_EQ(exporter.videoProp(1, fourCharCode("wdth"), &untouched), -50);
    EXPECT_EQ(untouched, 7u);
}

TEST(QTMovieExporterTest, ProgressIsTheSixteenDotSixteenFractionAndCloseIsDone) {
    ColourExporter exporter;
    // The exporter travels as the last argument, through which the static callback finds its
    // object. 0x8000 / 0x10000 is 0.5.
    QTMovieExporter::progressCallback(nullptr, kMovieProgressUpdatePercent, 0, 0x8000, &exporter);
    EXPECT_DOUBLE_EQ(exporter.reports.back(), 0.5);
    EXPECT_FALSE(exporter.finished);
    QTMovieExporter::progressCallback(nullptr, kMovieProgressClose, 0, 0x10000, &exporter);
    EXPECT_TRUE(exporter.finished);
}

TEST(QTMovieExporterTest, TheDialogGivesNewSettingsOrNothingWhenCancelled) {
    ColourExporter exporter;
    setMovieExportDialog(nullptr);
    // With no dialog installed, the answer is null, the same as for a cancelled one.
    EXPECT_EQ(exporter.newSettingsFromUserDialog(nullptr), nullptr);

    QTAtomContainer const chosen = settingsFor(fourCharCode("mp4v"), kAudioFormatMPEG4AAC);
    QTAtomContainerRef seen;
    setMovieExportDialog([&](QTAtomContainerRef const& current) {
        seen = current;
        return std::make_shared<QTAtomContainer>(chosen);
    });
    QTAtomContainer const given = settingsFor(fourCharCode("rle "), std::nullopt);
    auto const result = exporter.newSettingsFromUserDialog(std::make_shared<QTAtomContainer>(given));
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the dialog
    // refers to local variables.
    setMovieExportDialog(nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->bytes, chosen.bytes);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->bytes, given.bytes) << "the given settings were not applied before the dialog";
}

TEST(QTMovieExporterTest, SetSettingsKeepsACopy) {
    ColourExporter exporter;
    QTAtomContainer settings = settingsFor(fourCharCode("avc1"), std::nullopt);
    exporter.setExporterSettings(settings);
    // Emptying the caller's container would empty the exporter's settings too if they were shared.
    settings.bytes.clear();
    ASSERT_NE(exporter.exporterSettings(), nullptr);
    EXPECT_FALSE(exporter.exporterSettings()->bytes.empty());
}
