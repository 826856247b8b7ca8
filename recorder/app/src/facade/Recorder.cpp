/*
 * Holds the recorder's shared state; a new synch state is stored before listeners hear of it, so
 * synchState() already gives the new one.
 */
#include "facade/Recorder.h"

#include <algorithm>

namespace RecorderLib {

Recorder::Recorder() = default;
Recorder::~Recorder() = default;

void Recorder::removeSynchListener(SynchListener* listener) {
    // A listener added twice is removed entirely; an unknown one changes nothing.
    m_synchListeners.erase(std::remove(m_synchListeners.begin(), m_synchListeners.end(), listener),
                           m_synchListeners.end());
}

void Recorder::setSynchState(SynchState state) {
    if (state == m_synchState)
        return;
    SynchState const old = m_synchState;
    m_synchState = state;
    // Listeners must not add or remove listeners from this call: that can invalidate the loop's
    // iterators.
    for (SynchListener* listener : m_synchListeners)
        listener->synchStateChanged(this, old);
}

bool Recorder::start(Progress*) {
    m_markers.clear();
    return true;
}

bool Recorder::recover(std::vector<string>& names, bool flag, Progress* progress) {
    names.clear();
    // A true flag skips the check for the screen movie; names stays empty either way.
    return flag || recoverScreenRecording(flag, progress);
}

} // namespace RecorderLib
