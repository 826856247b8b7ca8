/*
 * Checks the bytes that KRDRSampleCreator builds from coded frames: the header, the rectangle
 * list, the DRDT chunks and the cursor section that starts with "SPDT". codedFrame makes an input
 * frame by hand with short, recognisable chunks, so no actor or thread takes part. The tests then
 * either compare raw bytes or read the sample back through KrdrTest::parseKrdrSample. A creator
 * carries cursor state from one sample to the next, so the order of create calls on the same
 * creator decides what is written.
 */
#include "recorder/krdr/KRDRSampleCreator.h"

#include "krdr/KrdrReader.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/Retained.h"
#include "recorder/krdr/DRDTChunk.h"
#include "vtbase/PixelBuffer.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace KryCapture;
using KrdrTest::Bytes;
using VtBase::k32ARGBPixelFormat;
using VtBase::k32BGRAPixelFormat;
using VtBase::tagKryImageFormat;

namespace {

tagKryImageFormat const kFormat{64, 32, k32BGRAPixelFormat, 4};

// y counts up from the bottom of the picture while the sample counts rows from the top, so the
// expected row is the height minus y minus the hot spot. The cursor steps below show that both
// flags must be true for the sample to carry this cursor.
struct CursorState {
    int32_t imageId = 1;
    bool visible = true;
    bool outsideFramebuffer = true;
    float x = 20.5f, y = 10.9f, hotSpotX = 3, hotSpotY = 2;
    uint32_t width = 2, height = 3;
};

// A coded frame as the zlib worker hands it on: its capture buffer, its chunks and its key flag.
std::unique_ptr<CompressedCaptureBuffer> codedFrame(bool keyFrame, std::vector<CGRect> rects,
                                                    std::optional<CursorState> cursor = std::nullopt,
                                                    float timeScale = 30, int32_t duration = 1) {
    OwnedCaptureBuffer source(new CaptureBuffer(&kFormat, CaptureBuffer::WithFrame));
    source->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(std::move(rects)));
    source->timeScale = timeScale;
    source->duration = duration;
    if (cursor) {
        auto* c = retained(new CursorBuffer(cursor->width, cursor->height, k32BGRAPixelFormat, 4));
        // Byte i holds i + imageId cut to 8 bits, so the first byte equals the image id, for
        // instance 5 for image 5. The cursor test reads that byte back to tell which image was
        // written.
        for (size_t i = 0; i < size_t(c->width()) * c->height() * 4; ++i)
            c->data()[i] = uint8_t(i + cursor->imageId);
        c->imageId = cursor->imageId;
        c->visible = cursor->visible;
        c->outsideFramebuffer = cursor->outsideFramebuffer;
        c->x = cursor->x;
        c->y = cursor->y;
        c->hotSpotX = cursor->hotSpotX;
        c->hotSpotY = cursor->hotSpotY;
        source->cursor = VtBase::ObjectRef<CursorBuffer>::adopt(c);
    }
    // One short chunk per rectangle (a key frame has one).
    size_t const count = keyFrame ? 1 : source->frame->getDirtyRects()->size();
    // This must be the exact sum of the chunks, because writeDRDTChunk is given no limit. Without
    // rectangles, and not on a key frame, it is 0 and the loop writes nothing.
    uint32_t const total = uint32_t(count * (kDRDTHeaderSize + 3));
    auto data = std::make_unique<uint8_t[]>(total);
    uint8_t* at = data.get();
    for (size_t i = 0; i < count; ++i) {
        // The first payload byte is the chunk's index, so a chunk that is swapped or repeated
        // shows up when it is read back.
        uint8_t const payload[3] = {uint8_t(i), 0xAB, 0xCD};
        at = writeDRDTChunk(at, payload, 3);
    }
    return std::make_unique<CompressedCaptureBuffer>(source, total, total, data, keyFrame);
}

KrdrTest::KrdrSample create(KRDRSampleCreator& creator, CompressedCaptureBuffer& frame) {
    // The duration goes in as an argument of its own, taken here from the capture buffer so that
    // both agree. The bytes are parsed from the creator's own storage, so this has to happen
    // before the next create call.
    creator.create(&frame, frame.source->duration);
    return KrdrTest::parseKrdrSample(creator.data(), creator.size());
}

void append(Bytes& out, std::initializer_list<int32_t> words) {
    // Writes each word with its lowest byte first: 30 becomes 1E 00 00 00. The cast to unsigned
    // keeps the shift well defined for values with the top bit set.
    for (int32_t w : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(uint32_t(w) >> (8 * i)));
}

TEST(KRDRSampleCreatorTest, TheWholeSampleByteForByte) {
    KRDRSampleCreator creator(kFormat);
    auto frame = codedFrame(false, {{8.9f, 4.2f, 16, 8}}, CursorState{});
    creator.create(frame.get(), 1);
    // The fixed part takes 5 bytes of tag, 8 for the two words and 2 single bytes, so the
    // rectangle count starts at offset 15. The test for an empty frame further down relies on this
    // offset.
    Bytes expected = {'S', 'M', 'P', 'L', 0};
    append(expected, {30, 1});
    expected.push_back(0); // not a key frame
    expected.push_back(3);
    // One rectangle follows the count. Its origin of 8.9 and 4.2 is truncated, not rounded, to 8
    // and 4.
    append(expected, {1, 8, 4, 16, 8});
    expected.insert(expected.end(), frame->data.get(), frame->data.get() + frame->length);
    expected.insert(expected.end(), {'S', 'P', 'D', 'T', 0});
    append(expected, {17, 19, 2, 3}); // 20.5 - 3 and, its rows top down, 32 - 10.9 - 2, truncated
    expected.push_back(1);            // the first sample carries the image
    append(expected, {int32_t(k32BGRAPixelFormat)});
    expected.push_back(0);
    append(expected, {24});
    for (int i = 0; i < 24; ++i)
        expected.push_back(uint8_t(i + 1));
    EXPECT_EQ(Bytes(creator.data(), creator.data() + creator.size()), expected);
    EXPECT_EQ(creator.samplesCreated(), 1);
    EXPECT_EQ(creator.totalBytes(), int64_t(expected.size()));
}

TEST(KRDRSampleCreatorTest, CursorImagesOnlyWhenNewOrOnKeyFrames) {
    struct Step {
        char const* what;
        bool keyFrame;
        std::optional<CursorState> cursor;
        bool image;
        KrdrTest::Rect rect;
    };
    CursorState five;
    five.imageId = 5;
    CursorState hidden = five;
    hidden.visible = false;
    CursorState drawnIn = five;
    drawnIn.outsideFramebuffer = false;
    CursorState six = five;
    six.imageId = 6;
    KrdrTest::Rect const at{17, 19, 2, 3}, none{};
    // The steps run on a single creator, and each expectation depends on the steps before it. The
    // hidden and drawn-in cursors, for example, write no image because the empty image went out
    // two or three steps earlier; placed right after image 5 they would need a different
    // expectation.
    std::vector<Step> const steps = {
        {"the first sample", false, five, true, at},
        {"the same image again", false, five, false, at},
        {"a key frame with the image already written", true, five, true, at},
        {"no cursor after image 5: the empty image", false, std::nullopt, true, none},
        {"no cursor again", false, std::nullopt, false, none},
        {"a hidden cursor is no cursor", false, hidden, false, none},
        {"a cursor in the grabbed pixels is no cursor", false, drawnIn, false, none},
        {"a new image", false, six, true, at},
    };
    KRDRSampleCreator creator(kFormat);
    for (Step const& step : steps) {
        auto frame = codedFrame(step.keyFrame, {{0, 0, 8, 8}}, step.cursor);
        KrdrTest::KrdrSample const sample = create(creator, *frame);
        EXPECT_EQ(sample.hasCursorImage, step.image) << step.what;
        EXPECT_EQ(sample.cursorRect, step.rect) << step.what;
        // The empty image that replaces a vanished cursor is a single transparent pixel, 4 zero
        // bytes in ARGB, whatever the format of the image before it.
        if (sample.hasCursorImage && !step.cursor) {
            EXPECT_EQ(sample.cursorPixelFormat, k32ARGBPixelFormat) << step.what;
            EXPECT_EQ(sample.cursorPixels, Bytes(4, 0)) << step.what;
        } else if (sample.hasCursorImage) {
            EXPECT_EQ(sample.cursorPixelFormat, k32BGRAPixelFormat) << step.what;
            EXPECT_EQ(sample.cursorPixels.size(), 24u) << step.what;
            EXPECT_EQ(sample.cursorPixels[0], uint8_t(step.cursor->imageId)) << step.what;
        }
    }
}

TEST(KRDRSampleCreatorTest, HeaderAndRectangles) {
    KRDRSampleCreator creator(kFormat);
    // 29.97 frames per second is written as 29; a key frame lists the whole picture whatever changed.
    auto key = codedFrame(true, {{8, 8, 16, 8}, {0, 0, 8, 8}}, std::nullopt, 29.97f, 3);
    KrdrTest::KrdrSample sample = create(creator, *key);
    EXPECT_EQ(sample.frameRate, 29);
    EXPECT_EQ(sample.duration, 3);
    EXPECT_TRUE(sample.keyFrame);
    EXPECT_EQ(sample.rects, (std::vector<KrdrTest::Rect>{{0, 0, 64, 32}}));
    EXPECT_EQ(sample.chunks.size(), 1u);

    // The second rectangle starts at row 24.5 and is written as 24. Its chunk begins with index 1,
    // which ties the second chunk to the second rectangle.
    auto two = codedFrame(false, {{8, 8, 16, 8}, {0, 24.5f, 8, 8}});
    sample = create(creator, *two);
    EXPECT_EQ(sample.rects, (std::vector<KrdrTest::Rect>{{8, 8, 16, 8}, {0, 24, 8, 8}}));
    EXPECT_EQ(sample.chunks[1], (Bytes{1, 0xAB, 0xCD}));

    // Nothing changed: count 0 and "SPDT" right after the header.
    auto empty = codedFrame(false, {});
    creator.create(empty.get(), 1);
    // Stops the test before the fixed offsets below are read from a sample that is too short for
    // them.
    ASSERT_GT(creator.size(), 23u);
    EXPECT_EQ(KrdrTest::readU32(creator.data() + 15), 0u);
    EXPECT_EQ(Bytes(creator.data() + 19, creator.data() + 23), (Bytes{'S', 'P', 'D', 'T'}));
}

TEST(KRDRSampleCreatorTest, ASampleLargerThanThePictureGrowsTheBuffer) {
    // 400 rectangles of chunks and a 128 x 128 cursor: more than a picture's bytes plus the room kept
    // for header and cursor.
    std::vector<CGRect> rects(400, CGRect{0, 0, 64, 32});
    CursorState big;
    big.width = big.height = 128;
    auto frame = codedFrame(false, rects, big);
    // Make the chunks long: replace the data with 400 chunks of 60 bytes.
    uint32_t const total = uint32_t(400 * (kDRDTHeaderSize + 60));
    // The replacement holds as many chunks as the source lists rectangles, 400 of each, so that
    // rectangles and chunks still pair up when the sample is parsed.
    auto data = std::make_unique<uint8_t[]>(total);
    uint8_t* at = data.get();
    Bytes const payload(60, 0x5A);
    for (int i = 0; i < 400; ++i)
        at = writeDRDTChunk(at, payload.data(), 60);
    frame->replaceData(std::move(data), total, total);

    KRDRSampleCreator creator(kFormat);
    KrdrTest::KrdrSample const sample = create(creator, *frame);
    // The bound is 64 * 32 * 4 + 12128 = 20320 bytes. The chunk payloads alone take 400 * 60 =
    // 24000 and the cursor image another 65536, so either one passes it.
    EXPECT_GT(creator.size(), 64u * 32 * 4 + 12128);
    EXPECT_EQ(sample.rects.size(), 400u);
    // The last chunk and the full cursor size are checked because data near the end would suffer
    // first if the buffer had not grown correctly.
    EXPECT_EQ(sample.chunks.back(), payload);
    EXPECT_EQ(sample.cursorPixels.size(), 128u * 128 * 4);
}

} // namespace
