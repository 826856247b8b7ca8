/*
 * A round dial that edits an angle by adding up relative turns. While the mouse is dragged, track
 * measures the signed turn from m_currentPoint to the mouse around the centre, adds it to the
 * angle, snaps the result, moves m_currentPoint to the new grabber position and runs the action.
 * Arrow keys change the angle directly and run the same action. The grabber is always drawn from
 * the stored angle, not from the mouse.
 */
#include "editor/qt/panels/ObjectRotationSliderControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace VtEditor {

namespace {
double const pi = 3.141592653589793;
}

ObjectRotationSliderControl::ObjectRotationSliderControl(QString const& key, QWidget* parent)
    : QWidget(parent) {
    setObjectName(key);
    setAccessibleName(key);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ObjectRotationSliderControl::setTarget(std::function<void()> action, bool, bool offsetToClockface,
                                            bool loopsAt360, bool usesSnapping) {
    m_action = std::move(action);
    setUsesClockFaceOffset(offsetToClockface);
    setLoopsAt360(loopsAt360);
    setUsesSnapping(usesSnapping);
}

double ObjectRotationSliderControl::currentAngleAsDouble() const {
    bool ok = false;
    double const angle = m_angle.toDouble(&ok);
    // A string counts as 0 even if it holds a number, as does a value that does not convert.
    return ok && m_angle.typeId() != QMetaType::QString ? angle : 0.0;
}

void ObjectRotationSliderControl::setCurrentAngle(QVariant const& angle) {
    // Does not run the action, so showing an angle from outside is not reported back as an edit.
    m_angle = angle;
    update();
}

double ObjectRotationSliderControl::radius() const {
    return std::min(width(), height()) / 2.0;
}

QPointF ObjectRotationSliderControl::centre() const {
    double const r = radius();
    return QPointF(std::floor(r + 0.5), std::floor(r + 0.5));
}

double ObjectRotationSliderControl::calculateTheta() const {
    // Subtracting makes growing angles run clockwise on screen. With the offset, 0 is at the top
    // and 90 at the right; without it, 0 is at the right and 90 at the bottom.
    double const base = m_offsetToClockFace ? 90 : 0;
    return (base - currentAngleAsDouble()) * pi / 180;
}

QPointF ObjectRotationSliderControl::grabberCentre() const {
    double const theta = calculateTheta();
    double const d = 0.55 * radius();
    // The widget's y grows downwards, like a flipped view.
    return centre() + QPointF(std::cos(theta) * d, -std::sin(theta) * d);
}

void ObjectRotationSliderControl::incrementAngleByTheta(double theta) {
    double const degrees = theta * 180 / pi;
    double const current = currentAngleAsDouble();
    // Tests the angle before the turn, with its fraction cut off: from 360 a turn of 5 gives 5
    // when restarting and 365 otherwise.
    bool const atWholeTurn = static_cast<long long>(current) % 360 == 0;
    setCurrentAngle(m_restartAt360 && atWholeTurn ? degrees : current + degrees);
}

int ObjectRotationSliderControl::calcSnapAngle() const {
    int t = static_cast<int>(currentAngleAsDouble());
    if (!m_snaps)
        return t;
    // Pulls angles less than 10 degrees from a multiple of 45 onto it: 53 has remainder 8 and
    // becomes 45, 82 has remainder 37 and becomes 90, while 60 stays. The remainder takes the
    // angle's sign, so -82 has -37 and becomes -90.
    int m = t % 45;
    if (std::abs(m) < 10)
        t -= m;
    m = t % 45;
    if (std::abs(m) > 35)
        return t >= 0 ? t - m + 45 : t - m - 45;
    return t;
}

void ObjectRotationSliderControl::sendActionToTarget() {
    if (m_action)
        m_action();
}

void ObjectRotationSliderControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double const r = radius();
    QRectF const face(0.5, 0.5, 2 * r - 1, 2 * r - 1);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(QColor(70, 70, 70));
    painter.drawEllipse(face);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(120, 160, 220), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(face.adjusted(1, 1, -1, -1));
    }
    QPointF const grabber = grabberCentre();
    // Between drags the point follows the grabber; during one, a repaint must leave track's
    // reference alone.
    m_currentPoint = m_tracking ? m_currentPoint : grabber;
    painter.setPen(QPen(QColor(0, 0, 0, 230), 0.5));
    painter.setBrush(QColor(255, 255, 255, 153));
    painter.drawEllipse(QRectF(grabber.x() - 2, grabber.y() - 2, 4, 4));
}

void ObjectRotationSliderControl::mousePressEvent(QMouseEvent* event) {
    QPointF const point = event->position();
    QPointF const offset = point - centre();
    // Only presses within 0.9 of the radius start a drag: 18 points from the centre for a radius
    // of 20. Others are swallowed.
    if (!rect().contains(point.toPoint()) || std::hypot(offset.x(), offset.y()) >= 0.9 * radius()) {
        event->accept();
        return;
    }
    m_tracking = true;
    // Measuring from the grabber makes the first track call turn it towards the pressed point at
    // once.
    m_currentPoint = grabberCentre();
    track(point);
}

void ObjectRotationSliderControl::mouseMoveEvent(QMouseEvent* event) {
    if (m_tracking)
        track(event->position());
}

void ObjectRotationSliderControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking)
        return;
    m_tracking = false;
    m_currentPoint = event->position();
}

void ObjectRotationSliderControl::track(QPointF const& point) {
    QPointF const m = centre();
    QPointF n = point - m;
    QPointF o = m_currentPoint - m;
    double const nLength = std::hypot(n.x(), n.y());
    double const oLength = std::hypot(o.x(), o.y());
    // A point exactly at the centre has no direction, and normalising it would divide by zero.
    if (nLength == 0 || oLength == 0)
        return;
    n /= nLength;
    o /= oLength;
    // Rounding can push the product of two unit vectors slightly past 1, where acos gives NaN.
    double const dot = std::clamp(n.x() * o.x() + n.y() * o.y(), -1.0, 1.0);
    // acos gives 0 to pi, so each step takes the shorter way round; the cross product supplies the
    // sign. From right (1, 0) to down (0, 1) it is 1, a turn of +90 degrees.
    double theta = std::acos(dot);
    // Clockwise on screen (y down) is a positive turn.
    if (o.x() * n.y() - o.y() * n.x() < 0)
        theta = -theta;
    // A NaN stored in the angle would spoil every later sum.
    if (std::isnan(theta * 180 / pi + currentAngleAsDouble()))
        return;
    incrementAngleByTheta(theta);
    int const snapped = calcSnapAngle();
    // Compares whole degrees, so an angle that does not snap keeps its fraction.
    if (snapped != static_cast<int>(currentAngleAsDouble()))
        setCurrentAngle(static_cast<double>(snapped));
    // The next step turns from where the grabber is drawn now, not from the mouse: with snapping, small
    // steps from the mouse's last position would each fall back onto the multiple of 45 they left.
    m_currentPoint = grabberCentre();
    sendActionToTarget();
    update();
}

void ObjectRotationSliderControl::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        step = 1;
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        step = -1;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Skips calcSnapAngle: with snapping on, a step from 45 to 46 would be pulled straight back to
    // 45.
    setCurrentAngle(currentAngleAsDouble() + step);
    sendActionToTarget();
    event->accept();
}

} // namespace VtEditor
