/*
 * Drives the SWF capture handler by hand, as a recording would, and checks the resulting movie.
 * Video frames last a number of periods, and each period becomes one movie frame. Sound collects
 * in blocks of 4410 bytes, one per period, and once an audio input is added a frame blocks its
 * caller until the blocks for all its periods are there. The waiting tests therefore send frames
 * from a second thread and sound from the test thread. The handler is started in SetUp(), and
 * finish() stops it before reading the movie.
 */
#include "recorder/swf/RealTimeSWFCapture.h"

#include "CaptureTestSupport.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/swf/FSWFStream.h"
#include "swf/SwfTestReader.h"
#include "swf/SwfTestSupport.h"
#include "vtbase/Object.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using KryCapture::RealTimeSWFCapture;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 64, kHeight = 48;

struct HandlerFixture : ::testing::Test {
    void SetUp() override {
        FCharacterIds::Restart();
        folder = KryCaptureTest::freshTestFolder(
            std::string("swf-handler-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        resources = std::make_unique<SwfTest::ResourcesFolder>(folder);
        output = (folder / "screen.swf").string();
        handler = new RealTimeSWFCapture(output, kWidth, kHeight, 60, 'BGRA', 0, "", false);
        // The handler is reference counted; this reference is given back in TearDown().
        handler->retain();
        handler->startCapture();
        format = {uint32_t(kWidth), uint32_t(kHeight), 'BGRA', 4};
    }
    // Buffers are still listed here if the test ended without finish(), which empties the list so
    // that none is released twice.
    void TearDown() override {
        for (auto* buffer : buffers)
            buffer->release();
        if (handler != nullptr)
            handler->release();
        FCharacterIds::Restart();
    }

    // Makes a buffer of one colour. The fixture keeps a reference to it until finish() or
    // TearDown(). Some tests call this on their second thread and the list has no lock, so that
    // thread must be joined before finish().
    KryCapture::CaptureBuffer* frame(int periods, uint32_t rgb = 0x336699, bool withCursor = false) {
        auto* buffer = new KryCapture::CaptureBuffer(
            &format,
            KryCapture::CaptureBuffer::WithFrame | (withCursor ? KryCapture::CaptureBuffer::WithCursor : 0));
        buffer->retain();
        buffers.push_back(buffer);
        buffer->duration = periods;
        uint8_t* p = buffer->frame->data();
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // Bytes go in BGRA order: the low byte of the colour is blue.
            p[i * 4] = uint8_t(rgb);
            p[i * 4 + 1] = uint8_t(rgb >> 8);
            p[i * 4 + 2] = uint8_t(rgb >> 16);
            p[i * 4 + 3] = 0xFF;
        }
        return buffer;
    }
    void deliver(std::vector<uint8_t> const& bytes) {
        handler->audioEvent(nullptr, bytes.data(), uint32_t(bytes.size()), {});
    }
    // No real input is needed: announcing one is enough to make later frames wait for sound. The
    // cast gives the null pointer its type.
    void addAudioInput() { handler->addInput(static_cast<KryCapture::AudioInput*>(nullptr)); }
    SwfTest::Movie finish() {
        // The stop has two steps: the first frees a frame that waits for sound, the second ends
        // the recording, after which the movie can be read.
        handler->stoppingCapture();
        handler->stopCapture();
        for (auto* buffer : buffers)
            buffer->release();
        buffers.clear();
        auto movie = SwfTest::readMovie(output);
        EXPECT_TRUE(movie.ok) << movie.error;
        return movie;
    }
    // Frame ends and sound blocks, in order, from the recording's first ShowFrame on.
    static std::string timeline(SwfTest::Movie const& movie) {
        // Three periods with their sound read "FaFaFa", three without sound "FFF".
        std::string events;
        for (auto const& tag : movie.tags)
            if (tag.code == 1)
                events += 'F';
            else if (tag.code == 19)
                events += 'a';
        return events;
    }

    fs::path folder;
    std::unique_ptr<SwfTest::ResourcesFolder> resources;
    std::string output;
    RealTimeSWFCapture* handler = nullptr;
    VtBase::tagKryImageFormat format;
    std::vector<KryCapture::CaptureBuffer*> buffers;
};

TEST_F(HandlerFixture, WithoutAudioAFrameLastsItsPeriods) {
    handler->videoEvent(nullptr, frame(3));
    handler->videoEvent(nullptr, frame(1, 0x111111));
    auto const movie = finish();
    // Three periods and one period give four movie frames.
    EXPECT_EQ(timeline(movie), "FFFF");
    EXPECT_EQ(movie.frameCount, 4);
}

TEST_F(HandlerFixture, AnOutputPathOutsideAsciiIsKept) {
    fs::path const accented = folder / "Vid\xC3\xA9"
                                       "os";
    fs::create_directories(accented);
    // The literal is split because the c after \xA9 is a hex digit and would be read as part of
    // the escape.
    std::string const path = (accented / "\xC3\xA9"
                                         "cran.swf")
                                 .string();
    KryCaptureTest::Held<RealTimeSWFCapture> other(path, kWidth, kHeight, 60, 'BGRA', 0, "", false);
    other->startCapture();
    other->videoEvent(nullptr, frame(1));
    other->stoppingCapture();
    other->stopCapture();
    EXPECT_TRUE(SwfTest::readMovie(path).ok);
}

TEST_F(HandlerFixture, AudioFillsBlocksAcrossDeliveries) {
    addAudioInput();
    std::vector<uint8_t> chunk(1000, 0);
    for (int i = 0; i < 4; ++i)
        deliver(chunk);
    // 4000 bytes still fit into the first block of 4410.
    EXPECT_EQ(handler->blockCount(), 1u);
    EXPECT_EQ(handler->bufferedByteCount(), 4000);
    deliver(chunk); // 410 complete the first block, 590 start the second
    EXPECT_EQ(handler->blockCount(), 2u);
    EXPECT_EQ(handler->bufferedByteCount(), 5000);
    // The second block already holds 590 bytes, and 590 + 3820 = 4410. A block that is exactly
    // full must not open an empty one after it; the next ten bytes do.
    deliver(std::vector<uint8_t>(3820, 0)); // exactly completes the second
    EXPECT_EQ(handler->blockCount(), 2u);
    deliver(std::vector<uint8_t>(10, 0));
    EXPECT_EQ(handler->blockCount(), 3u);
}

// The same boundary reached in a single delivery: the full block stands alone until one more byte
// arrives.
TEST_F(HandlerFixture, AWholeBlockIntoAnEmptyListIsOneFullBlock) {
    addAudioInput();
    deliver(std::vector<uint8_t>(4410, 1));
    EXPECT_EQ(handler->blockCount(), 1u);
    deliver(std::vector<uint8_t>(1, 1));
    EXPECT_EQ(handler->blockCount(), 2u);
}

TEST_F(HandlerFixture, AFrameWaitsForTheAudioOfAllItsPeriods) {
    addAudioInput();
    // A ramp, so the blocks' order shows in the decoded sound.
    std::vector<uint8_t> sound(3 * 4410);
    for (size_t i = 0; i < sound.size() / 2; ++i) {
        // The ramp ends at 6614 * 4 = 26456, which still fits into 16 bits.
        int16_t const v = int16_t(i * 4);
        sound[2 * i] = uint8_t(v);
        sound[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
    }
    // Two of the three blocks the frame needs.
    deliver(std::vector<uint8_t>(sound.begin(), sound.begin() + 2 * 4410));
    std::atomic<bool> done{false};
    std::thread frames([&] {
        handler->videoEvent(nullptr, frame(3));
        done = true;
    });
    // Gives the frame time to return too early. A thread that starts late leaves the flag false as
    // well, so a slow machine cannot fail the check.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(done);
    deliver(std::vector<uint8_t>(sound.begin() + 2 * 4410, sound.end()));
    frames.join();
    EXPECT_TRUE(done);
    // The frame has used up all three blocks.
    EXPECT_EQ(handler->blockCount(), 0u);
    auto const movie = finish();
    EXPECT_EQ(timeline(movie), "FaFaFa");
    SwfTest::Player player(movie);
    ASSERT_EQ(player.sound().size(), 3u * 2205);
    // Looks into each block and at the very last sample. Two neighbouring blocks in the wrong
    // order would be off by 2205 * 4 = 8820, far beyond the tolerance.
    for (size_t i : {size_t(100), size_t(2205 + 100), size_t(2 * 2205 + 100), size_t(3 * 2205 - 1)})
        EXPECT_NEAR(player.sound()[i], int(i * 4), 200) << i;
}

// The frame needs three blocks and has two. The stop must wake it, or the join would hang; it then
// leaves both blocks unused and is written once, without sound, instead of for three periods.
TEST_F(HandlerFixture, AStopFreesAFrameWaitingForAudio) {
    addAudioInput();
    deliver(std::vector<uint8_t>(2 * 4410, 0));
    std::atomic<bool> done{false};
    std::thread frames([&] {
        handler->videoEvent(nullptr, frame(3));
        done = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(done);
    handler->stoppingCapture();
    frames.join();
    EXPECT_EQ(handler->blockCount(), 2u);
    // finish() calls stoppingCapture() a second time, which the handler has to accept.
    auto const movie = finish();
    EXPECT_EQ(timeline(movie), "F");
}

TEST_F(HandlerFixture, BetweenPauseAndResumeFramesGoWithoutAudio) {
    addAudioInput();
    handler->pausingCapture(1.0);
    // These two frames are sent from the test thread itself: if they waited for sound, the test
    // would never go on.
    handler->videoEvent(nullptr, frame(1));
    handler->videoEvent(nullptr, frame(1, 0x222222));
    handler->unpauseCapture();
    std::atomic<bool> done{false};
    std::thread frames([&] {
        handler->videoEvent(nullptr, frame(1, 0x333333));
        done = true;
    });
    std::this_thread::sleep_for(100ms);
    // After the resume a frame waits for its block again.
    EXPECT_FALSE(done);
    deliver(std::vector<uint8_t>(4410, 0));
    frames.join();
    auto const movie = finish();
    // The sound follows the third frame, the one sent after the resume.
    EXPECT_EQ(timeline(movie), "FFFa");
}

TEST_F(HandlerFixture, TheCursorIsDrawnAtItsHotSpot) {
    auto* withCursor = frame(1, 0x000000, true);
    KryCapture::CursorBuffer* cursor = withCursor->cursor.get();
    cursor->create(4, 4, 'BGRA', 4, nullptr);
    for (int i = 0; i < 16; ++i) {
        cursor->data()[i * 4 + 2] = 0xFF; // red, opaque
        cursor->data()[i * 4 + 3] = 0xFF;
    }
    cursor->x = 10;
    cursor->y = 20;
    // The hot spot is the cursor's pixel that lies on its position, so the image starts at (10 -
    // 1, 20 - 2) = (9, 18) and covers columns 9 to 12 and rows 18 to 21.
    cursor->hotSpotX = 1;
    cursor->hotSpotY = 2;
    handler->videoEvent(nullptr, withCursor);
    handler->videoEvent(nullptr, frame(1, 0x000000)); // no cursor: nothing drawn
    auto const movie = finish();
    SwfTest::Player player(movie);
    ASSERT_EQ(player.frames(), 2);
    auto const at = [&](int f, int x, int y) { return player.frame(f)[size_t(y) * kWidth + size_t(x)]; };
    // The first two points are opposite corners of the cursor; the next two lie just right of it
    // and just below it.
    EXPECT_EQ(at(0, 9, 18), 0xFF0000u);
    EXPECT_EQ(at(0, 12, 21), 0xFF0000u);
    EXPECT_EQ(at(0, 13, 21), 0x000000u);
    EXPECT_EQ(at(0, 9, 22), 0x000000u);
    // The cursor must not stay behind in a frame that has none.
    EXPECT_EQ(at(1, 9, 18), 0x000000u);
}

} // namespace
