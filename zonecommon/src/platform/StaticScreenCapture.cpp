#include "zonecommon/platform/StaticScreenCapture.h"

#include "zonecommon/platform/X11Connection.h"
#include "zonecommon/platform/X11Images.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cmath>
#include <utility>

namespace Zonecommon {

namespace {

StaticScreenCapture::PictureSource& pictureSource() {
    static StaticScreenCapture::PictureSource source;
    return source;
}

} // namespace

void StaticScreenCapture::setPictureSource(PictureSource source) {
    pictureSource() = std::move(source);
}

QImage StaticScreenCapture::captureScreenBitmapRepWithRect(QRectF rect) {
    return captureScreenBitmapRepWithRect(rect, ScreenList::current());
}

QImage StaticScreenCapture::captureScreenBitmapRepWithRect(QRectF rect, ScreenList const& screens) {
    // On a scaled desktop the picture holds every device pixel of the rectangle and says how many
    // of them make a point, so it is drawn at the rectangle's size and as sharp as the screen.
    QRect const pixels = screens.devicePixelsFromRoot(rootPointsForRect(rect, screens));
    QImage picture = pictureSource() ? pictureSource()(pixels) : X11Images::grabRoot(pixels);
    if (!picture.isNull())
        picture.setDevicePixelRatio(screens.devicePixelRatioForCocoaRect(rect));
    return picture;
}

QRectF StaticScreenCapture::rootPointsForRect(QRectF rect, ScreenList const& screens) {
    float const height = static_cast<float>(screens.primaryHeight());
    float const y = height - static_cast<float>(rect.y()) - static_cast<float>(rect.height());
    return screens.rootFromWindowServer(QRectF(rect.x(), y, rect.width(), rect.height()));
}

QRect StaticScreenCapture::rootRectForRect(QRectF rect, ScreenList const& screens) {
    QRectF const root = rootPointsForRect(rect, screens);
    return {static_cast<int>(std::lround(root.x())), static_cast<int>(std::lround(root.y())),
            static_cast<int>(std::lround(root.width())), static_cast<int>(std::lround(root.height()))};
}

QImage StaticScreenCapture::captureCursorImageAndHotSpot(QPointF* hotSpot) {
    if (hotSpot != nullptr)
        *hotSpot = QPointF(0, 0);
    auto& x = X11Connection::shared();
    Display* display = x.display();
    int event = 0;
    int error = 0;
    if (display == nullptr || !XFixesQueryExtension(display, &event, &error))
        return {};
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (cursor == nullptr)
        return {};
    QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cursor->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int column = 0; column < cursor->width; ++column)
            row[column] = static_cast<QRgb>(cursor->pixels[y * cursor->width + column]);
    }
    if (hotSpot != nullptr)
        *hotSpot = QPointF(cursor->xhot, cursor->yhot);
    XFree(cursor);
    return image;
}

} // namespace Zonecommon
