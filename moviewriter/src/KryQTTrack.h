// What the video and audio tracks share: the movie-layer track and media, the appender of their
// recovery records and the policy that flushes written media to disk at most about every two
// seconds (and at the first sample), so that movie data and recovery index reach the disk together.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "moviewriter/QTRecoverable.h"
#include "moviewriter/QTRecoverableWriter.h"

#include <cstdint>
#include <ctime>
#include <memory>

namespace VtRenderLib {

namespace platform {
class Track;
}

class KryQTTrack : public QTRecoverable {
public:
    platform::Media* media() const override { return m_media; }
    platform::Track* track() const { return m_track; }

    bool shouldFlush(int seconds) const { return shouldFlush(m_lastFlushTime, seconds); }
    static bool shouldFlush(int32_t lastTime, int seconds) {
        return int32_t(std::time(nullptr)) >= lastTime + seconds;
    }
    // Hands the media's written data to the file and notes the time.
    void flushDataHandler();
    static void flushDataHandler(platform::Media* media);

protected:
    platform::Track* m_track = nullptr;
    platform::Media* m_media = nullptr;
    std::unique_ptr<QTRecoverableWriter> m_recoverableWriter;
    TimeValue m_segmentStart = 0;
    int32_t m_lastFlushTime = 0;
};

} // namespace VtRenderLib
