/*
 * Holds render requests in a first-in, first-out list that several threads may fill and drain.
 * Adding a request first compares it with those waiting, then appends it, and after the list's
 * mutex is released calls the listener so that a consumer can wake. Consumers peek at, take one
 * of, or take all of the requests, and every access to the list happens under that mutex.
 */
#include "engine/playback/PORenderQueue.h"

#include "engine/playback/PORenderRequest.h"

#include <mutex>

namespace VtRenderLib {

class PORenderQueue::PORenderQueueImpl {
public:
    void init(std::shared_ptr<VtMediaLib::Project const> project) {
        std::lock_guard<std::mutex> const lock(mutex);
        this->project = std::move(project);
    }

    // Only compares requests: safe under the mutex.
    template <class Kind> bool isNewRequestOfKind(RenderRequest const& request) const {
        // A request whose class does not match its reported type fails this cast and is not
        // queued.
        auto const* kind = dynamic_cast<Kind const*>(&request);
        if (!kind)
            return false;
        for (auto const& queued : requests) {
            auto const* other = dynamic_cast<Kind const*>(queued.get());
            // The comparison includes the target, so a dropped duplicate loses nothing: the
            // waiting request will answer the same receiver.
            if (other && *other == *kind)
                return false;
        }
        return true;
    }

    bool shouldAddRequest(RenderRequest const& request) const {
        switch (request.requestType()) {
        case RenderRequest::kRenderMedia:
            return isNewRequestOfKind<PORenderMediaRequest>(request);
        case RenderRequest::kRenderFrame:
            return isNewRequestOfKind<PORenderFrameRequest>(request);
        default:
            // Edits are queued even when alike, since two undo requests mean two steps back.
            return true;
        }
    }

    mutable std::mutex mutex;
    std::shared_ptr<VtMediaLib::Project const> project;
    std::list<std::shared_ptr<RenderRequest const>> requests;
    // Apart from the requests' lock, so that the listener may read the queue.
    std::mutex listenerMutex;
    std::function<void()> listener;
};

std::shared_ptr<PORenderQueue> PORenderQueue::create(std::shared_ptr<VtMediaLib::Project const> project) {
    std::shared_ptr<PORenderQueue> queue(new PORenderQueue(std::make_shared<PORenderQueueImpl>()));
    queue->m_impl->init(std::move(project));
    return queue;
}

PORenderQueue::PORenderQueue(std::shared_ptr<PORenderQueueImpl> impl) : m_impl(std::move(impl)) {}

// Returns the number waiting, including a request just added. With two waiting, a new one gives 3,
// while a null or duplicate one gives 2 and leaves the listener uncalled.
std::size_t PORenderQueue::addRequest(std::shared_ptr<RenderRequest const> request) {
    std::size_t count = 0;
    bool added = false;
    {
        std::lock_guard<std::mutex> const lock(m_impl->mutex);
        if (request && m_impl->shouldAddRequest(*request)) {
            m_impl->requests.push_back(std::move(request));
            added = true;
        }
        count = m_impl->requests.size();
    }
    if (added) {
        // Holding this mutex during the call means that once setRequestListener returns, the
        // former listener is no longer running. The listener must not set a listener or queue a
        // request itself, as the mutex is not recursive.
        std::lock_guard<std::mutex> const lock(m_impl->listenerMutex);
        if (m_impl->listener)
            m_impl->listener();
    }
    return count;
}

void PORenderQueue::setRequestListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> const lock(m_impl->listenerMutex);
    m_impl->listener = std::move(listener);
}

// The request stays queued, so with several consumers a later getNextRequest may return a
// different one.
std::shared_ptr<RenderRequest const> PORenderQueue::peekNextRequest() const {
    std::lock_guard<std::mutex> const lock(m_impl->mutex);
    return m_impl->requests.empty() ? nullptr : m_impl->requests.front();
}

std::shared_ptr<RenderRequest const> PORenderQueue::getNextRequest() {
    std::lock_guard<std::mutex> const lock(m_impl->mutex);
    if (m_impl->requests.empty())
        return nullptr;
    auto request = m_impl->requests.front();
    m_impl->requests.pop_front();
    return request;
}

std::size_t PORenderQueue::getAllRequests(std::list<std::shared_ptr<RenderRequest const>>* requests) {
    std::lock_guard<std::mutex> const lock(m_impl->mutex);
    requests->clear();
    if (m_impl->requests.empty())
        return 0;
    *requests = m_impl->requests;
    m_impl->requests.clear();
    return requests->size();
}

std::size_t PORenderQueue::getRequestCount() const {
    std::lock_guard<std::mutex> const lock(m_impl->mutex);
    return m_impl->requests.size();
}

} // namespace VtRenderLib
