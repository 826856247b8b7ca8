// While the recorder window's region menu is open: every display is covered by a window that shows
// the display dimmed by half (a picture of it taken before the window shows, as there is no
// compositing manager), and the highlighted item's region is outlined 4 pixels wide in green on the
// display that holds it. Shown when the menu opens, told each highlighted region, hidden when the
// menu closes. Main thread only.
#pragma once

#include "editor/qt/recorder/RegionDescriptor.h"
#include "editor/qt/widgets/BorderlessWindow.h"

#include <QImage>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

namespace VtEditor {

// One display's cover: the display's picture dimmed, and the outline when a region lies on it.
class DesktopRegionScreenWindow : public BorderlessWindow {
public:
    DesktopRegionScreenWindow(Zonecommon::ScreenInfo const& screen, QRect const& rootFrame);
    // Shows the window in front over the whole of its display.
    void showOverScreen();
    // The rectangle in desktop-picture coordinates (global plus the origin offset), as the controller
    // passes it; a rectangle on another display shows nothing here.
    void setSelectionRect(QRectF rectInDesktop, Zonecommon::ScreenList const& screens);
    // The outline in the window's own pixels (rows downward); empty when there is none.
    QRectF outlineRect() const { return m_outline; }
    void captureDesktop(Zonecommon::ScreenList const& screens);
    void releaseDesktop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Zonecommon::ScreenInfo m_screen;
    QImage m_cachedScreenImage;
    QRectF m_outline;
    double m_desktopAlpha = 0.5;
};

class DesktopRegionController {
public:
    void showDesktopRegion();
    void selectRegion(std::optional<RegionDescriptor> const& region);
    void hideDesktopRegion();
    std::vector<std::unique_ptr<DesktopRegionScreenWindow>> const& desktopWindows() const {
        return m_windows;
    }

private:
    std::vector<std::unique_ptr<DesktopRegionScreenWindow>> m_windows;
    std::optional<RegionDescriptor> m_selectedRegion;
};

} // namespace VtEditor
