// A frame grabber that reads frame n back while frame n + 1 renders: lockAndGrabBuffer hands out the
// pixels of one frame until unlockBuffer. It takes no lock itself: the caller holds the grabber's
// context locked and current, with its framebuffer bound, for the whole run of grabs (one thread).
#pragma once

#include "rendering/gl/CGL.h"

#include <cstdint>
#include <functional>

namespace VtRenderLib {

class AsyncFrameGrabber {
public:
    virtual ~AsyncFrameGrabber() = default;
    virtual CGLContextObj cglContext() = 0;
    virtual unsigned fboID() = 0;
    // Rows of width x 4 bytes, B, G, R, A with premultiplied alpha, top row first (or bottom row
    // first, once setBottomRowFirst said so).
    virtual std::uint8_t const* lockAndGrabBuffer(std::int64_t time) = 0;
    // Asks for the rows bottom row first from the next grab on, before the first one; returns whether
    // they come so. A grabber that renders the picture upright then draws an opaque picture one texel
    // a pixel as a plain copy, where top row first costs a turned, filtered draw.
    virtual bool setBottomRowFirst(bool) { return false; }
    // Whether grabInto serves, with the rendering setBottomRowFirst chose.
    virtual bool grabsInto() const { return false; }
    // Renders the frame at `time` and reads it back straight into the rows of width x 4 bytes that
    // `target` hands out, asked once the frame is drawn: top row first whatever setBottomRowFirst
    // said, and two whole-frame copies less than lockAndGrabBuffer with the caller's copy. False when
    // `target` answers null. Only where grabsInto says so, and not in one run with lockAndGrabBuffer.
    virtual bool grabInto(std::int64_t time, std::function<std::uint8_t*()> const& target) {
        (void)time;
        (void)target;
        return false;
    }
    virtual void unlockBuffer() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Grabs one frame for its scope.
class ScopedAsyncGrab {
public:
    ScopedAsyncGrab(AsyncFrameGrabber* grabber, std::int64_t time)
        : m_grabber(grabber), m_pixels(grabber->lockAndGrabBuffer(time)) {}
    ~ScopedAsyncGrab() { m_grabber->unlockBuffer(); }
    ScopedAsyncGrab(ScopedAsyncGrab const&) = delete;
    ScopedAsyncGrab& operator=(ScopedAsyncGrab const&) = delete;

    std::uint8_t const* pixels() const { return m_pixels; }

private:
    AsyncFrameGrabber* m_grabber;
    std::uint8_t const* m_pixels;
};

} // namespace VtRenderLib
