// Told at once, with the exact mixer, track and clip, whenever a track or a
// clip enters or leaves a mixer; the timeline is one for each of its mixers.
// Not owned by the mixer; called on the editing thread inside the command.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;
class Mixer;
class Track;

class MixerAddObserver {
public:
    virtual ~MixerAddObserver() = default;

    virtual void onMixerAddMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                                 std::shared_ptr<Media const> media) = 0;
    virtual void onMixerAddTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) = 0;
    virtual void onMixerRemoveMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                                    std::shared_ptr<Media const> media) = 0;
    virtual void onMixerRemoveTrack(std::shared_ptr<Mixer const> mixer,
                                    std::shared_ptr<Track const> track) = 0;
};

} // namespace VtMediaLib
