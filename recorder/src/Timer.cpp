#include "recorder/Timer.h"

#include <algorithm>
#include <cmath>

Timer::Timer(float rate, int32_t priority, int32_t policy, CaptureClock& clock)
    : Thread(priority, policy), rate(rate), m_clock(clock) {}

void Timer::stop() {
    m_stopRequested = true;
    running = false;
}

double Timer::deadline(uint64_t k, float r) const {
    // Whole seconds come from the integer part, so the rounding of the period never accumulates.
    auto const wholeRate = static_cast<uint64_t>(r);
    double const period = static_cast<double>(1.0f / r);
    return startTime + static_cast<double>(k / wholeRate) + static_cast<double>(k % wholeRate) * period;
}

void Timer::run() {
    // A stop issued before this thread got here still ends the loop after its first pass.
    running = !m_stopRequested.exchange(false);
    startTime = m_clock.now();
    uint64_t k = 0;
    float r = rate;
    for (;;) {
        tickStart = m_clock.now();
        tick();
        tickEnd = m_clock.now();

        double const period = static_cast<double>(1.0f / r);
        lateTicks = static_cast<uint32_t>((tickEnd - tickStart) / period);
        skippedTicks();
        k += uint64_t(lateTicks) + 1;

        double const due = deadline(k, r);
        double const now = m_clock.now();
        if (due > now)
            m_clock.sleepMicroseconds(static_cast<unsigned long>((due - now) * 1000000.0));

        float const newRate = rate;
        if (!(newRate == r)) {
            // Re-base onto the new grid, anchored at the same start time: the next tick is the first
            // grid point not earlier than the deadline just slept for.
            auto guess = static_cast<int64_t>(std::floor((due - startTime) * newRate)) - 2;
            uint64_t rebased = static_cast<uint64_t>(std::max<int64_t>(guess, 0));
            while (deadline(rebased + 1, newRate) < due)
                ++rebased;
            k = rebased;
        }
        if (!running) {
            m_stopRequested = false;
            break;
        }
        r = newRate;
    }
}
