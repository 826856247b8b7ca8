#include "recorder/CaptureClock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public CaptureClock {
public:
    double now() override {
        auto const sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(sinceEpoch).count();
    }

    void sleepMicroseconds(unsigned long microseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }

    void runEventLoop(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

} // namespace

CaptureClock& CaptureClock::system() {
    static SystemClock clock;
    return clock;
}
