/*
 * Adds buttons to a small finished recording and checks the SWF tags they turn into. The fixture
 * writes three frames that differ, a test adds its buttons, and finish() destroys the writer,
 * which completes the movie on disk so that it can be read back. Character ids come from a counter
 * shared by the whole process, so it is restarted around each test; the fixed bitmap id 1502
 * depends on that. Positions are given in pixels and read back in twips, 20 to a pixel.
 */
#include "recorder/swf/CSWFWriter.h"
#include "swf/SwfTestReader.h"
#include "swf/SwfTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct ButtonFixture : ::testing::Test {
    // The output path has to be set before open().
    void SetUp() override {
        FCharacterIds::Restart();
        folder = KryCaptureTest::freshTestFolder(
            std::string("swf-button-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        resources = std::make_unique<SwfTest::ResourcesFolder>(folder);
        output = (folder / "buttons.swf").string();
        writer = std::make_unique<CSWFWriter>();
        writer->setOutputPath(VtBase::CString(output.c_str()));
        writer->open();
        SwfTest::Picture picture(200, 100);
        for (int frame = 0; frame < 3; ++frame) {
            // A new square in a new colour makes each frame a real change, so the three frames
            // take depths 1 to 3 and the first three shapes. The tests count on both.
            picture.fill(frame * 10, 0, frame * 10 + 5, 5, 0xFF0000 + uint32_t(frame));
            auto rows = picture.bottomUp();
            writer->writeVideoFrame(rows.data(), 200, 100, 4, int(rows.size()));
        }
    }
    void TearDown() override { FCharacterIds::Restart(); }

    // The rectangle spans x 10 to 110 and y 10 to 50, which is 200 to 2200 by 200 to 1000 twips.
    // The target matters to the kind that jumps to a frame.
    uint16_t add(int kind, int oval, int target = 0) {
        return writer->addButton(writer->tagStream(), 0, SWFPixelRect{10, 10, 110, 50}, kind, 1502, 1502,
                                 1502, 32, oval, FColor{0, 0, 0xFF, 0xFF}, target);
    }
    // No button can be added after this, as the writer is gone.
    SwfTest::Movie finish() {
        writer.reset();
        auto movie = SwfTest::readMovie(output);
        EXPECT_TRUE(movie.ok) << movie.error;
        return movie;
    }
    // Tag 34 is DefineButton2, whose body starts with the button's id, low byte first.
    static SwfTest::Tag const* button(SwfTest::Movie const& movie, uint16_t id) {
        for (auto const* tag : movie.tagsOf(34))
            if ((tag->body[0] | tag->body[1] << 8) == id)
                return tag;
        return nullptr;
    }
    // The actions of the button's single condition.
    static std::vector<uint8_t> actions(SwfTest::Tag const& tag) {
        // The offset follows the two id bytes and one flag byte and is counted from its own
        // position; 0 means the button has no actions.
        size_t const offsetField = 3;
        size_t const offset = tag.body[offsetField] | tag.body[offsetField + 1] << 8;
        if (offset == 0)
            return {};
        size_t const condition = offsetField + offset;
        EXPECT_EQ(tag.body[condition] | tag.body[condition + 1] << 8, 0); // the last condition
        EXPECT_EQ(tag.body[condition + 2], 0x08);                         // released over the button
        EXPECT_EQ(tag.body[condition + 3], 0x00);
        // Two size bytes and two condition bytes come first. As the condition is the last one, its
        // actions run to the end of the tag.
        return std::vector<uint8_t>(tag.body.begin() + long(condition + 4), tag.body.end());
    }

    fs::path folder;
    std::unique_ptr<SwfTest::ResourcesFolder> resources;
    std::string output;
    std::unique_ptr<CSWFWriter> writer;
};

TEST_F(ButtonFixture, AnOvalStartsAtItsFortyFiveDegreePointAndCloses) {
    add(7, 1);
    auto const movie = finish();
    int ovals = 0;
    for (auto const* tag : movie.tagsOf(32)) {
        auto const shape = SwfTest::readShape(*tag);
        // A shape starting at 190 twips belongs to the button: its left edge, 200, less a margin
        // of 10.
        if (shape.xmin != 10 * 20 - 10)
            continue;
        ++ovals;
        // The centre is (1200, 600) and the radii are 1000 and 400. At 45 degrees that gives 1200
        // + 707 = 1907 and 600 + 282 = 882.
        EXPECT_EQ(shape.startX, 200 + 1707);
        EXPECT_EQ(shape.startY, 200 + 682);
        // The curve pieces are rounded to whole twips, so the outline may miss its start by a few.
        EXPECT_LE(std::abs(shape.edgeSumX), 8);
        EXPECT_LE(std::abs(shape.edgeSumY), 8);
        EXPECT_EQ((std::vector<int>{shape.xmin, shape.ymin, shape.xmax, shape.ymax}),
                  (std::vector<int>{190, 190, 2210, 1010}));
    }
    EXPECT_EQ(ovals, 4);
}

TEST_F(ButtonFixture, ARectangleButtonIsClosedAndFilledByItsBitmap) {
    add(7, 0);
    auto const movie = finish();
    // Shapes 0 to 2 are those of the three frames, so index 3 is the button's first.
    auto const shape = SwfTest::readShape(*movie.tagsOf(32).at(3));
    EXPECT_EQ(shape.startX, 2200);
    EXPECT_EQ(shape.startY, 200);
    EXPECT_EQ(shape.edgeSumX, 0);
    EXPECT_EQ(shape.edgeSumY, 0);
    EXPECT_EQ(shape.fills.at(0).bitmapId, 1502);
    EXPECT_EQ(shape.fills.at(0).translateX, 200);
}

TEST_F(ButtonFixture, EachActionKindWritesItsActions) {
    uint16_t const play = add(6, 0);
    uint16_t const stop = add(7, 0);
    uint16_t const quiz = add(129, 0, 42);
    uint16_t const none = add(5, 0);
    auto const movie = finish();
    std::vector<uint8_t> const bInQuiz = {0x96, 9, 0, 0, 'b', 'I', 'n', 'Q', 'u', 'i', 'z', 0};
    std::vector<uint8_t> playActions = bInQuiz;
    // Reads bInQuiz, negates it twice to get a plain boolean, and if it is true jumps one byte,
    // over the play action 0x06 to the end. The button thus plays only outside a quiz.
    playActions.insert(playActions.end(), {0x1C, 0x12, 0x12, 0x9D, 2, 0, 1, 0, 0x06, 0x00});
    EXPECT_EQ(actions(*button(movie, play)), playActions);
    EXPECT_EQ(actions(*button(movie, stop)), (std::vector<uint8_t>{0x07, 0x00}));
    EXPECT_TRUE(actions(*button(movie, none)).empty());
    auto const quizActions = actions(*button(movie, quiz));
    ASSERT_GE(quizActions.size(), 8u);
    // Drops a value from the stack, goes to frame 42 and stops there.
    EXPECT_EQ((std::vector<uint8_t>(quizActions.end() - 8, quizActions.end())),
              (std::vector<uint8_t>{0x17, 0x81, 2, 0, 42, 0, 0x07, 0x00}));

    // Placed above every recorded frame, in the order they were added.
    std::vector<int> depths;
    for (auto const* tag : movie.tagsOf(26)) {
        auto const place = SwfTest::readPlace(*tag);
        // Flags 0x16 tell the buttons' placements from those of the frames, which carry 0x06.
        if (place.flags == 0x16)
            depths.push_back(place.depth);
    }
    EXPECT_EQ(depths, (std::vector<int>{4, 5, 6, 7}));
}

} // namespace
