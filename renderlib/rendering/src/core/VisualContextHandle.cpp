/*
 * Keeps one pending picture under a mutex: delivery overwrites it, and taking moves it out,
 * leaving null so that one delivery is taken at most once.
 */
#include "rendering/core/VisualContextHandle.h"

namespace VtRenderLib {

void VisualContextHandle::deliverFrame(std::shared_ptr<PixelBuffer const> frame) {
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_pending = std::move(frame);
}

bool VisualContextHandle::isNewImageAvailable() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_pending != nullptr;
}

std::shared_ptr<PixelBuffer const> VisualContextHandle::takeFrame() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return std::move(m_pending);
}

} // namespace VtRenderLib
