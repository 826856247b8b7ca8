// The marker rail along the top edge of a clip widget, where the clip's table-of-contents markers
// sit. The core half keeps the handler of its mouse events (the marker controller) and forwards
// presses, drags and releases to it; the platform half draws the rail. Owned by its clip widget;
// main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class TOCMarkerRailWidget : public virtual Widget {
public:
    explicit TOCMarkerRailWidget(std::shared_ptr<VtMediaLib::Media const> media);
    ~TOCMarkerRailWidget() override = default;

    // Not owned; may be null.
    void setMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler) { m_mouseHandler = handler; }
    MouseHandler<TOCMarkerRailWidget>* mouseHandler() const { return m_mouseHandler; }

    std::shared_ptr<VtMediaLib::Media const> const& media() const { return m_media; }

    // The handler's answer; false without a handler.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    std::string widgetType() override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    MouseHandler<TOCMarkerRailWidget>* m_mouseHandler = nullptr;
};

} // namespace VtEditor
