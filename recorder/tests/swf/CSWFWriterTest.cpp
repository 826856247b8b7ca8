/*
 * Feeds pictures to the movie writer and checks the finished SWF, both tag by tag and by replaying
 * it in a small player. Pictures pass through write(), which hands them over bottom-up, and
 * finish() closes the movie, destroys the writer and parses the output. The first frame is placed
 * whole at depth 1; a later change becomes a shape of tiles at the next depth, and placements it
 * covers are removed. Character ids are process-wide and restarted around each test, which is why
 * exact ids such as 1501 can be expected. The last tests cover missing paths, missing frames and
 * the format's 16-bit limits.
 */
#include "recorder/swf/CSWFWriter.h"

#include "recorder/swf/FSWFStream.h"
#include "swf/SwfTestReader.h"
#include "swf/SwfTestSupport.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using SwfTest::Picture;
namespace fs = std::filesystem;

namespace {

// A writer into a fresh folder, without the player template (its tags are the merge's business).
struct WriterFixture : ::testing::Test {
    void SetUp() override {
        FCharacterIds::Restart();
        folder = KryCaptureTest::freshTestFolder(
            std::string("swf-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "resources");
        resources = std::make_unique<SwfTest::ResourcesFolder>(folder / "resources");
        output = (folder / "movie.swf").string();
        writer = std::make_unique<CSWFWriter>();
        writer->setOutputPath(VtBase::CString(output.c_str()));
        writer->setConfigFlag(false);
        // A failed assertion here keeps the test body from running with a writer that is not open.
        ASSERT_EQ(writer->open(), 0);
    }
    void TearDown() override { FCharacterIds::Restart(); }

    // A positive height tells the writer that the rows come bottom-up.
    void write(Picture const& picture) {
        auto rows = picture.bottomUp();
        writer->writeVideoFrame(rows.data(), picture.width, picture.height, 4, int(rows.size()));
    }
    SwfTest::Movie finish() {
        // The result is checked here, which a destructor could not report. Afterwards the writer
        // is null, so a test calls finish() once, after its last write.
        EXPECT_EQ(writer->finishMovie(), 0);
        writer.reset();
        auto movie = SwfTest::readMovie(output);
        EXPECT_TRUE(movie.ok) << movie.error;
        return movie;
    }
    // The tags of frame `index` (0-based): those before its ShowFrame.
    static std::vector<SwfTest::Tag const*> frameTags(SwfTest::Movie const& movie, int index) {
        // The pointers refer to tags inside the movie, so the movie must outlive the result.
        std::vector<SwfTest::Tag const*> tags;
        int frame = 0;
        for (auto const& tag : movie.tags) {
            if (tag.code == 1) {
                // ShowFrame ends a frame: the first one met closes frame 0. The ShowFrame itself
                // is not part of the result.
                if (frame++ == index)
                    return tags;
                continue;
            }
            if (frame == index)
                tags.push_back(&tag);
        }
        // Reached when the movie has too few ShowFrames; the result is then empty or holds the
        // tags after the last one.
        return tags;
    }
    static std::vector<SwfTest::Tag const*> only(std::vector<SwfTest::Tag const*> const& tags, int code) {
        std::vector<SwfTest::Tag const*> found;
        for (auto const* tag : tags)
            if (tag->code == code)
                found.push_back(tag);
        return found;
    }

    fs::path folder;
    std::unique_ptr<SwfTest::ResourcesFolder> resources;
    std::string output;
    std::unique_ptr<CSWFWriter> writer;
};

TEST_F(WriterFixture, TheFirstFrameIsOneBitmapOneShapeAndOnePlacement) {
    Picture picture(640, 480);
    picture.fill(100, 50, 300, 200, 0xFF0000);
    write(picture);
    write(picture); // unchanged: a ShowFrame alone
    auto const movie = finish();

    EXPECT_EQ(movie.signature, "FWS");
    EXPECT_EQ(movie.version, 8);
    EXPECT_EQ(movie.frameCount, 2);
    EXPECT_EQ(movie.frameRate, 10);
    EXPECT_EQ(movie.xmax, 12800);
    // The stage is 18 pixels taller than the picture: 498 * 20 = 9960 twips.
    EXPECT_EQ(movie.ymax, (480 + 18) * 20);

    auto const first = frameTags(movie, 0);
    ASSERT_GE(first.size(), 6u);
    // The sound head, the movie variable of the frame rate, then the unscaled stage.
    EXPECT_EQ(first[0]->code, 45);
    // The last two bytes are the samples per block, low byte first: 0x089D = 2205, a tenth of a
    // second at 22050 Hz and so one frame at 10 frames a second.
    EXPECT_EQ(first[0]->body, (std::vector<uint8_t>{0x0A, 0x1A, 0x9D, 0x08}));
    EXPECT_EQ(first[1]->code, 12);
    EXPECT_EQ(first[1]->body.size(), 22u);
    // A push (0x96) at the start and a variable assignment (0x1D) just before the closing zero
    // byte.
    EXPECT_EQ(first[1]->body[0], 0x96);
    EXPECT_EQ(first[1]->body[20], 0x1D);
    EXPECT_EQ(first[2]->code, 12);
    EXPECT_EQ(first[2]->body.back(), 0x00);
    // The stage setting ends by assigning an object's member (0x4F), followed by the closing zero.
    EXPECT_EQ(first[2]->body[first[2]->body.size() - 2], 0x4F);

    auto const bitmaps = only(first, 36);
    auto const shapes = only(first, 32);
    auto const places = only(first, 26);
    ASSERT_EQ(bitmaps.size(), 1u);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(places.size(), 1u);
    uint16_t bitmapId = 0;
    auto const bitmap = SwfTest::readBitmap(*bitmaps[0], &bitmapId);
    EXPECT_EQ(bitmap.format, 5);
    EXPECT_EQ(bitmap.width, 640);
    EXPECT_EQ(bitmap.height, 480);
    EXPECT_EQ(bitmapId, 1502);
    // A, R, G, B of the red square's corner.
    uint8_t const* corner = bitmap.data.data() + (50 * 640 + 100) * 4;
    EXPECT_EQ((std::vector<uint8_t>(corner, corner + 4)), (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00}));

    auto const shape = SwfTest::readShape(*shapes[0]);
    EXPECT_EQ(shape.id, 1501);
    EXPECT_EQ((std::vector<int32_t>{shape.xmin, shape.ymin, shape.xmax, shape.ymax}),
              (std::vector<int32_t>{0, 0, 12800, 9600}));
    ASSERT_EQ(shape.fills.size(), 1u);
    EXPECT_EQ(shape.fills[0].type, 0x41);
    EXPECT_EQ(shape.fills[0].bitmapId, 1502);
    // A 16.16 fixed-point number: 0x14 is 20, so one bitmap pixel covers 20 twips.
    EXPECT_EQ(shape.fills[0].scaleX, 0x140000);
    auto const place = SwfTest::readPlace(*places[0]);
    // Flags 0x06 mean a new character with a matrix, not a move of one already placed.
    EXPECT_EQ(place.flags, 0x06);
    EXPECT_EQ(place.depth, 1);
    EXPECT_EQ(place.id, 1501);

    // The unchanged frame adds nothing but the merge's variables.
    for (auto const* tag : frameTags(movie, 1))
        EXPECT_EQ(tag->code, 12);
}

// A set of pixels changed in one step and the tiles expected for it, in pixels with right and
// bottom exclusive, listed in the order in which the shape must hold them.
struct ChangeCase {
    char const* name;
    std::vector<std::pair<int, int>> pixels;
    std::vector<std::array<int, 4>> tiles; // x0, y0, x1, y1
};

class ChangedRectangles : public WriterFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedRectangles, ChangedPixelsBecomeTilesOfOneShape) {
    Picture picture(320, 240);
    write(picture);
    // Distinct colours: equal tiles would share one bitmap.
    uint32_t color = 0xFFFFFF;
    for (auto const& [x, y] : GetParam().pixels)
        picture.set(x, y, color--);
    write(picture);
    auto const movie = finish();
    auto const second = frameTags(movie, 1);
    auto const shapes = only(second, 32);
    ASSERT_EQ(shapes.size(), 1u);
    auto const shape = SwfTest::readShape(*shapes[0]);
    // Stops before the loop, which indexes the expected tiles by the shape's rectangles.
    ASSERT_EQ(shape.rects.size(), GetParam().tiles.size());
    EXPECT_EQ(only(second, 36).size(), GetParam().tiles.size());
    for (size_t i = 0; i < shape.rects.size(); ++i) {
        auto const& r = shape.rects[i];
        EXPECT_EQ((std::array<int, 4>{r.x0 / 20, r.y0 / 20, r.x1 / 20, r.y1 / 20}), GetParam().tiles[i]);
        // Fill numbers in a shape start at 1, as 0 means no fill, while the vector starts at 0.
        auto const& fill = shape.fills.at(size_t(r.fill - 1));
        // The bitmap's origin must lie on the tile's corner, or the tile would show the wrong part
        // of it.
        EXPECT_EQ(fill.translateX, r.x0);
        EXPECT_EQ(fill.translateY, r.y0);
    }
    auto const place = SwfTest::readPlace(*only(second, 26).at(0));
    EXPECT_EQ(place.depth, 2);
}

// TwoCorners and FourQuadrants show that distant changes are split and each tile shrinks to its
// changed pixel. The quadrants come left to right, then top to bottom.
INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedRectangles,
    ::testing::Values(ChangeCase{"OnePixel", {{10, 20}}, {{10, 20, 11, 21}}},
                      // Wider than 96 but under 5 high: one tile.
                      ChangeCase{"WideAndThin", {{0, 0}, {200, 0}}, {{0, 0, 201, 1}}},
                      ChangeCase{"TwoCorners", {{0, 0}, {200, 200}}, {{0, 0, 1, 1}, {200, 200, 201, 201}}},
                      ChangeCase{"FourQuadrants",
                                 {{0, 0}, {150, 0}, {0, 150}, {150, 150}},
                                 {{0, 0, 1, 1}, {150, 0, 151, 1}, {0, 150, 1, 151}, {150, 150, 151, 151}}}),
    [](auto const& info) { return std::string(info.param.name); });

// Frame 1 shows the caret and frame 2 the background again, each with a new bitmap. Frame 3
// repeats the pixels of frame 1, so it needs a new shape and placement but no third caret bitmap.
TEST_F(WriterFixture, ABlinkingCaretReusesItsBitmap) {
    Picture off(200, 100), on(200, 100);
    on.fill(50, 40, 52, 56, 0x000000);
    write(off);
    write(on);
    write(off);
    write(on);
    auto const movie = finish();
    auto bitmapIdIn = [&](int frame) {
        auto const shape = SwfTest::readShape(*only(frameTags(movie, frame), 32).at(0));
        return shape.fills.at(0).bitmapId;
    };
    EXPECT_EQ(only(frameTags(movie, 1), 36).size(), 1u);
    EXPECT_EQ(only(frameTags(movie, 2), 36).size(), 1u);
    EXPECT_EQ(only(frameTags(movie, 3), 36).size(), 0u);
    EXPECT_EQ(bitmapIdIn(3), bitmapIdIn(1));
    EXPECT_EQ(only(frameTags(movie, 3), 32).size(), 1u);
    EXPECT_EQ(SwfTest::readPlace(*only(frameTags(movie, 3), 26).at(0)).depth, 4);
}

TEST_F(WriterFixture, ACoveredPlacementIsRemovedInTheSameFrame) {
    Picture picture(200, 100);
    write(picture);
    picture.fill(10, 10, 20, 20, 0x00FF00);
    write(picture); // depth 2
    picture.fill(5, 5, 30, 30, 0x0000FF);
    write(picture); // depth 3 covers depth 2
    picture.fill(0, 0, 200, 100, 0x123456);
    write(picture); // depth 4 covers everything
    auto const movie = finish();
    auto removed = [&](int frame) {
        std::vector<int> depths;
        // The body of a RemoveObject2 tag (28) is just the depth, low byte first.
        for (auto const* tag : only(frameTags(movie, frame), 28))
            depths.push_back(tag->body[0] | tag->body[1] << 8);
        return depths;
    };
    // The small square leaves most of the first picture visible, so depth 1 has to stay.
    EXPECT_TRUE(removed(1).empty());
    EXPECT_EQ(removed(2), std::vector<int>{2});
    EXPECT_EQ(removed(3), (std::vector<int>{1, 3}));
    SwfTest::Player player(movie);
    // After each frame the list holds depth 1, then 1 and 2, then 1 and 3, and finally 4 alone.
    EXPECT_EQ(player.displayListSizes(), (std::vector<int>{1, 2, 2, 1}));
}

// Starts from noise and paints one to four random rectangles a frame, so that splitting, bitmap
// reuse and removal of covered placements are tested together. The replayed movie must match each
// picture pixel by pixel.
TEST_F(WriterFixture, EveryFrameComposesToThePictureItWasGiven) {
    std::vector<Picture> pictures;
    Picture picture(257, 131);
    uint32_t seed = 7;
    // A fixed seed instead of a random one keeps a failure repeatable. The unsigned product wraps,
    // which is well defined.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, next() & 0xFFFFFF);
    for (int frame = 0; frame < 12; ++frame) {
        for (int k = 0; k < frame % 4 + 1; ++k) {
            int const x0 = int(next() % 250), y0 = int(next() % 125);
            // Rectangles are clipped to the 257 x 131 picture: one starting at x 249 with width
            // 120 ends at 257.
            picture.fill(x0, y0, std::min(257, x0 + int(next() % 120) + 1),
                         std::min(131, y0 + int(next() % 60) + 1), next() & 0xFFFFFF);
        }
        pictures.push_back(picture);
        write(picture);
    }
    auto const movie = finish();
    SwfTest::Player player(movie);
    // The comparison below indexes the player's frames, so their number must be right first.
    ASSERT_EQ(player.frames(), int(pictures.size()));
    for (size_t f = 0; f < pictures.size(); ++f) {
        // Counting the wrong pixels gives one message a frame instead of up to 33667.
        int wrong = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                wrong += player.frame(int(f))[size_t(y) * size_t(player.width()) + size_t(x)] !=
                         pictures[f].rgb(x, y);
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

TEST_F(WriterFixture, TopDownRowsGiveTheSameMovie) {
    Picture picture(64, 48);
    picture.fill(0, 0, 64, 1, 0xFF0000); // top row red
    // The negative height marks the rows as top-down, so the picture's own memory is passed
    // without bottomUp().
    writer->writeVideoFrame(picture.bgra.data(), 64, -48, 4, int(picture.bgra.size()));
    picture.fill(60, 40, 64, 48, 0x00FF00);
    writer->writeVideoFrame(picture.bgra.data(), 64, -48, 4, int(picture.bgra.size()));
    auto const movie = finish();
    SwfTest::Player player(movie);
    ASSERT_EQ(player.frames(), 2);
    EXPECT_EQ(player.frame(0)[0], 0xFF0000u);
    // The bottom right pixel. If the sign of the height were ignored, the green block would end up
    // at the top and the tile below would span rows 0 to 8.
    EXPECT_EQ(player.frame(1)[47 * 64 + 63], 0x00FF00u);
    auto const shape = SwfTest::readShape(*only(frameTags(movie, 1), 32).at(0));
    EXPECT_EQ(
        (std::array<int, 4>{shape.rects[0].x0, shape.rects[0].y0, shape.rects[0].x1, shape.rects[0].y1}),
        (std::array<int, 4>{60 * 20, 40 * 20, 64 * 20, 48 * 20}));
}

// A changed area of 3 x 3 pixels touches the right and bottom edges of a 40 x 30 picture. Its size
// is made even, but there is no room outward, so columns 37 to 39 become 36 to 39 and rows 27 to
// 29 become 26 to 29.
TEST_F(WriterFixture, ASixteenBitChangeAtTheCornerGrowsToEvenSizeInward) {
    int const w = 40, h = 30;
    std::vector<uint8_t> pixels(size_t(w) * h * 2, 0x11);
    writer->writeVideoFrame(pixels.data(), w, h, 2, int(pixels.size()));
    // Picture rows 27-29, columns 37-39: memory rows 0-2 (bottom-up).
    for (int row = 0; row < 3; ++row)
        for (int x = 37; x < 40; ++x)
            pixels[size_t(row) * w * 2 + size_t(x) * 2] = 0x77;
    writer->writeVideoFrame(pixels.data(), w, h, 2, int(pixels.size()));
    auto const movie = finish();
    auto const second = frameTags(movie, 1);
    // Tag 20 is the bitmap without alpha; the 32-bit frames use tag 36.
    auto const bitmaps = only(second, 20);
    ASSERT_EQ(bitmaps.size(), 1u);
    uint16_t id = 0;
    auto const bitmap = SwfTest::readBitmap(*bitmaps[0], &id);
    EXPECT_EQ(bitmap.format, 4);
    EXPECT_EQ(bitmap.width, 4);
    EXPECT_EQ(bitmap.height, 4);
    auto const shape = SwfTest::readShape(*only(second, 32).at(0));
    EXPECT_EQ((std::array<int, 4>{shape.rects[0].x0 / 20, shape.rects[0].y0 / 20, shape.rects[0].x1 / 20,
                                  shape.rects[0].y1 / 20}),
              (std::array<int, 4>{36, 26, 40, 30}));
    // 15-bit pixels are stored big-endian.
    EXPECT_EQ(bitmap.data[0], 0x11);
    EXPECT_EQ(bitmap.data[2 * 1 + 1], 0x11);
    // Row 1, column 1 of the tile is the first changed pixel. Its value is 0x1177, given as 77 11
    // in memory and stored as 11 77, so the changed byte comes second.
    EXPECT_EQ(bitmap.data[(1 * 4 + 1) * 2 + 1], 0x77);
}

TEST_F(WriterFixture, ExtraShowFramesAndSoundBlocks) {
    Picture picture(32, 16);
    write(picture);
    // Zero and negative counts add nothing; with the picture's own frame and the two extra ones
    // the movie has three.
    writer->addShowFrames(0);
    writer->addShowFrames(-3);
    writer->addShowFrames(2);
    std::vector<int16_t> loud(2205, 12000);
    // The length is in bytes: 4410 bytes are 2205 samples, exactly one block.
    writer->writeAudioSamples(loud.data(), 4410);
    writer->writeAudioSamples(loud.data(), 1000); // the rest of the block is silence
    auto const movie = finish();
    EXPECT_EQ(movie.frameCount, 3);
    auto const blocks = movie.tagsOf(19);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[0]->longForm);
    auto const full = SwfTest::decodeAdpcm(blocks[0]->body, 1, 2205);
    auto const padded = SwfTest::decodeAdpcm(blocks[1]->body, 1, 2205);
    // ADPCM is lossy, so the decoded samples are compared with a tolerance.
    EXPECT_NEAR(full[2204], 12000, 1500);
    // The 1000 bytes hold 500 samples, so sample 400 is still loud and the last one is padding.
    EXPECT_NEAR(padded[400], 12000, 1500);
    EXPECT_NEAR(padded[2204], 0, 300);
    // 3 bits per code: 2 bits of code size, one 22-bit packet head and 2204 codes.
    EXPECT_EQ(blocks[0]->body.size(), size_t((2 + 22 + 2204 * 3 + 7) / 8));
    // The code size is stored less two, so 1 stands for 3 bits.
    EXPECT_EQ(blocks[0]->body[0] >> 6, 1);
}

// While recording, the frames go to a second file named after the output. Leaving the inner scope
// destroys the writer, which must complete the movie without a call to finishMovie() and delete
// that second file.
TEST(CSWFWriterPaths, TheVideoOnlyMovieSitsBesideTheOutputAndGoesAway) {
    auto const folder = KryCaptureTest::freshTestFolder("swf-paths");
    SwfTest::ResourcesFolder resources(folder);
    std::string const output = (folder / "b.swf").string();
    {
        CSWFWriter writer;
        EXPECT_EQ(writer.setOutputPath(VtBase::CString(output.c_str())), 1);
        writer.open();
        EXPECT_TRUE(fs::exists(output + "VidOnly.swf"));
        EXPECT_EQ(fs::file_size(output + "VidOnly.swf"), 0u);
        Picture picture(8, 8);
        auto rows = picture.bottomUp();
        writer.writeVideoFrame(rows.data(), 8, 8, 4, int(rows.size()));
    }
    EXPECT_FALSE(fs::exists(folder / "b.swfVidOnly.swf"));
    EXPECT_TRUE(SwfTest::readMovie(output).ok);
}

TEST(CSWFWriterPaths, WithoutAPathOrAFrameThereIsNoMovie) {
    auto const folder = KryCaptureTest::freshTestFolder("swf-nothing");
    SwfTest::ResourcesFolder resources(folder);
    {
        CSWFWriter writer;
        // Without a path open() fails, and frames written after that are neither counted nor
        // stored.
        EXPECT_EQ(writer.open(), 123);
        uint8_t pixels[16] = {};
        EXPECT_EQ(writer.writeVideoFrame(pixels, 2, 2, 4, 16), 0);
        EXPECT_EQ(writer.frameCounter(), 0);
    }
    // Checked after the writer's destruction, since the destructor must not create a file either.
    EXPECT_TRUE(fs::is_empty(folder));

    std::string const output = (folder / "empty.swf").string();
    CSWFWriter opened;
    opened.setOutputPath(VtBase::CString(output.c_str()));
    opened.open();
    // There is a path but no frame, so nothing can be merged; the failure is reported and the
    // empty video-only file remains.
    EXPECT_EQ(opened.finishMovie(), CSWFWriter::kMergeFailed);
    EXPECT_EQ(fs::file_size(output + "VidOnly.swf"), 0u);
}

TEST_F(WriterFixture, AMovieOutOfCharacterIdsEndsCleanly) {
    // Ids for the first frame (shape, bitmap) and one more changed frame of one tile, then none.
    FCharacterIds::Restart(65535 - 4);
    Picture picture(16, 16);
    write(picture);
    picture.set(1, 1, 0xFFFFFF);
    write(picture);
    picture.set(2, 2, 0xFF00FF);
    // The message is expected from the next write, so capturing starts before it.
    testing::internal::CaptureStderr();
    write(picture);
    write(picture);
    // Once the movie is full, extra frames and sound are dropped like pictures, so both counts
    // below stay as they were after the second frame.
    writer->addShowFrames(3);
    std::vector<int16_t> sound(2205, 0);
    writer->writeAudioSamples(sound.data(), 4410);
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("SWF movie is full"), std::string::npos);
    EXPECT_TRUE(writer->full());
    // finish() also expects success: a full movie is still completed and readable.
    auto const movie = finish();
    EXPECT_EQ(movie.frameCount, 2);
    EXPECT_TRUE(movie.tagsOf(19).empty());
    SwfTest::Player player(movie);
    EXPECT_EQ(player.frames(), 2);
}

// The frame count in an SWF header has 16 bits. One frame plus 70000 repeats would be 70001, so
// the writer must stop at 65535, and the number of ShowFrame tags must agree with the header.
TEST_F(WriterFixture, AMovieOutOfFramesEndsAtTheLastOneItCanCount) {
    Picture picture(16, 16);
    write(picture);
    testing::internal::CaptureStderr();
    writer->addShowFrames(70000);
    write(picture);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SWF movie is full"), std::string::npos);
    auto const movie = finish();
    EXPECT_EQ(movie.frameCount, 65535);
    EXPECT_EQ(int(movie.tagsOf(1).size()), 65535);
}

} // namespace
