// A thread that calls tick() at a fixed rate on a drift-free grid of deadlines anchored at its start
// time, skipping the periods that a slow tick overran. The owner may change `rate` while it runs and
// ends it with stop() and join(); it may then be started again on a new grid.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/Thread.h"

#include <atomic>
#include <cstdint>

class Timer : public Thread {
public:
    Timer(float rate, int32_t priority, int32_t policy, CaptureClock& clock = CaptureClock::system());

    // The fixed-rate loop; runs on the timer's thread (tests may call it directly).
    void run() override;
    void stop();

    virtual double tick() = 0;
    // Called after every tick with lateTicks set; may change lateTicks.
    virtual void skippedTicks() = 0;

    // Ticks per second; read again after every tick. Never below one.
    std::atomic<float> rate;

protected:
    CaptureClock& clock() { return m_clock; }

    std::atomic<bool> running{false};
    uint32_t lateTicks = 0;
    double startTime = 0;
    double tickStart = 0;
    double tickEnd = 0;

private:
    double deadline(uint64_t k, float r) const;

    CaptureClock& m_clock;
    // Set by stop() before run() began: the loop must still end after its first pass.
    std::atomic<bool> m_stopRequested{false};
};
