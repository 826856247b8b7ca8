// The conductor of one recording: holds the capture inputs, finds the handlers they feed and drives
// all of them through prepare, start, pause, unpause and stop, keeping the state and elapsed time and
// telling its observers of every change. The recorder process owns it and calls every operation from
// one thread, the driving thread (the one that constructed it). Inputs may report errors from any
// thread: the stop that follows always runs on the driving thread and never beside another operation.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/CaptureHandler.h"
#include "recorder/MediaInput.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace KryCapture {

class Recorder : public VtBase::Object, public ErrorObserver {
public:
    enum State : int32_t { Prepared = 0, Running = 1, Paused = 2, Stopped = 3, StoppedByInputError = 4 };

    explicit Recorder(CaptureClock& clock = CaptureClock::system());
    ~Recorder() override;

    // For inputs that already carry their handlers.
    void addInput(MediaInput* input);
    // Tells the handler about the input, then gives the input its handler.
    template <typename Input, typename HandlerType> void addInput(Input* input, HandlerType* handler) {
        addInput(static_cast<MediaInput*>(input));
        handler->addInput(input);
        input->setCaptureHandler(handler);
    }

    // In the order they were added, which is the order of every operation.
    // The inputs in the order they were added; the recorder holds them.
    std::vector<MediaInput*> inputs() const;

    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

    void prepare();
    void start();
    void pause();
    void unpause();
    void stop();

    int32_t state() const { return m_state; }
    bool isRunning() const { return m_state == Running; }
    int32_t statusWord() const { return m_statusWord; }
    double getRecordingElapsedTime() const;
    // The frames the picture inputs were due and missed, summed; final once the recording stopped.
    KryStreamData::CapturedFrames capturedFrames() const;

    // An input failed. On the driving thread outside an operation the recording stops at once;
    // otherwise the failure waits for processInputErrors() or the end of the running operation.
    void inputError(MediaInput* input) override;
    // The driving thread's loop calls this between commands: runs the stops of reported failures.
    void processInputErrors();
    // The name of the input whose failure stopped the recording; empty while none has.
    std::string const& failedInput() const { return m_failedInput; }

private:
    std::set<CaptureHandler*> handlerSet() const;
    void notifyObservers();
    void stopAfterInputError(MediaInput* failing);
    bool inputErrorPending();

    class OperationScope;

    CaptureClock& m_clock;
    std::vector<VtBase::ObjectRef<MediaInput>> m_inputs;
    int32_t m_statusWord = 0;
    double m_startTime = 0.0;
    double m_elapsed = 0.0;
    std::set<Observer*> m_observers;
    int32_t m_state = Stopped;
    double m_pauseInputsTimeout;

    std::thread::id const m_drivingThread;
    bool m_inOperation = false;
    std::mutex m_failedMutex;
    std::vector<MediaInput*> m_failedInputs;
    std::string m_failedInput;
};

} // namespace KryCapture
