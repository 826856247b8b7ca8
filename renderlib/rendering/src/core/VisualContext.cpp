/*
 * Forwards each request to the attached handle and, without one, reports that no picture is
 * available or does nothing; the time stamps are ignored.
 */
#include "rendering/core/VisualContext.h"

namespace VtRenderLib {

bool VisualContext::isNewImageAvailable(CVTimeStamp const*) const {
    return m_visualContext && m_visualContext->isNewImageAvailable();
}

int VisualContext::copyImageForTime(CVTimeStamp const*, CVImageBufferRef* image) {
    if (!m_visualContext)
        return VisualContextHandle::kNoImage;
    return m_visualContext->copyImage(image);
}

void VisualContext::task() const {
    if (m_visualContext)
        m_visualContext->task();
}

} // namespace VtRenderLib
