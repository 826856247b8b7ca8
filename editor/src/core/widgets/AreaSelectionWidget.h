// The band the timeline's range selection draws over the tracks. Its presses, drags and releases go
// to the range-selection controller; its context menu deletes the range; both ends show the
// left-right resize cursor. The platform class draws the band. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class RegionSelectionControllerInterface;

class AreaSelectionWidget : public virtual Widget {
public:
    AreaSelectionWidget();

    virtual bool selectionMode() const = 0;
    virtual void setSelectionMode(bool on) = 0;
    virtual void setShowRegion(bool show) = 0;
    // Not owned. The first controller also gets the widget's two menu items.
    virtual void setController(RegionSelectionControllerInterface* controller);
    std::string widgetType() override;
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    // Puts the resize cursor on both ends, once there is a controller to ask for it.
    void widgetResizeEvent(Size const& size) override;
    ~AreaSelectionWidget() override;

    RegionSelectionControllerInterface* controller() const { return m_controller; }

private:
    // The width of each end that shows the resize cursor; narrower bands get none.
    static constexpr double s_resizeEdgeWidth = 4.0;
    static constexpr double s_minimumWidthForResizeEdges = 8.0;

    RegionSelectionControllerInterface* m_controller = nullptr;
};

} // namespace VtEditor
