/*
 * Derives the blink from elapsed steady-clock time, so no timer is needed and changes of the
 * system clock do not disturb it.
 */
#include "rendering/callouts/CaretBlinkState.h"

#include <chrono>
#include <cmath>

namespace VtRenderLib {

CaretBlinkState* CaretBlinkState::instance() {
    static CaretBlinkState state;
    return &state;
}

CaretBlinkState::CaretBlinkState() : m_startSeconds(now()) {}

double CaretBlinkState::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CaretBlinkState::reset() {
    m_startSeconds.store(now());
}

bool CaretBlinkState::state() const {
    // 0.3 seconds gives 1, odd, hence true; 0.7 gives 2, hence false.
    double const phase = std::floor((now() - m_startSeconds.load()) * 2.0 + 1.0);
    return std::fmod(phase, 2.0) != 0.0;
}

} // namespace VtRenderLib
