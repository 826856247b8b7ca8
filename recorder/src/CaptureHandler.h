// The interfaces of everything that consumes captured data (movie, audio and data-file writers) and
// of those who watch a Recorder. The Recorder calls the life-cycle operations from its own thread;
// the typed event operations come from the threads of the inputs that feed the handler.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>

namespace KryCapture {

class MediaInput;
template <typename T> class Buffer;

class CaptureHandler : public virtual VtBase::Object {
public:
    virtual void startCapture() = 0;
    // Recording is about to stop: called before the inputs are stopped.
    virtual void stoppingCapture() = 0;
    // Recording has stopped: called after the inputs are stopped.
    virtual void stopCapture() = 0;
    // A pause is about to begin at `elapsed` seconds of recording; answers how many seconds of data
    // the output has reached (0 when the handler keeps no such count).
    virtual double pausingCapture(double elapsed) = 0;
    // The inputs are paused; complete the output up to `until` seconds and stop writing.
    virtual void pauseCapture(double until) = 0;
    virtual void unpauseCapture() = 0;
    virtual int32_t getNumScreenFramesWritten() = 0;
    virtual double maxSecondsRecorded() const = 0;
    // Seconds of data completely received, the shortest of the handler's streams.
    virtual double minSecondsRecorded() const = 0;
    // Seconds held back since pausingCapture() that will still be written.
    virtual double pauseBufferLength() = 0;
    ~CaptureHandler() override = default;
};

// A handler fed one kind of sample by a polled or callback input.
template <typename Input, typename T> class Handler : public CaptureHandler {
public:
    ~Handler() override = default;
    virtual void addInput(Input* input) = 0;
    virtual void event(Input* input, Buffer<T>* buffer) = 0;
};

class Observer {
public:
    virtual ~Observer() = default;
    // Called after every state change of the Recorder, on the Recorder's thread.
    virtual void observerUpdate() = 0;
};

class ErrorObserver {
public:
    virtual ~ErrorObserver() = default;
    // An input reports that it failed; may be called on any thread.
    virtual void inputError(MediaInput* input) = 0;
};

} // namespace KryCapture
