/*
 * Checks the containers that carry captured data: the single buffer with its full/empty handshake,
 * the array that hands buffers out in turn, the byte ring, the compressed record and the position
 * source. Reference-counted objects are made through Held, which takes one reference and releases
 * it at the end of the scope, while the ring and the record are plain locals. The ring tests feed
 * in counting bytes, so a lost, repeated or misplaced byte shows up in the comparison.
 */
#include "recorder/CaptureBuffer.h"

#include "CaptureTestSupport.h"
#include "recorder/CaptureBufferArray.h"
#include "recorder/CapturePosition.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/DataBuffer.h"
#include "recorder/FrameBuffer.h"

#include <gtest/gtest.h>
#include <numeric>
#include <thread>
#include <vector>

using namespace KryCaptureTest;
using namespace KryCapture;

namespace {

VtBase::tagKryImageFormat const SmallFrame{8, 4, 2, 4};

// The format is null just in the case that asks for no frame. Flags 1 gives a frame alone and
// flags 3 a frame with a cursor; a new frame has no dirty rectangle list at all, which is a null
// pointer and not an empty list.
TEST(CaptureBufferTest, FlagsChooseFrameAndCursor) {
    struct Case {
        VtBase::tagKryImageFormat const* format;
        int flags;
        bool frame;
        bool cursor;
    };
    for (Case const& c : {Case{nullptr, 0, false, false}, Case{&SmallFrame, 1, true, false},
                          Case{&SmallFrame, 3, true, true}}) {
        Held<CaptureBuffer> buffer(c.format, c.flags);
        EXPECT_EQ(bool(buffer->frame), c.frame) << "flags " << c.flags;
        EXPECT_EQ(bool(buffer->cursor), c.cursor) << "flags " << c.flags;
        if (c.frame) {
            EXPECT_EQ(buffer->frame->width(), 8u);
            EXPECT_EQ(buffer->frame->getDirtyRects(), nullptr);
        }
    }
}

// The shared int is neither atomic nor locked, so the handshake alone must order the two threads:
// the producer writes after waitUntilEmpty and the consumer reads before markEmpty. A missed wait
// would show as a repeated or skipped number in the list of 200.
TEST(CaptureBufferTest, TheHandshakePassesEverySampleOnceInOrder) {
    Held<CaptureBuffer> slot;
    std::vector<int> received;
    int value = 0;
    std::thread consumer([&] {
        for (int i = 0; i < 200; ++i) {
            slot->waitUntilFull();
            received.push_back(value);
            slot->markEmpty();
        }
    });
    for (int i = 0; i < 200; ++i) {
        slot->waitUntilEmpty();
        value = i;
        slot->markFull();
    }
    consumer.join();
    std::vector<int> expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(received, expected);
}

// Pixel data must be a separate allocation, since the original's frame may be filled again, while
// the rectangle list is compared by pointer: both buffers hold the same shared list.
TEST(CaptureBufferTest, ACloneCopiesThePixelsAndSharesTheChangedRectangles) {
    Held<CaptureBuffer> original(&SmallFrame, 3);
    original->frame->data()[5] = 77;
    auto rects = std::make_shared<std::vector<CGRect>>(std::vector<CGRect>{{1, 2, 3, 4}});
    original->frame->setDirtyRects(rects);
    original->duration = 2;
    original->captureTime = 12.5;

    Held<CaptureBuffer> clone(*original);
    EXPECT_NE(clone->frame->data(), original->frame->data());
    EXPECT_EQ(clone->frame->data()[5], 77);
    EXPECT_EQ(clone->frame->getDirtyRects().get(), rects.get());
    EXPECT_EQ(clone->duration, 2);
    EXPECT_EQ(clone->captureTime, 12.5);
    ASSERT_TRUE(clone->cursor);
}

TEST(CursorBufferTest, CopyToRecreatesTheDestinationWithTheSourceSize) {
    Held<CursorBuffer> source(16u, 16u, 2u, 4u);
    // The last byte of a 16 x 16 image with 4 bytes a pixel, index 1023. The destination starts as
    // 4 x 2, just 32 bytes, so finding the 9 there needs a new allocation and a copy to the very
    // end.
    source->data()[16 * 16 * 4 - 1] = 9;
    source->x = 3;
    source->hotSpotY = 4;
    source->imageId = 7;
    source->newImage = true;
    source->outsideFramebuffer = false;
    Held<CursorBuffer> destination(4u, 2u, 2u, 4u);
    source->copyTo(destination.get());
    EXPECT_EQ(destination->width(), 16u);
    EXPECT_EQ(destination->height(), 16u);
    EXPECT_EQ(destination->data()[16 * 16 * 4 - 1], 9);
    EXPECT_EQ(destination->x, 3);
    EXPECT_EQ(destination->hotSpotY, 4);
    EXPECT_EQ(destination->imageId, 7);
    EXPECT_TRUE(destination->newImage);
    EXPECT_TRUE(destination->outsideFramebuffer) << "not part of the copy";
}

// With two buffers the third write comes back to the first. Reading has its own place: there is no
// current buffer until the first stepRead, and reset clears both places as well as the values kept
// in the buffers.
TEST(CaptureBufferArrayTest, HandsOutBuffersInTurnAndResets) {
    Held<CaptureBufferArray> array(&SmallFrame, 2, 3);
    EXPECT_EQ(array->current(), nullptr);
    EXPECT_EQ(array->nextWrite(), array->at(0));
    EXPECT_EQ(array->nextWrite(), array->at(1));
    EXPECT_EQ(array->nextWrite(), array->at(0));
    EXPECT_FALSE(array->stepRead());
    EXPECT_EQ(array->current(), array->at(0));
    EXPECT_TRUE(array->stepRead());
    array->at(1)->duration = 3;
    array->at(1)->cursor->imageId = 5;
    array->reset();
    EXPECT_EQ(array->current(), nullptr);
    EXPECT_EQ(array->at(1)->duration, 0);
    EXPECT_EQ(array->at(1)->cursor->imageId, 0);
    EXPECT_EQ(array->nextWrite(), array->at(0));
}

// The values count in uint8_t and would start again after 255. The tests stay below 200, so each
// byte value names its place in the stream.
std::vector<uint8_t> countingBytes(int first, int count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    std::iota(bytes.begin(), bytes.end(), uint8_t(first));
    return bytes;
}

// Asking for more than the ring holds is fine here: the result is cut down to the number of bytes
// the ring reports as taken.
std::vector<uint8_t> readAll(DataBuffer& ring, uint32_t maxBytes) {
    std::vector<uint8_t> out(maxBytes);
    uint32_t taken = 0;
    ring.read(out.data(), maxBytes, &taken);
    out.resize(taken);
    return out;
}

// 60 + 40 bytes fill the ring exactly, which must not count as an overflow. Reading 30 makes room,
// the next 10 go in past the wrap, and 70 + 10 = 80 bytes numbered 30 to 109 remain.
TEST(DataBufferTest, FillingExactlyToCapacityWrapsTheNextWriteWithoutLoss) {
    DataBuffer ring(100);
    testing::internal::CaptureStderr();
    ring.write(countingBytes(0, 60).data(), 60);
    ring.write(countingBytes(60, 40).data(), 40);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ring.available(), 100u);
    EXPECT_EQ(readAll(ring, 30), countingBytes(0, 30));
    ring.write(countingBytes(100, 10).data(), 10);
    EXPECT_EQ(readAll(ring, 500), countingBytes(30, 80));
    EXPECT_EQ(ring.available(), 0u);
}

// 110 bytes go into a ring of 100, so bytes 0 to 9 are given up and 10 to 109 stay. The second
// read finds nothing, which shows that the fill count was not raised above the capacity.
TEST(DataBufferTest, AnOverflowDropsTheOldestBytesAndNeverHandsOutMoreThanItHolds) {
    DataBuffer ring(100);
    ring.write(countingBytes(0, 60).data(), 60);
    ring.write(countingBytes(60, 40).data(), 40);
    testing::internal::CaptureStderr();
    ring.write(countingBytes(100, 10).data(), 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [warn] DataBuffer overflow\n");
    EXPECT_EQ(ring.available(), 100u);
    EXPECT_EQ(readAll(ring, 500), countingBytes(10, 100));
    EXPECT_EQ(readAll(ring, 500), std::vector<uint8_t>{});
}

// The block of 150 carries the values 50 to 199. The 20 unread older bytes and the block's own
// first 50 are dropped, leaving 100 to 199.
TEST(DataBufferTest, ABlockLargerThanTheRingKeepsItsNewestBytes) {
    DataBuffer ring(100);
    ring.write(countingBytes(0, 30).data(), 30);
    EXPECT_EQ(readAll(ring, 10), countingBytes(0, 10));
    testing::internal::CaptureStderr();
    ring.write(countingBytes(50, 150).data(), 150);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [warn] DataBuffer overflow\n");
    EXPECT_EQ(readAll(ring, 1000), countingBytes(100, 100));
}

TEST(DataBufferTest, ReadingAnEmptyRingTakesNothing) {
    DataBuffer ring(16);
    // Both start with values a read could not leave by chance: the count must be overwritten with
    // 0, the byte must stay untouched.
    uint8_t byte = 42;
    uint32_t taken = 99;
    ring.read(&byte, 1, &taken);
    EXPECT_EQ(taken, 0u);
    EXPECT_EQ(byte, 42);
    EXPECT_EQ(ring.available(), 0u);
}

// The constructor empties the two owning pointers it is given, so the caller must not use them
// afterwards. The length is 0 while byte 31 is set, which proves that the copy goes by the
// capacity of 32 and not by the length.
TEST(CompressedCaptureBufferTest, TakesOverItsSlotsAndDeepCopiesTheWholeCapacity) {
    OwnedCaptureBuffer source(new CaptureBuffer(&SmallFrame, 1));
    source->frame->data()[0] = 5;
    auto data = std::make_unique<uint8_t[]>(32);
    data[31] = 8;
    CompressedCaptureBuffer record(source, 32, 0, data, true);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(data, nullptr);

    auto copy = record.deepCopy();
    EXPECT_EQ(copy->capacity, 32u);
    EXPECT_EQ(copy->length, 0u);
    EXPECT_TRUE(copy->keyFrame);
    EXPECT_NE(copy->data.get(), record.data.get());
    EXPECT_EQ(copy->data[31], 8);
    ASSERT_NE(copy->source, nullptr);
    EXPECT_NE(copy->source.get(), record.source.get());
    EXPECT_EQ(copy->source->frame->data()[0], 5);

    // A record whose source and data were taken out owns nothing more.
    OwnedCaptureBuffer takenSource = std::move(record.source);
    auto takenData = std::move(record.data);
}

} // namespace

namespace {

// The context points to two doubles, x then y, which must stay alive as long as the callback is
// set.
void fromCallback(double* x, double* y, void* context) {
    auto const* origin = static_cast<double const*>(context);
    *x = origin[0];
    *y = origin[1];
}

TEST(CapturePositionTest, ACallbackSuppliesThePositionInBothForms) {
    Held<KryCapture::CapturePosition> position(3.0, 4.0);
    double x = 0;
    double y = 0;
    position->getPosition(&x, &y);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);

    double origin[2] = {-7.8, 12.9};
    position->setCallback(&fromCallback, origin);
    position->getPosition(&x, &y);
    EXPECT_EQ(x, -7.8);
    int32_t ix = 0;
    int32_t iy = 0;
    // The integer form cuts the fraction off towards zero: -7.8 becomes -7, where rounding down
    // would give -8, and 12.9 becomes 12.
    position->getPosition(&ix, &iy);
    EXPECT_EQ(ix, -7);
    EXPECT_EQ(iy, 12);
}

// The test holds one reference of its own, so the object outlives the keeper and its count can
// still be read: 2 while kept, 1 once the keeper is gone. The last release gives up the test's
// own.
TEST(CapturePositionTest, AKeptPositionLivesAsLongAsItsKeeper) {
    auto* kept = new Position(1, 2);
    kept->retain();
    {
        Held<KryCapture::CapturePosition> keeper(0.0, 0.0);
        keeper->keepPosition(kept);
        EXPECT_EQ(kept->retainCount(), 2);
    }
    EXPECT_EQ(kept->retainCount(), 1);
    kept->release();
}

} // namespace
