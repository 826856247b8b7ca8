/*
 * Encodes generated pictures and sound through MCVideo, AppleAACEncoder and MCMux, then reads the
 * MP4 back to check what really reached the file. The muxer is initialised first, each encoder is
 * initialised before its output stream is added, and the encoders finish before the muxer does.
 * Some tests need no file and look only at the quantiser, the chapter list or the exceptions
 * thrown.
 */
#include "MovieFacts.h"
#include "export/AppleAACEncoder.h"
#include "export/MCMux.h"
#include "export/MCVideo.h"
#include "export/MainConceptException.h"
#include "fixtures/MediaFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

// A frame whose colour drifts slowly, so that the encoder finds no scene cut of its own.
std::vector<std::uint8_t> frame(int width, int height, int index) {
    // Widening before the multiplication keeps the byte count from being computed in int.
    std::vector<std::uint8_t> bgra(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &bgra[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t((x + index) & 0xFF);
            p[1] = std::uint8_t(y & 0xFF);
            p[2] = 128;
            p[3] = 255;
        }
    return bgra;
}

// The forced key frames go to init, or replace others given to init when `setLater` says so (as the
// exporter opens its encoder before it knows them).
void encodeMovie(std::string const& path, int width, int height, int frames,
                 std::set<std::int64_t> const& keyFrames, int keyFrameRate, bool withSound,
                 bool setLater = false) {
    // Both streams are added before the first encode call, so the muxer knows all its inputs
    // before data arrives.
    MCMux mux(path);
    mux.init();
    MCVideo video(width, height);
    // With setLater, 5 and 200 are decoys: both lie within the 320 frames of the key frame test,
    // so they would show up there if the later call added to the set instead of replacing it.
    video.init(0, 31, 3, 50, 30, keyFrameRate, setLater ? std::set<std::int64_t>{5, 200} : keyFrames);
    if (setLater)
        video.setForcedKeyFrames(keyFrames);
    mux.addStream(video.outputStream());
    AudioStreamBasicDescription pcm;
    pcm.mSampleRate = 44100;
    pcm.mFormatID = kAudioFormatLinearPCM;
    pcm.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    pcm.mChannelsPerFrame = 2;
    pcm.mBitsPerChannel = 16;
    pcm.mFramesPerPacket = 1;
    // Two channels of 2 bytes make 4 bytes per frame, and a PCM packet is one frame.
    pcm.mBytesPerFrame = pcm.mBytesPerPacket = 4;
    std::unique_ptr<AppleAACEncoder> aac;
    if (withSound) {
        aac = std::make_unique<AppleAACEncoder>(pcm);
        aac->init();
        mux.addStream(aac->outputStream());
    }
    // Runs on across pictures so that the sine has no jump at a picture boundary.
    std::int64_t sample = 0;
    for (int i = 0; i < frames; ++i) {
        auto pixels = frame(width, height, i);
        video.encode(pixels.data());
        if (aac) {
            // One picture at 30 frames a second lasts 44100 / 30 = 1470 sample frames, held here
            // as interleaved left and right.
            std::vector<std::int16_t> sound(1470 * 2);
            for (int s = 0; s < 1470; ++s, ++sample)
                sound[2 * s] = sound[2 * s + 1] =
                    std::int16_t(8000 * std::sin(2 * M_PI * 440 * double(sample) / 44100));
            // The length is passed in bytes: 2940 samples of 2 bytes are 5880.
            aac->encode(reinterpret_cast<std::uint8_t const*>(sound.data()), std::uint32_t(sound.size() * 2));
        }
    }
    video.finish();
    if (aac)
        aac->finish();
    mux.finish();
}

} // namespace

TEST(MCVideoTest, QualityBecomesTheQuantiser) {
    struct Case {
        int quality, quantiser;
    };
    // The expected values follow (100 - quality) * 51 / 100 with the fraction dropped: 50 gives
    // 25.5 and so 25, 99 gives 0.51 and so 0.
    for (auto c : std::vector<Case>{{0, 51}, {50, 25}, {75, 12}, {100, 0}, {1, 50}, {99, 0}})
        EXPECT_EQ(MCVideo::quantiserForQuality(c.quality), c.quantiser) << c.quality;
}

TEST(MCVideoTest, ForcedKeyFramesMakeAChapterList) {
    MCVideo video(64, 48);
    video.init(0, 31, 3, 50, 30, 24, {300, 0, 90});
    ASSERT_NE(video.chapterList(), nullptr);
    EXPECT_EQ(video.initOptions(), 0x1000u);
    std::vector<std::int32_t> positions;
    // Only the -1 entry ends this loop. It is pushed before the break, so the expected list
    // includes it.
    for (auto const* entry = video.chapterList();; ++entry) {
        positions.push_back(entry->position);
        EXPECT_EQ(entry->reserved, 0);
        if (entry->position == -1)
            break;
    }
    EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 90, 300, -1}));

    MCVideo none(64, 48);
    none.init(0, 31, 3, 50, 30, 24, {});
    EXPECT_EQ(none.chapterList(), nullptr);
    EXPECT_EQ(none.initOptions(), 0u);
}

TEST(MCVideoTest, ForcedKeyFramesAreKeyFramesInTheFile) {
    VtMediaLibTest::ScratchFolder folder;
    for (bool const setLater : {false, true}) {
        std::string path = folder.file(setLater ? "later.mp4" : "keys.mp4");
        // A key frame interval of 1000 is longer than the 320 frames, so no periodic key frame can
        // mix with the forced ones.
        encodeMovie(path, 64, 48, 320, {0, 90, 300}, 1000, false, setLater);
        auto facts = VtExportTest::readMovie(path, false);
        ASSERT_EQ(facts.frames.size(), 320u);
        EXPECT_EQ(facts.keyFrameIndices(), (std::vector<int>{0, 90, 300})) << "set later: " << setLater;
    }
}

TEST(MCVideoTest, OddSizesAreEncodedOneSmallerFromRowsOfTheirOwnLength) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("odd.mp4");
    MCVideo video(65, 49);
    EXPECT_EQ(video.encodedWidth(), 64);
    EXPECT_EQ(video.encodedHeight(), 48);
    {
        MCMux mux(path);
        mux.init();
        video.init(2, 31, 3, 100, 30, 24, {});
        mux.addStream(video.outputStream());
        // Rows of 65 pixels: a white column at x = 64 must not wrap into the next row.
        std::vector<std::uint8_t> pixels(65 * 49 * 4, 0);
        for (int y = 0; y < 49; ++y) {
            for (int x = 0; x < 65; ++x)
                pixels[(y * 65 + x) * 4 + 3] = 255;
            // Overwrites blue, green and red of the last pixel in each row; in row 0 that is pixel
            // 64, bytes 256 to 258.
            std::fill_n(&pixels[(y * 65 + 64) * 4], 3, 255);
        }
        for (int i = 0; i < 3; ++i)
            video.encode(pixels.data());
        video.finish();
        mux.finish();
    }
    auto facts = VtExportTest::readMovie(path);
    EXPECT_EQ(facts.width, 64);
    EXPECT_EQ(facts.height, 48);
    ASSERT_EQ(facts.frames.size(), 3u);
    // The bound leaves room for small coding errors around black.
    EXPECT_LT(facts.pixel(0, 0, 20) & 0xFF, 40u) << "black, not the white column of the row above";
}

TEST(MCVideoTest, TheDeclaredLevelTakesTheSizeAndFrameRateUnlessTheSettingsNameOneThatDoes) {
    struct Case {
        int width, height, frameRate, levelAskedFor, levelDeclared;
    };
    VtMediaLibTest::ScratchFolder folder;
    // Levels are written times ten. 1280x720 is 80 x 45 = 3600 macroblocks, or 108000 a second at
    // 30 frames, which just fits 3.1; at 60 it needs 3.2. A level asked for that is higher than
    // needed, such as 51 for 1080p, is kept.
    for (auto c : std::vector<Case>{{1920, 1080, 30, 31, 40},
                                    {1920, 1080, 60, 31, 42},
                                    {3840, 2160, 30, 31, 51},
                                    {1280, 720, 30, 31, 31},
                                    {1280, 720, 60, 31, 32},
                                    {640, 480, 30, 31, 31},
                                    {640, 480, 30, 0, 30},
                                    {1920, 1080, 30, 51, 51},
                                    {1920, 1080, 30, 41, 41}}) {
        std::string const name = std::to_string(c.width) + "x" + std::to_string(c.height) + "@" +
                                 std::to_string(c.frameRate) + " asked " + std::to_string(c.levelAskedFor);
        // Every case overwrites the same file, so the muxer must finish and leave its scope before
        // the level is read.
        std::string const path = folder.file("level.mp4");
        {
            MCMux mux(path);
            mux.init();
            MCVideo video(c.width, c.height);
            video.init(0, c.levelAskedFor, 3, 50, c.frameRate, 24, {});
            mux.addStream(video.outputStream());
            auto const pixels = frame(c.width, c.height, 0);
            video.encode(pixels.data());
            video.finish();
            mux.finish();
        }
        EXPECT_EQ(VtExportTest::readMovie(path, false).videoLevel, c.levelDeclared) << name;
    }
}

TEST(MCVideoTest, SettingsTheEncoderCannotTakeAreRefused) {
    MCVideo video(64, 48);
    try {
        // The fifth argument is the frame rate, and zero must be refused.
        video.init(0, 31, 3, 50, 0, 24, {});
        FAIL();
    } catch (MainConceptException const& e) {
        EXPECT_STREQ(e.what(), "Error configuring settings");
    }
    // Odd sizes lose one pixel, which would leave nothing of a 1x1 picture.
    MCVideo tiny(1, 1);
    EXPECT_THROW(tiny.init(0, 31, 3, 50, 30, 24, {}), MainConceptException);
}

TEST(MCMuxTest, PictureAndSoundMakeAnMP4WithBothStreams) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("both.mp4");
    encodeMovie(path, 160, 120, 60, {}, 24, true);
    auto facts = VtExportTest::readMovie(path, false);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.audioCodec, "aac");
    EXPECT_EQ(facts.audioChannels, 2);
    EXPECT_EQ(facts.audioRate, 44100);
    EXPECT_EQ(facts.frames.size(), 60u);
    // Sound is interleaved, so half its size is the number of sample frames: about 88200, give or
    // take two AAC packets of 1024.
    EXPECT_NEAR(double(facts.sound.size()) / 2, 60 * 1470, 1024 * 2);
    float peak = 0;
    for (float s : facts.sound)
        peak = std::max(peak, std::fabs(s));
    // The sine's amplitude of 8000 reads back as about 0.244 on a scale where full 16-bit range is
    // 1.
    EXPECT_NEAR(peak, 8000.0f / 32768, 0.05f);
}

TEST(MCMuxTest, AFolderThatCannotBeWrittenFailsAtTheStart) {
    VtMediaLibTest::ScratchFolder folder;
    // The subfolder is never created here, so the output file cannot be opened.
    MCMux mux(folder.file("missing/out.mp4"));
    try {
        mux.init();
        FAIL();
    } catch (MainConceptException const& e) {
        EXPECT_STREQ(e.what(), "failed to create fileBuffer");
    }
    // After the failed init the same muxer must still answer with an exception.
    EXPECT_THROW(mux.addStream(nullptr), MainConceptException);
}
