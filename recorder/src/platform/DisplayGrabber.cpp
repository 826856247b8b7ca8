/*
 * Answers questions about displays and copies screen rectangles into frame buffers, with the free
 * functions choosing between two back ends: the shared ScreenCast in a Wayland session, otherwise
 * one process-wide X11 connection. The X11 side clips the request, fetches an XImage, through
 * shared memory if possible and by XGetImage if not, and converts its rows into the caller's
 * buffer. One mutex covers the connection, the segment and the primary index, so a monitor query
 * and a grab never overlap. On X11 a display id is a position in the monitor list, which is read
 * afresh for each query, so ids hold only while the layout does.
 */
#include "recorder/platform/DisplayGrabber.h"

#include "recorder/platform/ScreenCast.h"
#include "recorder/platform/X11Common.h"
#include "vtbase/PixelBuffer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace KryCapture::platform {

namespace {

// Half-open: x1 and y1 lie just outside, so the width is x1 - x0 and two rectangles that share an
// edge have no pixel in common.
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

IntRect toInt(CGRect const& r) {
    int x = int(std::trunc(r.x)), y = int(std::trunc(r.y));
    return {x, y, x + int(std::trunc(r.width)), y + int(std::trunc(r.height))};
}

// Disjoint inputs give an inverted result rather than an error: 0..10 with 20..30 becomes 20..10.
// Test empty() before using the width or height.
IntRect intersect(IntRect a, IntRect const& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

class GrabBackEnd {
public:
    static GrabBackEnd& instance() {
        // Never destroyed: closing the connection at exit would find the server gone in a test run.
        static GrabBackEnd* backEnd = new GrabBackEnd();
        return *backEnd;
    }

    // Reads the layout from the server and, as a side effect, refreshes m_primary, which primary()
    // depends on. The list is empty only when there is no display connection.
    std::vector<CGRect> monitors() {
        std::lock_guard lock(m_mutex);
        std::vector<CGRect> result;
        if (!m_display)
            return result;
        Display* display = m_display.get();
        int count = 0;
        XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
        for (int i = 0; i < count; ++i)
            result.push_back(
                CGRect{float(info[i].x), float(info[i].y), float(info[i].width), float(info[i].height)});
        // Index 0 stands when no monitor is marked primary.
        int primary = 0;
        for (int i = 0; i < count; ++i)
            if (info[i].primary)
                primary = i;
        m_primary = uint32_t(primary);
        if (info != nullptr)
            XRRFreeMonitors(info);
        // With no monitor listed, the whole X screen counts as display 0, so callers still have
        // something to grab.
        if (result.empty()) {
            Screen* screen = DefaultScreenOfDisplay(display);
            result.push_back(CGRect{0, 0, float(WidthOfScreen(screen)), float(HeightOfScreen(screen))});
            m_primary = 0;
        }
        return result;
    }

    // monitors() takes the mutex itself and std::mutex is not recursive, so it has to return
    // before the lock below is taken. Without a display the answer is 0.
    uint32_t primary() {
        monitors();
        std::lock_guard lock(m_mutex);
        return m_primary;
    }

    bool grab(CGRect const& grab, CGRect const& capture, CGRect const& bounds, uint32_t pixelFormat,
              uint8_t* pixels) {
        std::lock_guard lock(m_mutex);
        if (!m_display)
            return false;
        Display* display = m_display.get();
        Screen* screen = DefaultScreenOfDisplay(display);
        IntRect const c = toInt(capture);
        // The root window's own limits come last because the server refuses an image request that
        // reaches outside the window. The other two clips keep the writes inside the caller's
        // buffer and on the display asked for.
        IntRect r = intersect(toInt(grab), c);
        r = intersect(r, toInt(bounds));
        r = intersect(r, IntRect{0, 0, WidthOfScreen(screen), HeightOfScreen(screen)});
        // Nothing visible to copy counts as success, and the buffer keeps what it held.
        if (r.empty())
            return true;
        int const width = r.x1 - r.x0, height = r.y1 - r.y0;
        XImage* image = takeImage(display, r.x0, r.y0, width, height);
        if (image == nullptr)
            return false;
        bool const bgra = pixelFormat == VtBase::k32BGRAPixelFormat;
        // Rows are laid out by the capture's width, not the grabbed one: a capture from x 100 to
        // 740 has a stride of 640 * 4 = 2560 bytes.
        size_t const frameStride = size_t(c.x1 - c.x0) * 4;
        for (int row = 0; row < height; ++row) {
            auto const* source =
                reinterpret_cast<uint8_t const*>(image->data) + size_t(row) * image->bytes_per_line;
            // The offset is relative to the capture's origin. With a capture at (100, 50), that
            // stride of 2560 and a clipped grab at (110, 60), row 0 starts at 10 * 2560 + 10 * 4 =
            // 25640.
            uint8_t* target = pixels + size_t(r.y0 - c.y0 + row) * frameStride + size_t(r.x0 - c.x0) * 4;
            // A depth-24 visual leaves the fourth byte undefined: the screen is opaque.
            for (int column = 0; column < width; ++column, source += 4, target += 4) {
                target[0] = bgra ? source[0] : source[2];
                target[1] = source[1];
                target[2] = bgra ? source[2] : source[0];
                target[3] = 0xFF;
            }
        }
        // The shared image stays with the back end until its header is next destroyed; an image
        // from XGetImage belongs to this call.
        if (image != m_shmImage)
            XDestroyImage(image);
        return true;
    }

private:
    // The extension being present does not prove that the server can reach our memory;
    // ensureSegment() finds that out at the first attach.
    GrabBackEnd() : m_display(openDisplay()) {
        if (m_display)
            m_useShm = XShmQueryExtension(m_display.get()) == True;
    }

    // The image of that rectangle: the shared segment's when the server shares memory with us.
    XImage* takeImage(Display* display, int x, int y, int width, int height) {
        Window root = DefaultRootWindow(display);
        // The header is made anew for each grab because it carries the width and height, while the
        // segment behind it is reused.
        if (m_useShm && ensureSegment(display, size_t(width) * height * 4)) {
            destroyShmHeader();
            m_shmImage = XShmCreateImage(display, DefaultVisual(display, DefaultScreen(display)),
                                         unsigned(DefaultDepth(display, DefaultScreen(display))), ZPixmap,
                                         nullptr, &m_segment, unsigned(width), unsigned(height));
            // The copy loop steps four bytes per pixel, so any other pixel size is turned down
            // here and again after XGetImage.
            if (m_shmImage != nullptr && m_shmImage->bits_per_pixel == 32) {
                m_shmImage->data = m_segment.shmaddr;
                bool const taken = XShmGetImage(display, root, m_shmImage, x, y, AllPlanes) == True;
                // Xlib reports errors asynchronously, so the grab counts only once syncFailed()
                // has answered false too. Otherwise the slower XGetImage below gets its turn.
                if (taken && !syncFailed(display))
                    return m_shmImage;
            }
        }
        XImage* image = XGetImage(display, root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (syncFailed(display) || image == nullptr || image->bits_per_pixel != 32) {
            if (image != nullptr)
                XDestroyImage(image);
            return nullptr;
        }
        return image;
    }

    // The segment only grows: a smaller grab reuses the larger one, a bigger grab replaces it. A
    // failed shmget or shmat leaves shared memory enabled for the next attempt, whereas a refused
    // attach turns it off for the rest of the process.
    bool ensureSegment(Display* display, size_t bytes) {
        if (m_segmentBytes >= bytes)
            return true;
        releaseSegment();
        m_segment = {};
        m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (m_segment.shmid < 0)
            return false;
        m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
        // Marked for removal at once: the segment goes when both sides detach, also after a crash.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (m_segment.shmaddr == reinterpret_cast<char*>(-1)) {
            m_segment = {};
            return false;
        }
        m_segment.readOnly = False;
        // XShmAttach merely sends the request; a server that cannot attach, such as a remote one,
        // says so in an error that arrives later.
        if (!XShmAttach(display, &m_segment) || syncFailed(display)) {
            shmdt(m_segment.shmaddr);
            m_segment = {};
            m_useShm = false;
            return false;
        }
        // Set last: a nonzero size means that both sides are attached, which is what
        // releaseSegment() goes by.
        m_segmentBytes = bytes;
        return true;
    }

    void destroyShmHeader() {
        if (m_shmImage != nullptr) {
            // The pixels belong to the segment, not to the header, so the header lets go of them
            // before it is destroyed.
            m_shmImage->data = nullptr;
            XDestroyImage(m_shmImage);
            m_shmImage = nullptr;
        }
    }

    // The header points into the segment and goes first. The XSync makes sure that the server has
    // handled the detach before our own mapping is removed.
    void releaseSegment() {
        destroyShmHeader();
        if (m_segmentBytes == 0)
            return;
        XShmDetach(m_display.get(), &m_segment);
        XSync(m_display.get(), False);
        shmdt(m_segment.shmaddr);
        m_segmentBytes = 0;
    }

    std::mutex m_mutex;
    DisplayPtr m_display;
    bool m_useShm = false;
    XShmSegmentInfo m_segment{};
    size_t m_segmentBytes = 0;
    XImage* m_shmImage = nullptr;
    uint32_t m_primary = 0;
};

uint32_t selectedDisplay = 0;

// Neighbours that only touch do not meet: 0..1920 and 1920..3840 share no pixel.
bool meets(CGRect const& a, CGRect const& b) {
    return !intersect(toInt(a), toInt(b)).empty();
}

} // namespace

std::vector<uint32_t> displaysWithRect(CGRect const& rect, uint32_t maxCount) {
    std::vector<uint32_t> ids;
    // A Wayland session shows us the one shared monitor alone.
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        if (cast.running() && maxCount > 0 && meets(cast.bounds(), rect))
            ids.push_back(0);
        return ids;
    }
    auto monitors = GrabBackEnd::instance().monitors();
    for (uint32_t i = 0; i < monitors.size() && ids.size() < maxCount; ++i)
        if (meets(monitors[i], rect))
            ids.push_back(i);
    return ids;
}

uint32_t mainDisplay() {
    if (waylandSession())
        return 0;
    return GrabBackEnd::instance().primary();
}

// On Wayland only id 0 exists, and only while the cast runs.
CGRect displayBounds(uint32_t display) {
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        return display == 0 && cast.running() ? cast.bounds() : CGRect{};
    }
    auto monitors = GrabBackEnd::instance().monitors();
    return display < monitors.size() ? monitors[display] : CGRect{};
}

void selectCaptureDisplay(uint32_t display) {
    selectedDisplay = display;
}

bool grabDisplayRect(CGRect const& grab, CGRect const& capture, CGRect const& bounds, uint32_t pixelFormat,
                     uint8_t* pixels) {
    if (waylandSession())
        return ScreenCast::instance().grab(grab, capture, bounds, pixelFormat, pixels);
    return GrabBackEnd::instance().grab(grab, capture, bounds, pixelFormat, pixels);
}

void freshenScreen() {
    if (waylandSession())
        ScreenCast::instance().refresh(500);
}

bool grabRowsBottomUp() {
    return false;
}

// The format that grab() stores without swapping the red and blue bytes.
uint32_t nativePixelFormat() {
    return VtBase::k32BGRAPixelFormat;
}

} // namespace KryCapture::platform
