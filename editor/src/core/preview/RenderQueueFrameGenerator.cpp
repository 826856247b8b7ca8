/*
 * Turns an asynchronous render request into a call that returns its bitmap. generateFrame() queues
 * the request with a Receiver, then runs a local event loop that the Receiver, a time limit or the
 * loss of the queue ends. The two sides meet in one shared PendingFrame, which outlives whichever
 * of them finishes first.
 */
#include "editor/core/preview/RenderQueueFrameGenerator.h"

#include "actionlib/ZuProject.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PORenderedFrame.h"
#include "engine/playback/RenderQueue.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "vtlog/Log.h"

#include <QEventLoop>
#include <QTimer>

namespace VtEditor {

namespace {

// How often the wait looks whether the renderer's queue is still there.
constexpr int kQueueCheckMilliseconds = 100;

// One request's answer: the receiver fills it on the main thread and ends the wait. A frame that
// arrives after its wait gave up finds nobody waiting and is dropped.
struct PendingFrame {
    // Set only while generateFrame() waits; null tells the receiver that nobody listens any more.
    QEventLoop* wait = nullptr;
    // Kept apart from the bitmap, so that an answer without a picture is told from no answer at
    // all.
    bool arrived = false;
    std::shared_ptr<VtRenderLib::CPBitmap> bitmap;
};

class Receiver : public VtRenderLib::RenderedFrameReceiver {
public:
    explicit Receiver(std::shared_ptr<PendingFrame> pending) : m_pending(std::move(pending)) {}
    void receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> frame) override {
        if (!m_pending->wait)
            return;
        m_pending->arrived = true;
        // A null frame still counts as arrived: the wait ends at once and the caller gets the
        // failure without sitting out the time limit.
        m_pending->bitmap = frame ? frame->bitmap() : nullptr;
        m_pending->wait->quit();
    }

private:
    std::shared_ptr<PendingFrame> m_pending;
};

} // namespace

RenderQueueFrameGenerator*
RenderQueueFrameGenerator::create(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                                  std::shared_ptr<VtRenderLib::RenderQueue> const& queue,
                                  std::chrono::milliseconds timeLimit) {
    return new RenderQueueFrameGenerator(std::move(project), queue, timeLimit);
}

RenderQueueFrameGenerator::RenderQueueFrameGenerator(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                                                     std::shared_ptr<VtRenderLib::RenderQueue> const& queue,
                                                     std::chrono::milliseconds timeLimit)
    : m_project(std::move(project)), m_queue(queue), m_timeLimit(timeLimit) {}

RenderQueueFrameGenerator::~RenderQueueFrameGenerator() = default;

Size RenderQueueFrameGenerator::canvasSize() const {
    auto const timeline = m_project->timeline();
    return Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
}

std::shared_ptr<VtRenderLib::CPBitmap> RenderQueueFrameGenerator::generateFrame(long long time, Size size,
                                                                                bool renderData) const {
    // Shared with the receiver, because the request can still be queued after this call has given
    // up and returned.
    auto const pending = std::make_shared<PendingFrame>();
    {
        // The strong reference ends with this block. Held through the wait, it would keep the
        // queue alive and m_queue.expired() could never become true.
        std::shared_ptr<VtRenderLib::RenderQueue> const queue = m_queue.lock();
        if (!queue) {
            VtLog::error("Unable to create bitmap: the preview is gone");
            return nullptr;
        }
        queue->addRequest(std::make_shared<VtRenderLib::PORenderFrameRequest>(
            static_cast<int>(size.width()), static_cast<int>(size.height()), renderData, false, time,
            std::make_shared<Receiver>(pending)));
    }

    QEventLoop wait;
    pending->wait = &wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    // The queue goes with the preview; nothing would answer after that.
    QTimer watchQueue;
    QObject::connect(&watchQueue, &QTimer::timeout, &wait, [this, &wait] {
        if (m_queue.expired())
            wait.quit();
    });
    // With the default limit of 10000 ms, a vanished queue is noticed at the next 100 ms check
    // instead of after ten seconds.
    limit.start(m_timeLimit);
    watchQueue.start(kQueueCheckMilliseconds);
    if (!pending->arrived)
        wait.exec();
    // The loop is a local about to be destroyed; a late frame must find null here, or it would
    // call quit() on a dead object.
    pending->wait = nullptr;

    if (!pending->arrived) {
        VtLog::error("Unable to create bitmap: no frame came from the preview");
        return nullptr;
    }
    if (!pending->bitmap) {
        VtLog::error("Unable to create bitmap");
        return nullptr;
    }
    return pending->bitmap;
}

} // namespace VtEditor
