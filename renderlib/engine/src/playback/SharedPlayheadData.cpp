/*
 * Keeps the playhead time under a lock and brings each change to observers on the main thread,
 * directly or through a posted call.
 */
#include "engine/playback/SharedPlayheadData.h"

#include "rendering/core/MainThread.h"
#include "rendering/platform/ExecuteOnMainThreadObject.h"

namespace VtRenderLib {

long long SharedPlayheadData::playheadTime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playheadTime;
}

void SharedPlayheadData::setPlayheadTime(long long time) {
    {
        // Comparing and storing under one lock means two threads setting the same new time cause
        // one notification. The lock ends before observers run: one that reads the time takes this
        // non-recursive mutex again and would deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (time == m_playheadTime)
            return;
        m_playheadTime = time;
    }
    if (isMainThread()) {
        notify();
        return;
    }
    // The posted call holds the object alive until it has run; observers read the time current then.
    std::shared_ptr<SharedPlayheadData const> self = shared_from_this();
    SharedPlayheadData const* const subject = self.get();
    ExecuteOnMainThreadObject::executeOnMainThread([subject]() { subject->notify(); }, self);
}

void SharedPlayheadData::setPlayingSelection(bool playingSelection) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playingSelection = playingSelection;
}

bool SharedPlayheadData::isPlayingSelection() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playingSelection;
}

} // namespace VtRenderLib
