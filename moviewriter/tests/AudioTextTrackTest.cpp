/*
 * Drives the audio and text tracks through whole movies in scratch folders and checks the result
 * from three sides: the track's media and edits in memory, the records in the recovery index, and
 * what FFmpeg reads from the finished file. A track has to be created on a movie, the movie put
 * into writing and the track started before samples go in; the media is then inserted into the
 * track and the movie finished before it can be read back. Tests that look only at the index or at
 * the edits stop earlier. The sound comes from one generated tone, either as PCM or encoded to AAC
 * packets first.
 */
#include "IndexRecords.h"
#include "MovieReading.h"
#include "audiosiphon/AudioChannelLayouts.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/QTTextTrack.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

using namespace VtBase;
using namespace VtRenderLib;
using namespace MovieWriterTest;

namespace {

// Keeps one reference to a track for the length of a scope. Declare it after the movie and the
// index, so that the track is released while both still exist. A copy would release without having
// retained, so build it in place.
template <typename T> struct Held {
    T* track;
    explicit Held(T* t) : track(t) { track->retain(); }
    ~Held() { track->release(); }
    T* operator->() const { return track; }
};

// Holds a reference to the recovery index in the same way. The tests declare it before the movie,
// so it outlives the tracks that write to it.
struct Index {
    QTRecoveryWriterFile* file;
    explicit Index(std::string const& path) : file(new QTRecoveryWriterFile(path.c_str(), 0, 0)) {
        file->retain();
    }
    ~Index() { file->release(); }
};

// Interleaved samples with the same value in every channel. The sine starts at zero on each call,
// so two tones written one after the other do not join smoothly. The peak of 8000 stays well
// inside 16 bits.
std::vector<int16_t> tone(size_t frames, int channels) {
    std::vector<int16_t> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = int16_t(8000 * std::sin(double(i) * 0.05));
    return samples;
}

// Feeds a tone to the compressor in 1000-frame pieces, then says the input has ended.
struct ToneSource {
    std::vector<int16_t> samples;
    // Position in single samples, not frames: after 1000 stereo frames it is 2000.
    size_t at = 0;
    int channels;

    // Gives the smallest of what is asked for, what is left and 1000 frames. With 4096 frames and
    // requests of at least 1000, the calls give 1000 four times, then 96, then 0. Returning zero
    // packets together with noErr is how the converter learns that the input is over.
    static OSStatus provide(uint32_t* packets, AudioBufferList* list, AudioStreamPacketDescription**,
                            void* user) {
        auto* self = static_cast<ToneSource*>(user);
        size_t left = (self->samples.size() - self->at) / size_t(self->channels);
        size_t n = std::min<size_t>({*packets, left, 1000});
        *packets = uint32_t(n);
        // The converter reads straight from the vector, so samples must not be resized while
        // encoding is under way.
        list->mBuffers[0].mData = n ? self->samples.data() + self->at : nullptr;
        list->mBuffers[0].mDataByteSize = uint32_t(n * size_t(self->channels) * 2);
        self->at += n * size_t(self->channels);
        return noErr;
    }
};

// AAC packets of about a second of tone, with their 16-byte descriptions.
struct AacPackets {
    std::vector<uint8_t> data;
    std::vector<uint8_t> descriptions;
    SampleDescriptionHandle description;
    size_t count = 0;
};

// Calls the compressor until a call yields no packets, which happens only after ToneSource has run
// dry and the encoder has given up what it held back. The packets of all calls are joined into one
// block of data with one run of descriptions.
AacPackets encodeTone(QTAudioTrack& compressing, size_t frames) {
    ToneSource source{tone(frames, 2), 0, 2};
    AacPackets out;
    out.description = compressing.compressedSoundDescription();
    for (;;) {
        std::vector<uint8_t> room(16 * 1024);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        // The byte size goes in as the room available and comes back as the bytes written, which
        // is why the append below uses it and not room.size().
        list.mBuffers[0] = {2, uint32_t(room.size()), room.data()};
        AudioStreamPacketDescription descriptions[8];
        uint32_t packets = 8;
        EXPECT_EQ(compressing.compressAndWriteWithSCAudioFillBuffer(&ToneSource::provide, &source, &packets,
                                                                    &list, descriptions),
                  noErr);
        if (packets == 0)
            return out;
        for (uint32_t i = 0; i < packets; ++i) {
            AudioStreamPacketDescription d = descriptions[i];
            // The encoder counts offsets from the start of this call's buffer. Adding what is
            // already collected makes them count from the start of the joined data: if earlier
            // calls gave 3000 bytes, a packet at 0 moves to 3000. This has to happen before
            // out.data grows below.
            d.mStartOffset += int64_t(out.data.size());
            out.descriptions.insert(out.descriptions.end(), reinterpret_cast<uint8_t*>(&d),
                                    reinterpret_cast<uint8_t*>(&d) + sizeof d);
        }
        out.data.insert(out.data.end(), room.begin(), room.begin() + list.mBuffers[0].mDataByteSize);
        out.count += packets;
    }
}

// Writes a.mov in folder with a stereo 16-bit 44100 Hz sound track that starts with 1024 samples of
// tone, hands the track and those samples to more while the movie is still being written, and
// finishes the movie.
template <typename More> void writeToneMovie(VtMediaLibTest::ScratchFolder& folder, More&& more) {
    platform::Movie movie(folder.file("a.mov"));
    Held track(new QTAudioTrack(0, &movie, 2, 44100, 16, 0, nullptr));
    movie.beginWriting();
    track->startTrack();
    auto samples = tone(1024, 2);
    // 1024 frames of two 16-bit channels are 4096 bytes. The media counts in frames, hence the
    // duration of 1024.
    track->writeBuffer(samples.data(), 4096, nullptr);
    EXPECT_EQ(track->media()->duration(), 1024);
    more(*track.track, samples);
    // Comes after the callback, so that the edit also covers what the callback wrote, and before
    // finish, which closes the movie for reading.
    track->insertMediaIntoTrackWithMediaDuration();
    movie.finish();
}

} // namespace

// The second buffer holds 44100 - 1024 = 43076 frames, so both together make exactly one second.
// PCM has no padding, and the count can be compared exactly.
TEST(AudioTrackTest, PcmBuffersBecomeSamplesFFmpegDecodes) {
    VtMediaLibTest::ScratchFolder folder;
    writeToneMovie(folder, [](QTAudioTrack& track, std::vector<int16_t> const&) {
        auto more = tone(44100 - 1024, 2);
        track.writeBuffer(more.data(), long(more.size() * 2), nullptr);
    });
    MovieContents contents = readMovie(folder.file("a.mov"));
    EXPECT_EQ(contents.audioChannels, 2);
    EXPECT_EQ(contents.audioRate, 44100);
    EXPECT_EQ(contents.audioSamples, 44100);
}

TEST(AudioTrackTest, CompressedPacketsAreOneSampleAndOneRecordEach) {
    VtMediaLibTest::ScratchFolder folder;
    Index index(folder.file("a.bif"));
    {
        platform::Movie movie(folder.file("a.mov"));
        // Serves only as the encoder and is never started. The packets are written through the
        // second track, the one tied to the index.
        Held compressing(new QTAudioTrack(0, &movie, *makeCompressionSettings(AudioCompressionSettings{})));
        Held track(new QTAudioTrack(1, &movie, 2, 44100, 16, 0, index.file));
        AacPackets packets = encodeTone(*compressing.track, 4096);
        ASSERT_GE(packets.count, 3u);
        movie.beginWriting();
        track->startTrack();
        // 48 bytes are three 16-byte descriptions. The vector of descriptions sets how many
        // packets are written, so the remaining packets in the data are left alone.
        std::vector<uint8_t> three(packets.descriptions.begin(), packets.descriptions.begin() + 48);
        track->writeCompressedBuffer(packets.data.data(), 0, nullptr, three, 0, packets.description);
        EXPECT_EQ(track->media()->duration(), 3 * 1024);
        track->media()->flushData();
    }
    // The index is still open here, so its buffered records must reach the disk before the file is
    // read.
    index.file->flush();
    auto records = indexRecords(readAll(folder.file("a.bif")));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].label, "QTAH");
    EXPECT_EQ(records[1].label, "QTAS");
    // The first sample record of a track also carries the sound description: 40 fixed bytes, a
    // 4-byte length and the description itself. The two records after it are the bare 40 bytes.
    EXPECT_EQ(records[1].size, 40u + 4 + le32(readAll(folder.file("a.bif")), records[1].offset + 8));
    EXPECT_EQ(records[2].size, 40u);
    EXPECT_EQ(records[3].size, 40u);
}

TEST(AudioTrackTest, CompressedTrackMakesAacFFmpegDecodes) {
    VtMediaLibTest::ScratchFolder folder;
    {
        platform::Movie movie(folder.file("a.mov"));
        Held track(new QTAudioTrack(0, &movie, *makeCompressionSettings(AudioCompressionSettings{})));
        AudioStreamBasicDescription input;
        input.mSampleRate = 44100;
        input.mFormatID = kAudioFormatLinearPCM;
        input.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
        input.mChannelsPerFrame = 2;
        input.mBitsPerChannel = 16;
        EXPECT_EQ(track->setInputASBD(input), noErr);
        EXPECT_EQ(track->setInputLayoutWithTag(AudioSiphon::kAudioChannelLayoutTag_Stereo), noErr);
        movie.beginWriting();
        track->startTrack();
        AacPackets packets = encodeTone(*track.track, 44100);
        track->writeCompressedBuffer(packets.data.data(), 0, nullptr, packets.descriptions, 0,
                                     packets.description);
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    MovieContents contents = readMovie(folder.file("a.mov"));
    EXPECT_EQ(contents.audioChannels, 2);
    // AAC holds whole packets of 1024 frames, and 44100 is not a multiple of that; the encoder may
    // also add priming. The tolerance is two packets.
    EXPECT_NEAR(double(contents.audioSamples), 44100.0, 2048.0);
}

// The cases run in order on one track, because the refused tag is checked against the layout that
// the case before it left behind. Moving it to the front would take away what it is compared with.
TEST(AudioTrackTest, InputLayoutsDescribeEachChannelOfTheTagInItsOrder) {
    // The low 16 bits of a layout tag give the channel count and the upper ones name the layout,
    // so this is a three-channel tag of a layout that is not known.
    constexpr std::uint32_t kUnknownTag = (250u << 16) | 3;
    struct Case {
        char const* name;
        std::uint32_t tag;
        OSStatus status;
        // A 12-byte head and 20 bytes for each channel: 32 for mono, 132 for six channels, 12 for
        // none.
        size_t size;
        std::vector<std::uint32_t> labels;
    };
    std::vector<Case> const cases = {
        {"mono", kAudioChannelLayoutTag_Mono, noErr, 32, {42}},
        {"channel descriptions", kAudioChannelLayoutTag_UseChannelDescriptions, noErr, 12, {}},
        {"stereo", AudioSiphon::kAudioChannelLayoutTag_Stereo, noErr, 52, {1, 2}},
        // Left, right and the two surrounds: not the first four labels.
        {"quadraphonic", AudioSiphon::kAudioChannelLayoutTag_Quadraphonic, noErr, 92, {1, 2, 5, 6}},
        {"5.1", AudioSiphon::kAudioChannelLayoutTag_MPEG_5_1_A, noErr, 132, {1, 2, 3, 4, 5, 6}},
        // Refused, and the 5.1 layout stays.
        {"unknown", kUnknownTag, AudioSiphon::kAudioFormatUnknownFormatError, 0, {}},
        {"discrete",
         AudioSiphon::kAudioChannelLayoutTag_DiscreteInOrder | 3,
         noErr,
         72,
         {0x10000, 0x10001, 0x10002}},
        // Only a tag is given, so the bitmap is empty: a layout of no channels.
        {"bitmap", kAudioChannelLayoutTag_UseChannelBitmap, noErr, 12, {}},
    };
    // Copies the four bytes because a byte vector promises no alignment for a wider read. It does
    // not check the range, so the size has to be asserted first.
    auto word = [](std::vector<uint8_t> const& bytes, size_t offset) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("a.mov"));
    Held track(new QTAudioTrack(0, &movie, *makeCompressionSettings(AudioCompressionSettings{})));
    for (Case const& c : cases) {
        std::vector<uint8_t> const before = track->inputLayout();
        EXPECT_EQ(track->setInputLayoutWithTag(c.tag), c.status) << c.name;
        std::vector<uint8_t> const layout = track->inputLayout();
        if (c.status != noErr) {
            // An empty layout would make the comparison below pass without showing that anything
            // was kept.
            EXPECT_FALSE(before.empty()) << c.name;
            EXPECT_EQ(layout, before) << c.name;
            continue;
        }
        ASSERT_EQ(layout.size(), c.size) << c.name;
        EXPECT_EQ(track->inputLayoutSize(), c.size) << c.name;
        // Whatever tag was set, the stored layout spells its channels out, so its own tag is the
        // one for channel descriptions.
        EXPECT_EQ(word(layout, 0), kAudioChannelLayoutTag_UseChannelDescriptions) << c.name;
        ASSERT_EQ(word(layout, 8), c.labels.size()) << c.name;
        // Description i begins at 12 + 20 * i with its label: the third channel's is at byte 52.
        std::vector<std::uint32_t> labels;
        for (size_t i = 0; i < c.labels.size(); ++i)
            labels.push_back(word(layout, 12 + 20 * i));
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

// Both tracks write to one index from their own threads. If a record were cut by another,
// indexRecords would meet an unknown label or a wrong size and throw. The order of the two tracks'
// records among each other is left open.
TEST(AudioTrackTest, TwoTracksOnTwoThreadsNeverInterleaveTheirRecords) {
    VtMediaLibTest::ScratchFolder folder;
    Index index(folder.file("a.bif"));
    {
        platform::Movie movie(folder.file("a.mov"));
        Held first(new QTAudioTrack(0, &movie, 2, 44100, 16, 0, index.file));
        Held second(new QTAudioTrack(1, &movie, 1, 22050, 16, 0, index.file));
        movie.beginWriting();
        first->startTrack();
        second->startTrack();
        auto stereo = tone(441, 2);
        auto mono = tone(441, 1);
        std::thread a([&] {
            for (int i = 0; i < 200; ++i)
                first->writeBuffer(stereo.data(), long(stereo.size() * 2), nullptr);
        });
        std::thread b([&] {
            for (int i = 0; i < 200; ++i)
                second->writeBuffer(mono.data(), long(mono.size() * 2), nullptr);
        });
        a.join();
        b.join();
        first->media()->flushData();
    }
    index.file->flush();
    auto records = indexRecords(readAll(folder.file("a.bif")));
    // A reader needs a track's header before its samples, so each QTAS must find its id here
    // already.
    std::set<uint32_t> headed;
    int samples = 0;
    for (auto& r : records) {
        if (r.label == "QTAH")
            headed.insert(r.trackId);
        if (r.label == "QTAS") {
            EXPECT_TRUE(headed.count(r.trackId));
            ++samples;
        }
    }
    EXPECT_EQ(samples, 400);
}

// Samples whose time would run a track past what a track holds (2^31 seconds) are refused, as a
// damaged recovery index can give them: the track stays as it was, and its sound plays whole. Four
// billion samples of four billion ticks each once overflowed the track's duration.
TEST(AudioTrackTest, SamplesLastingLongerThanATrackHoldsAreRefused) {
    struct Case {
        char const* what;
        long durationPerSample;
        std::uint32_t count;
    };
    // The limit is on the total, so it is reached by both factors together, by the duration alone
    // and by the count alone. 44100 << 31 ticks at 44100 per second are 2^31 seconds, and 2^31
    // samples of 44100 ticks come to the same.
    Case const cases[] = {
        {"4 billion samples of 4 billion ticks", 0xFFFFFFFFL, 0xFFFFFFFFu},
        {"a sample of 2^31 seconds", 44100L << 31, 1},
        {"2^31 samples of a second", 44100L, 1u << 31},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        VtMediaLibTest::ScratchFolder folder;
        writeToneMovie(folder, [&](QTAudioTrack& track, std::vector<int16_t> const& samples) {
            // The cast to int turns 0xFFFFFFFF into -1 and 2^31 into the lowest int, so the
            // refusal must also hold for counts passed in that form.
            EXPECT_THROW(track.writeSample(reinterpret_cast<std::uint8_t const*>(samples.data()), 4,
                                           c.durationPerSample, nullptr, int(c.count), nullptr),
                         KryException);
            EXPECT_EQ(track.media()->duration(), 1024);
        });
        EXPECT_EQ(readMovie(folder.file("a.mov")).audioSamples, 1024);
    }
}

// The 100 frames already in the media must not be inserted either: the list of edits stays empty.
TEST(AudioTrackTest, APauseOfNoDurationInsertsNothing) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("a.mov"));
    Held track(new QTAudioTrack(0, &movie, 2, 44100, 16, 0, nullptr));
    movie.beginWriting();
    track->startTrack();
    auto samples = tone(100, 2);
    track->writeBuffer(samples.data(), 400, nullptr);
    track->pauseTrackWithDuration({0, 600, nullptr});
    EXPECT_TRUE(track->track()->edits().empty());
}

TEST(TextTrackTest, RecordsItsHeaderAndEachSample) {
    VtMediaLibTest::ScratchFolder folder;
    Index index(folder.file("t.bif"));
    platform::Movie movie(folder.file("t.mov"));
    Held track(new QTTextTrack(7, &movie, index.file));
    movie.beginWriting();
    track->startTrack();
    track->writeTextSample("Hello", 600);
    // Read without a flush and before the movie is finished, so both records must be in the file
    // once writeTextSample has returned.
    auto bytes = readAll(folder.file("t.bif"));
    // The file header and the track header take 12 bytes each. The sample record takes 16 bytes,
    // the 5 of the text and 8 for the duration, 29 together.
    ASSERT_EQ(bytes.size(), 12u + 12 + 29);
    EXPECT_EQ(label(bytes, 12), "QTTH");
    EXPECT_EQ(le32(bytes, 16), 0u);
    EXPECT_EQ(le32(bytes, 20), 0u);
    EXPECT_EQ(label(bytes, 24), "QTTS");
    EXPECT_EQ(le32(bytes, 32), 5u);
    EXPECT_EQ(le32(bytes, 36), 0x08000100u);
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 45), "Hello");
    // The duration follows the text directly, without padding: 40 + 5 = 45.
    EXPECT_EQ(le64(bytes, 45), 600u);
}

TEST(TextTrackTest, InsertsAtMostItsMediaAtTheTrackStart) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("t.mov"));
    Held track(new QTTextTrack(0, &movie, nullptr));
    movie.beginWriting();
    track->startTrack();
    track->writeTextSample("one", 600);
    // Asks for 900 of 600 when the media holds only 600, so the edit is cut to 600.
    track->insertMediaIntoTrackWithDuration({900, 600, nullptr});
    ASSERT_EQ(track->track()->edits().size(), 1u);
    EXPECT_EQ(track->track()->edits()[0].mediaTime, 0);
    EXPECT_EQ(track->track()->edits()[0].mediaDuration, 600);
}

TEST(TextTrackTest, TextSamplesReadBack) {
    VtMediaLibTest::ScratchFolder folder;
    {
        platform::Movie movie(folder.file("t.mov"));
        Held track(new QTTextTrack(0, &movie, nullptr));
        movie.beginWriting();
        track->startTrack();
        track->writeTextSample("Intro", 600);
        // The last letter takes two bytes in UTF-8, so the text is 15 bytes for 14 characters; a
        // length counted in characters would lose the final byte.
        track->writeTextSample("Zweiter Teil \xC3\xBC", 1200);
        track->insertMediaIntoTrackWithMediaDuration();
        movie.finish();
    }
    MovieContents contents = readMovie(folder.file("t.mov"));
    EXPECT_EQ(contents.texts, (std::vector<std::string>{"Intro", "Zweiter Teil \xC3\xBC"}));
}

TEST(AudioTrackTest, SettingsThatAreNotAacAreRefused) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("a.mov"));
    EXPECT_EQ(QTAudioTrack::newSCAudioSettingsFromUserDialog(), nullptr);
    AudioCompressionSettings pcm;
    pcm.format = kAudioFormatLinearPCM;
    // Built as temporaries and not through Held, since a constructor that throws leaves no object
    // to release.
    EXPECT_THROW(QTAudioTrack(0, &movie, *makeCompressionSettings(pcm)), SetupException);
    EXPECT_THROW(QTAudioTrack(0, &movie, QTAtomContainer{}), SetupException);
}
