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
    waitForMessage(kStart);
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
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(m_periodMicroseconds));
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
