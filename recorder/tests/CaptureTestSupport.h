// What the engine's tests share: a clock they drive by hand, and recording stand-ins for the inputs
// and handlers whose real kinds need a display or a sound device.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/CaptureHandler.h"
#include "recorder/MediaInput.h"
#include "recorder/Recorder.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace KryCaptureTest {

// Time moves only when a sleep or an event-loop slice asks it to.
class ManualClock : public CaptureClock {
public:
    explicit ManualClock(double start = 1000.0) : m_now(start) {}

    double now() override {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    void advance(double seconds) {
        std::lock_guard lock(m_mutex);
        m_now += seconds;
    }
    void sleepMicroseconds(unsigned long microseconds) override {
        if (sleepsMoveTime)
            advance(double(microseconds) / 1e6);
        else
            std::this_thread::yield();
    }
    void runEventLoop(double seconds) override {
        ++eventLoopRuns;
        advance(seconds);
        if (onEventLoop)
            onEventLoop();
    }

    std::atomic<int> eventLoopRuns{0};
    // Off: timers spin on a frozen clock and only the test moves time.
    std::atomic<bool> sleepsMoveTime{true};
    std::function<void()> onEventLoop;

private:
    std::mutex m_mutex;
    double m_now;
};

// One ordered list of "who: what" lines shared by every stand-in of a test.
struct CallLog {
    void add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

class RecordingHandler : public KryCapture::CaptureHandler {
public:
    RecordingHandler(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    void startCapture() override { m_log.add(m_name + ": start"); }
    void stoppingCapture() override { m_log.add(m_name + ": stopping"); }
    void stopCapture() override { m_log.add(m_name + ": stop"); }
    double pausingCapture(double elapsed) override {
        m_log.add(m_name + ": pausing " + std::to_string(int(elapsed)));
        return pausingAnswer;
    }
    void pauseCapture(double until) override { m_log.add(m_name + ": pause " + std::to_string(int(until))); }
    void unpauseCapture() override { m_log.add(m_name + ": unpause"); }
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return minSeconds; }
    double minSecondsRecorded() const override { return minSeconds; }
    double pauseBufferLength() override { return bufferSeconds; }

    double pausingAnswer = 0.0;
    double minSeconds = 0.0;
    double bufferSeconds = 0.0;

private:
    std::string m_name;
    CallLog& m_log;
};

class RecordingInput : public KryCapture::MediaInput {
public:
    RecordingInput(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    void prepareCapture() override {
        m_log.add(m_name + ": prepare");
        m_state = preparedAfterCalls == 0 ? 0 : 3;
    }
    void startCapture() override {
        m_log.add(m_name + ": start");
        m_state = 1;
    }
    void pauseCapture() override {
        m_log.add(m_name + ": pause");
        m_state = 2;
    }
    void unpauseCapture() override {
        m_log.add(m_name + ": unpause");
        m_state = 1;
    }
    void stopCapture() override {
        m_log.add(m_name + ": stop");
        m_state = 3;
    }
    void getCaptureHandlers(std::set<KryCapture::CaptureHandler*>* handlers) override {
        handlers->insert(this->handlers.begin(), this->handlers.end());
    }
    int32_t state() const override {
        if (m_state == 3 && preparedAfterCalls > 0 && ++m_stateCalls >= preparedAfterCalls)
            m_state = 0;
        return m_state;
    }
    char const* name() const override { return m_name.c_str(); }

    std::vector<KryCapture::CaptureHandler*> handlers;
    // How many state() questions after prepareCapture() it takes until the input is prepared.
    int preparedAfterCalls = 0;

private:
    std::string m_name;
    CallLog& m_log;
    mutable int32_t m_state = 3;
    mutable int m_stateCalls = 0;
};

} // namespace KryCaptureTest

namespace KryCaptureTest {

// Holds one reference to an engine object made with new, as the engine's owners do.
template <typename T> class Held {
public:
    template <typename... Args> explicit Held(Args&&... args) : m_object(new T(std::forward<Args>(args)...)) {
        m_object->retain();
    }
    ~Held() { m_object->release(); }
    Held(Held const&) = delete;
    Held& operator=(Held const&) = delete;

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

private:
    T* m_object;
};

} // namespace KryCaptureTest

namespace KryCaptureTest {

// Asks `done` every 10 ms until it answers true or `limit` has gone by; answers its last answer.
inline bool pollUntil(std::function<bool()> const& done, std::chrono::milliseconds limit) {
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Lets the recorder handle its inputs' errors until one has stopped it, or `limit` has gone by.
inline void waitForInputError(KryCapture::Recorder& recorder, std::chrono::milliseconds limit) {
    pollUntil(
        [&] {
            if (recorder.state() == KryCapture::Recorder::StoppedByInputError)
                return true;
            recorder.processInputErrors();
            return false;
        },
        limit);
}

} // namespace KryCaptureTest
