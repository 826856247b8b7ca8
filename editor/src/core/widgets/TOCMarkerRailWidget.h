// A strip that table-of-contents markers sit on: the marker rail along the top edge of a clip widget
// (the clip's markers), or the marker rail's own strip (the timeline's markers, no clip). The core
// half keeps the handler of its mouse events (the marker controller) and the colours and pattern the
// platform half draws it with. Owned by its parent widget; main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Color.h"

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

    // What the platform draws: the background colour, then (when set) the "TOCPattern" image
    // repeated, then the outline. The setters only store.
    void setOutlineColor(VtMediaLib::Color const& color) { m_outlineColor = color; }
    VtMediaLib::Color const& outlineColor() const { return m_outlineColor; }
    void setBackgroundColor(VtMediaLib::Color const& color) { m_backgroundColor = color; }
    VtMediaLib::Color const& backgroundColor() const { return m_backgroundColor; }
    void setDrawBackgroundImage(bool draw) { m_drawBackgroundImage = draw; }
    bool drawBackgroundImage() const { return m_drawBackgroundImage; }

    // The handler's answer; false without a handler.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseExited(MouseEvent* event) override;
    std::string widgetType() override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    MouseHandler<TOCMarkerRailWidget>* m_mouseHandler = nullptr;
    VtMediaLib::Color m_outlineColor{64, 64, 64, 255};
    VtMediaLib::Color m_backgroundColor{32, 32, 32, 255};
    bool m_drawBackgroundImage = true;
};

} // namespace VtEditor
