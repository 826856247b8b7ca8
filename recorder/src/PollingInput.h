// A capture input that samples any number of pollers on one timer thread at a fixed rate and hands
// their samples to their handlers on one write thread, and tells them how long the recording has been
// paused so that their time stamps skip the pauses. Life-cycle calls come from the Recorder's thread.
// A handler that cannot write reports through the error observers: the recording then stops.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/MediaInput.h"
#include "recorder/Poller.h"
#include "recorder/Thread.h"
#include "recorder/Timer.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace KryCapture {

class PollingInput;
// The pollers an input holds, in the order they were added.
using Pollers = std::vector<VtBase::ObjectRef<Poller>>;

// Takes one round of samples for every period: a round that ends late is followed at once by the
// rounds of the periods it overran.
class PollingThread : public Timer {
public:
    PollingThread(float rate, Pollers const* pollers, CaptureClock& clock);
    double tick() override;
    void skippedTicks() override;

private:
    Pollers const* m_pollers;
};

class PollWriteThread : public Thread {
public:
    PollWriteThread(Pollers const* pollers, PollingInput* input);
    void run() override;
    // Ends the loop after its current pass, also when issued before run() began.
    void stop();

private:
    Pollers const* m_pollers;
    PollingInput* m_input;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopRequested = false;
};

class PollingInput : public MediaInput, public PollerTimeOffsetProvider {
public:
    explicit PollingInput(double rate, CaptureClock& clock = CaptureClock::system());
    ~PollingInput() override;

    // Before prepareCapture(); the poller is retained.
    void addPoller(Poller* poller);

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    // Every sample taken is written exactly once before this returns.
    void stopCapture() override;
    void getCaptureHandlers(std::set<CaptureHandler*>* handlers) override;
    int32_t state() const override { return m_state; }
    char const* name() const override { return "PollingInput"; }

    double timeOffset() override { return m_pausedTotal; }

    // The write thread reports a handler that failed; sampling ends and the error observers hear of it.
    void handlerFailed(std::string const& message);

private:
    void releaseThreads();

    VtBase::ObjectRef<PollingThread> m_pollingThread;
    VtBase::ObjectRef<PollWriteThread> m_pollWriteThread;
    Pollers m_pollers;
    double m_rate;
    std::atomic<int32_t> m_state{3};
    double m_pausedTotal = 0;
    double m_pauseStart = 0;
    CaptureClock& m_clock;
    bool m_writeThreadRunning = false;
};

} // namespace KryCapture
