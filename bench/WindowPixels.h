// What the road tests' screen reader does not read: the screen's size and a band of a window's
// pixels in one image, so that a look at a part of the window takes one request however tall it is.
// Include it after Qt's and gtest's headers: the X headers define macros that clash with their names.
#pragma once

#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VtBench {

class WindowPixels {
public:
    WindowPixels() : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {}
    ~WindowPixels() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    WindowPixels(WindowPixels const&) = delete;
    WindowPixels& operator=(WindowPixels const&) = delete;

    int width() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
    int height() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

    // The pixels of rows [from, to) of the window, as shares of its height; empty when they cannot be
    // read.
    std::vector<std::uint32_t> rows(Window window, double from, double to) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return {};
        return band(window, int(attributes.height * from), int(attributes.height * to));
    }

    // The pixels of rows [top, bottom) of the window, counted from its top; empty when they cannot
    // be read.
    std::vector<std::uint32_t> band(Window window, int top, int bottom) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || top < 0 || bottom <= top ||
            bottom > attributes.height)
            return {};
        int const height = bottom - top;
        XImage* image = XGetImage(m_display, window, 0, top, unsigned(attributes.width), unsigned(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<std::uint32_t> pixels;
        pixels.reserve(std::size_t(attributes.width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                pixels.push_back(std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* m_display;
};

} // namespace VtBench
