// Still pictures of the desktop: what the screen shows in a rectangle (every window, panel and
// dock as drawn at that moment), and the pointer's current cursor picture with its hot spot. Where
// the X server cannot show the desktop (a Wayland session), the application installs where the
// pictures come from instead. Main thread only.
#pragma once

#include "zonecommon/geometry/ScreenList.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <functional>

namespace Zonecommon {

class StaticScreenCapture {
public:
    // The rectangle is in Cocoa-style screen coordinates; it turns about the primary screen's exact
    // height (not a whole number, unlike the flips of RectHelpers). Null when the screen cannot be read.
    static QImage captureScreenBitmapRepWithRect(QRectF rect);
    static QImage captureScreenBitmapRepWithRect(QRectF rect, ScreenList const& screens);
    // Answers the picture of a rectangle of the root's device pixels, in place of the X server's root
    // window; an empty source gives the X server back.
    using PictureSource = std::function<QImage(QRect pixels)>;
    static void setPictureSource(PictureSource source);

    // The rectangle of root points a Cocoa rectangle is read from.
    static QRect rootRectForRect(QRectF rect, ScreenList const& screens);
    static QRectF rootPointsForRect(QRectF rect, ScreenList const& screens);

    // The cursor shown now, premultiplied ARGB; its hot spot (from the picture's top left) goes to
    // hotSpot. Without a cursor the picture is null and the hot spot (0, 0).
    static QImage captureCursorImageAndHotSpot(QPointF* hotSpot);
};

} // namespace Zonecommon
