#include "RecoveryIndexBytes.h"
#include "RecoveryMovieReader.h"
#include "RecoverySignals.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/AACEncoder.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTRecovery.h"
#include "moviewriter/QTRecoveryIndex.h"
#include "moviewriter/QTTextTrack.h"
#include "moviewriter/QTWriter.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"
#include "vtbase/KryRect.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <numbers>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

using namespace VtBase;
using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::writeText;
using VtMediaLibTest::writeTruncatedCopy;

extern char** environ;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFramesPerSecond = 30;
constexpr int kSoundFramesPerPiece = 44100 / kFramesPerSecond;

struct UnfinishedMovie {
    std::string movie;
    std::string index;
};

// A recoverable movie written as the recorder writes one, then left without its movie resource, as a
// crash leaves it: frames and sound, all of it on disk.
// With chapterEvery above 0 a chapter text track runs beside them, one chapter per that many frames.
UnfinishedMovie writeUnfinishedMovie(ScratchFolder const& folder, int frames, int soundPieces,
                                     int chapterEvery = 0) {
    UnfinishedMovie files{folder.file("screen.mov"), folder.file("screen.bif")};
    auto* writer = new QTWriter(files.movie, kWidth, kHeight, true, files.index.c_str());
    writer->retain();
    auto* video = new QTICMVideoTrack(writer->nextVideoTrackId()++, KryRectCreate(0, 0, kWidth, kHeight), 0,
                                      k32BGRAPixelFormat, 4, writer->movie(), fourCharCode("rle "), 1024, 30,
                                      writer->recoveryFile());
    writer->addTrack(video);
    QTAudioTrack* sound = writer->createAudioTrack(2, 44100, 16, 0);
    QTTextTrack* chapters = nullptr;
    if (chapterEvery > 0) {
        chapters = writer->createTextTrack();
        video->addTrackReference(chapters->track(), kTrackReferenceChapterList);
    }
    writer->start();

    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    KryImage image(kWidth, kHeight, k32BGRAPixelFormat, 4, pixels.data());
    SampleDescriptionHandle const pcm = std::make_shared<SampleDescription const>(
        SampleDescription::sound(fourCharCode("sowt"), 2, 16, 44100));
    std::vector<std::int16_t> piece(std::size_t(kSoundFramesPerPiece) * 2);
    for (int i = 0; i < std::max(frames, soundPieces); ++i) {
        if (chapters && i < frames && i % chapterEvery == 0)
            chapters->writeTextSample("Part " + std::to_string(i / chapterEvery),
                                      chapterEvery * 600 / kFramesPerSecond);
        if (i < frames) {
            auto const colour = frameColour(i);
            for (std::size_t p = 0; p < pixels.size(); p += 4)
                pixels[p] = colour[2], pixels[p + 1] = colour[1], pixels[p + 2] = colour[0],
                pixels[p + 3] = 0xFF;
            video->compressAndWriteKryImage(image, QTICMVideoTrack::kMediaTimeScale / kFramesPerSecond);
        }
        if (i < soundPieces) {
            for (int f = 0; f < kSoundFramesPerPiece; ++f)
                for (int c = 0; c < 2; ++c)
                    piece[std::size_t(f) * 2 + std::size_t(c)] =
                        soundSample(std::int64_t(i) * kSoundFramesPerPiece + f, c);
            sound->writeBuffer(piece.data(), long(piece.size() * 2), pcm);
        }
    }
    writer->flushTrackDataToDisk();
    writer->release(); // never finalised
    return files;
}

// The records of an index with the index position at which each ends.
struct IndexRecord {
    std::int64_t start;
    std::int64_t end;
    QTRecoveryRecordVariant record;
};

std::vector<IndexRecord> indexRecords(std::string const& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    QTRecoveryIndex reader(file, std::int64_t(std::filesystem::file_size(path)));
    std::uint32_t width, height;
    EXPECT_TRUE(reader.readHeader(width, height));
    std::vector<IndexRecord> records;
    for (std::int64_t start = reader.position(); auto record = reader.readNext(); start = reader.position())
        records.push_back({start, reader.position(), std::move(*record)});
    std::fclose(file);
    return records;
}

template <class Record> std::vector<IndexRecord> only(std::vector<IndexRecord> const& records) {
    std::vector<IndexRecord> kept;
    for (IndexRecord const& r : records)
        if (std::holds_alternative<Record>(r.record))
            kept.push_back(r);
    return kept;
}

// Every frame carries its own picture and time, in order from the first.
void expectFrames(RecoveredMovie const& movie, std::size_t atLeast, std::size_t atMost) {
    EXPECT_EQ(movie.width, kWidth);
    EXPECT_EQ(movie.height, kHeight);
    EXPECT_GE(movie.frames.size(), atLeast);
    EXPECT_LE(movie.frames.size(), atMost);
    for (std::size_t i = 0; i < movie.frames.size(); ++i) {
        EXPECT_EQ(movie.frames[i].index, int(i)) << "frame " << i;
        EXPECT_NEAR(movie.frames[i].seconds, double(i) / kFramesPerSecond, 1e-3) << "frame " << i;
    }
}

// Every sound frame holds its own counter value, in order from the first.
void expectSound(RecoveredMovie const& movie, std::size_t atLeast, std::size_t atMost) {
    ASSERT_EQ(movie.channels, 2);
    EXPECT_EQ(movie.sampleRate, 44100);
    std::size_t const frames = movie.samples.size() / 2;
    EXPECT_GE(frames, atLeast);
    EXPECT_LE(frames, atMost);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c)
            if (movie.samples[f * 2 + std::size_t(c)] != soundSample(std::int64_t(f), c)) {
                ADD_FAILURE() << "sound frame " << f << " channel " << c << " is "
                              << movie.samples[f * 2 + std::size_t(c)];
                return;
            }
}

class Progress : public QTRecovery::ProgressObserver {
public:
    void updateProgress(double fraction) override { fractions.push_back(fraction); }
    std::vector<double> fractions;
};

class RecoveryTest : public testing::Test {
protected:
    static std::vector<std::uint8_t> indexBytes(UnfinishedMovie const& files) {
        std::ifstream in(files.index, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    }
    // Recovers the movie with the index at indexPath: every frame and all the sound are back.
    void expectWholeMovie(std::string const& indexPath, UnfinishedMovie const& files, int frames) {
        QTRecovery recovery(indexPath, files.movie, output, nullptr);
        ASSERT_TRUE(recovery.recoverQTMovie());
        RecoveredMovie const movie = readRecoveredMovie(output);
        expectFrames(movie, std::size_t(frames), std::size_t(frames));
        expectSound(movie, std::size_t(frames) * kSoundFramesPerPiece,
                    std::size_t(frames) * kSoundFramesPerPiece);
        EXPECT_TRUE(movie.chapterTitles.empty());
    }

    ScratchFolder folder;
    std::string const output = folder.file("screenRecovered.mov");
};

// A recorder's text track writes its header when it starts, before the video track's first frame
// brings the video header: the chapter link is made once the video track exists.
TEST_F(RecoveryTest, RebuildsAnUnfinishedMovieWithItsChapters) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    std::vector<std::uint8_t> const written = indexBytes(files);
    RecoveryIndexBytes index;
    index.bytes.assign(written.begin(), written.begin() + 12);
    index.textHeader(0, 0);
    index.bytes.insert(index.bytes.end(), written.begin() + 12, written.end());
    index.textSample(0, "Intro", 600).textSample(0, "Demo", 600);
    std::string const withChapters = folder.file("chapters.bif");
    index.writeTo(withChapters);

    Progress progress;
    QTRecovery recovery(withChapters, files.movie, output, &progress);
    ASSERT_TRUE(recovery.recoverQTMovie());

    RecoveredMovie const movie = readRecoveredMovie(output);
    expectFrames(movie, 20, 20);
    expectSound(movie, 20 * kSoundFramesPerPiece, 20 * kSoundFramesPerPiece);
    EXPECT_EQ(movie.chapterTitles, (std::vector<std::string>{"Intro", "Demo"}));
    ASSERT_FALSE(progress.fractions.empty());
    EXPECT_TRUE(std::is_sorted(progress.fractions.begin(), progress.fractions.end()));
    EXPECT_DOUBLE_EQ(progress.fractions.back(), 1.0);
}

// The muxer slips bytes of its own (empty chapter samples) in front of some samples of the other
// tracks; the index must still point at each sample's own bytes.
TEST_F(RecoveryTest, SamplesWrittenBesideAChapterTrackAreFoundWhereTheyAre) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 30, 30, 5);
    QTRecovery recovery(files.index, files.movie, output, nullptr);
    ASSERT_TRUE(recovery.recoverQTMovie());
    RecoveredMovie const movie = readRecoveredMovie(output);
    expectFrames(movie, 30, 30);
    expectSound(movie, 30 * kSoundFramesPerPiece, 30 * kSoundFramesPerPiece);
}

// Records that name a track whose header is not in the index are left out; the rest is rebuilt.
TEST_F(RecoveryTest, RecordsOfTracksWithoutAHeaderAreLeftOut) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    std::vector<std::uint8_t> const written = indexBytes(files);
    RecoveryIndexBytes index;
    index.bytes.assign(written.begin(), written.begin() + 12);
    // Chapters for a video track that never comes, and a frame and sound of tracks never announced.
    index.textHeader(0, 3);
    index.videoSample(5, std::vector<std::uint8_t>(86, 1), 0, 16, 0, 1000, 0, 0);
    index.audioSample(4, std::vector<std::uint8_t>(36, 1), 0, 4, 0, 1, 4);
    index.bytes.insert(index.bytes.end(), written.begin() + 12, written.end());
    index.textSample(0, "Intro", 600).textSample(9, "Lost", 600);
    std::string const withStrays = folder.file("strays.bif");
    index.writeTo(withStrays);
    expectWholeMovie(withStrays, files, 20);
}

// A track's first sample record carries its description; one too short for its fixed fields is
// damage: that track's samples are left out and the rest is rebuilt.
TEST_F(RecoveryTest, SamplesWhoseDescriptionIsTooShortAreLeftOut) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    RecoveryIndexBytes index;
    index.bytes = indexBytes(files);
    index.videoHeader(7, {0, 0, kWidth, kHeight}, {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000}, 0);
    index.videoSample(7, std::vector<std::uint8_t>(10, 1), 0, 16, 0, 1000, 0, 0);
    index.videoSample(7, {}, 0, 16, 1000, 1000, 0, 0);
    index.videoSample(8, std::vector<std::uint8_t>(20, 1), 0, 16, 0, 1000, 0, 0);
    index.audioSample(9, std::vector<std::uint8_t>(12, 1), 0, 4, 0, 1, 4);
    std::string const damaged = folder.file("short-descriptions.bif");
    index.writeTo(damaged);
    expectWholeMovie(damaged, files, 20);
}

// A damaged index can give a sound track any number of channels, any rate and any sample size:
// values no sound has leave that track's sound out, and the rest is rebuilt. The description's
// 65535 channels of 65535 bits once overflowed the block size worked out for the muxer.
TEST_F(RecoveryTest, SoundOfAnImpossibleFormatIsLeftOut) {
    struct Case {
        char const* what;
        std::uint32_t channels, rate, bits;
        std::uint16_t describedChannels, describedBits;
    };
    Case const cases[] = {
        {"a description of 65535 channels of 65535 bits", 2, 44100, 16, 65535, 65535},
        {"a description of no channels", 2, 44100, 16, 0, 16},
        {"a header of 70000 channels", 70000, 44100, 16, 2, 16},
        {"a header of 0 Hz", 2, 0, 16, 2, 16},
        {"a header of 4 GHz", 2, 0xFFFFFFFF, 16, 2, 16},
        {"a header of 65535 bits per sample", 2, 44100, 65535, 2, 16},
    };
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveryIndexBytes index;
        index.bytes = indexBytes(files);
        index.audioHeader(6, c.channels, c.rate, c.bits);
        index.audioSample(
            6,
            SampleDescription::sound(fourCharCode("sowt"), c.describedChannels, c.describedBits, 44100)
                .bytes(),
            0, 4, 0, 1, 1);
        index.audioSample(6, {}, 4, 4, 1, 1, 1);
        std::string const damaged = folder.file("impossible-sound.bif");
        index.writeTo(damaged);
        expectWholeMovie(damaged, files, 20);
    }
}

// A damaged index can give a record any size, count and duration: sound of no bytes, samples of no
// time, more time than a track holds, or a frame shown later than any track lasts cannot hold
// together. Each is left out of the track the recorder wrote, whose frames and sound come back whole
// and last as long as they did. Four billion samples of no bytes, four billion ticks each, once
// overflowed the sound track's duration.
TEST_F(RecoveryTest, RecordsWhoseSizesCountsAndDurationsCannotHoldTogetherAreLeftOut) {
    enum class Kind { sound, frame, text };
    struct Case {
        char const* what;
        Kind kind;
        std::uint32_t size;
        std::int64_t duration;
        std::uint32_t count;
        std::int64_t displayOffset;
    };
    Case const cases[] = {
        {"4 billion samples of no bytes, 4 billion ticks each", Kind::sound, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0},
        {"a thousand samples of no bytes, 4 billion ticks each", Kind::sound, 0, 0xFFFFFFFF, 1000, 0},
        {"sound of no time", Kind::sound, 4, 0, 1, 0},
        {"a batch of no samples", Kind::sound, 4, 1, 0, 0},
        {"a frame of no time", Kind::frame, 16, 0, 1, 0},
        {"a frame shown 2^63 ticks after it is decoded", Kind::frame, 16, 1000, 1, INT64_MAX},
        {"a frame shown 2^63 ticks before it is decoded", Kind::frame, 16, 1000, 1, INT64_MIN},
        {"a text sample of no time", Kind::text, 0, 0, 1, 0},
        {"a text sample that ends before it starts", Kind::text, 0, -600, 1, 0},
        {"a text sample longer than its track counts", Kind::text, 0, std::int64_t(1) << 40, 1, 0},
    };
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    std::vector<IndexRecord> const records = indexRecords(files.index);
    auto const videoHeaders = only<QTRecoveryRecord::VideoTrackHeader>(records);
    auto const soundHeaders = only<QTRecoveryRecord::AudioTrackHeader>(records);
    ASSERT_EQ(videoHeaders.size(), 1u);
    ASSERT_EQ(soundHeaders.size(), 1u);
    std::uint32_t const video = std::get<QTRecoveryRecord::VideoTrackHeader>(videoHeaders[0].record).trackId;
    std::uint32_t const sound = std::get<QTRecoveryRecord::AudioTrackHeader>(soundHeaders[0].record).trackId;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveryIndexBytes index;
        index.bytes = indexBytes(files);
        switch (c.kind) {
        case Kind::sound:
            index.audioSample(sound, {}, 0, c.size, 0, std::uint32_t(c.duration), c.count);
            break;
        case Kind::frame:
            index.videoSample(video, {}, 0, c.size, 0, std::uint32_t(c.duration), c.displayOffset, 0);
            break;
        case Kind::text:
            // A text track of its own, whose chapters are for no video track.
            index.textHeader(9, 12).textSample(9, "Damaged", c.duration);
            break;
        }
        std::string const damaged = folder.file("cannot-hold-together.bif");
        index.writeTo(damaged);
        expectWholeMovie(damaged, files, 20);
        EXPECT_NEAR(readRecoveredMovie(output).seconds, 20.0 / kFramesPerSecond, 0.05);
    }
}

// Sound the recorder encodes to AAC goes into the movie packet by packet; the rebuilt movie plays
// all of it, up to the last packet that flush() brought out.
class PacketsIntoTrack : public AACEncoderOutput {
public:
    explicit PacketsIntoTrack(QTAudioTrack& track) : m_track(track) {}
    void aacOutput(std::uint8_t const* packet, std::uint32_t size, AudioStreamBasicDescription const&,
                   AudioStreamPacketDescription const& description,
                   SampleDescriptionHandle const& soundDescription) override {
        AudioStreamPacketDescription one = description;
        one.mStartOffset = 0;
        std::vector<std::uint8_t> descriptions(sizeof one);
        std::memcpy(descriptions.data(), &one, sizeof one);
        m_track.writeCompressedBuffer(packet, size, nullptr, descriptions, 0, soundDescription);
    }

private:
    QTAudioTrack& m_track;
};

TEST_F(RecoveryTest, RebuildsSoundEncodedToAac) {
    std::string const moviePath = folder.file("camera.mov");
    std::string const indexPath = folder.file("camera.bif");
    long long const frames = 2 * 44100 + 500;
    auto const tone = [](long long frame, int channel) {
        return 0.5 * std::sin(2 * std::numbers::pi * 440.0 * (channel + 1) * double(frame) / 44100);
    };
    {
        auto* writer = new QTWriter(moviePath, kWidth, kHeight, true, indexPath.c_str());
        writer->retain();
        QTAudioTrack* sound = writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
        AudioStreamBasicDescription pcm;
        pcm.mSampleRate = 44100;
        pcm.mFormatID = kAudioFormatLinearPCM;
        pcm.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
        pcm.mBytesPerPacket = pcm.mBytesPerFrame = 4;
        pcm.mFramesPerPacket = 1;
        pcm.mChannelsPerFrame = 2;
        pcm.mBitsPerChannel = 16;
        AACEncoder encoder(pcm);
        PacketsIntoTrack output(*sound);
        encoder.setEncoderOutput(&output);
        std::vector<std::int16_t> piece;
        for (long long at = 0; at < frames; at += kSoundFramesPerPiece) {
            piece.clear();
            for (long long f = at; f < std::min(frames, at + kSoundFramesPerPiece); ++f)
                for (int c = 0; c < 2; ++c)
                    piece.push_back(std::int16_t(std::lround(tone(f, c) * 32767)));
            encoder.encode(reinterpret_cast<std::uint8_t const*>(piece.data()),
                           std::uint32_t(piece.size() * 2));
        }
        encoder.flush();
        writer->release(); // never finalised
    }

    QTRecovery recovery(indexPath, moviePath, output, nullptr);
    ASSERT_TRUE(recovery.recoverQTMovie());
    RecoveredMovie const movie = readRecoveredMovie(output);
    ASSERT_EQ(movie.channels, 2);
    // The decoded stream starts with the encoder's one packet of delay.
    long long const delay = 1024;
    ASSERT_GE(static_cast<long long>(movie.floatSamples.size() / 2), frames + delay);
    auto const rmsError = [&](int channel, long long from, long long to) {
        double sum = 0;
        for (long long f = from; f < to; ++f) {
            double const e = movie.floatSamples[std::size_t((f + delay) * 2 + channel)] - tone(f, channel);
            sum += e * e;
        }
        return std::sqrt(sum / double(to - from));
    };
    for (int c = 0; c < 2; ++c) {
        EXPECT_LT(rmsError(c, 1024, frames - 2000), 0.03) << "channel " << c;
        // The tail, where missing sound would show the tone's whole 0.35.
        EXPECT_LT(rmsError(c, frames - 2000, frames), 0.08) << "channel " << c;
    }
}

// The usual state after a crash: the index ends inside a record.
TEST_F(RecoveryTest, AnIndexCutInsideAFrameRecordKeepsTheRecordsBeforeIt) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    std::vector<IndexRecord> const records = indexRecords(files.index);
    std::vector<IndexRecord> const frames = only<QTRecoveryRecord::VideoSample>(records);
    ASSERT_EQ(frames.size(), 20u);
    std::int64_t const cut = (frames[9].start + frames[9].end) / 2;
    std::size_t sound = 0;
    for (IndexRecord const& r : only<QTRecoveryRecord::AudioSample>(records))
        if (r.end <= cut)
            sound += std::get<QTRecoveryRecord::AudioSample>(r.record).sampleCount;
    std::string const cutIndex = folder.file("cut.bif");
    writeTruncatedCopy(files.index, cutIndex, std::uintmax_t(cut));

    QTRecovery recovery(cutIndex, files.movie, output, nullptr);
    ASSERT_TRUE(recovery.recoverQTMovie());
    RecoveredMovie const movie = readRecoveredMovie(output);
    expectFrames(movie, 9, 9);
    expectSound(movie, sound, sound);
}

// Records may describe data that never reached the movie file: a sample is kept only when all of its
// bytes are there.
TEST_F(RecoveryTest, SamplesWhoseDataIsNotAllOnDiskAreLeftOut) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 20, 20);
    std::vector<IndexRecord> const records = indexRecords(files.index);
    auto const frame =
        std::get<QTRecoveryRecord::VideoSample>(only<QTRecoveryRecord::VideoSample>(records)[12].record);
    std::int64_t const start = frame.dataOffset;
    std::int64_t const end = frame.dataOffset + frame.dataSize;
    struct Case {
        char const* name;
        std::int64_t dataSize;
        std::size_t frames;
    };
    for (Case const& c : {Case{"the frame ends at the end of the data", end, 13},
                          Case{"one byte of the frame is missing", end - 1, 12},
                          Case{"the frame starts one byte before the end", start + 1, 12},
                          Case{"the frame starts at the end", start, 12}}) {
        SCOPED_TRACE(c.name);
        std::string const data = folder.file("cut.mov");
        writeTruncatedCopy(files.movie, data, std::uintmax_t(c.dataSize));
        std::size_t sound = 0;
        for (IndexRecord const& r : only<QTRecoveryRecord::AudioSample>(records)) {
            auto const& piece = std::get<QTRecoveryRecord::AudioSample>(r.record);
            if (piece.dataOffset + piece.dataSize <= c.dataSize)
                sound += piece.sampleCount;
        }
        QTRecovery recovery(files.index, data, output, nullptr);
        ASSERT_TRUE(recovery.recoverQTMovie());
        RecoveredMovie const movie = readRecoveredMovie(output);
        expectFrames(movie, c.frames, c.frames);
        expectSound(movie, sound, sound);
    }
}

// Whatever an index holds after a crash or damage, recovery ends with a movie of the records it
// could read, no movie, or an exception that says what went wrong; it never crashes.
TEST_F(RecoveryTest, EveryCutAndDamagedIndexEndsCleanly) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 3, 3);
    std::vector<std::uint8_t> const written = indexBytes(files);
    std::string const index = folder.file("damaged.bif");
    // A cut index rebuilds the frames before the cut, each in its place; a damaged one may point
    // anywhere in the data, so only a clean end counts there.
    auto recoverFrom = [&](std::vector<std::uint8_t> const& bytes, std::string const& what, bool cut) {
        std::ofstream(index, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
        std::filesystem::remove(output);
        try {
            QTRecovery recovery(index, files.movie, output, nullptr);
            if (recovery.recoverQTMovie() && cut) {
                RecoveredMovie const movie = readRecoveredMovie(output);
                for (std::size_t i = 0; i < movie.frames.size(); ++i)
                    EXPECT_EQ(movie.frames[i].index, int(i)) << what;
            }
        } catch (std::exception const& error) {
            EXPECT_FALSE(cut) << what << ": " << error.what();
            EXPECT_STRNE(error.what(), "") << what;
        }
    };
    for (std::size_t cut = 0; cut <= written.size(); ++cut)
        recoverFrom(std::vector<std::uint8_t>(written.begin(), written.begin() + long(cut)),
                    "cut at " + std::to_string(cut), true);
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> damaged = written;
        for (int i = 0; i < 4; ++i)
            damaged[12 + random() % (damaged.size() - 12)] = std::uint8_t(random());
        recoverFrom(damaged, "damage round " + std::to_string(round), false);
    }
}

TEST_F(RecoveryTest, WithoutAnIndexHeaderNoMovieIsMade) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 2, 2);
    for (std::string const& content : {std::string(), std::string("RCVX\x40\0\0\0\x30\0\0\0", 12)}) {
        std::string const index = folder.file("bad.bif");
        writeText(index, content);
        QTRecovery recovery(index, files.movie, output, nullptr);
        EXPECT_FALSE(recovery.recoverQTMovie()) << content.size() << " bytes";
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

TEST_F(RecoveryTest, FilesThatCannotBeOpenedAreNamedInTheError) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 2, 2);
    struct Case {
        std::string index;
        std::string data;
        char const* message;
    };
    for (Case const& c :
         {Case{folder.file("missing.bif"), files.movie, "Could not open recovery index file!"},
          Case{files.index, folder.file("missing.mov"), "Could not open data file!"}}) {
        try {
            QTRecovery recovery(c.index, c.data, output, nullptr);
            ADD_FAILURE() << "opened " << c.index << " and " << c.data;
        } catch (KryException const& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(RecoveryTest, AnUnknownRecordLabelPassesToTheCaller) {
    UnfinishedMovie const files = writeUnfinishedMovie(folder, 3, 3);
    std::ofstream(files.index, std::ios::binary | std::ios::app).write("JUNK", 4);
    QTRecovery recovery(files.index, files.movie, output, nullptr);
    try {
        recovery.recoverQTMovie();
        FAIL() << "an unknown label was accepted";
    } catch (KryException const& error) {
        EXPECT_STREQ(error.what(), "Invalid recovery header label! JUNK");
    }
}

// The real case: the writing program dies at an arbitrary moment. Everything it wrote more than the
// two-second flush interval before it died is in the rebuilt movie, each frame and each sound sample
// in its own place.
TEST_F(RecoveryTest, AWriterKilledMidWriteLeavesEverythingFlushedBeforeTheKill) {
    std::string const movie = folder.file("screen.mov");
    std::string const index = folder.file("screen.bif");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string program = VT_RECOVERY_WRITER_HELPER;
    std::vector<char*> argv = {program.data(), const_cast<char*>(movie.c_str()),
                               const_cast<char*>(index.c_str()), const_cast<char*>("30"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    using Clock = std::chrono::steady_clock;
    struct Line {
        Clock::time_point at;
        std::string text;
    };
    std::mutex linesLock;
    std::vector<Line> lines;
    std::thread reader([&] {
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
            Clock::time_point const now = Clock::now();
            pending.append(buffer, std::size_t(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                std::lock_guard lock(linesLock);
                lines.push_back({now, pending.substr(0, end)});
            }
        }
    });

    // Once it writes, let it write for a while (well past two flush intervals) and kill it at once.
    Clock::time_point const spawnedAt = Clock::now();
    for (bool writing = false; !writing && Clock::now() - spawnedAt < std::chrono::seconds(30);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(linesLock);
        writing = !lines.empty();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    Clock::time_point const killedAt = Clock::now();
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    reader.join();
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself before it was killed (status " << status << ")";

    // A track flushes at most two seconds after a sample; the margin covers the frame still in the
    // compressor and the scheduling of this test under the sanitizers.
    Clock::time_point const flushedBy = killedAt - std::chrono::milliseconds(2000 + 300);
    std::size_t framesWritten = 0, framesFlushed = 0, soundWritten = 0, soundFlushed = 0;
    for (Line const& line : lines) {
        std::size_t const blank = line.text.find(' ');
        std::string const kind = line.text.substr(0, blank);
        std::size_t const value = std::stoul(line.text.substr(blank + 1));
        if (kind == "video") {
            framesWritten = value + 1;
            if (line.at <= flushedBy)
                framesFlushed = value + 1;
        } else if (kind == "audio") {
            soundWritten = value;
            if (line.at <= flushedBy)
                soundFlushed = value;
        }
    }
    ASSERT_GE(framesFlushed, std::size_t(kFramesPerSecond)) << "the writer wrote too little to test";
    ASSERT_GE(soundFlushed, std::size_t(44100));

    QTRecovery recovery(index, movie, output, nullptr);
    ASSERT_TRUE(recovery.recoverQTMovie());
    RecoveredMovie const rebuilt = readRecoveredMovie(output);
    expectFrames(rebuilt, framesFlushed, framesWritten);
    expectSound(rebuilt, soundFlushed, soundWritten);
    std::printf("killed after %zu frames and %zu sound frames; %zu frames and %zu sound frames recovered\n",
                framesWritten, soundWritten, rebuilt.frames.size(), rebuilt.samples.size() / 2);
}

} // namespace
