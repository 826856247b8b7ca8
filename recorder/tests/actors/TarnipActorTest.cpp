#include "recorder/actors/TarnipActor.h"

#include "cueline/Receiver.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "screencodec/KeloH263.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace KryCapture;

namespace {

constexpr int kWidth = 64, kHeight = 32;

// A smooth picture with one 16 x 8 block painted over, the block and its colour chosen by the frame
// number: every frame changes the block it leaves and the block it paints.
std::vector<uint8_t> picture(int frame) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    int const block = ((frame * 3) % 16 + 16) % 16, bx = (block % 4) * 16, by = (block / 4) * 8;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * kWidth + size_t(x)) * 4;
            bool const painted = x >= bx && x < bx + 16 && y >= by && y < by + 8;
            p[0] = painted ? uint8_t(40 + frame * 7) : uint8_t(x * 3);
            p[1] = painted ? uint8_t(200 - frame) : uint8_t(y * 5);
            p[2] = painted ? uint8_t(frame * 13) : 128;
            p[3] = 255;
        }
    return pixels;
}

CGRect blockOf(int frame) {
    int const block = ((frame * 3) % 16 + 16) % 16;
    return CGRect{float((block % 4) * 16), float((block / 4) * 8), 16, 8};
}

int largestDifference(std::vector<uint8_t> const& a, std::vector<uint8_t> const& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3)
            largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

// A 6 x 6 opaque cursor of one colour.
constexpr uint8_t kCursorBlue = 10, kCursorGreen = 250, kCursorRed = 240;

struct Sample {
    bool written = false;
    bool keyFrame = false;
    std::vector<uint8_t> coded;
};

// The compression actor on its own thread, fed one frame at a time through a compressed capture
// buffer it hands back on a receiver.
struct TarnipFixture : ::testing::Test {
    void start(bool burnIn) {
        VtBase::tagKryImageFormat const format{kWidth, kHeight, VtBase::k32BGRAPixelFormat, 4};
        actor = std::make_unique<TarnipActor>(format, 90, false, VtBase::k32BGRAPixelFormat, burnIn);
        actor->addListener(ActorCode::TarnipCoded, &replies, ActorCode::TarnipCoded);
        actor->addListener(ActorCode::TarnipNotWritten, &replies, ActorCode::TarnipNotWritten);
        actor->setFailureReporter([](std::string const& what) { ADD_FAILURE() << what; });
        OwnedCaptureBuffer source(
            new CaptureBuffer(&format, CaptureBuffer::WithFrame | CaptureBuffer::WithCursor));
        uint32_t const capacity = uint32_t(actor->maxFrameSize());
        auto data = std::make_unique<uint8_t[]>(capacity);
        buffer = std::make_unique<CompressedCaptureBuffer>(source, capacity, 0, data, false);
        actor->start();
    }
    void TearDown() override {
        if (actor) {
            sendControl(*actor, ActorCode::Quit);
            actor->join();
        }
    }

    // Codes one frame: its pixels, the rectangles that changed since the previous one and the cursor
    // (x and y with y counted from the last row, as the capture actor leaves them), if any.
    Sample code(std::vector<uint8_t> const& pixels, std::vector<CGRect> rects, bool withCursor = false,
                float cursorX = 0, float cursorY = 0) {
        CaptureBuffer* capture = buffer->source.get();
        std::copy(pixels.begin(), pixels.end(), capture->frame->data());
        capture->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(std::move(rects)));
        CursorBuffer* cursor = capture->cursor.get();
        cursor->destroy();
        cursor->create(6, 6, VtBase::k32BGRAPixelFormat, 4, nullptr);
        for (int i = 0; i < 36; ++i) {
            uint8_t* p = cursor->data() + i * 4;
            p[0] = kCursorBlue, p[1] = kCursorGreen, p[2] = kCursorRed, p[3] = 255;
        }
        cursor->x = cursorX, cursor->y = cursorY;
        cursor->hotSpotX = cursor->hotSpotY = 0;
        cursor->visible = withCursor;
        cursor->outsideFramebuffer = true;

        Cueline::Message message(ActorCode::TarnipFrame,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(buffer.get()));
        actor->receive(&message);
        Cueline::Message reply;
        replies.poll(&reply);
        EXPECT_EQ(Cueline::takePayload<CompressedCaptureBuffer>(&reply).release(), buffer.get());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), capture->frame->data()))
            << "the frame was left as grabbed";
        EXPECT_EQ(capture->frame->getDirtyRects()->size(), rectsCount)
            << "the frame's list was left as it was";
        Sample sample;
        sample.written = reply.code == ActorCode::TarnipCoded;
        sample.keyFrame = buffer->keyFrame;
        sample.coded.assign(buffer->data.get(), buffer->data.get() + buffer->length);
        return sample;
    }

    std::unique_ptr<TarnipActor> actor;
    std::unique_ptr<CompressedCaptureBuffer> buffer;
    Cueline::Receiver replies;
    size_t rectsCount = 0;
};

TEST_F(TarnipFixture,
       TheFirstFrameGoesBackUnwrittenThenEachSampleShowsThePreviousFrameWithKeyFramesAt1And90) {
    start(false);
    VtScreenCodec::KeloH263 decoder(2, 8, 1);
    decoder.init(kWidth, kHeight, 4 * kWidth, VtScreenCodec::PixelFormatBGRA);
    std::vector<uint8_t> decoded(size_t(kWidth) * kHeight * 4);
    for (int k = 0; k < 95; ++k) {
        std::vector<CGRect> rects;
        if (k == 0) {
            rects = {CGRect{0, 0, kWidth, kHeight}};
        } else {
            rects = {blockOf(k - 1), blockOf(k)};
        }
        rectsCount = rects.size();
        Sample const sample = code(picture(k), rects);
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(sample.written, k > 0);
        EXPECT_EQ(sample.keyFrame, k == 0 || k == 1 || k == 90);
        if (k == 0)
            continue;
        ASSERT_GE(sample.coded.size(), 1u);
        ASSERT_EQ(decoder.tryDecompressFrame(sample.coded.data(), sample.coded.size(), decoded.data(),
                                             decoded.size()),
                  0);
        // After the determiner's key frame the reference is the frame itself.
        int const shown = k == 90 ? 90 : k - 1;
        // Blocks that change again at once are coded coarsely; the key frame codes all finely.
        EXPECT_LE(largestDifference(decoded, picture(shown)), k == 90 ? 24 : 120);
        // Away from the blocks that change, the picture is exact to fine quantisation.
        std::vector<uint8_t> settled = decoded, expected = picture(shown);
        for (CGRect const& r : {blockOf(shown - 1), blockOf(shown), blockOf(shown + 1)})
            for (int y = int(r.y); y < int(r.y + r.height); ++y)
                for (int x = int(r.x); x < int(r.x + r.width); ++x)
                    for (int c = 0; c < 4; ++c)
                        settled[(size_t(y) * kWidth + size_t(x)) * 4 + size_t(c)] =
                            expected[(size_t(y) * kWidth + size_t(x)) * 4 + size_t(c)];
        EXPECT_LE(largestDifference(settled, expected), 16);
    }
}

// The cursor of frame k - 1 shows in sample k; where it was before there is the picture again; a
// cursor partly off the frame is drawn in part.
TEST_F(TarnipFixture, BurntInCursorFollowsTheFramesWithoutTrail) {
    start(true);
    VtScreenCodec::KeloH263 decoder(2, 8, 1);
    decoder.init(kWidth, kHeight, 4 * kWidth, VtScreenCodec::PixelFormatBGRA);
    std::vector<uint8_t> decoded(size_t(kWidth) * kHeight * 4);
    std::vector<uint8_t> const still = picture(0);
    // Cursor top-left corners in stored rows; the last hangs off the right and bottom edges.
    struct Place {
        int x, row;
    };
    std::vector<Place> const places = {{4, 4},   {4, 4},   {20, 10}, {40, 20}, {40, 20},
                                       {61, 29}, {61, 29}, {10, 2},  {10, 2}};
    for (size_t k = 0; k < places.size(); ++k) {
        rectsCount = k == 0 ? 1 : 0;
        std::vector<CGRect> rects;
        if (k == 0)
            rects = {CGRect{0, 0, kWidth, kHeight}};
        // The capture actor's coordinates: y counted from the last row up.
        Sample const sample = code(still, rects, true, float(places[k].x), float(kHeight - places[k].row));
        if (k == 0)
            continue;
        SCOPED_TRACE("frame " + std::to_string(k));
        ASSERT_EQ(decoder.tryDecompressFrame(sample.coded.data(), sample.coded.size(), decoded.data(),
                                             decoded.size()),
                  0);
        Place const cursor = places[k - 1];
        int cursorWrong = 0, trail = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t const* p = decoded.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                uint8_t const* e = still.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                bool const under = x >= cursor.x && x < cursor.x + 6 && y >= cursor.row && y < cursor.row + 6;
                if (under)
                    cursorWrong += std::abs(p[0] - kCursorBlue) > 24 || std::abs(p[1] - kCursorGreen) > 24 ||
                                   std::abs(p[2] - kCursorRed) > 24;
                else
                    trail += std::abs(p[0] - e[0]) > 24 || std::abs(p[1] - e[1]) > 24 ||
                             std::abs(p[2] - e[2]) > 24;
            }
        EXPECT_EQ(cursorWrong, 0);
        EXPECT_EQ(trail, 0);
    }
}

} // namespace
