/*
 * Drives QTICMVideoTrack through real movies in scratch folders and checks the outcome from the
 * track's own state, from the bytes on disk, or by decoding the file again. A full round trip runs
 * in one order: construct the movie, construct the track on it, beginWriting, startTrack, write
 * frames, insert the media into the track, finish. The round trips that decode do this in an inner
 * scope, so track and movie are gone before the file is opened for reading. Frames carry a painted
 * number, which lets a decoded picture be matched to the frame that was written.
 */
#include "FFmpegReadback.h"
#include "IndexBytes.h"
#include "MovieReading.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/platform/Movie.h"
#include "screencodec/KeloH263.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace VtBase;
using namespace VtRenderLib;
using namespace MovieWriterTest;

namespace {

constexpr long kFrameDuration = 1001; // 29.97 frames a second at the media's 30000

// Holds a track as its writer does: one retain, released at the end.
template <typename T> struct Held {
    // The tests declare the Held after the movie the track writes to, so the track is released
    // before that movie is destroyed. Keep that order when adding a test, since the track is built
    // with a pointer to the movie.
    T* track;
    explicit Held(T* t) : track(t) { track->retain(); }
    ~Held() { track->release(); }
    T* operator->() const { return track; }
};

// Paints the numbers first to first + count - 1, so a test that writes in several calls can carry
// on the numbering: (0, 2) then (2, 1) gives 0, 1, 2. One image is reused and repainted for each
// frame, so a frame's pixels are gone once the next pass begins.
void writeFrames(QTICMVideoTrack& track, int first, int count) {
    KryImage image(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
    for (int i = first; i < first + count; ++i) {
        paintFrameNumber(image, i);
        track.compressAndWriteKryImage(image, kFrameDuration);
    }
}

tagKryRect frameRect() {
    return KryRectCreate(0, 0, kFrameWidth, kFrameHeight);
}

} // namespace

class VideoCodecTest : public ::testing::TestWithParam<char const*> {};

TEST_P(VideoCodecTest, FFmpegDecodesEveryFrameInOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("v.mov");
    // fourCharCode takes a reference to an array of five characters, four plus the terminator, and
    // the test parameter is just a pointer, hence the cast. A codec name must therefore have
    // exactly four characters, which is why "rle " keeps its trailing space.
    OSType codec = fourCharCode(reinterpret_cast<char const(&)[5]>(*GetParam()));
    {
        // The inner scope destroys the track and then the movie before readMovie opens the same
        // path.
        platform::Movie movie(path);
        Held track(
            new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, codec, 512, 10, nullptr));
        movie.beginWriting();
        track->startTrack();
        writeFrames(*track.track, 0, 24);
        track->flushTrackDataToDisk();
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    MovieContents contents = readMovie(path);
    // Asserted rather than expected, because the loop below indexes 24 entries and would run past
    // a shorter list.
    ASSERT_EQ(contents.frames.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(contents.frames[size_t(i)].number, i);
        // Frame 23 should show at 23 * 1001 / 30000 = 0.7674 seconds. A frame lasts about 33 ms,
        // so a tolerance of 1 ms cannot hide a shift by one frame.
        EXPECT_NEAR(contents.frames[size_t(i)].seconds, i * kFrameDuration / 30000.0, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoCodecTest, ::testing::Values("avc1", "rle "));

// Saturated bars written through the track and decoded by FFmpeg as players do keep their colours,
// and the track and the coded stream say which colours they are in: BT.709 at high definition,
// BT.601 below, video range.
struct ColourCase {
    char const* codec;
    int width;
    int height;
    char const* tag;        // the primaries', transfer's and matrix's name
    bool streamTagsColours; // the coded stream carries the tags too (MPEG-4 Visual's does not)
};

// GoogleTest finds this overload by the argument's type and uses it to name the case in failure
// messages, instead of dumping the struct's bytes.
void PrintTo(ColourCase const& c, std::ostream* out) {
    *out << c.codec << " at " << c.width << "x" << c.height;
}

class VideoColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VideoColourTest, SaturatedBarsKeepTheirColoursAndAreTagged) {
    ColourCase const c = GetParam();
    struct Rgb {
        int r, g, b;
    };
    // White, yellow, cyan, green, magenta, red, blue and near black, left to right. The painting
    // and the checking code both rely on there being eight.
    std::vector<Rgb> const bars = {{254, 254, 254}, {254, 254, 0}, {0, 254, 254}, {0, 254, 0},
                                   {254, 0, 253},   {254, 0, 0},   {0, 0, 254},   {1, 1, 1}};
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("bars.mov");
    {
        KryImage image(uint32_t(c.width), uint32_t(c.height), k32BGRAPixelFormat, 4, nullptr);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Splits the width into eight equal bars: at 640 pixels a bar is 80 wide, so x =
                // 79 gives 0, x = 80 gives 1 and x = 639 gives 7, the last valid index.
                Rgb const bar = bars[size_t(x * 8 / c.width)];
                uint8_t* p = image.data() + (size_t(y) * size_t(c.width) + size_t(x)) * 4;
                // The pixel format stores blue first, so the colour goes in reversed, with an
                // opaque alpha.
                p[0] = uint8_t(bar.b), p[1] = uint8_t(bar.g), p[2] = uint8_t(bar.r), p[3] = 255;
            }
        platform::Movie movie(path);
        Held track(new QTICMVideoTrack(0, KryRectCreate(0, 0, c.width, c.height), 0, k32BGRAPixelFormat, 4,
                                       &movie, fourCharCode(reinterpret_cast<char const(&)[5]>(*c.codec)),
                                       1024, 10, nullptr));
        movie.beginWriting();
        track->startTrack();
        for (int i = 0; i < 3; ++i)
            track->compressAndWriteKryImage(image, kFrameDuration);
        track->flushTrackDataToDisk();
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    // The result holds two sets of tags, those of the movie's track and those inside the coded
    // stream, as well as the decoded pixels.
    FirstPicture const picture = readFirstPicture(path);
    EXPECT_EQ(picture.trackPrimaries, c.tag);
    EXPECT_EQ(picture.trackTransfer, c.tag);
    EXPECT_EQ(picture.trackMatrix, c.tag);
    // For the mp4v cases the stream's tags are left unchecked, and the track's tags above are the
    // ones that count. FFmpeg's name for video range is "tv".
    if (c.streamTagsColours) {
        EXPECT_EQ(picture.codedPrimaries, c.tag);
        EXPECT_EQ(picture.codedTransfer, c.tag);
        EXPECT_EQ(picture.codedMatrix, c.tag);
        EXPECT_EQ(picture.codedRange, "tv");
    }
    // The size must match before the pixels are looked at, since the offsets below are worked out
    // from the width and height that were asked for.
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        // Samples the middle of a bar: at 640 pixels, bar 3 covers 240 to 319 and is read at 240 +
        // 40 = 280. Near an edge, subsampled chroma and compression would mix in the neighbour's
        // colour.
        int const x = int(bar) * c.width / 8 + c.width / 16;
        uint8_t const* shown = picture.rgb.data() + (size_t(c.height / 2) * size_t(c.width) + size_t(x)) * 3;
        Rgb const& wanted = bars[bar];
        // Three steps leave room for rounding and compression loss. Decoding with the other
        // standard's matrix would move saturated colours much further than that.
        EXPECT_NEAR(shown[0], wanted.r, 3) << "bar " << bar;
        EXPECT_NEAR(shown[1], wanted.g, 3) << "bar " << bar;
        EXPECT_NEAR(shown[2], wanted.b, 3) << "bar " << bar;
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndCodecs, VideoColourTest,
                         ::testing::Values(ColourCase{"avc1", 640, 480, "smpte170m", true},
                                           ColourCase{"avc1", 1280, 720, "bt709", true},
                                           ColourCase{"mp4v", 720, 480, "smpte170m", false},
                                           ColourCase{"mp4v", 1920, 1080, "bt709", false}),
                         [](::testing::TestParamInfo<ColourCase> const& info) {
                             // Gives names such as avc1_720. GoogleTest needs them unique and made
                             // of letters, digits and underscores, so a new case with the same
                             // codec and height would need the width in its name too.
                             return std::string(info.param.codec) + "_" + std::to_string(info.param.height);
                         });

// The sample description holds the picture size in 16 bits: a larger size is refused when the track
// is made, rather than written as another size (99999 as 34463).
TEST(VideoTrackTest, APictureLargerThanAMovieHoldsIsRefused) {
    VtMediaLibTest::ScratchFolder folder;
    // 65536 is the first size past the limit and would be stored as 0 in 16 bits. The last pair
    // has a valid width, so it shows that the height is checked on its own.
    for (auto const& [width, height] : {std::pair{65536, 16}, std::pair{99999, 16}, std::pair{16, 70000}}) {
        for (char const* codec : {"rle ", "kry2"}) {
            platform::Movie movie(folder.file("large.mov"));
            try {
                // The constructor is expected to throw, so no Held comes into being and there is
                // nothing to release. Getting past this line is the failure.
                Held track(new QTICMVideoTrack(
                    0, KryRectCreate(0, 0, width, height), 0, k32BGRAPixelFormat, 4, &movie,
                    fourCharCode(reinterpret_cast<char const(&)[5]>(*codec)), 512, 10, nullptr));
                ADD_FAILURE() << width << " x " << height << " was accepted for " << codec;
            } catch (SetupException const& error) {
                EXPECT_NE(std::string(error.what())
                              .find("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is larger than a movie holds (65535 x 65535)"),
                          std::string::npos)
                    << error.what();
            }
        }
    }
}

// Flushing the track's data to disk completes it. A frame written after that adds nothing to the
// media but still moves the display time on, so three frames give 3 * 1001 = 3003. After
// unpauseTrack the next frame is stored again and the media grows by one frame's duration.
TEST(VideoTrackTest, FramesAfterCompletingAreDiscardedButTimeAdvances) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("v.mov"));
    Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, fourCharCode("rle "),
                                   1024, 80, nullptr));
    movie.beginWriting();
    track->startTrack();
    writeFrames(*track.track, 0, 2);
    track->flushTrackDataToDisk();
    int64_t media = track->media()->duration();
    writeFrames(*track.track, 2, 1);
    EXPECT_EQ(track->media()->duration(), media);
    EXPECT_EQ(track->nextDisplayTime(), 3 * kFrameDuration);
    track->unpauseTrack();
    writeFrames(*track.track, 3, 1);
    EXPECT_EQ(track->media()->duration(), media + kFrameDuration);
}

TEST(VideoTrackTest, AForcedTimeMakesAKeyFrame) {
    VtMediaLibTest::ScratchFolder folder;
    auto* file = new QTRecoveryWriterFile(folder.file("v.bif").c_str(), kFrameWidth, kFrameHeight);
    // The test's own retain spans the inner scope, so the recovery file outlives the track that
    // was handed it and is let go after the track.
    file->retain();
    {
        platform::Movie movie(folder.file("v.mov"));
        Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, fourCharCode("kry2"),
                                       512, 1000, file));
        // 2 * 1001 = 2002 is the exact start of frame 2, so that frame is forced. The next time,
        // 2003, falls inside frame 2 and must not turn frame 3 into a key frame.
        track->addTimeToForceKeyFrame(2 * kFrameDuration);
        track->addTimeToForceKeyFrame(2 * kFrameDuration + 1); // no frame starts there
        movie.beginWriting();
        track->startTrack();
        std::vector<uint32_t> flags;
        KryImage image(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
        for (int i = 0; i < 4; ++i) {
            paintFrameNumber(image, i);
            track->compressAndWriteKryImage(image, kFrameDuration);
            // Read after each frame because the track keeps the flags of the last sample alone.
            flags.push_back(track->lastSampleFlags());
        }
        // Zero marks a key frame. Frame 0 is one because nothing comes before it, frame 2 because
        // its time was forced.
        EXPECT_EQ(flags, (std::vector<uint32_t>{0, kMediaSampleNotSync, 0, kMediaSampleNotSync}));
    }
    file->release();
}

TEST(VideoTrackTest, RecoveryRecordsOfARawTrackPointAtItsSamples) {
    VtMediaLibTest::ScratchFolder folder;
    auto* file = new QTRecoveryWriterFile(folder.file("v.bif").c_str(), 320, 240);
    file->retain();
    auto description = std::make_shared<SampleDescription const>(
        SampleDescription::image(fourCharCode("kry2"), 320, 240, 32));
    // Different lengths and fill bytes tell the two samples apart when their places in the movie
    // file are checked at the end.
    std::vector<uint8_t> first(300, 7), second(200, 9);
    {
        platform::Movie movie(folder.file("v.mov"));
        Held track(new QTICMVideoTrack(&movie, KryRectCreate(5, 6, 320, 240), 4, file));
        track->setTrackLayer(-2);
        movie.beginWriting();
        track->startTrack();
        track->writeSample(first.data(), long(first.size()), 1001, description, 0, 0);
        track->writeSample(second.data(), long(second.size()), 1001, description, kMediaSampleNotSync, 0);
        // Pushes the samples out to the movie file. The movie is never finished here, and the
        // index still has to point at the right bytes.
        track->media()->flushData();
    }
    file->release();
    auto index = readAll(folder.file("v.bif"));
    auto movie = readAll(folder.file("v.mov"));
    size_t n = description->size();
    // A 12-byte file header, a 62-byte track record, then two sample records. The first is longer
    // by 4 bytes plus the n bytes of the sample description; the second uses the same description
    // and does not repeat it.
    ASSERT_EQ(index.size(), 12 + 62 + (44 + 4 + n) + 44);
    EXPECT_EQ(label(index, 12), "QTVH");
    EXPECT_EQ(le32(index, 16), 4u);
    EXPECT_EQ(le32(index, 20), 5u);
    EXPECT_EQ(le32(index, 24), 6u);
    EXPECT_EQ(le32(index, 28), 320u);
    // The matrix is stored in fixed point: 1.0 is 0x10000 with 16 fraction bits, while the last
    // column uses 30 fraction bits, so its 1.0 is 0x40000000. Nine elements of 4 bytes from 36 put
    // the ninth at 68.
    EXPECT_EQ(le32(index, 36), 0x10000u);    // matrix, first element
    EXPECT_EQ(le32(index, 68), 0x40000000u); // row 3, column 3
    // The layer is 16 bits with the low byte first. The cast brings back the sign: 0xFE and 0xFF
    // make 0xFFFE, which is -2.
    EXPECT_EQ(int16_t(index[72] | index[73] << 8), -2);
    // The track record ends at 12 + 62 = 74. The first sample record has 12 bytes before its
    // description, which puts the description at 86 and the fields after it at 86 + n.
    size_t d = 74 + 12 + n;
    EXPECT_EQ(std::vector<uint8_t>(index.begin() + 86, index.begin() + long(86 + n)), description->bytes());
    uint64_t offset = le64(index, d);
    EXPECT_EQ(le32(index, d + 8), 300u);
    EXPECT_EQ(le32(index, d + 32), 0u); // key frame
    // 36 bytes of fields follow the first description, then the second record starts. With no
    // description it has just 8 bytes ahead of the same fields, so its flags lie at 8 + 32 = 40.
    size_t r2 = d + 36;
    // The samples lie next to each other in the movie file, so the second begins 300 bytes after
    // the first.
    EXPECT_EQ(le64(index, r2 + 8), offset + 300);
    EXPECT_EQ(le32(index, r2 + 20), 1001u);
    EXPECT_EQ(le32(index, r2 + 40), kMediaSampleNotSync);
    // Ties the index to the real data: the byte at each recorded offset must be that sample's fill
    // value. An offset beyond the file makes at() throw instead of reading past the end.
    EXPECT_EQ(movie.at(offset), 7);
    EXPECT_EQ(movie.at(offset + 300), 9);
}

TEST(VideoTrackTest, AFailingInsertionIsRetriedTenUnitsShorterThenThrows) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("v.mov"));
    Held track(new QTICMVideoTrack(&movie, frameRect(), 0, nullptr));
    track->startTrack();
    testing::internal::CaptureStderr();
    // No sample was written, so there is no media to insert. The duration goes from 25 to 15, 5
    // and -5, with each shorter try logged to stderr, and then the exception gets out.
    EXPECT_THROW(track->insertMediaIntoTrackWithDuration({25, 30000, nullptr}), KryException);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("durationToInsert = 15;"), std::string::npos);
    EXPECT_NE(out.find("durationToInsert = 5;"), std::string::npos);
    EXPECT_NE(out.find("durationToInsert = -5;"), std::string::npos);
}

TEST(VideoTrackTest, MatrixDimensionsAndDuration) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("v.mov"));
    Held track(new QTICMVideoTrack(&movie, frameRect(), 0, nullptr));
    float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    track->setTrackMatrix(identity);
    auto const& m = track->track()->matrix().matrix;
    EXPECT_EQ(m[0], 0x10000);
    EXPECT_EQ(m[4], 0x10000);
    EXPECT_EQ(m[8], 0x40000000);
    // A fractional dimension comes back as a whole number, with 100.5 rounded up to 101.
    track->track()->setDimensions(100.5, 64);
    int w = 0, h = 0;
    track->getTrackDimensions(w, h);
    EXPECT_EQ(w, 101);
    EXPECT_EQ(h, 64);
    auto description = std::make_shared<SampleDescription const>(
        SampleDescription::image(fourCharCode("kry2"), kFrameWidth, kFrameHeight, 32));
    uint8_t byte = 0;
    movie.beginWriting();
    // 45000 units at 30000 a second are 1.5 seconds, yet the expected answer is 1.0: the duration
    // is reported in whole seconds, with the fraction dropped.
    track->writeSample(&byte, 1, 45000, description, 0, 0);
    EXPECT_EQ(track->getMediaDurationInSeconds(), 1.0);
}

TEST(VideoTrackTest, FlushesAtTheFirstSampleThenAtMostEveryTwoSeconds) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("v.mov"));
    Held track(new QTICMVideoTrack(&movie, frameRect(), 0, nullptr));
    // Nothing has been flushed yet, so a flush is due whatever the interval. flushDataHandler
    // notes the time, which makes the same question false straight afterwards.
    EXPECT_TRUE(track->shouldFlush(2));
    track->flushDataHandler();
    EXPECT_FALSE(track->shouldFlush(2));
    auto now = int32_t(std::time(nullptr));
    // The static form takes the time of the last flush and the interval, both in seconds. One
    // second gone is too few for an interval of two, and exactly two is enough.
    EXPECT_FALSE(KryQTTrack::shouldFlush(now - 1, 2));
    EXPECT_TRUE(KryQTTrack::shouldFlush(now - 2, 2));
}

TEST(VideoTrackTest, ScreenCodecFramesDecodeWithTheScreenCodec) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("v.mov");
    {
        platform::Movie movie(path);
        Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, fourCharCode("kryc"),
                                       512, 5, nullptr));
        movie.beginWriting();
        track->startTrack();
        writeFrames(*track.track, 0, 12);
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    VtMovieReadback::MovieFile movie(path, nullptr, false);
    EXPECT_EQ(movie.stream(0).codecpar->codec_tag, MKTAG('k', 'r', 'y', 'c'));
    // The codec comes from CreateKelo and has to go back through DeleteKelo, so the pointer
    // carries that function as its deleter.
    std::unique_ptr<VtScreenCodec::KeloH263, void (*)(VtScreenCodec::KeloH263*)> codec(
        VtScreenCodec::CreateKelo(2, 8, false), VtScreenCodec::DeleteKelo);
    codec->init(kFrameWidth, kFrameHeight, kFrameWidth * 4, VtScreenCodec::PixelFormatBGRA);
    KryImage picture(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
    size_t bytes = size_t(kFrameWidth) * kFrameHeight * 4;
    std::vector<int> numbers;
    // One decoder and one picture serve all the packets, since a frame may hold just the changes
    // from the one before. The packets must therefore be decoded in file order, with none skipped.
    movie.eachPacket([&](AVPacket& packet) {
        EXPECT_EQ(codec->tryDecompressFrame(packet.data, size_t(packet.size), picture.data(), bytes), 0);
        // The middle of each column tells one bit of the frame's number.
        int number = 0;
        // Eight columns of 16 pixels, highest bit first, read at x = 8, 24, 40 and so on. Frame 5
        // is 00000101, so columns 5 and 7 are bright and the loop builds 4 + 1.
        for (int bit = 0; bit < 8; ++bit)
            number =
                number << 1 |
                (picture.data()[(size_t(kFrameHeight / 2) * kFrameWidth + size_t(bit * 16 + 8)) * 4] > 128);
        numbers.push_back(number);
    });
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(VideoTrackTest, ATrackFromDialogSettingsUsesTheirCodec) {
    EXPECT_EQ(QTICMVideoTrack::newSCVideoSettingsFromUserDialog(), nullptr); // no dialog: as if cancelled
    VideoCompressionSettings chosen;
    chosen.codecType = fourCharCode("avc1");
    chosen.spatialQuality = 768;
    chosen.keyFrameInterval = 15;
    // The dialog is a callback shared by the whole process, and this one refers to the local
    // variable chosen. It is cleared again right after use, so that no later call can reach it.
    setVideoCompressionDialog([&] { return makeCompressionSettings(chosen); });
    QTAtomContainerRef settings = QTICMVideoTrack::newSCVideoSettingsFromUserDialog();
    setVideoCompressionDialog(nullptr);
    ASSERT_NE(settings, nullptr);

    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("v.mov");
    {
        platform::Movie movie(path);
        Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, *settings));
        movie.beginWriting();
        track->startTrack();
        writeFrames(*track.track, 0, 20);
        track->flushTrackDataToDisk();
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    MovieContents contents = readMovie(path);
    EXPECT_EQ(contents.videoCodecs, (std::vector<std::string>{"h264"}));
    EXPECT_EQ(contents.frames.size(), 20u);

    // Three bytes do not form a settings container. The constructor has to refuse them with an
    // exception rather than fall back on some default codec.
    QTAtomContainer garbage{{1, 2, 3}};
    VtMediaLibTest::ScratchFolder other;
    platform::Movie movie(other.file("v.mov"));
    EXPECT_THROW(QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, garbage), SetupException);
}

TEST(VideoTrackTest, FramesInAnotherTimeScaleAreConverted) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("v.mov"));
    Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, fourCharCode("rle "),
                                   1024, 30, nullptr));
    movie.beginWriting();
    track->startTrack();
    KryImage image(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
    testing::internal::CaptureStderr();
    // 20 units at 600 a second are 1/30 of a second, or 1000 units at 30000. The two frames thus
    // end at 2000, for the display time and the media alike.
    track->writeICMFrame(image.getCVPixelBuffer(), 0, 20, 600, 0, nullptr);
    track->writeICMFrame(image.getCVPixelBuffer(), 20, 20, 600, 0, nullptr);
    std::string out = testing::internal::GetCapturedStderr();
    std::string const converting =
        "Veltrano [warn] Converting time scale from 600 to 30000 in QTICMVideotrack, "
        "may have incorrect time values\n";
    // The text must match exactly, so this also shows that the warning comes once per frame and
    // that nothing else is logged.
    EXPECT_EQ(out, converting + converting);
    EXPECT_EQ(track->nextDisplayTime(), 2000);
    EXPECT_EQ(track->media()->duration(), 2000);
}

// Finishing reads the written file back box by box. A box whose 64-bit size carries the position
// round to where the walk began (here planted at the head of the file while the movie was being
// written) ends the walk instead of looping for ever: the movie resource is then not found at the
// end, and finishing says so.
TEST(VideoTrackTest, FinishingWalksOnlyBoxesThatLieInsideTheFile) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("v.mov");
    platform::Movie movie(path);
    Held track(new QTICMVideoTrack(0, frameRect(), 0, k32BGRAPixelFormat, 4, &movie, fourCharCode("rle "),
                                   512, 10, nullptr));
    movie.beginWriting();
    track->startTrack();
    writeFrames(*track.track, 0, 2);
    track->flushTrackDataToDisk();
    // The head of the file must be on disk before it is read and overwritten below.
    track->media()->flushData();

    std::vector<uint8_t> const head = readAll(path);
    ASSERT_GE(head.size(), 36u);
    // The media data starts at 28, after the file type and a spare box: room for the two boxes planted.
    ASSERT_EQ(std::string(head.begin() + 32, head.begin() + 36), "mdat");
    // A spare box of 8 bytes, then one whose size field of 1 says that a 64-bit size follows. That
    // size is 2^64 - 8, so from position 8 the sum wraps to 0. The 24 bytes end before offset 28,
    // which leaves the media data's own header untouched.
    std::vector<uint8_t> const planted = {0,   0,   0,   8,   'f',  'r',  'e',  'e',  0,    0,    0,    1,
                                          'f', 'r', 'e', 'e', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf8};
    {
        // Opening for both reading and writing keeps the contents and overwrites in place, where
        // output alone would empty the file. The scope closes the stream, so the bytes are written
        // out before finish reads them.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.write(reinterpret_cast<char const*>(planted.data()), std::streamsize(planted.size()));
    }
    track->insertMediaIntoTrackWithMediaDuration();
    try {
        movie.finish();
        ADD_FAILURE() << "finished a movie whose boxes run outside the file";
    } catch (platform::MovieError const& error) {
        EXPECT_EQ(std::string(error.what()), "the movie resource of " + path + " is not at its end");
    }
    std::vector<uint8_t> const finished = readAll(path);
    // The planted bytes are still at the head, so finishing did walk over them and did not rewrite
    // that part of the file.
    EXPECT_TRUE(std::equal(planted.begin(), planted.end(), finished.begin()));
}
