// What a drag in progress takes the mouse through: while one is set on the application object, left
// presses and drags go to it alone, releases go to it and then on as usual, and every other event is
// dropped. Implemented by the platform drag controller; main thread only.
#pragma once

class QMouseEvent;

namespace VtEditor {

class MouseCapturer {
public:
    virtual ~MouseCapturer() = default;
    virtual void mouseDown(QMouseEvent* event) = 0;
    virtual void mouseUp(QMouseEvent* event) = 0;
    virtual void mouseDragged(QMouseEvent* event) = 0;
};

} // namespace VtEditor
