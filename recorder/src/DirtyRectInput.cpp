#include "recorder/DirtyRectInput.h"

#include "recorder/platform/DamageSource.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace KryCapture {

DirtyRectInput::DirtyRectInput(CaptureClock& clock) : m_record(std::make_unique<Record>()), m_clock(clock) {
    m_record->input = this;
}

DirtyRectInput::~DirtyRectInput() {
    stopListening();
    m_record->handler.reset();
}

void DirtyRectInput::setCaptureHandler(HandlerType* handler) {
    m_record->handler = VtBase::ObjectRef<HandlerType>::retain(handler);
}

void DirtyRectInput::prepareCapture() {
    // The display is opened and asked for its notices here: a start then asks nothing of an X server
    // that may be slow to answer. Notices before the start are not recorded.
    listen();
    m_record->state = 0;
}

void DirtyRectInput::startCapture() {
    // From here on the notices are recorded; a file failing at once leaves its 4 standing.
    m_record->state = 1;
    if (!m_source)
        listen();
}

void DirtyRectInput::pauseCapture() {
    m_record->pauseStart = m_clock.now();
    stopListening();
    m_record->state = 2;
}

void DirtyRectInput::unpauseCapture() {
    m_record->pausedTotal += m_clock.now() - m_record->pauseStart;
    m_record->state = 1;
    listen();
}

void DirtyRectInput::stopCapture() {
    stopListening();
    m_record->state = 3;
}

void DirtyRectInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    if (m_record->handler)
        handlers->insert(m_record->handler.get());
}

void DirtyRectInput::listen() {
    m_source = std::make_unique<platform::DamageSource>(
        [this](uint32_t count, CGRect const* rects) { screenRefreshed(count, rects); });
}

void DirtyRectInput::stopListening() {
    // Returns once the notice thread has finished its last record.
    m_source.reset();
}

void DirtyRectInput::screenRefreshed(uint32_t count, CGRect const* rects) {
    // Only notices while capturing are recorded: not those before the start, nor any after a failed
    // file has stopped the recording.
    if (m_record->state != 1 || !m_record->handler)
        return;
    Buffer<DirtyRectArray>& buffer = m_record->buffer;
    buffer.handshake.waitUntilEmpty();
    buffer.value.resize(int32_t(count));
    for (uint32_t i = 0; i < count; ++i)
        buffer.value.rects[i] = rects[i];
    buffer.time = m_clock.now() - m_record->pausedTotal;
    buffer.handshake.markFull();
    try {
        // The writer waits for the full slot and marks it empty.
        m_record->handler->event(this, &buffer);
    } catch (VtBase::KryException const& failure) {
        VtLog::error("DirtyRectInput: ", failure.what());
        m_record->state = 4;
        notify();
    }
}

} // namespace KryCapture
