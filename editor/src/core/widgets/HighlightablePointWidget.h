// A small point on the timeline (a control point of an animation or an edge transition) that grows
// to a larger square while the mouse is over it, so it is easy to grab, and keeps its size while it
// is highlighted. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class HighlightablePointWidget : public virtual Widget {
public:
    virtual void setHighlighted(bool highlighted);
    virtual bool highlighted() const;
    // Grows to the hover size around the current centre, unless highlighted.
    void mouseEntered(MouseEvent* event) override;
    // Back to the size it had before, around the current centre.
    void mouseExited(MouseEvent* event) override;
    ~HighlightablePointWidget() override;

    bool isHovering() const { return m_hovering; }

private:
    bool m_highlighted = false;
    bool m_hovering = false;
    Rect m_savedGeometry{0, 0, 0, 0};
    Size m_hoverSize{12, 12};
};

} // namespace VtEditor
