// The form every sampler shares: a ring of two slots between the polling thread, which stamps and
// stores one sample per tick, and the write thread, which hands each sample to the handler once, in
// order. A subclass reads its source in sample(). Derived is the input type its handler is told of.
#pragma once

#include "recorder/Buffer.h"
#include "recorder/CaptureClock.h"
#include "recorder/CaptureHandler.h"
#include "recorder/Poller.h"
#include "recorder/RingRWArray.h"
#include "vtbase/ObjectRef.h"

#include <atomic>

namespace KryCapture {

template <typename Derived, typename T> class RingPoller : public Poller {
public:
    using HandlerType = Handler<Derived, T>;

    // The handler is retained.
    explicit RingPoller(HandlerType* handler, CaptureClock& clock = CaptureClock::system())
        : m_handler(VtBase::ObjectRef<HandlerType>::retain(handler)), m_clock(clock), m_ring(2) {
        for (int32_t i = 0; i < m_ring.size(); ++i)
            m_ring.setAt(i, new Buffer<T>());
    }
    ~RingPoller() override = default;

    void setTimeOffsetProvider(PollerTimeOffsetProvider* provider) override { m_provider = provider; }

    void poll(double) override {
        if (m_flushed)
            restartAfterFlush();
        Buffer<T>* slot = m_ring.takeRead();
        slot->handshake.waitUntilEmpty();
        slot->time = m_clock.now() - (m_provider != nullptr ? m_provider->timeOffset() : 0.0);
        sample(slot->value);
        slot->time -= sampledBeforePoll();
        slot->handshake.markFull();
    }

    void afterTick(int, double) override {}

    void write() override {
        if (m_flushed)
            return;
        Buffer<T>* slot = m_ring.nextWrite();
        slot->handshake.waitUntilFull();
        if (m_flushed || !keepSample(slot->value)) {
            slot->handshake.markEmpty();
            return;
        }
        // The handler takes the slot over and marks it empty itself.
        m_handler->event(static_cast<Derived*>(this), slot);
    }

    void flush() override {
        for (int32_t i = 0; i < m_ring.size(); ++i)
            m_ring.at(i)->handshake.waitUntilEmpty();
        m_flushed = true;
        // Wakes the write thread wherever it waits; it sees the flag and writes nothing.
        for (int32_t i = 0; i < m_ring.size(); ++i)
            m_ring.at(i)->handshake.markFull();
    }

    CaptureHandler* getHandler() override { return m_handler.get(); }

protected:
    // Reads the source into the slot's value; runs on the polling thread.
    virtual void sample(T& value) = 0;
    // How many seconds before the poll the thing sample() just read happened (an event the source
    // kept with its own time), taken off the sample's stamp; 0 for a reading of the present.
    virtual double sampledBeforePoll() const { return 0.0; }
    // A sample the handler never sees; runs on the write thread.
    virtual bool keepSample(T const&) { return true; }

private:
    // A new recording after a stop: the ring starts empty again.
    void restartAfterFlush() {
        for (int32_t i = 0; i < m_ring.size(); ++i)
            m_ring.at(i)->handshake.markEmpty();
        m_ring.rewind();
        m_flushed = false;
    }

    VtBase::ObjectRef<HandlerType> m_handler;
    CaptureClock& m_clock;
    PollerTimeOffsetProvider* m_provider = nullptr;
    RingRWArray<Buffer<T>> m_ring;
    std::atomic<bool> m_flushed{false};
};

} // namespace KryCapture
