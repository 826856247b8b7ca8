// What the region descriptors need of the displays: a display's product name, the union of all
// displays, the offset from global to desktop-picture coordinates, and pictures of what the screen
// shows. Coordinates are global display coordinates (points, origin at the lower left of the first
// display, y upward), as the region selection keeps them. Each operation takes the display list
// (ScreenList::current() for the running desktop). Static; main thread for captures.
#pragma once

#include "zonecommon/geometry/ScreenList.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace VtEditor {

class ScreenRegionDescriptors {
public:
    using ScreenList = Zonecommon::ScreenList;
    using ScreenInfo = Zonecommon::ScreenInfo;

    // (−min(0, smallest x), −min(0, smallest y)): added to a global point it gives the point in the
    // desktop picture (whose origin is the lower left of the union).
    static QPointF calcOriginOffset(ScreenList const& screens);
    static QRectF desktopRect(ScreenList const& screens);
    static ScreenInfo const* screenContainingRect(ScreenList const& screens, QRectF rect);
    static ScreenInfo const* screenWithName(ScreenList const& screens, QString const& name);
    // The display's position in the list; -1 when it is not in it.
    static int indexOfScreen(ScreenList const& screens, ScreenInfo const* screen);
    // The display's product name; empty when it has none.
    static QString name(ScreenInfo const& screen) { return screen.name; }

    // What the screen shows in the rectangle; null when the picture is not more than 1 pixel wide.
    static QImage captureImageOfScreenInRect(ScreenList const& screens, QRectF rect);
    // The whole desktop (the union of the displays); null when not more than 1 pixel wide.
    static QImage grabImageOfDesktop(ScreenList const& screens);
    // Each display's picture in display order; displays whose capture fails are left out.
    static std::vector<QImage> captureImages(ScreenList const& screens);

    // The display's part of a desktop picture, scaled by the factor.
    static QImage screenImageFromDesktopImage(ScreenList const& screens, ScreenInfo const& screen,
                                              QImage const& desktop, double scale);
    // The rectangle of the desktop picture that holds a global rectangle (the picture's rows run
    // downward from the union's top), in the picture's pixels, `pixelsPerPoint` of them to a point.
    static QRect desktopImageRect(ScreenList const& screens, QRectF rect, double pixelsPerPoint = 1.0);
};

} // namespace VtEditor
