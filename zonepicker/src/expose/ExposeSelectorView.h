// One screen of the window-picking mode: the desktop picture, dimmed while the mode runs, and the
// pictures of the windows on that screen, which glide from their real places into an arrangement
// where none overlaps and all fit (and back when the mode ends); the picture under the mouse is
// highlighted with the window's name. Also the two arrangements' rectangle geometry. Owned by its
// selection window; main thread only.
#pragma once

#include "zonecommon/windows/WindowInfo.h"
#include "zonepicker/layers/TextLayer.h"
#include "zonepicker/windows/SelectorView.h"

#include <map>
#include <optional>
#include <vector>

namespace Zonepicker {

class SelectorProtocol;

class ExposeSelectorView : public SelectorView {
public:
    // The separation stops after this many steps even if pictures still overlap.
    static constexpr int maximumSeparationSteps = 10000;
    static constexpr int desktopFadeMs = 260;

    ExposeSelectorView(QRectF frame, std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens,
                       QWidget* parent = nullptr);
    static SelectorViewFactory factory();

    // A desktop description becomes the view's desktop; any other window is shown on top.
    void addWindowInfo(Zonecommon::WindowInfo const& window);
    std::vector<Zonecommon::WindowInfo> const& windowInfos() const { return m_windowInfos; }
    std::optional<Zonecommon::WindowInfo> const& desktopWindowInfo() const { return m_desktopWindowInfo; }
    void setDesktopWindowInfo(Zonecommon::WindowInfo window) { m_desktopWindowInfo = std::move(window); }
    SelectorProtocol* parentSelector() const { return m_parentSelector; }
    void setParentSelector(SelectorProtocol* selector) { m_parentSelector = selector; }

    void animateOut();
    void animateIn();
    void fadeOutDesktop(std::shared_ptr<Layer> const& desktop);
    void fadeInDesktop(std::shared_ptr<Layer> const& desktop);

    void setCursorLocation(QPointF point);
    std::shared_ptr<Layer> getLayerAtPoint(QPointF point) const;
    int32_t idOfWindowAtPoint(QPointF point) const;
    void selectLayer(std::shared_ptr<Layer> const& layer);
    void deselectLayer(std::shared_ptr<Layer> const& layer);
    QRectF convertScreenRectToView(QRectF rect) const;

    std::shared_ptr<Layer> layerOfWindow(int32_t windowId) const;
    std::shared_ptr<Layer> const& hoverLayer() const { return m_hoverLayer; }
    bool trackCursor() const { return m_trackCursor; }
    QSizeF virtualDesktop() const { return m_virtualDesktop; }

    // The explode arrangement the mode uses, and the row packing it does not.
    std::vector<QRectF> calculateNewRects2() const;
    std::vector<QRectF> calculateNewRects();
    // Geometry steps, on boxes in screen coordinates (replaced in place).
    static int placeBoxes2(std::vector<QRectF>& boxes);
    static void explodeBoxesSingleStep(std::vector<QRectF>& boxes, double areaNormalizer);
    static bool anyBoxesOverlap(std::vector<QRectF> const& boxes);
    static double areaOfLargestBox(std::vector<QRectF> const& boxes);
    static double angleBetweenBox(QRectF a, QRectF b);
    static QRectF boundingBoxOfRects(std::vector<QRectF> const& boxes);
    static void scale(std::vector<QRectF>& boxes, double factor);
    static void offsetRects(std::vector<QRectF>& boxes, double dx, double dy);
    static void arrangeBoxes(std::vector<Zonecommon::WindowInfo>& windows);
    void placeBoxes(std::vector<QRectF> const& boxes, std::vector<QRectF>& into);
    QRectF placeBox(QRectF box, std::vector<QRectF> const& others);
    static bool overLapsAny(QRectF rect, std::vector<QRectF> const& boxes);
    static double findMaxRightEdge(std::vector<QRectF> const& boxes);
    static double findMaxTopEdge(std::vector<QRectF> const& boxes);

private:
    std::vector<Zonecommon::WindowInfo> m_windowInfos;
    std::optional<Zonecommon::WindowInfo> m_desktopWindowInfo;
    SelectorProtocol* m_parentSelector = nullptr;
    std::map<int32_t, std::shared_ptr<Layer>> m_windowIDsToLayers;
    std::shared_ptr<Layer> m_hoverLayer;
    bool m_trackCursor = false;
    QSizeF m_virtualDesktop;
};

// The order of the row packing: by x + y of the frames' origins, differences under 1 equal.
int compareWindowInfoWithManhattanDistance(Zonecommon::WindowInfo const& a, Zonecommon::WindowInfo const& b);

} // namespace Zonepicker
