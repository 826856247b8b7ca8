/*
 * Drives the core timer from a QTimer: each timeout first stores the pointer's position and then
 * fires, so the callback finds a fresh location.
 */
#include "editor/qt/application/CocoaTimer.h"

#include <QCursor>
#include <QTimer>
#include <cmath>

namespace VtEditor {

CocoaTimer::CocoaTimer(double intervalSeconds, Callback callback, std::shared_ptr<TimerData> data)
    : Timer(intervalSeconds, std::move(callback), std::move(data)), m_timer(std::make_unique<QTimer>()) {
    m_timer->setTimerType(Qt::PreciseTimer);
    // Rounded to whole milliseconds: 1/60 s is 16.67 ms and becomes 17, while less than half a
    // millisecond becomes 0.
    m_timer->setInterval(static_cast<int>(std::lround(intervalSeconds * 1000.0)));
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        QPoint const pointer = QCursor::pos();
        setMouseLocation(Point(pointer.x(), pointer.y()));
        fire();
    });
}

CocoaTimer::~CocoaTimer() {
    m_timer->stop();
}

void CocoaTimer::start() {
    m_timer->start();
}

bool CocoaTimer::isRunning() const {
    return m_timer->isActive();
}

void CocoaTimer::stopImp() {
    m_timer->stop();
}

} // namespace VtEditor
