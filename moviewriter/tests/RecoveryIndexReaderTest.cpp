/*
 * Feeds hand-built index bytes to QTRecoveryIndex through an in-memory stream and checks what
 * comes out. Each test builds the bytes, opens a stream over them, reads the header and then calls
 * readNext until it gives nothing or throws. One well-formed index with all record kinds serves as
 * the base for checking fields, for cutting at each length and for random damage. An incomplete
 * record counts as the end of reading, while an unknown label is a KryException.
 */
#include "RecoveryIndexBytes.h"
#include "moviewriter/QTRecoveryIndex.h"
#include "vtbase/KryException.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>

using namespace VtBase;
using namespace VtRenderLib;
using VtRenderLibTest::RecoveryIndexBytes;

namespace {

// Lets unique_ptr close the stream. The reader gets the bare pointer, so the FilePtr has to
// outlive it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The stream reads the vector's storage in place, so the vector must neither go away nor grow
// while the stream is in use. A length below the vector's size shows the reader a cut index.
FilePtr memoryStream(std::vector<std::uint8_t>& bytes, std::size_t length) {
    // fmemopen refuses a buffer of no bytes; an empty stream reads nothing either way.
    static char empty[1];
    return FilePtr(length == 0 ? fmemopen(empty, 1, "r") : fmemopen(bytes.data(), length, "r"));
}

std::vector<std::uint8_t> description(std::size_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> bytes(size, fill);
    // The size goes into one byte and the next three are cleared, a little-endian 32-bit number
    // for sizes from 4 to 255: 86 gives 56 00 00 00.
    bytes[0] = std::uint8_t(size); // a description starts with its own size
    bytes[1] = bytes[2] = bytes[3] = 0;
    return bytes;
}

// The scale entries are 1 in 16.16 fixed point; the last entry is 1 in 2.30.
std::array<std::int32_t, 9> const identity = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};

// Every record kind once, two tracks of a kind where ids could be mixed up.
RecoveryIndexBytes everyRecordKind() {
    // Video and audio both use id 0, and each has a first sample with a description and a second
    // without. A reader that tracked descriptions by id alone would misread the first audio
    // sample.
    RecoveryIndexBytes index;
    index.header(640, 480)
        .videoHeader(0, {1, 2, 320, 240}, identity, -1)
        .videoSample(0, description(86, 0xAB), 0x1234, 5000, 0, 1000, 0, 0)
        .videoSample(0, {}, 0x5678, 6000, 1000, 1000, 500, 0x10000)
        .audioHeader(0, 2, 44100, 16)
        .audioSample(0, description(36, 0xCD), 0x9000, 4096, 0, 1, 1024)
        .audioSample(0, {}, 0xA000, 4096, 1024, 1, 1024)
        .textHeader(1, 0)
        .textSample(1, "Hello", 600);
    return index;
}

// Collects records until readNext gives none. An exception from the reader passes through, and the
// records gathered so far are lost.
std::vector<QTRecoveryRecordVariant> readAll(QTRecoveryIndex& reader) {
    std::vector<QTRecoveryRecordVariant> records;
    while (auto record = reader.readNext())
        records.push_back(std::move(*record));
    return records;
}

TEST(RecoveryIndexReader, ReadsEveryFieldOfEveryRecordKind) {
    RecoveryIndexBytes index = everyRecordKind();
    FilePtr stream = memoryStream(index.bytes, index.bytes.size());
    QTRecoveryIndex reader(stream.get(), std::int64_t(index.bytes.size()));
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(reader.readHeader(width, height));
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);

    // Each record ends where its layout says: 62, 44 + 4 + 86, 44, 20, 40 + 4 + 36, 40, 12, 29.
    std::vector<std::int64_t> const ends = {74, 208, 252, 272, 352, 392, 404, 433};
    std::vector<QTRecoveryRecordVariant> records;
    for (std::int64_t end : ends) {
        auto record = reader.readNext();
        ASSERT_TRUE(record.has_value()) << "record ending at " << end;
        // Checking the position after each record pins a wrong field width to the record where it
        // happens, instead of letting it garble the later ones.
        EXPECT_EQ(reader.position(), end);
        records.push_back(std::move(*record));
    }
    EXPECT_FALSE(reader.readNext().has_value());
    // Asking for a record at the end must not move the position.
    ASSERT_EQ(reader.position(), std::int64_t(index.bytes.size()));

    auto const& video = std::get<QTRecoveryRecord::VideoTrackHeader>(records[0]);
    EXPECT_EQ(video.x, 1);
    EXPECT_EQ(video.height, 240);
    EXPECT_EQ(video.matrix, identity);
    // Stored as 16 bits, so this shows that the sign is restored on reading.
    EXPECT_EQ(video.layer, -1);

    auto const& firstFrame = std::get<QTRecoveryRecord::VideoSample>(records[1]);
    ASSERT_TRUE(firstFrame.description.has_value());
    EXPECT_EQ(*firstFrame.description, description(86, 0xAB));
    EXPECT_EQ(firstFrame.dataOffset, 0x1234);
    EXPECT_EQ(firstFrame.dataSize, 5000u);
    auto const& secondFrame = std::get<QTRecoveryRecord::VideoSample>(records[2]);
    EXPECT_FALSE(secondFrame.description.has_value());
    EXPECT_EQ(secondFrame.decodeDuration, 1000u);
    EXPECT_EQ(secondFrame.displayOffset, 500);
    EXPECT_EQ(secondFrame.sampleFlags, 0x10000u);

    auto const& audio = std::get<QTRecoveryRecord::AudioTrackHeader>(records[3]);
    EXPECT_EQ(audio.channels, 2u);
    EXPECT_EQ(audio.sampleRate, 44100u);
    EXPECT_EQ(audio.bitsPerSample, 16u);
    // Audio id 0 is not video id 0: its first record carries its own description.
    auto const& firstSound = std::get<QTRecoveryRecord::AudioSample>(records[4]);
    ASSERT_TRUE(firstSound.description.has_value());
    EXPECT_EQ(firstSound.description->size(), 36u);
    auto const& secondSound = std::get<QTRecoveryRecord::AudioSample>(records[5]);
    EXPECT_FALSE(secondSound.description.has_value());
    EXPECT_EQ(secondSound.dataOffset, 0xA000);
    EXPECT_EQ(secondSound.sampleCount, 1024u);

    auto const& text = std::get<QTRecoveryRecord::TextTrackHeader>(records[6]);
    EXPECT_EQ(text.trackId, 1u);
    EXPECT_EQ(text.chapterVideoTrackId, 0u);
    auto const& title = std::get<QTRecoveryRecord::TextSample>(records[7]);
    EXPECT_EQ(title.text, "Hello");
    EXPECT_EQ(title.encoding, 0x08000100u);
    EXPECT_EQ(title.duration, 600);
}

// After a crash the index may end anywhere: the reader gives exactly the records that lie wholly
// before the cut.
TEST(RecoveryIndexReader, AnIndexCutAtAnyByteGivesTheRecordsBeforeTheCut) {
    RecoveryIndexBytes index = everyRecordKind();
    std::vector<std::size_t> const ends = {12, 74, 208, 252, 272, 352, 392, 404, 433};
    // Runs from an empty stream up to and including the full index, where all eight records must
    // come out.
    for (std::size_t cut = 0; cut <= index.bytes.size(); ++cut) {
        FilePtr stream = memoryStream(index.bytes, cut);
        QTRecoveryIndex reader(stream.get(), std::int64_t(cut));
        std::uint32_t width, height;
        if (!reader.readHeader(width, height)) {
            EXPECT_LT(cut, 12u);
            continue;
        }
        // Counts the records ending at or before the cut; ends[0] is the header and not counted. A
        // cut at 210 passes 74 and 208 but not 252, so two records are due.
        std::size_t whole = 0;
        while (whole + 1 < ends.size() && ends[whole + 1] <= cut)
            ++whole;
        EXPECT_EQ(readAll(reader).size(), whole) << "cut at " << cut;
    }
}

TEST(RecoveryIndexReader, UnknownLabelIsAnError) {
    RecoveryIndexBytes index;
    index.header(8, 8).audioHeader(0, 1, 8000, 16).label("QTXX");
    // A second bad label directly after the first. The failed read has used up its four bytes, so
    // the next call starts at these.
    index.bytes.insert(index.bytes.end(), {'Q', 0x01, 'Z', 0xFF});
    FilePtr stream = memoryStream(index.bytes, index.bytes.size());
    QTRecoveryIndex reader(stream.get(), std::int64_t(index.bytes.size()));
    std::uint32_t width, height;
    ASSERT_TRUE(reader.readHeader(width, height));
    ASSERT_TRUE(reader.readNext().has_value());
    try {
        reader.readNext();
        FAIL() << "an unknown label was read as a record";
    } catch (KryException const& error) {
        EXPECT_STREQ(error.what(), "Invalid recovery header label! QTXX");
    }
    try {
        reader.readNext();
        FAIL() << "binary bytes were read as a label";
    } catch (KryException const& error) {
        // Bytes that do not print appear as \x and two hex digits, which keeps the message
        // readable when the index is binary noise.
        EXPECT_STREQ(error.what(), "Invalid recovery header label! Q\\x01Z\\xFF");
    }
}

TEST(RecoveryIndexReader, NotAnIndexHasNoHeader) {
    // Nothing at all, a label cut short, and a full twelve bytes whose label is wrong in its last
    // letter.
    for (std::vector<std::uint8_t> bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'R', 'C', 'V'},
          std::vector<std::uint8_t>{'R', 'C', 'V', 'X', 1, 0, 0, 0, 1, 0, 0, 0}}) {
        FilePtr stream = memoryStream(bytes, bytes.size());
        QTRecoveryIndex reader(stream.get(), std::int64_t(bytes.size()));
        std::uint32_t width, height;
        EXPECT_FALSE(reader.readHeader(width, height)) << bytes.size() << " bytes";
    }
}

// A damaged length must end the reading, not allocate what it claims.
TEST(RecoveryIndexReader, LengthsBeyondTheFileEndTheReading) {
    RecoveryIndexBytes video;
    // As the first record of its track it is read as having a description, here of 0xFFFFFFF0
    // bytes. Added up in 32 bits such a length would wrap: 16 more gives 0 and would seem to fit.
    video.header(8, 8).label("QTVS").u32(0).u32(0xFFFFFFF0).u64(0);
    RecoveryIndexBytes text;
    // The text length is the largest signed 32-bit value, with only the encoding and 8 bytes
    // behind it.
    text.header(8, 8).label("QTTS").u32(0).u32(0x7FFFFFFF).u32(0x08000100).u64(0);
    for (RecoveryIndexBytes* index : {&video, &text}) {
        FilePtr stream = memoryStream(index->bytes, index->bytes.size());
        QTRecoveryIndex reader(stream.get(), std::int64_t(index->bytes.size()));
        std::uint32_t width, height;
        ASSERT_TRUE(reader.readHeader(width, height));
        // A length that does not fit is treated like a cut record: the reading ends without an
        // exception.
        EXPECT_FALSE(reader.readNext().has_value());
    }
}

// Random bytes after a good header: records, an end, or the label error; never anything worse.
TEST(RecoveryIndexReader, GarbageEndsCleanly) {
    // The fixed seed makes every run damage the same bytes, so a failing round can be repeated.
    std::mt19937 random(7);
    RecoveryIndexBytes const good = everyRecordKind();
    for (int round = 0; round < 2000; ++round) {
        RecoveryIndexBytes index = good;
        // Damage a few bytes of a good index, or append noise that starts with a real label.
        if (round % 2 == 0) {
            // The offset of 12 spares the header, which must stay readable for the assertion
            // below: 433 bytes give positions 12 to 432.
            for (int i = 0; i < 3; ++i)
                index.bytes[12 + random() % (index.bytes.size() - 12)] = std::uint8_t(random());
        } else {
            static char const* const labels[] = {"QTVH", "QTAH", "QTTH", "QTVS", "QTAS", "QTTS"};
            char const* const label = labels[random() % 6];
            // The noise follows a complete index, so the reader has already seen tracks and
            // descriptions when it reaches the stray record.
            index.bytes.insert(index.bytes.end(), label, label + 4);
            // The length, 0 to 79 bytes, is drawn once before the loop. Some tails are too short
            // for their record and others run on into bytes read as a further label.
            for (int i = 0, n = int(random() % 80); i < n; ++i)
                index.bytes.push_back(std::uint8_t(random()));
        }
        FilePtr stream = memoryStream(index.bytes, index.bytes.size());
        QTRecoveryIndex reader(stream.get(), std::int64_t(index.bytes.size()));
        std::uint32_t width, height;
        ASSERT_TRUE(reader.readHeader(width, height));
        try {
            readAll(reader);
        } catch (KryException const& error) {
            // rfind with position 0 can match at the start alone, so this tests the prefix; the
            // bytes quoted after it vary. Any other type of exception fails the test.
            EXPECT_EQ(std::string(error.what()).rfind("Invalid recovery header label! ", 0), 0u)
                << error.what();
        }
        // Holds after a normal end and after an exception alike: the reader must not claim to be
        // past the end it was given.
        EXPECT_LE(reader.position(), std::int64_t(index.bytes.size()));
    }
}

} // namespace
