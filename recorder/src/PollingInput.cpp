#include "recorder/PollingInput.h"

#include "recorder/CaptureHandler.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <sched.h>

namespace KryCapture {

PollingThread::PollingThread(float rate, Pollers const* pollers, CaptureClock& clock)
    : Timer(rate, 15, SCHED_RR, clock), m_pollers(pollers) {}

double PollingThread::tick() {
    double const started = clock().now();
    for (auto const& poller : *m_pollers)
        poller->poll(rate);
    return started;
}

void PollingThread::skippedTicks() {
    for (auto const& poller : *m_pollers)
        poller->afterTick(int(lateTicks), rate);
    // The periods a slow round overran (a pointer query that a busy X server answers late) are
    // sampled straight after it, late rather than never: every period keeps its sample.
    lateTicks = 0;
}

PollWriteThread::PollWriteThread(Pollers const* pollers, PollingInput* input)
    : Thread(15, SCHED_RR), m_pollers(pollers), m_input(input) {}

void PollWriteThread::stop() {
    std::lock_guard lock(m_mutex);
    m_stopRequested = true;
    m_stopped.notify_all();
}

void PollWriteThread::run() {
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Without pollers there is nothing to wait on but the stop.
            if (m_pollers->empty())
                m_stopped.wait(lock, [this] { return m_stopRequested; });
            if (m_stopRequested) {
                m_stopRequested = false;
                return;
            }
        }
        for (auto const& poller : *m_pollers) {
            try {
                poller->write();
            } catch (VtBase::KryException const& failure) {
                m_input->handlerFailed(failure.what());
            }
        }
    }
}

PollingInput::PollingInput(double rate, CaptureClock& clock) : m_rate(rate), m_clock(clock) {}

PollingInput::~PollingInput() {
    // An input that failed is not stopped by the Recorder; its threads must end before it goes.
    if (m_pollingThread && (m_state == 1 || m_state == 2 || m_state == 4))
        stopCapture();
    releaseThreads();
}

void PollingInput::addPoller(Poller* poller) {
    m_pollers.push_back(VtBase::ObjectRef<Poller>::retain(poller));
    poller->setTimeOffsetProvider(this);
}

void PollingInput::releaseThreads() {
    m_pollingThread.reset();
    m_pollWriteThread.reset();
}

void PollingInput::prepareCapture() {
    releaseThreads();
    m_pollingThread =
        VtBase::ObjectRef<PollingThread>::retain(new PollingThread(float(m_rate), &m_pollers, m_clock));
    m_pollWriteThread = VtBase::ObjectRef<PollWriteThread>::retain(new PollWriteThread(&m_pollers, this));
    m_state = 0;
}

void PollingInput::startCapture() {
    // Before the threads: a handler failing at once leaves its 4 standing.
    m_state = 1;
    m_pollingThread->start();
    m_pollWriteThread->start();
    m_writeThreadRunning = true;
}

void PollingInput::pauseCapture() {
    m_pauseStart = m_clock.now();
    m_pollingThread->stop();
    m_pollingThread->join();
    m_state = 2;
}

void PollingInput::unpauseCapture() {
    m_pausedTotal += m_clock.now() - m_pauseStart;
    m_state = 1;
    m_pollingThread->start();
}

void PollingInput::stopCapture() {
    if (m_pollingThread) {
        m_pollingThread->stop();
        m_pollingThread->join();
    }
    if (m_pollWriteThread) {
        if (m_writeThreadRunning) {
            for (auto const& poller : m_pollers)
                poller->flush();
        }
        m_pollWriteThread->stop();
        m_pollWriteThread->join();
        m_writeThreadRunning = false;
    }
    // Released only now: the write thread may stop the polling thread when a handler fails.
    releaseThreads();
    m_state = 3;
}

void PollingInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    for (auto const& poller : m_pollers)
        handlers->insert(poller->getHandler());
}

void PollingInput::handlerFailed(std::string const& message) {
    VtLog::error(name(), ": ", message);
    // No more samples: the write thread drains what was taken and the Recorder stops the rest.
    if (m_pollingThread)
        m_pollingThread->stop();
    m_state = 4;
    notify();
}

} // namespace KryCapture
