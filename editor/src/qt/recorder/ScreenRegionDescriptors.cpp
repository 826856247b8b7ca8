/*
 * Works out where displays lie relative to each other and turns captures of them into images.
 * desktopRect is the base: grabImageOfDesktop captures that union in one picture, and
 * desktopImageRect combines it with calcOriginOffset to find a global rectangle inside such a
 * picture. screenImageFromDesktopImage relies on that mapping to cut one display out again, so the
 * desktop picture has to come from the same display list. Nothing is kept between calls.
 */
#include "editor/qt/recorder/ScreenRegionDescriptors.h"

#include "zonecommon/platform/StaticScreenCapture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace VtEditor {

QPointF ScreenRegionDescriptors::calcOriginOffset(ScreenList const& screens) {
    // Starting from 0 keeps the offset from turning negative: a leftmost display at x = -1280
    // gives 1280, one at x = 100 gives 0.
    double smallestX = 0.0, smallestY = 0.0;
    for (ScreenInfo const& screen : screens.screens()) {
        smallestX = std::min(smallestX, screen.frame.x());
        smallestY = std::min(smallestY, screen.frame.y());
    }
    return {-smallestX, -smallestY};
}

QRectF ScreenRegionDescriptors::desktopRect(ScreenList const& screens) {
    QRectF united;
    for (ScreenInfo const& screen : screens.screens())
        united = united.isNull() ? screen.frame : united.united(screen.frame);
    return united;
}

ScreenRegionDescriptors::ScreenInfo const*
ScreenRegionDescriptors::screenContainingRect(ScreenList const& screens, QRectF rect) {
    return screens.screenContainingRect(rect);
}

ScreenRegionDescriptors::ScreenInfo const* ScreenRegionDescriptors::screenWithName(ScreenList const& screens,
                                                                                   QString const& name) {
    for (ScreenInfo const& screen : screens.screens())
        if (screen.name == name)
            return &screen;
    return nullptr;
}

int ScreenRegionDescriptors::indexOfScreen(ScreenList const& screens, ScreenInfo const* screen) {
    auto const& list = screens.screens();
    // The address is tried first, then frame and name together, so a copy of a display's entry is
    // still found; a null pointer matches nothing and gives -1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i] == screen || (screen && list[i].frame == screen->frame && list[i].name == screen->name))
            return int(i);
    return -1;
}

QImage ScreenRegionDescriptors::captureImageOfScreenInRect(ScreenList const& screens, QRectF rect) {
    QImage picture = Zonecommon::StaticScreenCapture::captureScreenBitmapRepWithRect(rect, screens);
    return picture.width() > 1 ? picture : QImage();
}

QImage ScreenRegionDescriptors::grabImageOfDesktop(ScreenList const& screens) {
    return captureImageOfScreenInRect(screens, desktopRect(screens));
}

std::vector<QImage> ScreenRegionDescriptors::captureImages(ScreenList const& screens) {
    std::vector<QImage> pictures;
    // Skipped displays leave no gap: if the second of three fails, entry 1 of the result belongs
    // to the third display.
    for (ScreenInfo const& screen : screens.screens())
        if (QImage picture = captureImageOfScreenInRect(screens, screen.frame); !picture.isNull())
            pictures.push_back(std::move(picture));
    return pictures;
}

QRect ScreenRegionDescriptors::desktopImageRect(ScreenList const& screens, QRectF rect,
                                                double pixelsPerPoint) {
    QRectF const desktop = desktopRect(screens);
    QPointF const offset = calcOriginOffset(screens);
    // Up from the union's bottom in the desktop's own coordinates, then down from its top in rows.
    double const x = rect.x() + offset.x();
    double const yUp = rect.y() + offset.y();
    // With displays at (0, 0) 1920x1080 and (-1280, 200) 1280x720 the union is 3200x1080 and the
    // offset (1280, 0). The second display then has x = 0, yUp = 200 and top = 1080 - 200 - 720 =
    // 160; at 2 pixels per point the result is (0, 320) 2560x1440.
    double const top = desktop.height() - yUp - rect.height();
    double const k = pixelsPerPoint;
    return QRect(int(std::lround(x * k)), int(std::lround(top * k)), int(std::lround(rect.width() * k)),
                 int(std::lround(rect.height() * k)));
}

QImage ScreenRegionDescriptors::screenImageFromDesktopImage(ScreenList const& screens,
                                                            ScreenInfo const& screen, QImage const& desktop,
                                                            double scale) {
    // One pixel per point here, whatever the desktop picture's pixel ratio; the scale factor
    // applies only to the finished picture.
    QImage picture(int(std::lround(screen.frame.width())), int(std::lround(screen.frame.height())),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is read for scaling. Source mode
        // copies alpha as it is instead of blending it with the transparent fill.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(picture.rect()), desktop,
                          desktopImageRect(screens, screen.frame, desktop.devicePixelRatio()));
    }
    QSize const scaled(int(std::lround(picture.width() * scale)), int(std::lround(picture.height() * scale)));
    return picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace VtEditor
