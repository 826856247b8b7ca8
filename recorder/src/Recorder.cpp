#include "recorder/Recorder.h"

#include "recorder/Settings.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace KryCapture {

namespace {

double pauseInputsTimeoutSeconds = 5.0;
double prepareTimeoutSeconds = 10.0;

} // namespace

// Marks the driving thread as inside an operation, so that failures reported meanwhile wait for it.
class Recorder::OperationScope {
public:
    explicit OperationScope(Recorder& recorder) : m_recorder(recorder), m_outer(recorder.m_inOperation) {
        recorder.m_inOperation = true;
    }
    ~OperationScope() { m_recorder.m_inOperation = m_outer; }
    OperationScope(OperationScope const&) = delete;
    OperationScope& operator=(OperationScope const&) = delete;

private:
    Recorder& m_recorder;
    bool m_outer;
};

Recorder::Recorder(CaptureClock& clock) : m_clock(clock), m_drivingThread(std::this_thread::get_id()) {
    pauseInputsTimeoutSeconds = Settings::instance().value("pauseInputsTimeout", pauseInputsTimeoutSeconds);
    // Read with the pause time-out for the recorder process; the wait in prepare() has no limit.
    prepareTimeoutSeconds = Settings::instance().value("prepareTimeout", prepareTimeoutSeconds);
    m_pauseInputsTimeout = pauseInputsTimeoutSeconds;
}

Recorder::~Recorder() {
    for (auto const& input : m_inputs)
        input->detachObserver(this);
    m_inputs.clear();
    m_observers.clear();
}

void Recorder::addInput(MediaInput* input) {
    m_inputs.push_back(VtBase::ObjectRef<MediaInput>::retain(input));
    input->attachObserver(this);
}

std::vector<MediaInput*> Recorder::inputs() const {
    std::vector<MediaInput*> inputs;
    for (auto const& input : m_inputs)
        inputs.push_back(input.get());
    return inputs;
}

void Recorder::addObserver(Observer* observer) {
    m_observers.insert(observer);
}

void Recorder::removeObserver(Observer* observer) {
    m_observers.erase(observer);
}

std::set<CaptureHandler*> Recorder::handlerSet() const {
    std::set<CaptureHandler*> handlers;
    for (auto const& input : m_inputs)
        input->getCaptureHandlers(&handlers);
    return handlers;
}

void Recorder::notifyObservers() {
    for (Observer* observer : std::set<Observer*>(m_observers))
        observer->observerUpdate();
}

double Recorder::getRecordingElapsedTime() const {
    if (m_state == Running)
        return m_elapsed + (m_clock.now() - m_startTime);
    return m_elapsed;
}

void Recorder::prepare() {
    if (m_inputs.empty())
        throw std::runtime_error("preparing a recorder without inputs");
    {
        OperationScope scope(*this);
        for (auto const& input : m_inputs)
            input->prepareCapture();
        // An input that failed while preparing never becomes prepared: the wait ends and its stop
        // follows instead of waiting forever.
        bool failed = false;
        for (;;) {
            auto const unprepared = std::find_if(m_inputs.begin(), m_inputs.end(),
                                                 [](auto const& input) { return input->state() != 0; });
            if (unprepared == m_inputs.end())
                break;
            if ((failed = inputErrorPending()))
                break;
            m_clock.runEventLoop(0.5);
        }
        if (!failed) {
            m_state = Prepared;
            notifyObservers();
        }
    }
    processInputErrors();
}

void Recorder::start() {
    {
        OperationScope scope(*this);
        for (CaptureHandler* handler : handlerSet())
            handler->startCapture();
        for (auto const& input : m_inputs)
            input->startCapture();
        m_startTime = m_clock.now();
        m_elapsed = 0.0;
        m_state = Running;
        notifyObservers();
    }
    processInputErrors();
}

void Recorder::pause() {
    if (m_state == Paused)
        throw std::runtime_error("Trying to pause when already paused");
    {
        OperationScope scope(*this);
        double const atRequest = m_clock.now() - m_startTime + m_elapsed;
        double until = 0.0;
        for (CaptureHandler* handler : handlerSet())
            until = std::max(until, handler->pausingCapture(atRequest));

        std::vector<MediaInput*> pending = inputs();
        double const waitStart = m_clock.now();
        while (!pending.empty()) {
            std::vector<MediaInput*> stillPending;
            for (MediaInput* input : pending) {
                std::set<CaptureHandler*> own;
                input->getCaptureHandlers(&own);
                bool const ready = std::all_of(own.begin(), own.end(), [until](CaptureHandler* handler) {
                    double const received = handler->minSecondsRecorded();
                    return until <= received + handler->pauseBufferLength() || received <= 0.0;
                });
                if (ready)
                    input->pauseCapture();
                else
                    stillPending.push_back(input);
            }
            pending.swap(stillPending);
            m_clock.runEventLoop(0.1);
            if (m_clock.now() - waitStart > m_pauseInputsTimeout) {
                std::string message = "pause inputs timeout:";
                for (MediaInput* input : pending)
                    message += std::string(input->name()) + " ";
                VtLog::error(message);
                message += "\n";
                throw std::runtime_error(message);
            }
        }

        for (CaptureHandler* handler : handlerSet())
            handler->pauseCapture(until);
        m_elapsed = atRequest;
        m_state = Paused;
        notifyObservers();
    }
    processInputErrors();
}

void Recorder::unpause() {
    if (m_state == Running)
        throw std::runtime_error("Trying to unpause when already running");
    {
        OperationScope scope(*this);
        for (CaptureHandler* handler : handlerSet())
            handler->unpauseCapture();
        for (auto const& input : m_inputs)
            input->unpauseCapture();
        m_startTime = m_clock.now();
        m_state = Running;
        notifyObservers();
    }
    processInputErrors();
}

void Recorder::stop() {
    {
        OperationScope scope(*this);
        // The recording ends when the stop is asked for: the time the inputs and handlers then take to
        // finish their files (a long one on a busy machine) is no part of its length.
        double const atRequest = getRecordingElapsedTime();
        for (CaptureHandler* handler : handlerSet())
            handler->stoppingCapture();
        for (auto const& input : m_inputs)
            input->stopCapture();
        for (CaptureHandler* handler : handlerSet())
            handler->stopCapture();
        m_statusWord = 0;
        m_elapsed = atRequest;
        m_state = Stopped;
        notifyObservers();
    }
    processInputErrors();
}

KryStreamData::CapturedFrames Recorder::capturedFrames() const {
    KryStreamData::CapturedFrames total;
    for (auto const& input : m_inputs) {
        KryStreamData::CapturedFrames const frames = input->capturedFrames();
        total.due += frames.due;
        total.missed += frames.missed;
    }
    return total;
}

void Recorder::inputError(MediaInput* input) {
    {
        std::lock_guard lock(m_failedMutex);
        m_failedInputs.push_back(input);
    }
    if (std::this_thread::get_id() == m_drivingThread && !m_inOperation)
        processInputErrors();
}

bool Recorder::inputErrorPending() {
    std::lock_guard lock(m_failedMutex);
    return !m_failedInputs.empty();
}

void Recorder::processInputErrors() {
    if (std::this_thread::get_id() != m_drivingThread || m_inOperation)
        return;
    for (;;) {
        MediaInput* failing = nullptr;
        {
            std::lock_guard lock(m_failedMutex);
            if (m_failedInputs.empty())
                return;
            failing = m_failedInputs.front();
            m_failedInputs.erase(m_failedInputs.begin());
        }
        stopAfterInputError(failing);
    }
}

void Recorder::stopAfterInputError(MediaInput* failing) {
    OperationScope scope(*this);
    if (m_failedInput.empty())
        m_failedInput = failing->name();
    double const atError = getRecordingElapsedTime();
    for (CaptureHandler* handler : handlerSet())
        handler->stoppingCapture();
    for (auto const& input : m_inputs) {
        if (input.get() != failing)
            input->stopCapture();
    }
    for (CaptureHandler* handler : handlerSet())
        handler->stopCapture();
    m_statusWord = 0;
    m_elapsed = atError;
    m_state = StoppedByInputError;
    notifyObservers();
}

} // namespace KryCapture
