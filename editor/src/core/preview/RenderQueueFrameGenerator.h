// A frame generator that asks the preview's renderer: it queues a frame request and waits for the
// answer in a nested event loop, so the window stays responsive meanwhile. The renderer serves
// requests only while playback is stopped; the wait ends with the frame, when the renderer's queue is
// gone, or after a time limit, and a frame that did not come is a failure (an empty answer), never a
// blank picture. One request at a time; main thread only, with the Qt event loop running there.
#pragma once

#include "editor/core/preview/FrameGenerator.h"

#include <chrono>
#include <memory>

namespace VtRenderLib {
class RenderQueue;
}

namespace VtEditor {

class RenderQueueFrameGenerator : public FrameGenerator {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10000};

    // The caller holds the generator in a shared pointer. It does not keep the queue alive.
    static RenderQueueFrameGenerator* create(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                                             std::shared_ptr<VtRenderLib::RenderQueue> const& queue,
                                             std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
    ~RenderQueueFrameGenerator() override;

    // The timeline's "width" and "height".
    Size canvasSize() const override;
    std::shared_ptr<VtRenderLib::CPBitmap> generateFrame(long long time, Size size,
                                                         bool renderData) const override;
    std::shared_ptr<ZuMediaLib::ZuProject const> project() const override { return m_project; }

private:
    RenderQueueFrameGenerator(std::shared_ptr<ZuMediaLib::ZuProject const> project,
                              std::shared_ptr<VtRenderLib::RenderQueue> const& queue,
                              std::chrono::milliseconds timeLimit);

    std::shared_ptr<ZuMediaLib::ZuProject const> m_project;
    std::weak_ptr<VtRenderLib::RenderQueue> m_queue;
    std::chrono::milliseconds m_timeLimit;
};

} // namespace VtEditor
