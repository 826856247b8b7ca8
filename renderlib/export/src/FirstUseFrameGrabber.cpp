/*
 * Makes the real grabber on the first call that needs it and keeps it for later ones.
 */
#include "export/FirstUseFrameGrabber.h"

#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

FirstUseFrameGrabber::FirstUseFrameGrabber(int width, int height, Make make)
    : m_width(width), m_height(height), m_make(std::move(make)) {}

AsyncFrameGrabber& FirstUseFrameGrabber::grabber() const {
    if (!m_grabber) {
        // If this throws or gives null, m_grabber stays empty and the next call tries again.
        m_grabber = m_make ? m_make() : nullptr;
        if (!m_grabber)
            throw VtRenderLibException("no frame grabber for the export");
    }
    return *m_grabber;
}

} // namespace VtRenderLib
