#include "zonecommon/platform/X11Images.h"

#include "vtlog/Log.h"
#include "zonecommon/platform/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cstring>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace Zonecommon {

namespace {

struct XImageDeleter {
    void operator()(XImage* image) const {
        if (image == nullptr)
            return;
        // A shared-memory image's segment record is ours, not the image's to free.
        image->obdata = nullptr;
        XDestroyImage(image);
    }
};
using XImagePtr = std::unique_ptr<XImage, XImageDeleter>;

// The X image's pixels as a picture: 32-bit little-endian pixels with red, green and blue in the
// usual masks are copied row by row; anything else goes through XGetPixel.
QImage toQImage(XImage* image, bool withAlpha) {
    QImage::Format const format = withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage result(image->width, image->height, format);
    if (result.isNull())
        return {};
    bool const direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                        image->byte_order == LSBFirst;
    for (int y = 0; y < image->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        if (direct) {
            std::memcpy(row, image->data + static_cast<size_t>(y) * image->bytes_per_line,
                        static_cast<size_t>(image->width) * 4);
        } else {
            for (int x = 0; x < image->width; ++x)
                row[x] = static_cast<QRgb>(XGetPixel(image, x, y));
        }
        if (!withAlpha)
            for (int x = 0; x < image->width; ++x)
                row[x] |= 0xff000000u;
    }
    return result;
}

// One shared-memory segment for every read of the root, kept for the life of the process and grown
// when a larger rectangle is asked for: a new segment per read costs the server and this process a
// fault on every page of it, far more than the read itself.
class SharedSegment {
public:
    ~SharedSegment() { release(); }

    // Room for the rectangle's pixels, attached on the server's side; null when shared memory fails.
    char* reserve(Display* display, size_t bytes) {
        if (m_address != nullptr && bytes <= m_bytes && display == m_display)
            return m_address;
        release();
        m_info = XShmSegmentInfo{};
        m_info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (m_info.shmid < 0)
            return nullptr;
        void* address = shmat(m_info.shmid, nullptr, 0);
        // Marked for removal at once: the segment goes when the last user detaches, even after a crash.
        shmctl(m_info.shmid, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            return nullptr;
        m_info.shmaddr = static_cast<char*>(address);
        m_info.readOnly = False;
        X11ErrorTrap trap(display);
        bool const attached = XShmAttach(display, &m_info) != 0 && !trap.failed();
        if (!attached) {
            shmdt(m_info.shmaddr);
            return nullptr;
        }
        m_display = display;
        m_address = m_info.shmaddr;
        m_bytes = bytes;
        return m_address;
    }

    XShmSegmentInfo* info() { return &m_info; }

private:
    void release() {
        if (m_address == nullptr)
            return;
        XShmDetach(m_display, &m_info);
        XSync(m_display, False);
        shmdt(m_address);
        m_address = nullptr;
        m_bytes = 0;
    }

    Display* m_display = nullptr;
    XShmSegmentInfo m_info{};
    char* m_address = nullptr;
    size_t m_bytes = 0;
};

// The rectangle of a drawable through the kept segment; null when shared memory cannot serve.
QImage grabShared(Display* display, Drawable drawable, QRect rect, int depth, Visual* visual,
                  bool withAlpha) {
    static SharedSegment segment;
    XImagePtr image(XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                    segment.info(), static_cast<unsigned>(rect.width()),
                                    static_cast<unsigned>(rect.height())));
    if (!image)
        return {};
    char* data = segment.reserve(display, static_cast<size_t>(image->bytes_per_line) * image->height);
    if (data == nullptr)
        return {};
    image->data = data;
    image->obdata = reinterpret_cast<char*>(segment.info());
    QImage result;
    {
        X11ErrorTrap trap(display);
        bool const read = XShmGetImage(display, drawable, image.get(), rect.x(), rect.y(), AllPlanes) != 0;
        if (read && !trap.failedUpToReply())
            result = toQImage(image.get(), withAlpha);
    }
    image->data = nullptr;
    return result;
}

bool sharedMemoryUsable(Display* display) {
    static bool const usable = X11Connection::shared().hasExtension("MIT-SHM") && XShmQueryExtension(display);
    return usable;
}

QImage grabPlain(Display* display, Drawable drawable, QRect rect, bool withAlpha) {
    X11ErrorTrap trap(display);
    XImagePtr image(XGetImage(display, drawable, rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                              static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap));
    if (trap.failed() || !image)
        return {};
    return toQImage(image.get(), withAlpha);
}

} // namespace

QImage X11Images::grabRoot(QRect rootRect) {
    Display* display = X11Connection::shared().display();
    if (display == nullptr || rootRect.isEmpty())
        return {};
    int const screen = DefaultScreen(display);
    QRect const rootBounds(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    QRect const inside = rootRect.intersected(rootBounds);
    if (inside.isEmpty()) {
        QImage black(rootRect.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    QImage part = sharedMemoryUsable(display)
                      ? grabShared(display, DefaultRootWindow(display), inside, DefaultDepth(display, screen),
                                   DefaultVisual(display, screen), false)
                      : QImage();
    if (part.isNull())
        part = grabPlain(display, DefaultRootWindow(display), inside, false);
    if (part.isNull()) {
        VtLog::warn("region selection: the screen picture could not be read");
        return {};
    }
    if (inside == rootRect)
        return part;
    QImage whole(rootRect.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPoint const at = inside.topLeft() - rootRect.topLeft();
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(whole.scanLine(at.y() + y) + at.x() * 4, part.constScanLine(y),
                    static_cast<size_t>(part.width()) * 4);
    return whole;
}

QImage X11Images::grabDrawable(unsigned long drawable, int width, int height, int depth, void* visual) {
    Display* display = X11Connection::shared().display();
    if (display == nullptr || width <= 0 || height <= 0)
        return {};
    QRect const rect(0, 0, width, height);
    bool const withAlpha = depth == 32;
    QImage picture = sharedMemoryUsable(display) && visual != nullptr
                         ? grabShared(display, drawable, rect, depth, static_cast<Visual*>(visual), withAlpha)
                         : QImage();
    return picture.isNull() ? grabPlain(display, drawable, rect, withAlpha) : picture;
}

} // namespace Zonecommon
