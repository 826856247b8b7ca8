// The ruler along the top of the timeline, where a click or drag moves the playhead. Its mouse
// events go to its handler (the timeline controller); the platform draws the tick marks and time
// stamps with the step sizes the timeline controller finds, through the time scale it is given.
// Made through the widget factory and owned by the timeline controller. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class TimeScaleControllerInterface;

class PlayheadTrackWidget : public virtual Widget {
public:
    PlayheadTrackWidget() = default;
    ~PlayheadTrackWidget() override = default;

    // Drawing, in pixels.
    virtual void setTickMarkStepSize(int pixels) = 0;
    virtual void setTimeStampStepSize(int pixels) = 0;
    virtual void setOffset(int pixels) = 0;
    virtual int leftCapWidth() const = 0;

    // Not owned.
    virtual void setMouseHandler(MouseHandler<PlayheadTrackWidget>* handler);
    // Handed to the platform, which draws with it; the core keeps nothing.
    virtual void setTimeScaleController(TimeScaleControllerInterface* controller);
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    std::string widgetType() override;
    virtual void setImpTimeScaleController(TimeScaleControllerInterface* controller) = 0;

private:
    MouseHandler<PlayheadTrackWidget>* m_handler = nullptr;
};

} // namespace VtEditor
