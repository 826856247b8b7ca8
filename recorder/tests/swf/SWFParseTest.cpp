/*
 * Checks SWFParse by having it merge, walk and bit-read small files that the tests write into a
 * test folder. The merge tests build a movie with makeMovie and, where a player is wanted, a
 * template with makeTemplate, call MergePlayer, then parse the result with SwfTest::readMovie, a
 * separate reader, so a mistake shared by SWFParse's own reading and writing still shows.
 * MergeFixture supplies paths but creates no movie; a test that skips makeTemplate runs with no
 * player on disk. The two bit tests use no fixture and send their data through CFileSource and
 * back.
 */
#include "recorder/swf/SWFParse.h"

#include "recorder/swf/FSWFActions.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/FSWFTags.h"
#include "recorder/swf/MySWFRecords.h"
#include "support/TestFolder.h"
#include "swf/SwfTestReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

void writeBytes(fs::path const& path, std::vector<uint8_t> const& bytes) {
    // Opening for output truncates, so bad.swf, which is rewritten for each case, holds just the
    // new bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
}

// A movie of `frames` frames of 640 x 480 at 10 frames per second: a DoAction and a ShowFrame each.
void makeMovie(fs::path const& path, int frames) {
    FSWFStream stream;
    for (int i = 0; i < frames; ++i) {
        auto action = std::make_unique<FCTDoAction>();
        action->AddAction(std::make_unique<FActionStop>());
        stream.AppendTag(std::move(action));
        stream.AppendTag(std::make_unique<FCTShowFrame>());
    }
    // Sizes are in twips, 20 to the pixel, so 640 x 480 becomes 12800 x 9600. ASSERT_TRUE needs
    // this helper to return void, and on failure it leaves the helper, not the calling test.
    ASSERT_TRUE(stream.CreateMovie(path.string(), 640 * 20, 480 * 20, 10, 8));
}

// A template whose first tag is FileAttributes, then a shape, a placement and a ShowFrame.
void makeTemplate(fs::path const& path) {
    // The id counter is shared by the process; the restart gives the template the same ids
    // whatever ran before.
    FCharacterIds::Restart();
    FSWFStream stream;
    // The explicit length keeps the zero bytes. Built from the literal alone, the string would end
    // after its first byte.
    stream.AppendTag(std::make_unique<FDTCustomTag>(std::string("\x08\0\0", 3), 69));
    auto shape = std::make_unique<FDTDefineShape3>(FRect{0, 200, 0, 200});
    // The id has to be read before the move, which leaves shape null.
    uint16_t const id = shape->ID();
    stream.AppendTag(std::move(shape));
    // Flag 0x02 says that a character id follows, 0x04 a matrix.
    stream.AppendTag(std::make_unique<FCTPlaceObject2>(0x06, 65530, id, FMatrix()));
    stream.AppendTag(std::make_unique<FCTShowFrame>());
    ASSERT_TRUE(stream.CreateMovie(path.string(), 4000, 4000, 12, 8));
}

// Reads the value from a DoAction body that sets one variable. For "fps" the first push takes
// bytes 0 to 7 (action, two length bytes, type 0, three letters, a zero), so at is 8, the type
// byte of the float is at 11 and the value at 12 to 15.
float floatOf(std::vector<uint8_t> const& body, std::string const& name) {
    // push name; push float; set
    size_t const at = 4 + name.size() + 1;
    EXPECT_EQ(std::string(body.begin() + 4, body.begin() + 4 + long(name.size())), name);
    EXPECT_EQ(body[at + 3], 1);
    float value;
    // The value can start at an odd address, so it is copied out; the host must be little-endian
    // like the file.
    std::memcpy(&value, &body[at + 4], 4);
    return value;
}

struct MergeFixture : ::testing::Test {
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture don't meet in one
        // another's files.
        folder = KryCaptureTest::freshTestFolder(
            std::string("swfparse-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        movie = folder / "movie.swfVidOnly.swf";
        player = folder / "player.swf";
        output = folder / "movie.swf";
    }
    fs::path folder, movie, player, output;
};

TEST_F(MergeFixture, ThePlayerAndItsVariablesLandInTheSecondFrame) {
    makeMovie(movie, 3);
    makeTemplate(player);
    // An older, longer file at the output path is replaced, not written over.
    writeBytes(output, std::vector<uint8_t>(100000, 0xEE));
    // The 18 is added to the height, 480 to 498. The last argument decides styleWrapper: 0 gives 6
    // here, 1 gives 0 in the missing player test.
    ASSERT_TRUE(SWFParse::MergePlayer(player.string(), movie.string(), output.string(), 18, 0));
    auto const merged = SwfTest::readMovie(output.string());
    ASSERT_TRUE(merged.ok) << merged.error;
    EXPECT_EQ(merged.fileLength, merged.fileSize);
    // Five bits of width and four fields of 31 bits are 129 bits, rounded up to 17 bytes.
    EXPECT_EQ(merged.rectBytes, 17);
    EXPECT_EQ(merged.version, 8);
    EXPECT_EQ((merged.xmax - merged.xmin) / 20, 640);
    EXPECT_EQ((merged.ymax - merged.ymin) / 20, 498);
    // Still 3, because the template's own ShowFrame must not add a frame.
    EXPECT_EQ(merged.frameCount, 3);

    std::vector<int> codes;
    for (auto const& tag : merged.tags) {
        codes.push_back(tag.code);
        EXPECT_TRUE(tag.longForm || tag.code == 12) << tag.code;
    }
    // Frame 1; frame 2 with the four variables and the template's shape and placement (no
    // FileAttributes, no ShowFrame of its own); frame 3; End.
    EXPECT_EQ(codes, (std::vector<int>{12, 1, 12, 12, 12, 12, 12, 32, 26, 1, 12, 1, 0}));
    // tags[2] is the second frame's own DoAction, so the variables start at index 3.
    EXPECT_FLOAT_EQ(floatOf(merged.tags[3].body, "width"), 640.0f);
    EXPECT_FLOAT_EQ(floatOf(merged.tags[4].body, "height"), 480.0f);
    EXPECT_FLOAT_EQ(floatOf(merged.tags[5].body, "fps"), 10.0f);
    EXPECT_FLOAT_EQ(floatOf(merged.tags[6].body, "styleWrapper"), 6.0f);
    EXPECT_EQ(merged.tags[1].body.size(), 0u);
    auto const bytes = SwfTest::fileBytes(output.string());
    // ShowFrame of the first frame, in the long form.
    size_t const firstShowFrame = 8 + 17 + 4 + 6 + merged.tags[0].body.size();
    // Code 1 shifted left by 6 is 0x40; with the long form mark 0x3F it becomes 0x7F, and a 32-bit
    // length of zero follows.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + long(firstShowFrame),
                                    bytes.begin() + long(firstShowFrame) + 6)),
              (std::vector<uint8_t>{0x7F, 0x00, 0, 0, 0, 0}));
}

TEST_F(MergeFixture, AOneFrameMovieGetsNoPlayer) {
    makeMovie(movie, 1);
    makeTemplate(player);
    ASSERT_TRUE(SWFParse::MergePlayer(player.string(), movie.string(), output.string(), 18, 1));
    auto const merged = SwfTest::readMovie(output.string());
    ASSERT_TRUE(merged.ok) << merged.error;
    // DoAction, ShowFrame and End: variables and player go into a second frame, which this movie
    // lacks.
    EXPECT_EQ(merged.tags.size(), 3u);
}

TEST_F(MergeFixture, AMissingPlayerLeavesTheVariablesAndTheFrames) {
    makeMovie(movie, 2);
    ASSERT_TRUE(
        SWFParse::MergePlayer((folder / "none.swf").string(), movie.string(), output.string(), 18, 1));
    auto const merged = SwfTest::readMovie(output.string());
    ASSERT_TRUE(merged.ok) << merged.error;
    // The movie's own two DoActions plus four variables; styleWrapper is the last of the six.
    EXPECT_EQ(merged.tagsOf(12).size(), 6u);
    EXPECT_FLOAT_EQ(floatOf(merged.tagsOf(12)[5]->body, "styleWrapper"), 0.0f);
    // Trying to open the absent player must not create it.
    EXPECT_FALSE(fs::exists(folder / "none.swf"));
}

TEST_F(MergeFixture, BadInputIsRefusedWithoutACrash) {
    makeMovie(movie, 3);
    auto const good = SwfTest::fileBytes(movie.string());
    auto compressed = good;
    compressed[0] = 'C';
    std::vector<uint8_t> foreign = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // Dropping 2 bytes removes the End tag. Dropping 5 also removes the last ShowFrame and one
    // byte of the DoAction body before it.
    struct Case {
        char const* name;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut in a tag", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"no End", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"compressed", compressed},
        {"foreign", foreign},
    };
    // The lambda captures nothing; its counter travels through the user argument.
    auto count = [](SWFParse::ISWFIterator&, int, uint32_t, void* user, int) { ++*static_cast<int*>(user); };
    for (auto const& c : cases) {
        fs::path const bad = folder / "bad.swf";
        writeBytes(bad, c.bytes);
        int tags = 0;
        EXPECT_FALSE(SWFParse::WalkFile(bad.string(), count, nullptr, &tags, 0)) << c.name;
        // No template was made here, but a missing player alone is accepted, so the refusal has to
        // come from the movie.
        EXPECT_FALSE(SWFParse::MergePlayer(player.string(), bad.string(), output.string(), 18, 0)) << c.name;
    }
    int tags = 0;
    EXPECT_TRUE(SWFParse::WalkFile(movie.string(), count, nullptr, &tags, 0));
    // Three frames of DoAction and ShowFrame, plus End.
    EXPECT_EQ(tags, 7);
    EXPECT_FALSE(SWFParse::WalkFile((folder / "missing.swf").string(), count, nullptr, &tags, 0));
    EXPECT_FALSE(fs::exists(folder / "missing.swf"));
    EXPECT_EQ(SWFParse::MovieSize(movie.string()), std::make_pair(640, 480));
    EXPECT_EQ(SWFParse::MovieSize((folder / "missing.swf").string()), std::make_pair(0, 0));
}

TEST_F(MergeFixture, ActionsInsideDoActionTagsAreWalked) {
    makeMovie(movie, 2);
    std::vector<int> actions;
    auto record = [](SWFParse::ISWFIterator&, int code, int, void* user, int) {
        static_cast<std::vector<int>*>(user)->push_back(code);
    };
    auto nothing = [](SWFParse::ISWFIterator&, int, uint32_t, void*, int) {};
    ASSERT_TRUE(SWFParse::WalkFile(movie.string(), nothing, record, &actions, 0));
    // Each DoAction yields Stop (0x07) and then its closing zero, which is reported as an action
    // too.
    EXPECT_EQ(actions, (std::vector<int>{0x07, 0x00, 0x07, 0x00}));
}

TEST(SWFParseBits, FieldsAndRectanglesRoundTrip) {
    auto const folder = KryCaptureTest::freshTestFolder("swfparse-bits");
    std::string const path = (folder / "bits.bin").string();
    {
        // The inner scope closes the file before its size is checked and it is opened again.
        SWFParse::CFileSource out(path, SWFParse::CFileSource::ReadWrite);
        out.SetWriteMode(true);
        SWFParse::SWFRect rect{-5, 12800, 7, 9960};
        rect.Write(out);
        int value = -3;
        SWFParse::VB<int>{value, 4}.Write(out);
        // 133 bits are out by now; the flush adds three to fill byte 17, so the word starts on a
        // byte.
        out.FlushBits();
        out << 0xA1B2C3D4u;
    }
    // 129 bits of rectangle and 4 of the field share 17 bytes.
    EXPECT_EQ(fs::file_size(path), 17u + 4u);
    SWFParse::CFileSource in(path, SWFParse::CFileSource::Read);
    SWFParse::SWFRect rect;
    rect.Read(in);
    EXPECT_EQ((std::vector<int>{rect.Xmin, rect.Xmax, rect.Ymin, rect.Ymax}),
              (std::vector<int>{-5, 12800, 7, 9960}));
    int value = 0;
    // -3 in four bits is 1101. Read must extend the top bit, or value would be 13.
    SWFParse::VB<int>{value, 4}.Read(in);
    EXPECT_EQ(value, -3);
    // No flush comes before the word is read, so the read itself has to skip the three padding
    // bits.
    unsigned int word = 0;
    in >> word;
    EXPECT_EQ(word, 0xA1B2C3D4u);
    EXPECT_THROW(in.ReadByte(), CFileException);
}

TEST(SWFParseBits, BitsGoMostSignificantFirstAndAFlushPadsOnlyWhenWriting) {
    auto const folder = KryCaptureTest::freshTestFolder("swfparse-single-bits");
    std::string const path = (folder / "bits.bin").string();
    {
        SWFParse::CFileSource out(path, SWFParse::CFileSource::ReadWrite);
        out.SetWriteMode(true);
        // A whole byte goes out as soon as its eighth bit is written.
        for (int bit : {1, 0, 1, 1, 0, 0, 1, 0})
            out.WriteBit(bit);
        EXPECT_EQ(out.GetPos(), 1u);
        // Any non-zero argument is a one; three bits then the flush pad the byte with zeros.
        for (int bit : {7, 0, -1})
            out.WriteBit(bit);
        out.FlushBits();
        out.FlushBits(); // nothing pending: no second byte
        EXPECT_EQ(out.GetPos(), 2u);
        out.WriteByte(0x5A);
    }
    std::ifstream written(path, std::ios::binary);
    std::vector<unsigned char> const bytes{std::istreambuf_iterator<char>(written), {}};
    // 1011 0010 is 0xB2, and 101 padded to 1010 0000 is 0xA0.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0xB2, 0xA0, 0x5A}));

    SWFParse::CFileSource in(path, SWFParse::CFileSource::Read);
    std::vector<int> bits;
    // Ten bits stop inside the second byte, with its third bit, a one, still unread.
    for (int i = 0; i < 10; ++i)
        bits.push_back(in.ReadBit());
    EXPECT_EQ(bits, (std::vector<int>{1, 0, 1, 1, 0, 0, 1, 0, 1, 0}));
    // Reading, a flush drops the rest of the byte and writes nothing.
    in.FlushBits();
    // The six leftover bits are dropped, so this gets the third byte whole.
    EXPECT_EQ(in.ReadByte(), 0x5A);
    EXPECT_THROW(in.ReadBit(), CFileException);
}

} // namespace
