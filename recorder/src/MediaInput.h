// The base of every capture input as the Recorder sees it: the life cycle, the handlers it feeds, its
// state and name, and the error observers it reports a failure to. Life-cycle calls come from the
// thread that drives the Recorder; notify() may run on any thread of the input.
#pragma once

#include "krystreamdata/CapturedFramesFile.h"
#include "vtbase/Object.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace KryCapture {

class CaptureHandler;
class ErrorObserver;

class MediaInput : public virtual VtBase::Object {
public:
    ~MediaInput() override = default;

    virtual void prepareCapture() = 0;
    virtual void startCapture() = 0;
    virtual void pauseCapture() = 0;
    virtual void unpauseCapture() = 0;
    virtual void stopCapture() = 0;
    // Adds the handlers this input feeds to the set.
    virtual void getCaptureHandlers(std::set<CaptureHandler*>* handlers) = 0;
    // 0 prepared, 1 capturing, 2 paused, 3 stopped, 4 after a failure.
    virtual int32_t state() const = 0;
    // A short text naming the input class, for messages.
    virtual char const* name() const = 0;
    // The frames an input of pictures was due at its rate and those it missed, once it has stopped;
    // none for the other inputs.
    virtual KryStreamData::CapturedFrames capturedFrames() const { return {}; }

    void attachObserver(ErrorObserver* observer);
    void detachObserver(ErrorObserver* observer);
    // Tells every attached error observer, in pointer order, that this input failed.
    void notify();

private:
    std::mutex m_observersMutex;
    std::set<ErrorObserver*> m_observers;
};

} // namespace KryCapture
