/*
 * Holds the interval, callback and data that the timers share, while the platform subclass does
 * the scheduling.
 */
#include "editor/core/application/Timer.h"

namespace VtEditor {

Timer::Timer(double intervalSeconds, Callback callback, std::shared_ptr<TimerData> data)
    : m_interval(intervalSeconds), m_callback(std::move(callback)), m_data(std::move(data)) {}

void Timer::stop() {
    // Cancelled first, so that the callback is not due to run once its data is gone.
    stopImp();
    m_data.reset();
}

void Timer::fire() {
    if (m_callback)
        m_callback(this);
}

} // namespace VtEditor
