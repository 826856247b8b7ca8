/*
 * Passes a flush on to the media, skipping null; the member form also restarts the interval that
 * shouldFlush measures.
 */
#include "moviewriter/KryQTTrack.h"

#include "moviewriter/platform/Movie.h"

namespace VtRenderLib {

void KryQTTrack::flushDataHandler() {
    flushDataHandler(m_media);
    m_lastFlushTime = int32_t(std::time(nullptr));
}

void KryQTTrack::flushDataHandler(platform::Media* media) {
    if (media)
        media->flushData();
}

} // namespace VtRenderLib
