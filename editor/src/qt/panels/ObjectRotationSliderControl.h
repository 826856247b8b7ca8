// The angle dial of the panels: a dial face with a small grabber dragged round the centre. It holds
// the angle in degrees (clockwise on screen; with the clock-face offset 0 points to 12 o'clock), sends
// its action after every step of a drag and may snap to multiples of 45°. The arrow keys turn it by one
// degree. Main thread.
#pragma once

#include <QPointF>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace VtEditor {

class ObjectRotationSliderControl : public QWidget {
public:
    explicit ObjectRotationSliderControl(QString const& key, QWidget* parent = nullptr);

    void setTarget(std::function<void()> action, bool continuous, bool offsetToClockface, bool loopsAt360,
                   bool usesSnapping);
    // Anything that is not a number counts as 0.
    QVariant currentAngle() const { return m_angle; }
    double currentAngleAsDouble() const;
    void setCurrentAngle(QVariant const& angle);
    void setLoopsAt360(bool loops) { m_restartAt360 = loops; }
    void setUsesClockFaceOffset(bool offset) { m_offsetToClockFace = offset; }
    void setUsesSnapping(bool snaps) { m_snaps = snaps; }

    // The turn by theta radians, then the snap.
    void incrementAngleByTheta(double theta);
    double calculateTheta() const;
    int calcSnapAngle() const;
    QPointF grabberCentre() const;
    QPointF centre() const;
    double radius() const;

    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void track(QPointF const& point);
    void sendActionToTarget();

    QPointF m_currentPoint;
    QVariant m_angle = 0.0;
    bool m_restartAt360 = false;
    bool m_offsetToClockFace = false;
    bool m_snaps = false;
    bool m_tracking = false;
    std::function<void()> m_action;
};

} // namespace VtEditor
