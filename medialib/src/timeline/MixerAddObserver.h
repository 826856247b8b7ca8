// Told of every track and clip that enters or leaves one mixer, at once and with the objects
// concerned. Implemented by the timeline (for each mixer it holds) and by editor controllers; the
// mixer does not own its observers. Called on the editing thread inside the changing command.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;
class Mixer;
class Track;

class MixerAddObserver {
public:
    MixerAddObserver() = default;
    virtual ~MixerAddObserver() = default;

    virtual void onMixerAddMedia(std::shared_ptr<Mixer const> const& mixer, std::shared_ptr<Track const> const& track,
                                 std::shared_ptr<Media const> const& media) = 0;
    virtual void onMixerAddTrack(std::shared_ptr<Mixer const> const& mixer,
                                 std::shared_ptr<Track const> const& track) = 0;
    virtual void onMixerRemoveMedia(std::shared_ptr<Mixer const> const& mixer,
                                    std::shared_ptr<Track const> const& track,
                                    std::shared_ptr<Media const> const& media) = 0;
    virtual void onMixerRemoveTrack(std::shared_ptr<Mixer const> const& mixer,
                                    std::shared_ptr<Track const> const& track) = 0;
};

} // namespace VtMediaLib
