// The playhead handle on the ruler. Its presses, drags and releases go to its mouse handler (the
// playhead controller); a Shift press falls through to the widgets below. Made through the widget
// factory and owned by the timeline controller. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class PlayheadWidget : public virtual Widget {
public:
    PlayheadWidget() = default;
    ~PlayheadWidget() override = default;

    // Not owned.
    virtual void setMouseHandler(MouseHandler<PlayheadWidget>* handler);
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    std::string widgetType() override;

private:
    MouseHandler<PlayheadWidget>* m_handler = nullptr;
};

} // namespace VtEditor
