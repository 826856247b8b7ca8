// Asked by the preview at each display refresh, on the render thread, whether anything changed
// and a frame must be rendered. Implemented by the editor and by AlwaysDirtyTender.
// A tender that tells when it becomes dirty (`tellsWhenDirty`) lets the preview's display link rest
// while nothing changes: the preview adds a listener, called on whatever thread made it dirty.
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace VtRenderLib {

class DirtyTender {
public:
    virtual ~DirtyTender() = default;
    virtual bool isDirty() = 0;
    virtual void setIsDirty() = 0;
    virtual void toggleDirtyLock() = 0;
    virtual bool dirtyLocked() = 0;

    // False unless every way this tender becomes dirty calls `tellDirty`: the preview then asks it at
    // every refresh.
    virtual bool tellsWhenDirty() const { return false; }
    // Each listener is kept under its owner, who removes it before going; adding again under the same
    // owner replaces it.
    virtual void addDirtyListener(void const* owner, std::function<void()> listener) {
        std::lock_guard<std::mutex> const lock(m_listenerMutex);
        for (auto& entry : m_listeners) {
            if (entry.first == owner) {
                entry.second = std::move(listener);
                return;
            }
        }
        m_listeners.emplace_back(owner, std::move(listener));
    }
    virtual void removeDirtyListener(void const* owner) {
        std::lock_guard<std::mutex> const lock(m_listenerMutex);
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [owner](auto const& entry) { return entry.first == owner; }),
                          m_listeners.end());
    }

protected:
    void tellDirty() {
        std::lock_guard<std::mutex> const lock(m_listenerMutex);
        for (auto const& entry : m_listeners)
            entry.second();
    }

private:
    std::mutex m_listenerMutex;
    std::vector<std::pair<void const*, std::function<void()>>> m_listeners;
};

} // namespace VtRenderLib
