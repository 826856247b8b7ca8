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

// The root through a shared-memory segment made for this one read.
QImage grabRootShared(Display* display, QRect rect) {
    int const screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    int const depth = DefaultDepth(display, screen);
    XShmSegmentInfo segment{};
    XImagePtr image(XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                    static_cast<unsigned>(rect.width()),
                                    static_cast<unsigned>(rect.height())));
    if (!image)
        return {};
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return {};
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Marked for removal at once: the segment goes when the last user detaches, even after a crash.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        image->data = nullptr;
        return {};
    }
    segment.readOnly = False;
    QImage result;
    {
        X11ErrorTrap trap(display);
        bool const attached = XShmAttach(display, &segment) != 0;
        bool read = attached && XShmGetImage(display, DefaultRootWindow(display), image.get(), rect.x(),
                                             rect.y(), AllPlanes) != 0;
        if (trap.failed())
            read = false;
        if (read)
            result = toQImage(image.get(), false);
        if (attached)
            XShmDetach(display, &segment);
        XSync(display, False);
    }
    shmdt(segment.shmaddr);
    image->data = nullptr;
    return result;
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
    static bool const shared = X11Connection::shared().hasExtension("MIT-SHM") && XShmQueryExtension(display);
    QImage part = shared ? grabRootShared(display, inside) : QImage();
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

QImage X11Images::grabDrawable(unsigned long drawable, int width, int height, int depth) {
    Display* display = X11Connection::shared().display();
    if (display == nullptr || width <= 0 || height <= 0)
        return {};
    return grabPlain(display, drawable, QRect(0, 0, width, height), depth == 32);
}

} // namespace Zonecommon
