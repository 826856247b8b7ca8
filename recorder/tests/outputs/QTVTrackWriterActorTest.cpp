/*
 * Hands samples to a track-writing actor as messages and checks that the movie and its recovery
 * index agree on them. post() copies bytes into a sample and gives it away; quitAndJoin() sends
 * the message that ends the actor's thread and waits for it. That wait has to come before the
 * movie is finished, because the thread writes to the movie's track. A second test covers an actor
 * whose thread never runs.
 */
#include "recorder/outputs/QTVTrackWriterActor.h"

#include "cueline/FourCharCode.h"
#include "cueline/Message.h"
#include "moviewriter/QTRecoveryIndex.h"
#include "outputs/OutputsTestSupport.h"
#include "recorder/outputs/QuicktimeSampleBuffer.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;

namespace {

// Nothing here frees the malloc'ed copy: it goes with the sample. The message lives on this stack
// frame, so the actor must have taken the payload from it when receive() returns.
void post(Cueline::Actor& actor, int32_t code, std::vector<uint8_t> const& bytes, int64_t duration,
          bool key) {
    Cueline::unique_ptr<QuicktimeSampleBuffer> sample(new QuicktimeSampleBuffer);
    sample->bytes = static_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(sample->bytes, bytes.data(), bytes.size());
    sample->size = uint32_t(bytes.size());
    sample->duration = duration;
    sample->keyFrame = key;
    Cueline::Message message(code, sample);
    actor.receive(&message);
}

// Quit goes in through receive() like the samples, so those posted earlier are dealt with before
// the thread ends, and join() returns once they are.
void quitAndJoin(Cueline::Actor& actor) {
    Cueline::Message quit;
    quit.code = Cueline::fourCharCode("quit");
    actor.receive(&quit);
    actor.join();
}

} // namespace

// Size, duration and key flag vary with the index (100 to 149 bytes, 2000 and 1000 in turn, every
// tenth a key frame), so a lost, swapped or repeated sample shows up in the comparison.
TEST(QTVTrackWriterActorTest, WritesEverySamplePostedBeforeQuitInOrderAndIgnoresOtherCodes) {
    auto folder = freshTestFolder("outputs-writer-actor");
    std::string const moviePath = (folder / "screen.mov").string();
    std::string const indexPath = (folder / "screen.bif").string();
    {
        TestMovie movie(moviePath, indexPath);
        movie.start();
        // Compared as a difference, since the movie's own objects hold references too; the actor
        // must add exactly one.
        int32_t const held = movie.track->retainCount();
        QTVTrackWriterActor actor(movie.track, TestMovie::format(), fourCharCode("kry2"));
        EXPECT_EQ(movie.track->retainCount(), held + 1);
        actor.start();
        for (int i = 0; i < 50; ++i) {
            post(actor, QTVTrackWriterActor::kWriteSample, frameBytes(i, 100 + size_t(i)),
                 i % 2 ? 1000 : 2000, i % 10 == 0);
            // A payload under another code is not a sample to write.
            if (i == 25)
                post(actor, 30, frameBytes(999), 1000, true);
        }
        quitAndJoin(actor);
        movie.finish();
    }

    ReadMovie movie = readMovie(moviePath);
    ASSERT_TRUE(movie.opened) << movie.error;
    ASSERT_EQ(movie.samples.size(), 50u);
    // Adds up the durations read so far, as a sample's decode time is the sum of those before it:
    // 0, 2000, 3000, 5000 and so on.
    int64_t time = 0;
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(movie.samples[i].bytes, frameBytes(int(i), 100 + i)) << i;
        EXPECT_EQ(movie.samples[i].duration, i % 2 ? 1000 : 2000) << i;
        EXPECT_EQ(movie.samples[i].decodeTime, time) << i;
        EXPECT_EQ(movie.samples[i].keyFrame, i % 10 == 0) << i;
        time += movie.samples[i].duration;
    }

    // Each sample has its record in the recovery index, with the sync flag the movie has.
    std::FILE* index = std::fopen(indexPath.c_str(), "rb");
    ASSERT_NE(index, nullptr);
    VtRenderLib::QTRecoveryIndex reader(index, int64_t(std::filesystem::file_size(indexPath)));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(reader.readHeader(width, height));
    EXPECT_EQ(width, TestMovie::kWidth);
    size_t samples = 0;
    // The index may hold other kinds of record, which are passed over; only video samples are
    // counted.
    while (auto record = reader.readNext()) {
        if (auto* sample = std::get_if<VtRenderLib::QTRecoveryRecord::VideoSample>(&*record)) {
            ASSERT_LT(samples, 50u);
            EXPECT_EQ(sample->dataSize, 100 + samples);
            // The flag is the reverse of the movie's key flag: 0 marks a sync sample and 1 any
            // other.
            EXPECT_EQ(sample->sampleFlags, samples % 10 == 0 ? 0u : 1u) << samples;
            if (samples == 0) {
                ASSERT_TRUE(sample->description);
                // Bytes 4 to 7 hold the format code, big-endian, after the four-byte size.
                EXPECT_EQ(uint32_t((*sample->description)[4]) << 24 |
                              uint32_t((*sample->description)[5]) << 16 |
                              uint32_t((*sample->description)[6]) << 8 | (*sample->description)[7],
                          fourCharCode("kry2"));
            }
            ++samples;
        }
    }
    std::fclose(index);
    EXPECT_EQ(samples, 50u);
}

// With no thread to empty the queue, the actor's destructor has to clean up. The expectation
// covers the track's reference; a sample left behind would show only under a leak checker.
TEST(QTVTrackWriterActorTest, AnActorThatIsNeverStartedReleasesItsTrackAndFreesQueuedSamples) {
    auto folder = freshTestFolder("outputs-writer-actor-idle");
    TestMovie movie((folder / "screen.mov").string());
    int32_t const held = movie.track->retainCount();
    {
        QTVTrackWriterActor actor(movie.track, TestMovie::format(), fourCharCode("kry2"));
        post(actor, QTVTrackWriterActor::kWriteSample, frameBytes(1), 1000, true);
    }
    EXPECT_EQ(movie.track->retainCount(), held);
}
