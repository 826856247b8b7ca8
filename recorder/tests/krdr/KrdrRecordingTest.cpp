// Records the private X server's screen while a client draws, through the whole KRDR road (capture,
// run-length and zlib actors, handler, KRDR output), and reads the movie back as a player would.
#include "CaptureTestSupport.h"
#include "krdr/KrdrReader.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CursorBuffer.h"
#include "recorder/CursorCapture.h"
#include "recorder/DirtyRectCapture.h"
#include "recorder/FrameBuffer.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/Recorder.h"
#include "recorder/Retained.h"
#include "recorder/ScreenCapture.h"
#include "recorder/krdr/ActorScreenInputToDeltaRLEZlib.h"
#include "recorder/krdr/DeltaRLE.h"
#include "recorder/krdr/RealTimeKRDRCapture.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/KryException.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtBase::k32BGRAPixelFormat;
using VtBase::tagKryImageFormat;

namespace {

constexpr int kWidth = 320, kHeight = 240;
// On the changed-rectangle grid of the screen (16 x 8), so every listed rectangle lies in the area.
constexpr int kCaptureX = 128, kCaptureY = 112;

// The KRDR output, keeping beside each frame it writes the screen as the capture grabbed it (each
// frame's grabbed rectangles over the screen before) and the cursor it carried.
class RecordedKRDRCapture : public RealTimeKRDRCapture {
public:
    using RealTimeKRDRCapture::RealTimeKRDRCapture;

    struct Frame {
        std::vector<uint32_t> screen;
        bool cursor = false;
        KrdrTest::Rect cursorRect;
        // The cursor's pixels as captured: A, R, G, B, premultiplied.
        std::vector<uint8_t> cursorImage;
        int32_t imageId = 0;
    };

    void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) override {
        if (failFrom >= 0 && int(frames().size()) >= failFrom)
            throw VtBase::KryException("the disk is full");
        FrameBuffer const* picture = frame->source->frame.get();
        if (onFrame)
            onFrame(*picture);
        Frame grabbed;
        auto const* pixels = reinterpret_cast<uint32_t const*>(picture->data());
        {
            std::lock_guard lock(m_mutex);
            for (CGRect const& r : *picture->getDirtyRects())
                for (int y = int(r.y); y < int(r.y + r.height); ++y)
                    for (int x = int(r.x); x < int(r.x + r.width); ++x)
                        m_screen[size_t(y) * kWidth + x] = pixels[size_t(y) * kWidth + x];
            grabbed.screen = m_screen;
            CursorBuffer const* cursor = frame->source->cursor.get();
            if (cursor != nullptr && cursor->visible && cursor->outsideFramebuffer) {
                grabbed.cursor = true;
                // Where the image's top-left corner lies among the picture's rows, top down.
                grabbed.cursorRect = {int32_t(cursor->x - cursor->hotSpotX),
                                      int32_t(float(kHeight) - cursor->y - cursor->hotSpotY),
                                      int32_t(cursor->width()), int32_t(cursor->height())};
                grabbed.cursorImage.assign(cursor->data(),
                                           cursor->data() + size_t(cursor->width()) * cursor->height() * 4);
                grabbed.imageId = cursor->imageId;
            }
            m_frames.push_back(std::move(grabbed));
        }
        RealTimeKRDRCapture::compressedVideoEvent(issuer, frame);
    }

    std::vector<Frame> frames() const {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }

    std::atomic<int> failFrom{-1};
    // Called on the handler thread with each frame before it is written; set before recording.
    std::function<void(FrameBuffer const&)> onFrame;

private:
    mutable std::mutex m_mutex;
    std::vector<uint32_t> m_screen = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0);
    std::vector<Frame> m_frames;
};

struct KrdrRecording : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_XVFB();
        client = std::make_unique<XTestClient>();
        window = client->createWindow(100, 100, 400, 300);
        client->fillRect(window, 0, 0, 400, 300, Rgb{30, 60, 90});
        client->setCursor(window, TestCursor::numbered(1));
        client->moveTo(kCaptureX + 40, kCaptureY + 30);
        client->sync();
        folder = freshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        if (client && window != 0)
            client->destroyWindow(window);
    }

    // The screen source of one recording, with the live cursor beside it.
    struct Sources {
        Sources(bool changedRectangles) {
            tagKryImageFormat const format{kWidth, kHeight, k32BGRAPixelFormat, 4};
            position = retained(new CapturePosition(double(kCaptureX), double(kCaptureY)));
            if (changedRectangles)
                screen = retained(new DirtyRectCaptureDirect(&format, position));
            else
                screen = retained(new FullFrameCapture(&format, position));
            cursor = retained(new NSCursorCapture(properties.get()));
            cursor->setMouseLocation(location.get());
        }
        ~Sources() {
            cursor->release();
            screen->release();
            position->release();
        }
        CapturePosition* position;
        ScreenCapture* screen;
        Held<CGSLiveCursorProperties> properties;
        Held<CarbonMouseLocation> location;
        NSCursorCapture* cursor;
    };

    std::unique_ptr<XTestClient> client;
    unsigned long window = 0;
    std::filesystem::path folder;
};

// What the client does while it is recorded: rectangles of new colours here and there, and the pointer
// moving and changing its image.
void drawWhileRecorded(XTestClient& client, unsigned long window) {
    for (int step = 0; step < 12; ++step) {
        int const x = 28 + (step * 53) % 300, y = 12 + (step * 37) % 220;
        client.fillRect(window, x, y, 20 + step * 3, 12 + step,
                        Rgb{uint8_t(40 * step), uint8_t(255 - 20 * step), uint8_t(7 * step)});
        if (step % 4 == 3)
            client.setCursor(window, TestCursor::numbered(2 + step / 4));
        client.moveTo(kCaptureX + 20 + step * 15, kCaptureY + 200 - step * 12);
        client.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(90));
    }
}

class KrdrRecordingOfEachSource : public KrdrRecording, public ::testing::WithParamInterface<bool> {};

TEST_P(KrdrRecordingOfEachSource, TheMovieRebuildsEveryGrabbedFrame) {
    Sources sources(GetParam());
    std::string const path = (folder / "screen.mov").string();
    auto* output = retained(new RecordedKRDRCapture(path, kWidth, kHeight, 60, 2097152, k32BGRAPixelFormat,
                                                    nullptr, (folder / "screen.bif").string()));
    // Every fifth frame at most is a key frame, so a short recording has several.
    auto* input = retained(new ActorScreenInputToDeltaRLEZlib(
        sources.screen, sources.cursor, {0, 0, kWidth, kHeight}, 15, 5, 20.0f, k32BGRAPixelFormat, 4, false));
    {
        Recorder recorder;
        recorder.addInput(input, output);
        recorder.prepare();
        recorder.start();
        drawWhileRecorded(*client, window);
        recorder.stop();
        EXPECT_EQ(recorder.state(), Recorder::Stopped);
    }
    std::vector<RecordedKRDRCapture::Frame> const frames = output->frames();
    input->release();
    output->release();

    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(path);
    ASSERT_TRUE(movie.opened) << movie.error;
    EXPECT_EQ(movie.codecTag, VtRenderLib::fourCharCode("KRDR"));
    ASSERT_GE(frames.size(), 6u) << "the recording ran for about a second at 15 frames per second";
    ASSERT_EQ(movie.samples.size(), frames.size());

    KrdrTest::KrdrPicture picture(kWidth, kHeight, kDeltaRLEMaskLow24);
    // The player's decoder: the KRDR plug-in, loaded by path as the editor loads it.
    VtScreenCodec::CodecRegistry registry;
    registry.loadComponent(KRDRCODEC_PLUGIN_PATH);
    VtScreenCodec::SubCodecDecoder decoder(registry, VtRenderLib::fourCharCode("KRDR"), kWidth, kHeight, 32);
    std::vector<uint8_t> shown(size_t(kWidth) * kHeight * 4);
    size_t shownCursorPixels = 0;
    int keyFrames = 0, deltaRects = 0;
    int32_t lastImageId = -1;
    std::set<int32_t> cursorImages;
    for (size_t i = 0; i < frames.size(); ++i) {
        auto const& bytes = movie.samples[i].bytes;
        KrdrTest::KrdrSample const sample = KrdrTest::parseKrdrSample(bytes.data(), bytes.size());
        EXPECT_EQ(sample.frameRate, 15);
        EXPECT_GE(sample.duration, 1);
        EXPECT_EQ(movie.samples[i].duration, sample.duration * 2000) << i;
        EXPECT_EQ(movie.samples[i].keyFrame, sample.keyFrame) << i;
        keyFrames += sample.keyFrame;
        if (!sample.keyFrame)
            deltaRects += int(sample.rects.size());
        picture.apply(sample);
        // Alpha aside, the rebuilt picture is the grabbed screen, pixel for pixel.
        size_t wrong = 0;
        for (size_t p = 0; p < picture.pixels().size(); ++p)
            wrong += (picture.pixels()[p] & 0xFFFFFF) != (frames[i].screen[p] & 0xFFFFFF);
        EXPECT_EQ(wrong, 0u) << "sample " << i;

        auto const& grabbed = frames[i];
        // The plug-in shows the grabbed screen (A, R, G, B) with the cursor's image over it where it
        // was: its opaque pixels in its own colour, its clear ones letting the screen through.
        ASSERT_EQ(decoder.decodeFrame(bytes.data(), int32_t(bytes.size()), shown.data(), kWidth * 4),
                  VtScreenCodec::noErr)
            << "sample " << i;
        size_t wrongShown = 0, cursorPixels = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t const* at = shown.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                uint32_t const screen = grabbed.screen[size_t(y) * kWidth + size_t(x)];
                uint8_t expected[4] = {0xFF, uint8_t(screen >> 16), uint8_t(screen >> 8), uint8_t(screen)};
                KrdrTest::Rect const& c = grabbed.cursorRect;
                if (grabbed.cursor && x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) {
                    uint8_t const* image = grabbed.cursorImage.data() +
                                           (size_t(y - c.y) * size_t(c.width) + size_t(x - c.x)) * 4;
                    if (image[0] == 255) {
                        std::copy(image + 1, image + 4, expected + 1);
                        ++cursorPixels;
                    } else if (image[0] != 0) {
                        continue; // the image's soft edge: a blend of the two
                    }
                }
                wrongShown += !std::equal(expected, expected + 4, at);
            }
        EXPECT_EQ(wrongShown, 0u) << "sample " << i;
        shownCursorPixels += cursorPixels;
        EXPECT_EQ(sample.cursorRect, grabbed.cursor ? grabbed.cursorRect : KrdrTest::Rect{}) << i;
        int32_t const id = grabbed.cursor ? grabbed.imageId : 0;
        EXPECT_EQ(sample.hasCursorImage, sample.keyFrame || id != lastImageId) << i;
        if (sample.hasCursorImage)
            lastImageId = id;
        if (grabbed.cursor)
            cursorImages.insert(id);
    }
    EXPECT_GE(cursorImages.size(), 2u) << "the pointer's image changed while recorded";
    EXPECT_GT(shownCursorPixels, 0u) << "the cursor shows over the screen";
    EXPECT_TRUE(movie.samples[0].keyFrame);
    EXPECT_GE(keyFrames, 2);
    if (GetParam())
        EXPECT_GT(deltaRects, 0) << "changed rectangles were coded";
    // The last fill the client made (step 11: at 311, 199 in the window, red 184, green 35, blue 77)
    // is in the last picture: the screen itself was recorded.
    size_t const inside = size_t(100 + 199 - kCaptureY + 2) * kWidth + size_t(100 + 311 - kCaptureX + 2);
    EXPECT_EQ(picture.pixels()[inside] & 0xFFFFFF, 184u << 16 | 35u << 8 | 77u);
}

INSTANTIATE_TEST_SUITE_P(Sources, KrdrRecordingOfEachSource, ::testing::Values(false, true),
                         [](auto const& info) { return info.param ? "ChangedRectangles" : "WholeFrames"; });

TEST_F(KrdrRecording, ChangesInFramesDroppedWhileAPauseSettlesReachTheMovieAfterIt) {
    Sources sources(true);
    std::string const path = (folder / "screen.mov").string();
    auto* output = retained(
        new RecordedKRDRCapture(path, kWidth, kHeight, 60, 2097152, k32BGRAPixelFormat, nullptr, ""));
    // A frame showing the marker is held on its way to the output until the pause has begun, so the
    // output drops it as arriving after the agreed pause time.
    std::promise<void> markerArrived;
    std::atomic<bool> marked{false};
    output->onFrame = [&](FrameBuffer const& frame) {
        uint8_t const* p = frame.data() + (size_t(60) * kWidth + 60) * 4;
        if (p[2] == 250 && p[1] == 5 && p[0] == 5 && !marked.exchange(true)) {
            markerArrived.set_value();
            // Long enough for the test thread to begin the pause even on a loaded machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
    };
    // No key frame by the rules during this recording: only the one that follows the pause.
    auto* input =
        retained(new ActorScreenInputToDeltaRLEZlib(sources.screen, sources.cursor, {0, 0, kWidth, kHeight},
                                                    15, 1000, 1e9f, k32BGRAPixelFormat, 4, false));
    std::vector<uint32_t> lastScreen;
    {
        Recorder recorder;
        recorder.addInput(input, output);
        recorder.prepare();
        recorder.start();
        client->fillRect(window, 10, 10, 30, 30, Rgb{10, 200, 10});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The marker, in capture coordinates around (60, 60).
        client->fillRect(window, 60 + kCaptureX - 100 - 8, 60 + kCaptureY - 100 - 8, 16, 16, Rgb{250, 5, 5});
        client->sync();
        ASSERT_EQ(markerArrived.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
        recorder.pause();
        recorder.unpause();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client->fillRect(window, 200, 150, 20, 20, Rgb{10, 10, 200});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.stop();
    }
    auto const frames = output->frames();
    input->release();
    output->release();
    ASSERT_FALSE(frames.empty());

    KryCaptureTest::ReadMovie const movie = KryCaptureTest::readMovie(path);
    ASSERT_TRUE(movie.opened) << movie.error;
    ASSERT_LT(movie.samples.size(), frames.size()) << "the held frame was dropped";
    KrdrTest::KrdrPicture picture(kWidth, kHeight, kDeltaRLEMaskLow24);
    int keyFrames = 0;
    for (auto const& movieSample : movie.samples) {
        KrdrTest::KrdrSample const sample =
            KrdrTest::parseKrdrSample(movieSample.bytes.data(), movieSample.bytes.size());
        keyFrames += sample.keyFrame;
        picture.apply(sample);
    }
    EXPECT_EQ(keyFrames, 2) << "the first frame and the first after the pause";
    size_t wrong = 0;
    for (size_t p = 0; p < picture.pixels().size(); ++p)
        wrong += (picture.pixels()[p] & 0xFFFFFF) != (frames.back().screen[p] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0u) << "the last picture is the screen, the marker included";
    EXPECT_EQ(picture.pixels()[size_t(60) * kWidth + 60] & 0xFFFFFF, 250u << 16 | 5u << 8 | 5u);
}

TEST_F(KrdrRecording, AnOutputThatFailsEndsTheRecordingThroughTheInputError) {
    Sources sources(false);
    auto* output = retained(new RecordedKRDRCapture((folder / "screen.mov").string(), kWidth, kHeight, 60,
                                                    2097152, k32BGRAPixelFormat, nullptr, ""));
    output->failFrom = 3;
    auto* input =
        retained(new ActorScreenInputToDeltaRLEZlib(sources.screen, sources.cursor, {0, 0, kWidth, kHeight},
                                                    15, 60, 20.0f, k32BGRAPixelFormat, 4, false));
    {
        Recorder recorder;
        recorder.addInput(input, output);
        recorder.prepare();
        recorder.start();
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (recorder.state() != Recorder::StoppedByInputError && std::chrono::steady_clock::now() < end) {
            client->fillRect(window, 40, 40, 30, 30, Rgb{uint8_t(rand()), 0, 0});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            recorder.processInputErrors();
        }
        EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
        EXPECT_EQ(input->state(), 4);
    }
    EXPECT_EQ(output->frames().size(), 3u);
    input->release();
    output->release();
}

} // namespace
