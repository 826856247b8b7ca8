// The queue of single-image requests (thumbnails, clip images, frames for the canvas tools) that
// the preview serves on its render thread, one per display refresh while playback is stopped.
// Requests are added on the main thread; every operation is safe from any thread.
#pragma once

#include <list>
#include <memory>

namespace VtRenderLib {

class RenderRequest;

class RenderQueue {
public:
    virtual ~RenderQueue() = default;
    // The queue's length afterwards, whether or not the request was queued.
    virtual std::size_t addRequest(std::shared_ptr<RenderRequest const> request) = 0;
    // The oldest request, or an empty pointer.
    virtual std::shared_ptr<RenderRequest const> peekNextRequest() const = 0;
    // The oldest request, removed, or an empty pointer.
    virtual std::shared_ptr<RenderRequest const> getNextRequest() = 0;
    // Replaces the list's contents with every queued request, oldest first, and empties the queue;
    // the number moved.
    virtual std::size_t getAllRequests(std::list<std::shared_ptr<RenderRequest const>>* requests) = 0;
    virtual std::size_t getRequestCount() const = 0;
};

} // namespace VtRenderLib
