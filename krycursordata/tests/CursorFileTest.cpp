/*
 * Writes cursor files through CrossPlatformWriter into a folder made fresh for each test, then
 * reads them back through CrossPlatformReader and compares records and images. Records reach a
 * test through the Collect observer, which turns a callback into a Record; images are looked up by
 * id. Some tests cut or patch the raw bytes, so they depend on the file layout: a header of 8
 * bytes, images of 25 bytes plus their pixels, and records of 22 bytes. A change of that layout
 * means changing the offsets here too.
 */
#include "krycursordata/CrossPlatformReader.h"
#include "krycursordata/CrossPlatformWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace KryCursorData;

// One record as plain values, so that whole vectors can be compared with EXPECT_EQ. Times compare
// by value and scale as stored: 1/30 and 2/60 would differ.
struct Record {
    std::uint64_t value;
    unsigned scale;
    std::uint64_t id;
    // An int rather than a byte, because a std::uint8_t would be printed as a character in a
    // failure message.
    int opacity;
    bool operator==(Record const&) const = default;
};

// GoogleTest finds this operator through the namespace of Record and prints a record as, say, 1/30
// #9 @0.
std::ostream& operator<<(std::ostream& out, Record const& r) {
    return out << r.value << "/" << r.scale << " #" << r.id << " @" << r.opacity;
}

// Keeps records in the order the reader delivers them. Nothing is cleared between reads, so a
// second read needs a new Collect.
struct Collect : ReaderRecordObserver {
    void handleRecord(TimeStamp const& t, std::uint64_t id, std::uint8_t opacity) override {
        records.push_back({t.value(), t.timeScale(), id, opacity});
    }
    std::vector<Record> records;
};

class CursorFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char const* tmp = std::getenv("VT_TEST_TMP");
        // The test's name is part of the folder, so different tests running at the same time do
        // not delete each other's files.
        m_dir =
            std::filesystem::path(tmp ? tmp : "/tmp") /
            ("krycursordata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown may have left files here.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(std::string const& name) const { return (m_dir / name).string(); }

    // Opens the file anew on each call, so it sees what is on disk at that moment, even while a
    // writer is still open.
    static std::vector<Record> readAll(std::string const& file) {
        auto reader = CrossPlatformReader::create(file);
        EXPECT_NE(reader, nullptr);
        Collect collect;
        reader->read(collect);
        return collect.records;
    }

    static std::string bytesOf(std::string const& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary, so it is closed and its bytes are written out before the function
    // returns; trunc drops any longer earlier content.
    static void writeBytes(std::string const& file, std::string const& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path m_dir;
};

// A 2 x 2 picture given as A, R, G, B bytes.
std::vector<unsigned char> const kArgb = {255, 10, 20, 30, 128, 40, 50, 60, 0, 70, 80, 90, 64, 1, 2, 3};
// The same four pixels in the order the reader returns them: 255, 10, 20, 30 becomes 10, 20, 30,
// 255.
std::vector<unsigned char> const kRgba = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 1, 2, 3, 64};

// The recorder's pattern: every frame one record, an image stored once per id, flushes every 15.
TEST_F(CursorFileTest, RecordsAndImagesComeBackAsWritten) {
    std::string const file = path("cursorImageData.dat");
    {
        auto writer = CrossPlatformWriter::create(file);
        writer->startWriting();
        writer->writeCursor(TimeStamp(0, 30), 7, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 1.0f,
                            1.5f);
        writer->flush();
        writer->writeCursor(TimeStamp(1, 30), 9, 0, 1, 1, 4, Writer::kPixelFormatRGBA, kRgba.data(), 0.0f,
                            0.0f);
        // The same id again: only the record is stored, the first image stays.
        writer->writeCursor(TimeStamp(3, 30), 7, 255, 1, 1, 4, Writer::kPixelFormatRGBA, kRgba.data() + 4, 9,
                            9);
        writer->finishWriting();
    }
    std::vector<Record> const expected = {{0, 30, 7, 255}, {1, 30, 9, 0}, {3, 30, 7, 255}};
    EXPECT_EQ(readAll(file), expected);

    auto reader = CrossPlatformReader::create(file);
    std::uint32_t const format = reader->format();
    EXPECT_NE(format & 0xff, 0u);
    EXPECT_NE(format >> 24, 0u);
    // Id 7 was written twice with different sizes. A size of 2 x 2 and a hot spot of 1, 1.5 show
    // that the first image was kept and the later 1 x 1 one ignored.
    auto const seven = reader->cursorData(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->width(), 2u);
    EXPECT_EQ(seven->height(), 2u);
    EXPECT_EQ(std::vector<unsigned char>(seven->pixels(), seven->pixels() + 16), kRgba);
    EXPECT_EQ(seven->hotSpotX(), 1.0f);
    EXPECT_EQ(seven->hotSpotY(), 1.5f);
    auto const nine = reader->cursorData(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(nine->pixels(), nine->pixels() + 4),
              std::vector<unsigned char>(kRgba.begin(), kRgba.begin() + 4));
    EXPECT_EQ(reader->cursorData(8), nullptr);
    // The reader keeps answering after a lookup.
    Collect again;
    reader->read(again);
    EXPECT_EQ(again.records, expected);
}

// Each pixel format's bytes reach the file as R, G, B, A; rows may be padded.
TEST_F(CursorFileTest, PixelFormatsAndRowPaddingGiveTheSameImage) {
    struct Case {
        char const* name;
        std::uint32_t format;
        std::vector<unsigned char> row0, row1;
    };
    std::vector<Case> const cases = {
        {"ARGB", Writer::kPixelFormatARGB, {255, 10, 20, 30, 128, 40, 50, 60}, {0, 70, 80, 90, 64, 1, 2, 3}},
        {"BGRA", Writer::kPixelFormatBGRA, {30, 20, 10, 255, 60, 50, 40, 128}, {90, 80, 70, 0, 3, 2, 1, 64}},
        {"RGBA", Writer::kPixelFormatRGBA, {10, 20, 30, 255, 40, 50, 60, 128}, {70, 80, 90, 0, 1, 2, 3, 64}},
    };
    for (Case const& c : cases) {
        // A row is 8 bytes of pixels and 4 of 0xEE, which gives the row length of 12 passed below.
        // A writer that took the rows as packed would put the 0xEE bytes at the start of the
        // second row.
        std::vector<unsigned char> padded = c.row0;
        padded.insert(padded.end(), 4, 0xEE);
        padded.insert(padded.end(), c.row1.begin(), c.row1.end());
        padded.insert(padded.end(), 4, 0xEE);
        std::string const file = path(std::string(c.name) + ".dat");
        auto writer = CrossPlatformWriter::create(file);
        writer->startWriting();
        writer->writeCursor(TimeStamp(0, 60), 1, 255, 2, 2, 12, c.format, padded.data(), 0, 0);
        writer->finishWriting();
        auto const image = CrossPlatformReader::create(file)->cursorData(1);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(image->pixels(), image->pixels() + 16), kRgba) << c.name;
    }
}

// Images the file cannot hold are left out; their records are kept.
TEST_F(CursorFileTest, AnImageTheFileCannotHoldKeepsItsRecordOnly) {
    std::string const file = path("odd.dat");
    // 2000 pixels of 4 bytes match the 8000 bytes per row given below, so nothing but the size of
    // the picture can keep this image out.
    std::vector<unsigned char> big(2000 * 4, 1);
    {
        auto writer = CrossPlatformWriter::create(file);
        writer->startWriting();
        writer->writeCursor(TimeStamp(0, 30), 1, 255, 2, 2, 8, 0x79757632 /* 'yuv2' */, kArgb.data(), 0, 0);
        writer->writeCursor(TimeStamp(1, 30), 2, 255, 2, 2, 8, Writer::kPixelFormatARGB, nullptr, 0, 0);
        writer->writeCursor(TimeStamp(2, 30), 3, 255, 2000, 1, 8000, Writer::kPixelFormatARGB, big.data(), 0,
                            0);
        // A row of 4 bytes cannot hold two pixels of 4 bytes each.
        writer->writeCursor(TimeStamp(3, 30), 4, 255, 2, 2, 4, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
    }
    // The writer was destroyed at the end of the block without finishWriting, and its records must
    // be in the file all the same.
    EXPECT_EQ(readAll(file).size(), 4u);
    auto reader = CrossPlatformReader::create(file);
    for (std::uint64_t id : {1, 2, 3, 4})
        EXPECT_EQ(reader->cursorData(id), nullptr) << id;
}

// What a killed recorder leaves: every prefix of a file reads up to its last whole record and never
// throws; a lookup finds an image only when all of its pixels are there.
TEST_F(CursorFileTest, EveryPrefixReadsItsWholeRecords) {
    std::string const file = path("whole.dat");
    {
        auto writer = CrossPlatformWriter::create(file);
        writer->startWriting();
        // The ids run 0, 1, 0, 1, so an image is stored with the first two records only.
        for (int i = 0; i < 4; ++i)
            writer->writeCursor(TimeStamp(i, 30), i % 2, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(),
                                0, 0);
    }
    std::string const whole = bytesOf(file);
    std::vector<Record> const all = readAll(file);
    ASSERT_EQ(all.size(), 4u);
    // Header 8, image 25 + 16, record 22, image, record, record, record.
    std::vector<std::size_t> const recordEnds = {8 + 41 + 22, 8 + 41 + 22 + 41 + 22, 8 + 2 * 63 + 22,
                                                 8 + 2 * 63 + 44};
    // The ends are 71, 134, 156 and 178. Checking the last one against the real size stops the
    // test here if the layout has changed, before the cuts are judged by wrong offsets.
    ASSERT_EQ(whole.size(), recordEnds.back());
    std::string const cut = path("cut.dat");
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        writeBytes(cut, whole.substr(0, length));
        auto reader = CrossPlatformReader::create(cut);
        ASSERT_NE(reader, nullptr);
        // Counts the records whose last byte lies inside the cut: at length 140 the ends 71 and
        // 134 fit and 156 does not, so two records are expected.
        std::size_t wholeRecords = 0;
        while (wholeRecords < recordEnds.size() && recordEnds[wholeRecords] <= length)
            ++wholeRecords;
        // The promise not to throw starts with a whole header. Below 8 bytes there is no format,
        // and reading throws instead of giving an empty result.
        if (length < 8) {
            EXPECT_EQ(reader->format(), 0u) << length;
            EXPECT_THROW(reader->read(*std::make_unique<Collect>()), std::runtime_error) << length;
            continue;
        }
        Collect collect;
        EXPECT_NO_THROW(reader->read(collect)) << length;
        EXPECT_EQ(collect.records, std::vector<Record>(all.begin(), all.begin() + wholeRecords)) << length;
        // An image stands before its first record, so id 0 is found from 49 bytes on, while its
        // record needs 71. The image of id 1 starts at 71 and is whole at 71 + 41 = 112.
        EXPECT_EQ(reader->cursorData(0) != nullptr, length >= 8 + 41) << length;
        EXPECT_EQ(reader->cursorData(1) != nullptr, length >= 8 + 63 + 41) << length;
    }
}

TEST_F(CursorFileTest, FilesOfAnotherKindGiveNoFormatAndThrowWhenRead) {
    // A missing file already gives null at create; the files below exist, so they give a reader
    // that throws when it is used.
    EXPECT_EQ(CrossPlatformReader::create(path("missing.dat")), nullptr);
    struct Case {
        char const* name;
        std::string bytes;
    };
    // The last case passes the length 8 because the literal has zero bytes inside, where a plain
    // conversion would stop. The 22 bytes after it are as long as one record, so the file is not
    // refused for being too short.
    std::vector<Case> const cases = {
        {"empty", ""},
        {"text", "hello, this is not a cursor file at all"},
        {"other version", std::string("KCUR\x02\x00\x00\x01", 8) + std::string(22, 'R')},
    };
    for (Case const& c : cases) {
        writeBytes(path("other.dat"), c.bytes);
        auto reader = CrossPlatformReader::create(path("other.dat"));
        ASSERT_NE(reader, nullptr) << c.name;
        EXPECT_NE(reader->format(), 0x01000001u) << c.name;
        Collect collect;
        EXPECT_THROW(reader->read(collect), std::runtime_error) << c.name;
        EXPECT_THROW(reader->cursorData(1), std::runtime_error) << c.name;
    }
}

// Damage inside a file: the records before it are delivered, then the path is named in the error;
// an image header claiming a huge picture is refused before anything is allocated.
TEST_F(CursorFileTest, DamageInsideAFileThrowsNamingThePath) {
    std::string const file = path("damaged.dat");
    {
        auto writer = CrossPlatformWriter::create(file);
        writer->startWriting();
        writer->writeCursor(TimeStamp(0, 30), 5, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
        writer->writeCursor(TimeStamp(1, 30), 5, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
    }
    // Both kinds of damage below start from a copy of these intact bytes.
    std::string bytes = bytesOf(file);
    std::string badTag = bytes;
    // Both writes use id 5, so one image is stored and byte 8 + 41 + 22 = 71 is the first of the
    // second record.
    badTag[8 + 41 + 22] = 'X';
    writeBytes(file, badTag);
    Collect collect;
    try {
        CrossPlatformReader::create(file)->read(collect);
        ADD_FAILURE() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(collect.records, (std::vector<Record>{{0, 30, 5, 255}}));

    std::string huge = bytes;
    // The image starts at 8 and its width 9 bytes later, lowest byte first, so the byte 3 further
    // on is the highest and turns 2 into 0x7f000002.
    huge[8 + 9 + 3] = '\x7f'; // width 0x7f000002
    writeBytes(file, huge);
    EXPECT_THROW(CrossPlatformReader::create(file)->cursorData(5), std::runtime_error);
}

TEST_F(CursorFileTest, AWriterThatCannotCreateItsFileSaysWhere) {
    // SetUp makes only the test's own folder, so the parents named here do not exist, and create
    // has to throw rather than return null.
    std::string const file = path("no/such/folder/cursor.dat");
    try {
        CrossPlatformWriter::create(file);
        ADD_FAILURE() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
}

// Records reach the file at flush, as the recorder relies on when it is killed between flushes.
TEST_F(CursorFileTest, FlushedRecordsAreInTheFileBeforeTheWriterFinishes) {
    std::string const file = path("live.dat");
    auto writer = CrossPlatformWriter::create(file);
    writer->startWriting();
    writer->writeCursor(TimeStamp(0, 30), 1, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
    writer->flush();
    writer->writeCursor(TimeStamp(1, 30), 1, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
    // The second record is not flushed yet, so a reader must see the first one only.
    EXPECT_EQ(readAll(file).size(), 1u);
    writer->finishWriting();
    EXPECT_EQ(readAll(file).size(), 2u);
    // A second finish must do no harm, and a write after it must add nothing. The reset destroys
    // the writer before the last count, so a record written as late as that would show up too.
    writer->finishWriting();
    writer->writeCursor(TimeStamp(2, 30), 1, 255, 2, 2, 8, Writer::kPixelFormatARGB, kArgb.data(), 0, 0);
    writer.reset();
    EXPECT_EQ(readAll(file).size(), 2u);
}

} // namespace
