// The receiver of one widget kind's mouse events, implemented by the controllers: a widget kind
// that takes a handler keeps one pointer to it (not owned) and forwards its event slots with itself
// as the first argument. Main thread only.
#pragma once

namespace VtEditor {

class MouseEvent;
class MouseWheelEvent;

template <typename W> class MouseHandler {
public:
    virtual ~MouseHandler() = default;
    // Whether the press was taken; a widget that takes it gets the drags and the release.
    virtual bool mousePressEvent(W* widget, MouseEvent* event) = 0;
    virtual void mouseDragEvent(W* widget, MouseEvent* event) = 0;
    virtual void mouseReleaseEvent(W* widget, MouseEvent* event) = 0;
    virtual bool mouseWheelEvent(W* /*widget*/, MouseWheelEvent* /*event*/) { return false; }
    virtual void mouseMoveEvent(W* /*widget*/, MouseEvent* /*event*/) {}
    virtual void mouseExitEvent(W* /*widget*/, MouseEvent* /*event*/) {}
};

} // namespace VtEditor
