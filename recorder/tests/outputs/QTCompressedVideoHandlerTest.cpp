/*
 * Sends compressed frames of known bytes through a capture handler into a real movie file and
 * compares what is read back. A Road joins the movie, one of two sample writers and the handler;
 * its finish() stops the handler, closes the movie and returns the file's contents. The
 * parameterised tests run the same steps with both writers, which must give the same samples.
 * Further tests cover where the writers differ: the life of the writer thread, and how a refused
 * sample comes back to the caller. The last tests check the bytes of an image description without
 * any movie.
 */
#include "recorder/outputs/QTCompressedVideoHandler.h"

#include "outputs/OutputsTestSupport.h"
#include "recorder/outputs/AsynchronousCompressedVideoWriter.h"
#include "recorder/outputs/ImageDescription.h"
#include "recorder/outputs/SynchronousCompressedVideoWriter.h"
#include "recorder/outputs/VexoSampleCreator.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <gtest/gtest.h>
#include <utility>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;

namespace {

enum class WriterKind { synchronous, asynchronous };

// The order of the fields matters: the writer is built on movie.track, so the movie must come
// first. Destruction runs the other way, so the handler and then the writer are gone before the
// movie releases the track.
struct Road {
    explicit Road(WriterKind kind, std::string const& name)
        : movie((freshTestFolder("outputs-handler-" + name) / "screen.mov").string()) {
        if (kind == WriterKind::synchronous)
            writer = std::make_shared<SynchronousCompressedVideoWriter>(movie.track, TestMovie::format(),
                                                                        fourCharCode("kry2"));
        else
            writer = std::make_shared<AsynchronousCompressedVideoWriter>(movie.track, TestMovie::format(),
                                                                         fourCharCode("kry2"));
        handler = std::make_unique<QTCompressedVideoHandler>(writer, std::make_shared<VexoSampleCreator>());
    }

    // The frame is destroyed when this returns, so a writer with its own thread must have what it
    // needs by then. The event gets a null issuer, which the handler must accept.
    void add(int32_t periods, float timeScale, int number, bool key = false) {
        auto frame = compressedFrame(periods, timeScale, frameBytes(number), key);
        handler->compressedVideoEvent(nullptr, frame.get());
    }
    void start() {
        movie.start();
        handler->startCapture();
    }
    // The handler stops first so that a writer thread has ended before the track data is flushed
    // and the tracks are finalised.
    ReadMovie finish() {
        handler->stopCapture();
        movie.finish();
        return readMovie(movie.path());
    }

    TestMovie movie;
    std::shared_ptr<CompressedVideoWriter> writer;
    std::unique_ptr<QTCompressedVideoHandler> handler;
};

// Serves twice: googletest appends it to the test names, and the fixture below calls it to name
// its folder.
std::string writerName(testing::TestParamInfo<WriterKind> const& info) {
    return info.param == WriterKind::synchronous ? "Synchronous" : "Asynchronous";
}

class CompressedVideoRoadTest : public testing::TestWithParam<WriterKind> {
protected:
    // GetParam() is wrapped in a TestParamInfo only because writerName() takes one; the index 0 is
    // not read.
    Road road{GetParam(), writerName({GetParam(), 0})};
};

} // namespace

// The expected value is periods * 30000 / timeScale in whole units: 2 periods at 30 give 2000, and
// 1 at 29.97 gives 1001.001, kept as 1001. For 100000 periods the product is 3,000,000,000, past a
// signed 32-bit integer, before the division brings it to 3,000,000.
TEST(QTCompressedVideoHandlerTest, SampleDurationsAreFramePeriodsIn30000ths) {
    struct Case {
        int32_t periods;
        float timeScale;
        int64_t expected;
    };
    for (Case c : {Case{1, 30.0f, 1000}, Case{2, 30.0f, 2000}, Case{1, 15.0f, 2000}, Case{1, 29.97f, 1001},
                   Case{3, 10.0f, 9000}, Case{1, 60.0f, 500},
                   // A frame held for three seconds at the highest rate, and one of 100 seconds at 1000
                   // periods per second: more periods than 30000 of them fit in 32 bits.
                   Case{90000, float(QTCompressedVideoHandler::kHighestFrameRate), 90000},
                   Case{100000, 1000.0f, 3000000},
                   // The highest rate's single period lasts the one unit a sample must last.
                   Case{1, float(QTCompressedVideoHandler::kHighestFrameRate), 1}})
        EXPECT_EQ(QTCompressedVideoHandler::sampleDuration(c.periods, c.timeScale), c.expected)
            << c.periods << " periods at " << c.timeScale;
}

TEST_P(CompressedVideoRoadTest, EachFrameBecomesOneSampleOfItsDurationAndKeyFlag) {
    road.start();
    road.add(1, 30, 1, true);
    road.add(1, 30, 2);
    road.add(2, 30, 3);
    // This counts periods, not samples: 1 + 1 + 2 = 4 from three frames. The counts are read
    // without waiting for a writer thread, so they must be right as soon as the event returns.
    EXPECT_EQ(road.handler->getNumScreenFramesWritten(), 4);
    EXPECT_EQ(road.handler->samplesWritten(), 3);
    EXPECT_NEAR(road.handler->maxSecondsRecorded(), 4.0 / 30.0, 1e-12);
    EXPECT_NEAR(road.handler->minSecondsRecorded(), 4.0 / 30.0, 1e-12);

    ReadMovie movie = road.finish();
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.codecTag, fourCharCode("kry2"));
    EXPECT_EQ(movie.width, 64);
    EXPECT_EQ(movie.height, 48);
    ASSERT_EQ(movie.samples.size(), 3u);
    int64_t const durations[] = {1000, 1000, 2000};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(movie.samples[i].bytes, frameBytes(int(i) + 1)) << i;
        EXPECT_EQ(movie.samples[i].duration, durations[i]) << i;
        EXPECT_EQ(movie.samples[i].keyFrame, i == 0) << i;
    }
}

// A pause has two steps. From pausingCapture() on, frames are held; pauseCapture() then writes the
// held frames that begin before the agreed time and drops the others.
TEST_P(CompressedVideoRoadTest, FramesAfterPausingAreHeldAndOnlyThoseBeforeThePauseTimeAreWritten) {
    road.start();
    road.add(300, 30, 1, true); // ten seconds
    // The answer is the time written so far, 300 / 30 = 10 seconds, and not the 12 that was asked
    // for.
    EXPECT_DOUBLE_EQ(road.handler->pausingCapture(12.0), 10.0);
    for (int i = 2; i <= 6; ++i)
        road.add(1, 30, i);
    EXPECT_EQ(road.handler->samplesWritten(), 1);
    EXPECT_NEAR(road.handler->pauseBufferLength(), 5.0 / 30.0, 1e-9);

    // The lines expected below are debug messages, so the threshold is lowered for the rest of
    // this scope.
    VtLog::ScopedThreshold const logged(VtLog::Level::debug);
    testing::internal::CaptureStderr();
    // The held frames begin at 10.0, 10.033, 10.067 seconds and so on. Two begin before 10.05, so
    // frames 2 and 3 are written, with one message each, and frames 4 to 6 are dropped.
    road.handler->pauseCapture(10.05);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Veltrano [debug] --catching up krdr\nVeltrano [debug] --catching up krdr\n");
    EXPECT_EQ(road.handler->samplesWritten(), 3);
    // Frame 3 is written whole, so the recorded time ends at 10.067, a little past the pause time.
    EXPECT_NEAR(road.handler->maxSecondsRecorded(), 10.0 + 2.0 / 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(road.handler->pauseBufferLength(), 0.0);

    road.handler->unpauseCapture();
    road.add(1, 30, 7);
    ReadMovie movie = road.finish();
    ASSERT_TRUE(movie.opened) << movie.error;
    ASSERT_EQ(movie.samples.size(), 4u);
    EXPECT_EQ(movie.samples[1].bytes, frameBytes(2));
    EXPECT_EQ(movie.samples[2].bytes, frameBytes(3));
    EXPECT_EQ(movie.samples[3].bytes, frameBytes(7));
    // Frame 7 follows straight after frame 3: 300000 units for the first frame and 1000 for each
    // of the two caught up. Neither the pause nor the dropped frames leave a gap.
    EXPECT_EQ(movie.samples[3].decodeTime, 300000 + 2000);
}

// The boundary case: 30 periods at 30 make exactly 1.0 second, so the first held frame begins at
// the pause time itself. Only frames that begin earlier are written, so both held ones go, with no
// catching-up message.
TEST_P(CompressedVideoRoadTest, APauseTimeNotPastTheWrittenTimeDropsEveryHeldFrame) {
    road.start();
    road.add(30, 30, 1, true);
    road.handler->pausingCapture(1.0);
    road.add(1, 30, 2);
    road.add(1, 30, 3);
    VtLog::ScopedThreshold const logged(VtLog::Level::debug);
    testing::internal::CaptureStderr();
    road.handler->pauseCapture(1.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(road.handler->samplesWritten(), 1);
    EXPECT_EQ(road.handler->getNumScreenFramesWritten(), 30);

    // Frames pass again after the pause.
    road.handler->unpauseCapture();
    road.add(1, 30, 4);
    EXPECT_EQ(road.handler->samplesWritten(), 2);
    ReadMovie movie = road.finish();
    ASSERT_EQ(movie.samples.size(), 2u);
    EXPECT_EQ(movie.samples[1].bytes, frameBytes(4));
}

// Only the handler is stopped and started here; the movie stays open until finish(). The seconds
// return to 0 while the period count goes on from 3 to 4.
TEST_P(CompressedVideoRoadTest, WrittenSecondsStartAgainWithEveryStartButFrameCountsGoOn) {
    road.start();
    road.add(3, 30, 1, true);
    road.handler->stopCapture();
    road.handler->startCapture();
    EXPECT_DOUBLE_EQ(road.handler->maxSecondsRecorded(), 0.0);
    EXPECT_EQ(road.handler->getNumScreenFramesWritten(), 3);
    road.add(1, 30, 2);
    EXPECT_EQ(road.handler->getNumScreenFramesWritten(), 4);
    road.finish();
}

INSTANTIATE_TEST_SUITE_P(Writers, CompressedVideoRoadTest,
                         testing::Values(WriterKind::synchronous, WriterKind::asynchronous), writerName);

// Frames go in on both sides of a pause, so a sample lost or reordered when the thread ends or a
// new one begins would show in the bytes or the decode times.
TEST(AsynchronousCompressedVideoWriterTest, EveryPauseEndsTheWriterThreadAndResumeStartsANewOne) {
    Road road(WriterKind::asynchronous, "async-pause");
    auto& writer = static_cast<AsynchronousCompressedVideoWriter&>(*road.writer);
    EXPECT_FALSE(writer.running());
    road.start();
    EXPECT_TRUE(writer.running());
    for (int i = 1; i <= 20; ++i)
        road.add(1, 30, i, i == 1);
    road.handler->pausingCapture(1.0);
    // Twenty frames last only 0.67 seconds and none came after the pause request, so nothing is
    // dropped. The call returns with the thread already ended.
    road.handler->pauseCapture(1.0);
    EXPECT_FALSE(writer.running());
    road.handler->unpauseCapture();
    EXPECT_TRUE(writer.running());
    for (int i = 21; i <= 40; ++i)
        road.add(1, 30, i);
    ReadMovie movie = road.finish();
    EXPECT_FALSE(writer.running());
    ASSERT_EQ(movie.samples.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(movie.samples[i].bytes, frameBytes(int(i) + 1)) << i;
        EXPECT_EQ(movie.samples[i].decodeTime, int64_t(i) * 1000) << i;
    }
}

// No stopCapture() is called, so the samples must reach the track while the objects are being
// destroyed.
TEST(AsynchronousCompressedVideoWriterTest, AWriterDestroyedWhileRunningStillWritesWhatItWasGiven) {
    Road road(WriterKind::asynchronous, "async-destroy");
    road.start();
    for (int i = 1; i <= 10; ++i)
        road.add(1, 30, i, i == 1);
    // The handler was given the same shared writer, so it goes first; otherwise the reset below
    // might not be the last reference.
    road.handler.reset();
    road.writer.reset();
    // Road::finish() would call the handler, which is gone, so the movie is finished directly.
    road.movie.finish();
    ReadMovie movie = readMovie(road.movie.path());
    EXPECT_EQ(movie.samples.size(), 10u);
}

TEST(AsynchronousCompressedVideoWriterTest,
     ASampleRefusedOnTheWriterThreadIsReportedOnceAndTheMovieEndsBeforeIt) {
    Road road(WriterKind::asynchronous, "async-refused");
    road.start();
    road.add(1, 30, 1, true);
    road.add(1, 30, 2);
    // A frame of no duration is a sample the movie refuses.
    road.add(0, 30, 3);
    // The refusal happens on the writer's thread; it reaches the handler's caller with the first frame
    // after the writer has met it, and only then.
    auto& writer = static_cast<AsynchronousCompressedVideoWriter&>(*road.writer);
    // Without this wait frame 4 could arrive before the thread has met the refused sample, and the
    // throw expected next would depend on timing.
    while (!writer.failure())
        std::this_thread::yield();
    EXPECT_THROW(road.add(1, 30, 4), VtBase::KryException);
    // Accepted without an exception, yet not written: the movie below holds only frames 1 and 2,
    // so nothing given after the refusal gets in.
    EXPECT_NO_THROW(road.add(1, 30, 5));
    ReadMovie movie = road.finish();
    ASSERT_TRUE(movie.opened) << movie.error;
    ASSERT_EQ(movie.samples.size(), 2u);
    EXPECT_EQ(movie.samples[1].bytes, frameBytes(2));
}

// With no thread in between, the event that brings the bad frame is the one that throws, and the
// refused sample is not counted.
TEST(SynchronousCompressedVideoWriterTest, ARefusedSampleReachesTheCallerOfTheEvent) {
    Road road(WriterKind::synchronous, "sync-refused");
    road.start();
    road.add(1, 30, 1, true);
    EXPECT_THROW(road.add(0, 30, 2), VtBase::KryException);
    EXPECT_EQ(road.handler->samplesWritten(), 1);
    ReadMovie movie = road.finish();
    EXPECT_EQ(movie.samples.size(), 1u);
}

// Its width and height are 16 bits: a larger size is refused rather than stored as another one.
TEST(ImageDescriptionTest, ASizeLargerThanItHoldsIsRefused) {
    // Cut to 16 bits these would pass for other sizes: 65536 becomes 0, 99999 becomes 34463 and
    // 70000 becomes 4464. Each pair has one side too large, so width and height are checked
    // separately.
    for (auto const& [width, height] :
         {std::pair{65536u, 720u}, std::pair{99999u, 800u}, std::pair{1280u, 70000u}}) {
        VtRenderLib::OSErr error = VtRenderLib::noErr;
        EXPECT_EQ(
            createImageDescription({width, height, fourCharCode("BGRA"), 4}, fourCharCode("kry2"), &error),
            nullptr);
        EXPECT_EQ(error, VtRenderLib::paramErr);
    }
    auto const largest =
        createImageDescription({65535, 65535, fourCharCode("BGRA"), 4}, fourCharCode("kry2"));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width(), 65535);
    EXPECT_EQ(largest->height(), 65535);
}

TEST(ImageDescriptionTest, TheKry2DescriptionCarriesItsCodecSizeDepthVendorAndGamma) {
    auto description = createImageDescription({1280, 720, fourCharCode("BGRA"), 4}, fourCharCode("kry2"));
    ASSERT_TRUE(description);
    auto const& b = description->bytes();
    // The fields are big-endian and are put together byte by byte, so the test does not depend on
    // the machine's byte order.
    auto u16 = [&](size_t at) { return uint32_t(b[at] << 8 | b[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    EXPECT_EQ(description->format(), fourCharCode("kry2"));
    EXPECT_EQ(description->width(), 1280);
    EXPECT_EQ(description->height(), 720);
    EXPECT_EQ(u16(16), 2u);                   // version
    EXPECT_EQ(u32(20), fourCharCode("Vobr")); // vendor
    EXPECT_EQ(u32(24), 0u);                   // temporal quality
    EXPECT_EQ(u32(28), 0u);                   // spatial quality
    // Horizontal and then vertical resolution in 16.16 fixed point: the upper half 0x0048 is 72
    // pixels per inch.
    EXPECT_EQ(u32(36), 0x00480000u);
    EXPECT_EQ(u32(40), 0x00480000u);
    EXPECT_EQ(u16(48), 1u);      // frame count
    EXPECT_EQ(b[50], 0);         // empty name
    EXPECT_EQ(u16(82), 32u);     // depth
    EXPECT_EQ(u16(84), 0xFFFFu); // no colour table
    auto gamma = description->extension(fourCharCode("gama"));
    ASSERT_TRUE(gamma);
    // Gamma in 16.16 fixed point: 2 + 0x3333 / 65536, about 2.2.
    EXPECT_EQ(*gamma, (std::vector<uint8_t>{0x00, 0x02, 0x33, 0x33}));
    EXPECT_EQ(u32(0), description->size());
}
