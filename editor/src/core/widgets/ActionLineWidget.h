// The line the action controller draws between a clip's animation arrows, with optional grippers at
// its ends. The controller sets its states; the platform class draws. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class ActionLineWidget : public virtual Widget {
public:
    // Repaints only when the value changes.
    virtual void setHighlighted(bool highlighted);
    ~ActionLineWidget() override;

    bool highlighted() const { return m_highlighted; }
    // No repaint: the controller sets them before it places the line.
    void setDrawLeftGripper(bool draw) { m_drawLeftGripper = draw; }
    void setDrawRightGripper(bool draw) { m_drawRightGripper = draw; }
    bool drawLeftGripper() const { return m_drawLeftGripper; }
    bool drawRightGripper() const { return m_drawRightGripper; }

private:
    bool m_highlighted = false;
    bool m_drawLeftGripper = false;
    bool m_drawRightGripper = false;
};

} // namespace VtEditor
