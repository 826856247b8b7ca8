/*
 * Checks the bytes of a recovery index against the movie it describes. RawRecordedTrack adds
 * opaque samples to a media, and the callback that reports where a sample was stored passes that
 * place to the recovery writer, which asks the track for its header and sample description. The
 * tests read the index, and in one case the movie, as plain bytes and compare fields at fixed
 * offsets. Index numbers are little-endian, while a sample description keeps its own big-endian
 * layout.
 */
#include "IndexBytes.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/QTRecoverableWriter.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace VtBase;
using namespace VtRenderLib;
using namespace MovieWriterTest;

namespace {

// A minimal recorded track over a real movie: its samples are opaque bytes of a screen-codec media,
// so the index's own layout is seen without any track kind around it.
class RawRecordedTrack : public QTRecoverable {
public:
    RawRecordedTrack(platform::Movie& movie, QTRecoveryWriterFile* file, unsigned id)
        : m_media(movie.newTrack(8, 8, 0).newMedia(platform::MediaType::video, 30000)), m_writer(file, this),
          m_id(id) {}

    void add(std::vector<uint8_t> const& bytes) {
        auto description = std::make_shared<SampleDescription const>(
            SampleDescription::image(fourCharCode("kry2"), 8, 8, 32));
        uint32_t flags = 0;
        m_media.addSample(
            bytes.data(), bytes.size(), 1000, 0, description, 1, flags,
            [this, flags](platform::SampleReference const& stored) {
                // The lambda holds its own copy of flags, so this pointer is valid even if the
                // callback runs after add has returned.
                m_writer.writeRecoveryData(stored.decodeTime, 1, m_id, {{&flags, 4}}, nullptr, 0, true);
            });
    }

    platform::Media* media() const override { return &m_media; }
    char const* sampleLabel() const override { return "QTVS"; }
    void writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) override {
        // This length belongs to the index; the description that follows starts with its own size
        // again, so an 86-byte description takes 90 bytes.
        writeRecoveryU32(stream, description->size());
        std::fwrite(description->bytes().data(), 1, description->size(), stream);
    }
    void writeRecoveryHeader(FILE* stream) override {
        writeRecoveryLabel(stream, "QTVH");
        writeRecoveryU32(stream, m_id);
        // Label, id, 13 zero words and a 16-bit zero make 4 + 4 + 52 + 2 = 62 bytes, the length
        // the sample record test counts on.
        for (int i = 0; i < 13; ++i)
            writeRecoveryU32(stream, 0);
        writeRecoveryU16(stream, 0);
    }

private:
    platform::Media& m_media;
    QTRecoverableWriter m_writer;
    unsigned m_id;
};

} // namespace

TEST(RecoveryIndexTest, AFreshIndexHoldsOnlyItsHeader) {
    VtMediaLibTest::ScratchFolder folder;
    auto* file = new QTRecoveryWriterFile(folder.file("a.bif").c_str(), 640, 480);
    file->retain();
    // The file object is still alive here, so the header must reach the disk during construction,
    // not at close.
    auto bytes = readAll(folder.file("a.bif"));
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(label(bytes, 0), "RCVR");
    EXPECT_EQ(le32(bytes, 4), 640u);
    EXPECT_EQ(le32(bytes, 8), 480u);
    file->release();
}

TEST(RecoveryIndexTest, AnIndexThatCannotBeCreatedNamesItsPath) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("missing/a.bif");
    try {
        QTRecoveryWriterFile file(path.c_str(), 1, 1);
        FAIL() << "no exception";
    } catch (KryException const& e) {
        EXPECT_NE(std::string(e.what()).find("Error creating recovery file"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

TEST(RecoveryIndexTest, SampleRecordsSayWhereTheDataWentInTheMovie) {
    VtMediaLibTest::ScratchFolder folder;
    auto* file = new QTRecoveryWriterFile(folder.file("a.bif").c_str(), 8, 8);
    file->retain();
    {
        // The inner scope destroys the track and the movie before the test gives up its reference
        // to the index file.
        platform::Movie movie(folder.file("a.mov"));
        RawRecordedTrack track(movie, file, 3);
        movie.beginWriting();
        track.add(std::vector<uint8_t>(100, 0xAB));
        track.add(std::vector<uint8_t>(50, 0xCD));
        track.media()->flushData();

        auto index = readAll(folder.file("a.bif"));
        auto data = readAll(folder.file("a.mov"));
        size_t n = 86; // an image description without extensions
        // The first sample record carries a 4-byte length and the 86-byte description, 134 bytes
        // in all; the second leaves both out and takes 44. Together that is 12 + 62 + 134 + 44 =
        // 252.
        ASSERT_EQ(index.size(), 12 + 62 + (44 + 4 + n) + 44);
        EXPECT_EQ(label(index, 12), "QTVH");
        EXPECT_EQ(le32(index, 16), 3u);
        size_t first = 12 + 62;
        EXPECT_EQ(label(index, first), "QTVS");
        EXPECT_EQ(le32(index, first + 8), n);
        EXPECT_EQ(index[first + 12 + 3], n); // the description's own size, big-endian
        EXPECT_EQ(label(index, first + 16), "kry2");
        // The 36 bytes of fixed fields follow the description, at 74 + 12 + 86 = 172, so the
        // second record starts at 208.
        size_t d = first + 12 + n;
        uint64_t offset = le64(index, d);
        EXPECT_EQ(le32(index, d + 8), 100u);
        EXPECT_EQ(le32(index, d + 12), 0u);
        EXPECT_EQ(le32(index, d + 16), 1000u);
        EXPECT_EQ(le32(index, d + 28), 1u);
        ASSERT_LE(offset + 100, data.size());
        EXPECT_EQ(data[offset], 0xAB);
        EXPECT_EQ(data[offset + 99], 0xAB);

        size_t second = d + 36;
        EXPECT_EQ(label(index, second), "QTVS");
        EXPECT_EQ(le64(index, second + 8), offset + 100);
        EXPECT_EQ(le32(index, second + 16), 50u);
        // The second sample is decoded when the first one's duration of 1000 has passed.
        EXPECT_EQ(le32(index, second + 20), 1000u);
        EXPECT_EQ(data[offset + 100], 0xCD);
    }
    file->release();
}

TEST(RecoveryIndexTest, WithoutAnIndexFileTheWriterWritesNothing) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("a.mov"));
    RawRecordedTrack track(movie, nullptr, 0);
    movie.beginWriting();
    track.add(std::vector<uint8_t>(10, 1));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.bif")));
}
