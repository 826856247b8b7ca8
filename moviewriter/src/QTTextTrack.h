// The movie writer's text track: one UTF-8 string per sample, centred in a 200 x 100 box, as used for
// chapter titles (a video track makes it its chapter list with a 'chap' reference). Writes its own
// header and sample records into the recovery index, each flushed before the call returns.
// Written by one thread at a time. Stands on our movie layer (a libavformat text stream).
#pragma once

#include "moviewriter/MovieTrack.h"

#include <cstdint>
#include <string>

namespace VtRenderLib {

class QTRecoveryWriterFile;

namespace platform {
class Media;
class Movie;
class Track;
} // namespace platform

class QTTextTrack : public virtual VtBase::Object, public MovieTrack {
public:
    static constexpr TimeScale kMediaTimeScale = 600;
    static constexpr uint32_t kTextEncodingUTF8 = 0x08000100;

    QTTextTrack(unsigned unusedTrackId, platform::Movie* movie, QTRecoveryWriterFile* recoveryFile);
    ~QTTextTrack() override;

    void startTrack() override;
    void pauseTrackWithDuration(TimeRecord duration) override;
    void unpauseTrack() override;
    void flushTrackDataToDisk() override {}
    TimeRecord getCurrentMediaSegmentTimeRecord() override;
    void insertMediaIntoTrackWithDuration(TimeRecord duration) override;
    void insertMediaIntoTrackWithMediaDuration() override;

    // text is UTF-8; duration in the media's time scale.
    void writeTextSample(std::string const& text, int64_t duration);
    void writeRecoveryData(std::string const& bytes, int64_t duration);
    void writeRecoveryHeader();

    platform::Track* track() const { return m_track; }
    platform::Media* media() const { return m_media; }

private:
    platform::Track* m_track = nullptr;
    platform::Media* m_media = nullptr;
    uint32_t m_chapterVideoTrackId = 0;
    QTRecoveryWriterFile* m_recoveryFile = nullptr;
    TimeValue m_segmentStart = 0;
    uint32_t m_textTrackId = 0;
};

} // namespace VtRenderLib
