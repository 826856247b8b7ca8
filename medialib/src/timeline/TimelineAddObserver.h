// Told of every mixer, track and clip that enters or leaves a timeline, at once and with the whole
// path to it. Attached to the timeline by its owner, which detaches it before destroying it; called
// on the editing thread inside the changing command, never held back by a notification delay.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;
class Mixer;
class Timeline;
class Track;

class TimelineAddObserver {
public:
    virtual ~TimelineAddObserver() = default;

    virtual void onTimelineAddMedia(std::shared_ptr<Timeline const> const& timeline,
                                    std::shared_ptr<Mixer const> const& mixer,
                                    std::shared_ptr<Track const> const& track,
                                    std::shared_ptr<Media const> const& media) = 0;
    virtual void onTimelineAddTrack(std::shared_ptr<Timeline const> const& timeline,
                                    std::shared_ptr<Mixer const> const& mixer,
                                    std::shared_ptr<Track const> const& track) = 0;
    virtual void onTimelineAddMixer(std::shared_ptr<Timeline const> const& timeline,
                                    std::shared_ptr<Mixer const> const& mixer) = 0;
    virtual void onTimelineRemoveMedia(std::shared_ptr<Timeline const> const& timeline,
                                       std::shared_ptr<Mixer const> const& mixer,
                                       std::shared_ptr<Track const> const& track,
                                       std::shared_ptr<Media const> const& media) = 0;
    virtual void onTimelineRemoveTrack(std::shared_ptr<Timeline const> const& timeline,
                                       std::shared_ptr<Mixer const> const& mixer,
                                       std::shared_ptr<Track const> const& track) = 0;
    virtual void onTimelineRemoveMixer(std::shared_ptr<Timeline const> const& timeline,
                                       std::shared_ptr<Mixer const> const& mixer) = 0;
};

} // namespace VtMediaLib
