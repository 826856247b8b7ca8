/*
 * Queues work and runs it from a swapped-out list, so that work deferred during a run waits for
 * the next one and cannot invalidate the loop.
 */
#include "rendering/core/DeferredDrawing.h"

#include <utility>

namespace VtRenderLib {

void DeferredDrawing::defer(std::function<void()> work) {
    m_work.push_back(std::move(work));
}

void DeferredDrawing::run() {
    std::vector<std::function<void()>> work;
    work.swap(m_work);
    for (auto const& each : work)
        each();
}

} // namespace VtRenderLib
