// The handle of one end of something on the timeline: T is ZuMediaLib::Action with n 0 for an
// animation's start and 1 for its end, or VtMediaLib::Media with n 0 for a clip's left and 1 for its
// right edge transition. It keeps the object it shows, takes forwarded presses and hands its press,
// drags and release to the mouse handler a controller sets (none at first). Main thread only.
#pragma once

#include "editor/core/widgets/HighlightablePointWidget.h"
#include "editor/core/widgets/MouseHandler.h"

#include <memory>

namespace VtEditor {

template <typename T, int n> class ControlPointWidget : public virtual HighlightablePointWidget {
public:
    explicit ControlPointWidget(std::shared_ptr<T const> object) : m_object(std::move(object)) {
        setAcceptsForwardedMouseEvents(true);
    }
    ~ControlPointWidget() override = default;

    std::shared_ptr<T const> const& object() const { return m_object; }
    void setMouseHandler(MouseHandler<ControlPointWidget>* handler) { m_mouseHandler = handler; }
    MouseHandler<ControlPointWidget>* mouseHandler() const { return m_mouseHandler; }

    bool mouseDown(MouseEvent* event) override {
        return m_mouseHandler && m_mouseHandler->mousePressEvent(this, event);
    }
    void mouseDragged(MouseEvent* event) override {
        if (m_mouseHandler)
            m_mouseHandler->mouseDragEvent(this, event);
    }
    void mouseUp(MouseEvent* event) override {
        if (m_mouseHandler)
            m_mouseHandler->mouseReleaseEvent(this, event);
    }

private:
    std::shared_ptr<T const> m_object;
    MouseHandler<ControlPointWidget>* m_mouseHandler = nullptr;
};

} // namespace VtEditor
