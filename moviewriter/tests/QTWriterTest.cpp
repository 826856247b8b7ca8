/*
 * Drives QTWriter through whole recordings in a scratch folder, then judges the outcome from
 * outside: by decoding the movie, parsing the recovery index or looking at raw bytes. A typical
 * test makes tracks, starts the writer, writes numbered pictures and silence, finalises the tracks
 * and then the movie, and reads back once the Writer holder has left its scope. The picture
 * numbers show which frames survived and in what order. Crash tests leave out finalising and find
 * the samples through the index. Failures that need process-wide changes run in a forked child,
 * which reports through a pipe.
 */
#include "moviewriter/QTWriter.h"

#include "FFmpegReadback.h"
#include "IndexRecords.h"
#include "MovieReading.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/QTTextTrack.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace VtBase;
using namespace VtRenderLib;
using namespace MovieWriterTest;

namespace {

// In units of a 30000 per second media scale, so 30 frames last 30030 units, or 1.001 seconds.
constexpr long kFrameDuration = 1001;

// Holds one reference to a QTWriter for a scope. The constructor's retain is paired with the
// destructor's release, so a Writer must not be copied. Leaving the scope does not finalise the
// movie, which the crash tests rely on.
struct Writer {
    QTWriter* writer;
    Writer(std::string const& path, bool recoverable, std::string const& index = "")
        : writer(new QTWriter(path, kFrameWidth, kFrameHeight, recoverable, index.c_str())) {
        writer->retain();
    }
    ~Writer() { writer->release(); }
    QTWriter* operator->() const { return writer; }
};

// A lossless video track the caller makes and adds, as the recorder does.
QTICMVideoTrack* addVideoTrack(QTWriter& writer, OSType codec = fourCharCode("rle ")) {
    // nextVideoTrackId() gives access to the counter itself: the increment here takes the present
    // id and moves the counter on for the next track. The track also gets the writer's recovery
    // file, so that its samples can be indexed.
    auto* track =
        new QTICMVideoTrack(writer.nextVideoTrackId()++, KryRectCreate(0, 0, kFrameWidth, kFrameHeight), 0,
                            k32BGRAPixelFormat, 4, writer.movie(), codec, 1024, 30, writer.recoveryFile());
    writer.addTrack(track);
    return track;
}

// Writes pictures numbered first to first + count - 1, each lasting kFrameDuration. Eight columns
// hold eight bits, so numbers above 255 would not read back as themselves.
void writeFrames(QTICMVideoTrack& track, int first, int count) {
    KryImage image(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
    for (int i = first; i < first + count; ++i) {
        paintFrameNumber(image, i);
        track.compressAndWriteKryImage(image, kFrameDuration);
    }
}

// The buffer is 16-bit stereo, so the track must have been made with two channels and 16 bits. The
// length is passed in bytes: 44100 frames are 88200 values and 176400 bytes.
void writeSilence(QTAudioTrack& track, int frames) {
    std::vector<int16_t> samples(size_t(frames) * 2, 0);
    track.writeBuffer(samples.data(), long(samples.size() * 2), nullptr);
}

} // namespace

// Cuts the longer track at a pause and again at the end, with the video shorter the first time and
// the sound shorter the second.
TEST(QTWriterTest, PauseAndResumeKeepTheTracksInStep) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    {
        Writer writer(path, true, folder.file("m.bif"));
        QTICMVideoTrack* video = addVideoTrack(*writer.writer);
        QTAudioTrack* audio = writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
        // First segment: one second of video, a second and a half of sound.
        writeFrames(*video, 0, 30);
        // 66150 / 44100 is 1.5 seconds against 1.001 seconds of video, so the pause has to cut the
        // sound.
        writeSilence(*audio, 66150);
        writer->pauseTracksWithShortestTrackMediaDuration();
        writer->unpauseTracks();
        // Second segment: forty frames but only one second of sound.
        writeFrames(*video, 100, 40);
        // Now the sound is shorter. Frame 129 starts 29 * 1001 / 30000 = 0.97 seconds into the
        // segment and stays; frame 130 would start at 1.001, past the one second of sound, and
        // drops out.
        writeSilence(*audio, 44100);
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithShortestTrackMediaDuration();
        writer->finalizeMovie();
    }
    MovieContents contents = readMovie(path);
    std::vector<int> numbers;
    for (auto& f : contents.frames)
        numbers.push_back(f.number);
    // Numbers 0 to 29 and then 100 to 129: the gap in numbering shows where the second segment
    // begins, and 130 to 139 must not appear.
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i)
        expected.push_back(i);
    for (int i = 100; i < 130; ++i)
        expected.push_back(i);
    EXPECT_EQ(numbers, expected);
    ASSERT_EQ(contents.frames.size(), 60u);
    // The second segment starts where the first one ended, in both tracks.
    EXPECT_NEAR(contents.frames[30].seconds, 1.0, 0.002);
    // FFmpeg ends a stretch of sound at the end of the chunk it reads, up to 1024 samples late.
    EXPECT_NEAR(double(contents.audioSamples), 2 * 44100.0, 1024.0);
    EXPECT_NEAR(contents.audioStart, 0.0, 1e-6);
    auto records = indexRecords(readAll(folder.file("m.bif")));
    // The index records samples as they are written, before any trimming, so it lists all 30 + 40
    // pictures although 60 are shown.
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](auto& r) { return r.label == "QTVS"; }), 70);
}

TEST(QTWriterTest, ATextTrackBecomesTheVideosChapters) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    {
        Writer writer(path, false);
        QTICMVideoTrack* video = addVideoTrack(*writer.writer, fourCharCode("avc1"));
        QTTextTrack* text = writer->createTextTrack();
        // The reference from the video track to the text track is what makes players treat the
        // text as a chapter list rather than as plain text.
        EXPECT_EQ(video->addTrackReference(text->track(), kTrackReferenceChapterList), noErr);
        writer->start();
        writeFrames(*video, 0, 60);
        // Text durations count in 600ths of a second, so each title lasts one second and the
        // second chapter starts at 1.0.
        text->writeTextSample("Opening", 600);
        text->writeTextSample("Second part", 600);
        writer->flushTrackDataToDisk();
        // Unlike the shortest-track variant, this leaves each track its own length: 2.002 seconds
        // of video beside 2 seconds of text.
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
    }
    MovieContents contents = readMovie(path);
    ASSERT_EQ(contents.chapters.size(), 2u);
    EXPECT_EQ(contents.chapters[0].title, "Opening");
    EXPECT_NEAR(contents.chapters[0].start, 0.0, 1e-3);
    EXPECT_EQ(contents.chapters[1].title, "Second part");
    EXPECT_NEAR(contents.chapters[1].start, 1.0, 1e-3);
    EXPECT_EQ(contents.frames.size(), 60u);
}

TEST(QTWriterTest, ShortestTrackRecordAndPausingWithIt) {
    VtMediaLibTest::ScratchFolder folder;
    Writer writer(folder.file("m.mov"), false);
    // With no tracks there is nothing to take a minimum of, so the result is the largest signed
    // 32-bit value, which any real duration undercuts.
    EXPECT_EQ(writer->getShortestTrackTimeRecord().value, 0x7FFFFFFF);
    EXPECT_EQ(writer->getShortestTrackTimeRecord().scale, 600);

    QTICMVideoTrack* video = writer->createRecoveryVideoTrack(KryRectCreate(0, 0, 8, 8), MatrixRecord{});
    QTAudioTrack* audio = writer->createAudioTrack(2, 44100, 16, 0);
    QTTextTrack* text = writer->createTextTrack();
    // Video ids have a counter of their own, while sound and text share one. Video 0 and audio 0
    // can therefore exist together, and the text track gets 1.
    EXPECT_EQ(video->trackId(), 0u);
    EXPECT_EQ(audio->trackId(), 0u);
    writer->nextAudioTextTrackId(); // the text track took id 1
    // Still 2 after the bare call above: asking for the counter does not advance it, the increment
    // is up to whoever takes an id.
    EXPECT_EQ(writer->nextAudioTextTrackId(), 2u);

    writer->start();
    auto kry =
        std::make_shared<SampleDescription const>(SampleDescription::image(fourCharCode("kry2"), 8, 8, 32));
    uint8_t byte = 0;
    // One byte is enough, since durations alone matter here: 45000 / 30000 is 1.5 seconds of
    // video, 88200 / 44100 is 2 seconds of sound and 600 / 600 is 1 second of text. The text is
    // the shortest.
    video->writeSample(&byte, 1, 45000, kry, 0, 0);
    writeSilence(*audio, 88200);
    text->writeTextSample("t", 600);
    TimeRecord shortest = writer->getShortestTrackTimeRecord();
    EXPECT_EQ(shortest.value, 600);
    EXPECT_EQ(shortest.scale, 600);
    writer->pauseTracksWithDuration(shortest);
    // The same one second pause is expressed in each track's own media scale: 30000 for video,
    // 44100 for sound and 600 for text. The track durations checked below are in the movie's scale
    // of 600 instead.
    EXPECT_EQ(video->track()->edits().at(0).mediaDuration, 30000);
    EXPECT_EQ(audio->track()->edits().at(0).mediaDuration, 44100);
    EXPECT_EQ(text->track()->edits().at(0).mediaDuration, 600);
    for (auto* t : {video->track(), audio->track(), text->track()})
        EXPECT_EQ(t->duration(), 600);
}

TEST(QTWriterTest, AnEmptyRecoverableWriterLeavesATwelveByteIndex) {
    VtMediaLibTest::ScratchFolder folder;
    {
        Writer writer(folder.file("m.mov"), true, folder.file("m.bif"));
        addVideoTrack(*writer.writer);
        writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
    }
    // Twelve bytes are the index header alone: a four-letter label, the width and the height.
    // Adding and starting tracks leaves no track headers behind as long as no sample is written.
    // The size is taken after the scope ends, when the writer has let go of the file.
    EXPECT_EQ(readAll(folder.file("m.bif")).size(), 12u);
}

TEST(QTWriterTest, AnExistingFileIsReplaced) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    // The old content is no movie at all, so the readback below succeeds only if it does not get
    // in the way of the new one.
    VtMediaLibTest::writeText(path, std::string(100000, 'x'));
    {
        Writer writer(path, false);
        QTICMVideoTrack* video = addVideoTrack(*writer.writer);
        writer->start();
        writeFrames(*video, 0, 3);
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
    }
    EXPECT_EQ(readMovie(path).frames.size(), 3u);
}

TEST(QTWriterTest, PathToAMissingFileInAnExistingFolderIsCreated) {
    VtMediaLibTest::ScratchFolder folder;
    FSSpec fileRef;
    // Making the specifier also creates the file, as the next check shows. It does not create
    // folders: a missing parent gives fnfErr.
    EXPECT_EQ(KryFSSpecFromNativePathName(folder.file("new.mov").c_str(), &fileRef), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("new.mov")));
    EXPECT_EQ(KryFSSpecFromNativePathName(folder.file("missing/new.mov").c_str(), &fileRef), fnfErr);
}

namespace {

// Runs body in a child process and returns what it wrote to its pipe.
template <typename Body> std::string inChild(Body body) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    // The fork keeps changes that cannot be undone, such as a dropped user id or a lowered file
    // size limit, out of the test process. The body must catch what it expects to be thrown,
    // because an exception leaving it would skip _exit and unwind into the test runner inside the
    // child.
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string said = body();
        (void)!write(pipeEnds[1], said.data(), said.size());
        // _exit runs no exit handlers and flushes no stdio buffers, so the child does not repeat
        // output or clean-up that belongs to the parent.
        _exit(0);
    }
    // The parent has to drop its own write end, or read would never report the end of the pipe and
    // the loop would hang.
    close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. The other way round, a child with more to say than
    // the pipe holds would block in write while the parent waited for it.
    waitpid(child, &status, 0);
    // False when a signal ended the child, for example after an abort. The exit code itself is not
    // looked at.
    EXPECT_TRUE(WIFEXITED(status));
    return out;
}

} // namespace

TEST(QTWriterTest, AMissingOrUnwritableFolderIsASetupExceptionNamingThePath) {
    VtMediaLibTest::ScratchFolder folder;
    std::string missing = folder.file("missing/m.mov");
    try {
        // The exception comes out of the QTWriter constructor, so the holder is never completed
        // and its destructor does not run.
        Writer writer(missing, false);
        FAIL() << "no exception";
    } catch (SetupException const& e) {
        std::string what = e.what();
        // Either step may be the one that notices the missing folder, so both messages are
        // accepted, but the path has to be in the text.
        EXPECT_TRUE(what.find("Unable to create file specifier.") != std::string::npos ||
                    what.find("Unable to create movie file.") != std::string::npos)
            << what;
        EXPECT_NE(what.find(missing), std::string::npos) << what;
    }

    // A folder the writing user may not write into: the child gives up its privileges first.
    std::filesystem::create_directory(folder.file("locked"));
    // The owner may do everything, while group and others may list and enter the folder but not
    // create files in it.
    std::filesystem::permissions(
        folder.file("locked"), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec);
    std::string locked = folder.file("locked/m.mov");
    std::string said = inChild([&]() -> std::string {
        // Root is not held back by permission bits, so the child first becomes another user. This
        // cannot be taken back, which is why it happens in a child.
        if (getuid() == 0 && setuid(65534) != 0)
            return "cannot drop privileges";
        try {
            QTWriter writer(locked, 8, 8, false, "");
            return "no exception";
        } catch (SetupException const& e) {
            return e.what();
        }
    });
    EXPECT_NE(said.find("Unable to create file specifier."), std::string::npos) << said;
    EXPECT_NE(said.find(locked), std::string::npos) << said;
}

TEST(QTWriterTest, AFullDiskIsAKryExceptionNamingTheMovie) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    std::string said = inChild([&]() -> std::string {
        // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with EFBIG instead, whose text is the "File too large"
        // expected below.
        signal(SIGXFSZ, SIG_IGN);
        // 256 KiB for any one file. A raw picture is 128 * 64 * 4 = 32768 bytes, so eight
        // uncompressed ones would fill it.
        rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            QTWriter* writer = new QTWriter(path, kFrameWidth, kFrameHeight, false, "");
            // Retained without the Writer holder, so nothing is released while the exception
            // travels up; the child ends through _exit soon after.
            writer->retain();
            QTICMVideoTrack* video = addVideoTrack(*writer);
            writer->start();
            KryImage image(kFrameWidth, kFrameHeight, k32BGRAPixelFormat, 4, nullptr);
            for (int i = 0; i < 100000; ++i) {
                // Neighbouring pixels differ, which gives run-length coding little to shorten, and
                // the shift by frame keeps successive pictures apart: byte 0 is 0 in frame 0 and
                // 13 in frame 1.
                for (size_t b = 0; b < size_t(kFrameWidth * kFrameHeight * 4); ++b)
                    image.data()[b] = uint8_t(b * 7 + size_t(i) * 13);
                video->compressAndWriteKryImage(image, kFrameDuration);
                // Pushes held data out to the file every tenth picture, so that the size limit is
                // met early in the long loop.
                if (i % 10 == 0)
                    video->flushDataHandler();
            }
            return "no exception";
        } catch (KryException const& e) {
            return e.what();
        }
    });
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
}

TEST(QTWriterTest, AnUnfinishedMovieHoldsEveryIndexedSampleWhereTheIndexSays) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    {
        Writer writer(path, true, folder.file("m.bif"));
        QTICMVideoTrack* video = addVideoTrack(*writer.writer, fourCharCode("avc1"));
        QTAudioTrack* audio = writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
        for (int i = 0; i < 20; ++i) {
            writeFrames(*video, i, 1);
            // 1470 is 44100 / 30, the sound for one picture, so the two kinds of sample alternate
            // in the file.
            writeSilence(*audio, 1470);
        }
        writer->flushTrackDataToDisk();
        audio->flushDataHandler();
        // The writer goes without finalising, as after a crash.
    }
    auto index = readAll(folder.file("m.bif"));
    auto movie = readAll(path);
    int video = 0, audio = 0;
    for (auto& r : indexRecords(index)) {
        if (r.label != "QTVS" && r.label != "QTAS")
            continue;
        // The fixed fields are found from the record's end, because a track's first sample record
        // has a description of varying length in front of them. They are offset (8 bytes), size,
        // decode time and duration (4 each), display offset (8) and count (4), which makes 32;
        // video adds 4 bytes of flags.
        size_t d = r.offset + r.size - (r.label == "QTVS" ? 36 : 32);
        uint64_t offset = le64(index, d);
        uint32_t size = le32(index, d + 8);
        uint32_t count = le32(index, d + 28);
        // Size is for a single sample, so a record covers size * count bytes: 4 * 1470 = 5880 for
        // sound. The product is taken in 64 bits so that it cannot wrap.
        ASSERT_LE(offset + uint64_t(size) * count, movie.size());
        if (r.label == "QTAS") {
            EXPECT_EQ(size, 4u);
            EXPECT_EQ(count, 1470u);
            EXPECT_EQ(movie[offset], 0); // silence
            ++audio;
            continue;
        }
        // An H.264 sample is a run of length-prefixed NAL units that fills it exactly.
        size_t at = offset, end = offset + size;
        while (at + 4 <= end)
            at += 4 + (size_t(movie[at]) << 24 | size_t(movie[at + 1]) << 16 | size_t(movie[at + 2]) << 8 |
                       movie[at + 3]);
        EXPECT_EQ(at, end);
        ++video;
    }
    EXPECT_EQ(video, 20);
    EXPECT_EQ(audio, 20);
}

TEST(QTWriterTest, RebuildingTakesTracksAddedBetweenSamplesAndHoldsLongRunsOnDisk) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("rebuilt.mov");
    auto kry = std::make_shared<SampleDescription const>(
        SampleDescription::image(fourCharCode("kry2"), 640, 480, 32));
    constexpr int kSamples = 40; // 40 MiB: more than is held in memory
    std::vector<uint8_t> sample(1024 * 1024);
    {
        // As a recovery does: each track is made and started when its header turns up, never the writer.
        Writer writer(path, false);
        MatrixRecord matrix;
        QTICMVideoTrack* video = writer->createRecoveryVideoTrack(KryRectCreate(0, 0, 640, 480), matrix);
        video->startTrack();
        for (int i = 0; i < kSamples; ++i) {
            // The fill value is the sample's number; 0 to 39 fit in a byte, so the readback can
            // tell every sample apart and check the order.
            std::fill(sample.begin(), sample.end(), uint8_t(i));
            // The first sample alone is a sync sample; the others are flagged as depending on
            // earlier ones.
            video->writeSample(sample.data(), long(sample.size()), 1001, kry, i ? kMediaSampleNotSync : 0, 0);
        }
        // Added after forty video samples are already written, with its own startTrack since
        // writer->start() is never called here.
        QTAudioTrack* audio = writer->createRecoveryAudioTrack(2, 44100, 16, 0);
        audio->startTrack();
        writeSilence(*audio, 44100);
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
    }
    VtMovieReadback::MovieFile movie(path, nullptr, false);
    ASSERT_EQ(movie.format()->nb_streams, 2u);
    // The codec tag comes from the sample description handed to writeSample, so it must reach the
    // file unchanged.
    EXPECT_EQ(movie.stream(0).codecpar->codec_tag, MKTAG('k', 'r', 'y', '2'));
    int seen = 0;
    movie.eachPacket([&](AVPacket& packet) {
        if (packet.stream_index == 0) {
            EXPECT_EQ(packet.size, int(sample.size()));
            // First and last byte together show that the packet is neither shifted nor mixed with
            // its neighbour, whether it was held in memory or on disk.
            EXPECT_EQ(packet.data[0], uint8_t(seen));
            EXPECT_EQ(packet.data[packet.size - 1], uint8_t(seen));
            ++seen;
        }
    });
    EXPECT_EQ(seen, kSamples);
}

TEST(QTWriterTest, TheIndexAloneRebuildsAPlayableMovie) {
    VtMediaLibTest::ScratchFolder folder;
    std::string crashed = folder.file("crashed.mov");
    {
        Writer writer(crashed, true, folder.file("crashed.bif"));
        QTICMVideoTrack* video = addVideoTrack(*writer.writer, fourCharCode("avc1"));
        QTAudioTrack* audio = writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
        for (int i = 0; i < 30; ++i) {
            writeFrames(*video, i, 1);
            writeSilence(*audio, 1470);
        }
        writer->flushTrackDataToDisk();
        audio->flushDataHandler();
    }
    // What a recovery does with the records: every sample again, with the description of its track.
    auto index = readAll(folder.file("crashed.bif"));
    auto data = readAll(crashed);
    std::string rebuilt = folder.file("rebuilt.mov");
    {
        Writer writer(rebuilt, false);
        QTICMVideoTrack* video = nullptr;
        QTAudioTrack* audio = nullptr;
        // Filled from the first sample record of each kind and reused for later ones, which carry
        // none. That is enough here because the movie has a single track of each kind.
        SampleDescriptionHandle videoDescription, audioDescription;
        for (auto& r : indexRecords(index)) {
            // A track's header comes before its samples in the index, so the pointer is set by the
            // time a sample record needs it.
            if (r.label == "QTVH") {
                video = writer->createRecoveryVideoTrack(KryRectCreate(0, 0, kFrameWidth, kFrameHeight), {});
                video->startTrack();
            } else if (r.label == "QTAH") {
                // Offsets count from the record's label: 4 bytes of label and 4 of id, then
                // channels at 8, rate at 12 and bits at 16.
                audio = writer->createRecoveryAudioTrack(
                    le32(index, r.offset + 8), le32(index, r.offset + 12), le32(index, r.offset + 16), 0);
                audio->startTrack();
            } else if (r.label == "QTVS" || r.label == "QTAS") {
                bool isVideo = r.label == "QTVS";
                SampleDescriptionHandle& description = isVideo ? videoDescription : audioDescription;
                if (!description) {
                    // After label and id comes the description's length at 8 and its bytes from 12
                    // on. Taking these from a later record would read sample fields as a
                    // description.
                    size_t n = le32(index, r.offset + 8);
                    description = std::make_shared<SampleDescription const>(
                        isVideo ? SampleDescription::Kind::image : SampleDescription::Kind::sound,
                        std::vector<uint8_t>(index.begin() + long(r.offset) + 12,
                                             index.begin() + long(r.offset + 12 + n)));
                }
                size_t d = r.offset + r.size - (isVideo ? 36 : 32);
                uint64_t offset = le64(index, d);
                uint32_t size = le32(index, d + 8), duration = le32(index, d + 16),
                         count = le32(index, d + 28);
                // Video passes one sample with its flags and signed display offset; sound passes
                // the whole run, so its byte length is size times count.
                if (isVideo)
                    video->writeSample(&data[offset], long(size), duration, description, le32(index, d + 32),
                                       int64_t(le64(index, d + 20)));
                else
                    audio->writeSample(&data[offset], long(size) * count, long(duration), description,
                                       int(count), nullptr);
            }
        }
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
    }
    MovieContents contents = readMovie(rebuilt);
    ASSERT_EQ(contents.frames.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(contents.frames[size_t(i)].number, i);
    EXPECT_NEAR(contents.frames[0].seconds, 0.0, 1e-3);
    // Exact, unlike in the pause test, because no edit cuts the sound: 30 * 1470 = 44100.
    EXPECT_EQ(contents.audioSamples, 30 * 1470);
}

TEST(QTWriterTest, VideoAndSoundWrittenFromTwoThreads) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    {
        Writer writer(path, true, folder.file("m.bif"));
        QTICMVideoTrack* video = addVideoTrack(*writer.writer, fourCharCode("avc1"));
        QTAudioTrack* audio = writer->createAudioTrack(2, 44100, 16, 0);
        writer->start();
        // Each thread keeps to its own track, but both tracks write into the same movie and the
        // same index.
        std::thread pictures([&] { writeFrames(*video, 0, 60); });
        std::thread sound([&] {
            for (int i = 0; i < 60; ++i)
                writeSilence(*audio, 1470);
        });
        // Both threads must be done before flushing and finalising, which touch both tracks.
        pictures.join();
        sound.join();
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithShortestTrackMediaDuration();
        writer->finalizeMovie();
    }
    MovieContents contents = readMovie(path);
    ASSERT_EQ(contents.frames.size(), 60u);
    // The sound is the shorter track, 60 * 1470 / 44100 = 2 seconds against 2.002. Frame 59 starts
    // at 1.969 seconds, so the cut still leaves all sixty pictures.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(contents.frames[size_t(i)].number, i);
    auto records = indexRecords(readAll(folder.file("m.bif")));
    // Exact counts also show that records from the two threads did not run into each other, since
    // a torn record would upset the parsing.
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](auto& r) { return r.label == "QTVS"; }), 60);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](auto& r) { return r.label == "QTAS"; }), 60);
}

TEST(QTWriterTest, MatrixLayerAndGraphicsModeReachTheMovieResource) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("m.mov");
    {
        Writer writer(path, false);
        QTICMVideoTrack* video = addVideoTrack(*writer.writer);
        // Rows are laid out for row vectors: scale in the upper left, and the translation 10, 20
        // in the last row.
        float halfAndMoved[3][3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {10, 20, 1}};
        video->setTrackMatrix(halfAndMoved);
        video->setTrackLayer(-1);
        uint16_t opColor[3] = {0x8000, 0x8000, 0x8000};
        EXPECT_EQ(video->setMediaGraphicsMode(0x40, opColor), noErr); // straight alpha
        writer->start();
        writeFrames(*video, 0, 2);
        writer->finalizeTracksWithTrackMediaDuration();
        writer->finalizeMovie();
    }
    auto movie = readAll(path);
    // Searches the raw bytes for a box type and returns the start of the box, four bytes earlier,
    // where its size field lies. Zero stands for not found.
    auto find = [&](char const* type) {
        for (size_t i = 4; i + 4 <= movie.size(); ++i)
            if (std::equal(type, type + 4, movie.begin() + long(i)))
                return i - 4;
        return size_t(0);
    };
    auto be32 = [&](size_t at) {
        return uint32_t(movie[at]) << 24 | uint32_t(movie[at + 1]) << 16 | uint32_t(movie[at + 2]) << 8 |
               movie[at + 3];
    };
    size_t tkhd = find("tkhd");
    ASSERT_NE(tkhd, 0u);
    // Offsets skip the 8-byte box header. In a version 0 tkhd the layer is 32 bytes further on and
    // the matrix 40; the layer is the upper half of the word read.
    EXPECT_EQ(int16_t(be32(tkhd + 8 + 32) >> 16), -1);       // layer
    EXPECT_EQ(be32(tkhd + 8 + 40), 0x8000u);                 // a = 0.5
    // The matrix has nine 4-byte entries, so tx, the seventh, is 24 bytes in and the last one 32.
    // Most are 16.16 fixed point, where 0.5 is 0x8000, but the last column is 2.30, where 1 is
    // 0x40000000.
    EXPECT_EQ(be32(tkhd + 8 + 40 + 24), uint32_t(10 << 16)); // tx
    EXPECT_EQ(be32(tkhd + 8 + 40 + 32), 0x40000000u);
    size_t vmhd = find("vmhd");
    ASSERT_NE(vmhd, 0u);
    // The graphics mode follows the 8-byte box header and 4 bytes of version and flags, in the
    // upper half of the word.
    EXPECT_EQ(be32(vmhd + 12) >> 16, 0x40u);
}
