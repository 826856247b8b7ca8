// Told at once, with the exact track and clip, whenever a clip enters or
// leaves a track; each mixer is one for its tracks. Not owned by the track;
// called on the editing thread inside the command that changes the track.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;
class Track;

class TrackAddObserver {
public:
    virtual ~TrackAddObserver() = default;

    virtual void onTrackAddMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) = 0;
    virtual void onTrackRemoveMedia(std::shared_ptr<Track const> track,
                                    std::shared_ptr<Media const> media) = 0;
};

} // namespace VtMediaLib
