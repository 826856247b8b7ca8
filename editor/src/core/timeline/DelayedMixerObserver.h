// Which tracks and clips entered or left a mixer, told after the command that changed them, when the
// model is consistent again. The model's own add callbacks fire in the middle of a command; this
// derives the same four callbacks from the mixer's and its tracks' ordinary notifications, which the
// model holds back until the command has ended. One per mixer, shared by every listener (the timeline
// and clip controllers, the markers, the whole-track effects); it holds its mixer weakly, so neither
// it nor the process's table keeps a mixer alive. Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace VtMediaLib {
class Media;
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class DelayedMixerObserver {
public:
    using MixerPtr = std::shared_ptr<VtMediaLib::Mixer const>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    // The mixer's shared observer, made on first request. Entries of mixers that are gone are dropped
    // first.
    static std::shared_ptr<DelayedMixerObserver> observerForMixer(MixerPtr const& mixer);

    // The tracks and clips present now are known, and not reported.
    explicit DelayedMixerObserver(MixerPtr const& mixer);
    virtual ~DelayedMixerObserver();
    DelayedMixerObserver(DelayedMixerObserver const&) = delete;
    DelayedMixerObserver& operator=(DelayedMixerObserver const&) = delete;

    // Listeners are not owned and must be detached before they are destroyed. One listener may be
    // attached twice and then hears everything twice; a detach removes one occurrence.
    void attachAddObserver(VtMediaLib::MixerAddObserver* observer);
    void detachAddObserver(VtMediaLib::MixerAddObserver* observer);

    // How many entries the process's table holds (mixers seen and not yet found gone).
    static std::size_t numberOfEntries();

private:
    class MixerSubscription;
    class TrackObserver;

    void mixerChanged();
    void addTracks();
    void removeTracks();
    void onTrackAddMedia(TrackPtr const& track, MediaPtr const& media);
    void onTrackRemoveMedia(TrackPtr const& track, MediaPtr const& media);
    void tellListeners(std::function<void(VtMediaLib::MixerAddObserver*)> const& tell);

    std::weak_ptr<VtMediaLib::Mixer const> m_mixer;
    std::vector<VtMediaLib::MixerAddObserver*> m_addObservers;
    std::map<TrackPtr, std::unique_ptr<TrackObserver>> m_trackObservers;
    std::unique_ptr<MixerSubscription> m_subscription;

    static std::map<std::weak_ptr<VtMediaLib::Mixer const>, std::shared_ptr<DelayedMixerObserver>,
                    std::owner_less<std::weak_ptr<VtMediaLib::Mixer const>>>
        s_delayedMixerObservers;
};

} // namespace VtEditor
