// One sampler of a polling input, and the source of the time offset its samples subtract so that
// their stamps skip the recording's pauses. poll() and afterTick() run on the polling thread, write()
// on the write thread, flush() on the Recorder's thread once the polling thread has ended.
#pragma once

#include "vtbase/Object.h"

namespace KryCapture {

class CaptureHandler;

class PollerTimeOffsetProvider {
public:
    virtual ~PollerTimeOffsetProvider() = default;
    // Seconds to subtract from the absolute time of each sample.
    virtual double timeOffset() = 0;
};

class Poller : public virtual VtBase::Object {
public:
    ~Poller() override = default;
    // Called once when the poller joins a polling input; the provider is not retained.
    virtual void setTimeOffsetProvider(PollerTimeOffsetProvider* provider) = 0;
    virtual void poll(double rate) = 0;
    virtual void afterTick(int lateTicks, double rate) = 0;
    // Waits for the next filled slot and hands it to the handler.
    virtual void write() = 0;
    // Waits until every sample is written, then ends the write thread's wait without a record.
    virtual void flush() = 0;
    virtual CaptureHandler* getHandler() = 0;
};

} // namespace KryCapture
