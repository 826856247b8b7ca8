// A button that hands its raw mouse press, drags and release to a target instead of running an
// action: it neither shows pressed nor clicks. Disabled, it passes nothing on. The target is not
// owned and must outlive the button or be cleared. Main thread only.
#pragma once

#include <QPushButton>

namespace VtEditor {

class TrackingButtonTarget {
public:
    virtual void trackingButtonMouseDown(QMouseEvent* event) = 0;
    virtual void trackingButtonMouseDragged(QMouseEvent* event) = 0;
    virtual void trackingButtonMouseUp(QMouseEvent* event) = 0;
    virtual ~TrackingButtonTarget() = default;
};

class TrackingButton : public QPushButton {
public:
    explicit TrackingButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    void setTrackingButtonTarget(TrackingButtonTarget* target) { m_target = target; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TrackingButtonTarget* m_target = nullptr;
};

} // namespace VtEditor
