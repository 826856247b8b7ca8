// A frame grabber made when a frame is first drawn: its size is known at once, the grabber itself
// (a framebuffer of the frame's size, read-back buffers, the render graph's GL set-up) comes with
// the first call that needs it. An export whose frames all go to the encoder as decoded pictures
// never makes one. Used on one thread, as the grabber it stands for.
#pragma once

#include "engine/grabbers/AsyncFrameGrabber.h"

#include <functional>
#include <memory>

namespace VtRenderLib {

class FirstUseFrameGrabber : public AsyncFrameGrabber {
public:
    using Make = std::function<std::shared_ptr<AsyncFrameGrabber>()>;

    // `make` gives a grabber of width x height pixels; its exceptions pass on from the first call
    // that needs it.
    FirstUseFrameGrabber(int width, int height, Make make);

    // Whether the grabber has been made.
    bool made() const { return m_grabber != nullptr; }

    CGLContextObj cglContext() override { return grabber().cglContext(); }
    unsigned fboID() override { return grabber().fboID(); }
    std::uint8_t const* lockAndGrabBuffer(std::int64_t time) override {
        return grabber().lockAndGrabBuffer(time);
    }
    bool setBottomRowFirst(bool bottomRowFirst) override {
        return grabber().setBottomRowFirst(bottomRowFirst);
    }
    bool grabsInto() const override { return grabber().grabsInto(); }
    bool grabInto(std::int64_t time, std::function<std::uint8_t*()> const& target) override {
        return grabber().grabInto(time, target);
    }
    void unlockBuffer() override { grabber().unlockBuffer(); }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    AsyncFrameGrabber& grabber() const;

    int m_width;
    int m_height;
    Make m_make;
    mutable std::shared_ptr<AsyncFrameGrabber> m_grabber;
};

} // namespace VtRenderLib
