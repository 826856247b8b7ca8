#include "recorder/outputs/CompressedVideoPauser.h"

#include "recorder/CompressedCaptureBuffer.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace KryCapture {

CompressedVideoPauser::CompressedVideoPauser(CompressedVideoPauserHandler* owner) : m_owner(owner) {}

CompressedVideoPauser::~CompressedVideoPauser() = default;

void CompressedVideoPauser::add(CompressedCaptureBuffer* frame) {
    VtBase::PthreadMutex::Lock lock(m_lock);
    if (m_holding)
        m_held.push_back(frame->deepCopy());
    else
        m_owner->writeFrame(frame, m_writtenSeconds);
}

double CompressedVideoPauser::beginHolding() {
    VtBase::PthreadMutex::Lock lock(m_lock);
    m_holding = true;
    return m_writtenSeconds;
}

void CompressedVideoPauser::endHolding(double until) {
    // The screen input is paused by now, so nothing is added while the held frames are written.
    std::list<std::unique_ptr<CompressedCaptureBuffer>> held;
    {
        VtBase::PthreadMutex::Lock lock(m_lock);
        held.swap(m_held);
    }
    // Frames pass again however the catch-up ends: a refused write must not leave the handler
    // holding every later frame.
    struct Release {
        CompressedVideoPauser& pauser;
        ~Release() {
            VtBase::PthreadMutex::Lock lock(pauser.m_lock);
            pauser.m_held.clear();
            pauser.m_holding = false;
        }
    } release{*this};
    for (auto& frame : held) {
        if (until <= m_writtenSeconds)
            break;
        VtLog::debug("--catching up krdr");
        // A frame that carries the written time past `until` is still written whole.
        m_owner->writeFrame(frame.get(), m_writtenSeconds);
    }
}

double CompressedVideoPauser::heldSeconds() const {
    VtBase::PthreadMutex::Lock lock(m_lock);
    double seconds = 0.0;
    for (auto const& frame : m_held)
        seconds += double(uint32_t(frame->source->duration)) / double(frame->source->timeScale);
    return seconds;
}

double CompressedVideoPauser::writtenSeconds() const {
    VtBase::PthreadMutex::Lock lock(m_lock);
    return m_writtenSeconds;
}

void CompressedVideoPauser::resetWrittenSeconds() {
    VtBase::PthreadMutex::Lock lock(m_lock);
    m_writtenSeconds = 0.0;
}

} // namespace KryCapture
