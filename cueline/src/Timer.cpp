#include "cueline/Timer.h"

#include "cueline/FourCharCode.h"

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

namespace Cueline {

namespace {
constexpr std::int32_t kStart = fourCharCode("strt");
constexpr std::int32_t kPause = fourCharCode("paws");
constexpr std::int32_t kResume = fourCharCode("resm");
constexpr std::int32_t kQuit = fourCharCode("quit");
constexpr std::int32_t kTick = fourCharCode("timr");
} // namespace

std::unique_ptr<Timer> Timer::createWithMicroseconds(int periodMicroseconds) {
    return std::make_unique<Timer>(periodMicroseconds);
}

std::unique_ptr<Timer> Timer::createWithMilliseconds(int periodMilliseconds) {
    long long const microseconds = static_cast<long long>(periodMilliseconds) * 1000;
    if (microseconds > std::numeric_limits<std::int32_t>::max() ||
        microseconds < std::numeric_limits<std::int32_t>::min())
        throw std::out_of_range("Cueline::Timer: a period of " + std::to_string(periodMilliseconds) +
                                " ms does not fit in 32-bit microseconds");
    return std::make_unique<Timer>(static_cast<int>(microseconds));
}

Timer::Timer(int periodMicroseconds) : m_periodMicroseconds(periodMicroseconds) {}

void Timer::run() {
    using Clock = std::chrono::steady_clock;
    auto const period = std::chrono::microseconds(m_periodMicroseconds);
    waitForMessage(kStart);
    // Ticks keep to a fixed grid from the start (or the last control message), so the time each
    // tick's delivery takes does not add up: a timer that slept a whole period after every delivery
    // would fall a frame behind every few seconds at 30 ticks a second.
    Clock::time_point due = Clock::now();
    while (m_running) {
        emit(kTick);
        Message message;
        if (nonWaitPoll(&message)) {
            // A control message ends the cycle at once; the next tick follows without a sleep.
            if (message.code == kPause)
                waitForMessage(kResume);
            else if (message.code == kQuit)
                m_running = false;
            message.freePayload();
            due = Clock::now();
        } else {
            due += period;
            Clock::time_point const now = Clock::now();
            // After a stall of more than a period the grid restarts here rather than sending the
            // missed ticks in a burst.
            if (due + period < now)
                due = now;
            std::this_thread::sleep_until(due);
        }
    }
    emit(kQuit);
}

void Timer::waitForMessage(std::int32_t awaited) {
    for (;;) {
        Message message;
        if (!poll(&message))
            continue;
        const std::int32_t code = message.code;
        message.freePayload();
        if (code == awaited)
            return;
        if (code == kQuit) {
            m_running = false;
            return;
        }
    }
}

} // namespace Cueline
