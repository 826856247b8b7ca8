// The interface through which QTWriter drives each of its tracks: start, pause and resume of the
// recording segments, flushing, and inserting the recorded media into the track. Called from the
// writer's controlling thread while no samples are being written.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "vtbase/Object.h"

namespace VtRenderLib {

class MovieTrack : public virtual VtBase::Object {
public:
    virtual void startTrack() = 0;
    virtual void pauseTrackWithDuration(TimeRecord duration) = 0;
    virtual void unpauseTrack() = 0;
    virtual void flushTrackDataToDisk() = 0;
    // The media recorded since the current segment began, in the media's time scale.
    virtual TimeRecord getCurrentMediaSegmentTimeRecord() = 0;
    virtual void insertMediaIntoTrackWithDuration(TimeRecord duration) = 0;
    virtual void insertMediaIntoTrackWithMediaDuration() = 0;
};

} // namespace VtRenderLib
