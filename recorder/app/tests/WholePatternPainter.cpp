/*
 * Draws a seeded pattern into an off-screen pixmap and copies it to the window in a single
 * request, over an X connection that the object owns. The constructor throws if no display can be
 * opened, so paint can rely on having one.
 */
#include "WholePatternPainter.h"

#include "support/XTestClient.h"

#include <X11/Xlib.h>
#include <stdexcept>

namespace VtRecorderTest {

struct WholePatternPainter::Impl {
    struct DisplayCloser {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    // A null argument takes the display from the environment. unique_ptr does not call its deleter
    // on null, so a failed open closes nothing.
    std::unique_ptr<Display, DisplayCloser> display{XOpenDisplay(nullptr)};
};

WholePatternPainter::WholePatternPainter() : m_impl(std::make_unique<Impl>()) {
    if (!m_impl->display)
        throw std::runtime_error("WholePatternPainter: no X server to paint on");
}

// Defined here because destroying the unique_ptr needs the complete Impl.
WholePatternPainter::~WholePatternPainter() = default;

void WholePatternPainter::paint(unsigned long window, int width, int height, int seed) {
    Display* display = m_impl->display.get();
    // The picture is built off screen; only the one copy reaches the window.
    Pixmap picture = XCreatePixmap(display, window, unsigned(width), unsigned(height), 24);
    GC gc = XCreateGC(display, picture, 0, nullptr);
    // Cells are 32 x 16 pixels. Those that reach past the right or bottom edge are clipped by the
    // server.
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 32) {
            KryCaptureTest::Rgb const colour = KryCaptureTest::XTestClient::patternAt(x, y, seed);
            // Depth 24 TrueColor, as the shared server runs.
            XSetForeground(display, gc,
                           (unsigned long)colour.red << 16 | (unsigned long)colour.green << 8 | colour.blue);
            XFillRectangle(display, picture, gc, x, y, 32, 16);
        }
    // XCopyArea needs equal depths on both sides, so the window must have depth 24 like the
    // pixmap.
    XCopyArea(display, picture, window, gc, 0, 0, unsigned(width), unsigned(height), 0, 0);
    XFreeGC(display, gc);
    XFreePixmap(display, picture);
    // Waits until the server has handled the requests; False keeps queued events.
    XSync(display, False);
}

} // namespace VtRecorderTest
