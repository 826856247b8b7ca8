// The preview's render queue: requests oldest first under one mutex. A frame or clip-image request
// equal to one already waiting is not queued again.
#pragma once

#include "engine/playback/RenderQueue.h"

#include <functional>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class PORenderQueue : public RenderQueue {
public:
    static std::shared_ptr<PORenderQueue> create(std::shared_ptr<VtMediaLib::Project const> project);

    std::size_t addRequest(std::shared_ptr<RenderRequest const> request) override;
    std::shared_ptr<RenderRequest const> peekNextRequest() const override;
    std::shared_ptr<RenderRequest const> getNextRequest() override;
    std::size_t getAllRequests(std::list<std::shared_ptr<RenderRequest const>>* requests) override;
    std::size_t getRequestCount() const override;

    // Called, outside the queue's lock, after each request that was queued; empty for none.
    void setRequestListener(std::function<void()> listener);

    class PORenderQueueImpl;

private:
    explicit PORenderQueue(std::shared_ptr<PORenderQueueImpl> impl);

    std::shared_ptr<PORenderQueueImpl> m_impl;
};

} // namespace VtRenderLib
