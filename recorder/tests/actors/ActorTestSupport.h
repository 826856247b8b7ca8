// What the actor tests share: the real full-frame grabber with a count of its grabs and an optional
// failure, and screen handlers that keep a copy of every frame the pipeline hands them.
#pragma once

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CompressedVideoCaptureHandler.h"
#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/ScreenCapture.h"
#include "recorder/VideoCaptureHandler.h"
#include "vtbase/KryException.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace KryCaptureTest {

// The X11 grabber of the whole rectangle; grab number failAt (counting from 1) throws.
class CountingCapture : public KryCapture::FullFrameCapture {
public:
    using FullFrameCapture::FullFrameCapture;

    // The count goes up before the failure check, so a grab that throws is counted too, and the
    // frame is left untouched because the base grabber is not reached.
    void capture(KryCapture::FrameBuffer* frame) override {
        int const number = ++grabs;
        if (number == failAt)
            throw VtBase::KryException("the display went away");
        FullFrameCapture::capture(frame);
    }

    std::atomic<int> grabs{0};
    // The default 0 disables the failure, since the first grab is already number 1. It is a plain
    // int, so set it before the grab it should affect is requested.
    int failAt = 0;
};

// One frame as the handler saw it.
struct HandledFrame {
    void const* buffer = nullptr; // which circulating buffer carried it
    std::vector<uint8_t> pixels;  // the captured frame
    std::vector<uint8_t> coded;   // the sample (compressed roads)
    bool keyFrame = false;
    int32_t duration = 0;
    double captureTime = 0;
    bool hasCursor = false;
    float cursorX = 0, cursorY = 0, hotSpotX = 0, hotSpotY = 0;
    int32_t cursorWidth = 0, cursorHeight = 0, imageId = 0;
};

// Records every frame; optionally takes its time over each, and throws at frame failAt (from 1).
class FrameKeeper : public KryCapture::CompressedVideoCaptureHandler, public KryCapture::VideoCaptureHandler {
public:
    // CaptureHandler
    void startCapture() override {}
    void stoppingCapture() override {}
    void stopCapture() override {}
    double pausingCapture(double) override { return 0; }
    void pauseCapture(double) override {}
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return int32_t(count()); }
    double maxSecondsRecorded() const override { return 0; }
    double minSecondsRecorded() const override { return 0; }
    double pauseBufferLength() override { return 0; }

    // Call this before frames arrive, because take() compares each sender with this pointer. A
    // second call replaces the first issuer.
    void addInput(KryCapture::VideoEventIssuer* issuer) override { this->issuer = issuer; }
    void compressedVideoEvent(KryCapture::VideoEventIssuer* from,
                              KryCapture::CompressedCaptureBuffer* buffer) override {
        // Pixels, timing and cursor come from the source buffer, which must not be null; only the
        // sample and the key frame flag come from the compressed one.
        HandledFrame frame = take(from, buffer, buffer->source.get());
        frame.coded.assign(buffer->data.get(), buffer->data.get() + buffer->length);
        frame.keyFrame = buffer->keyFrame;
        keep(std::move(frame));
    }
    void videoEvent(KryCapture::VideoEventIssuer* from, KryCapture::CaptureBuffer* buffer) override {
        keep(take(from, buffer, buffer));
    }
    // Frames arriving through this overload are neither stored nor counted.
    void videoEvent(KryCapture::VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t,
                    uint32_t, void const*) override {}

    size_t count() {
        std::lock_guard lock(mutex);
        return frames.size();
    }
    // Returns a copy, so a test can inspect it without the lock while more frames arrive.
    std::vector<HandledFrame> taken() {
        std::lock_guard lock(mutex);
        return frames;
    }
    // Waits (up to 20 s) until at least n frames have arrived.
    bool waitFor(size_t n) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so frames that came earlier count; the result
        // is false if the time runs out first.
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return frames.size() >= n; });
    }

    std::chrono::milliseconds delay{0};
    int failAt = 0;
    // True from the entry of take() until keep() has stored the frame, so it covers the delay.
    std::atomic<bool> inCall{false};
    // Stays set once a single frame has come from another issuer.
    std::atomic<bool> wrongIssuer{false};
    KryCapture::VideoEventIssuer* issuer = nullptr;

private:
    HandledFrame take(KryCapture::VideoEventIssuer* from, void const* carrier,
                      KryCapture::CaptureBuffer* buffer) {
        inCall = true;
        if (from != issuer)
            wrongIssuer = true;
        // The copy is made after the delay, so it shows what the buffer holds at the end of the
        // wait, including anything written to it meanwhile.
        std::this_thread::sleep_for(delay);
        HandledFrame frame;
        frame.buffer = carrier;
        // Assumes four bytes per pixel and no padding between rows: 96 by 64 gives 24576 bytes.
        frame.pixels.assign(buffer->frame->data(), buffer->frame->data() + size_t(buffer->frame->width()) *
                                                                               buffer->frame->height() * 4);
        frame.duration = buffer->duration;
        frame.captureTime = buffer->captureTime;
        // Without a cursor the fields keep their defaults, so check hasCursor before reading a
        // zero as a position.
        if (KryCapture::CursorBuffer const* cursor = buffer->cursor.get()) {
            frame.hasCursor = true;
            frame.cursorX = cursor->x, frame.cursorY = cursor->y;
            frame.hotSpotX = cursor->hotSpotX, frame.hotSpotY = cursor->hotSpotY;
            frame.cursorWidth = int32_t(cursor->width()), frame.cursorHeight = int32_t(cursor->height());
            frame.imageId = cursor->imageId;
        }
        return frame;
    }
    void keep(HandledFrame frame) {
        size_t number;
        {
            std::lock_guard lock(mutex);
            frames.push_back(std::move(frame));
            // Taken under the lock, so the failure check below can use it after the lock is
            // released.
            number = frames.size();
        }
        arrived.notify_all();
        // Cleared before the possible throw, so a failing call does not leave it set. A waiter
        // woken just above may still briefly see it true.
        inCall = false;
        // The failing frame is already stored: with failAt 3, the third call throws and taken()
        // still returns three frames.
        if (int(number) == failAt)
            throw std::runtime_error("the disk is full");
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<HandledFrame> frames;
};

} // namespace KryCaptureTest
