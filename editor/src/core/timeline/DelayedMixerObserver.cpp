#include "editor/core/timeline/DelayedMixerObserver.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace VtEditor {

std::map<std::weak_ptr<VtMediaLib::Mixer const>, std::shared_ptr<DelayedMixerObserver>,
         std::owner_less<std::weak_ptr<VtMediaLib::Mixer const>>>
    DelayedMixerObserver::s_delayedMixerObservers;

// Attached to the mixer while both live; it holds the mixer weakly.
class DelayedMixerObserver::MixerSubscription : public VtMediaLib::Observer {
public:
    MixerSubscription(DelayedMixerObserver& owner, MixerPtr const& mixer) : m_owner(owner), m_mixer(mixer) {
        mixer->attach(this);
    }
    ~MixerSubscription() override {
        if (auto const mixer = m_mixer.lock())
            mixer->detach(this);
    }
    MixerSubscription(MixerSubscription const&) = delete;
    MixerSubscription& operator=(MixerSubscription const&) = delete;

    void observerUpdate() override { m_owner.mixerChanged(); }

private:
    DelayedMixerObserver& m_owner;
    std::weak_ptr<VtMediaLib::Mixer const> m_mixer;
};

// One per known track: reports the clips that come onto it and leave it.
class DelayedMixerObserver::TrackObserver : public VtMediaLib::Observer {
public:
    TrackObserver(TrackPtr track, DelayedMixerObserver& owner) : m_track(std::move(track)), m_owner(owner) {
        m_track->attach(this);
        addMedia();
    }
    ~TrackObserver() override { m_track->detach(this); }
    TrackObserver(TrackObserver const&) = delete;
    TrackObserver& operator=(TrackObserver const&) = delete;

    void observerUpdate() override {
        // Once every clip on the track is known, as many known clips as the track holds means
        // none of them left.
        if (addMedia() != m_knownMedia.size())
            removeMedia();
    }

private:
    // The clips are walked in place, and the listeners told of the new ones after the walk; answers
    // how many clips the track holds.
    std::size_t addMedia() {
        std::size_t clips = 0;
        std::vector<MediaPtr> added;
        for (auto it = m_track->mediaBegin(), end = m_track->mediaEnd(); it != end; ++it, ++clips) {
            if (MediaPtr const clip = it->second; m_knownMedia.insert(clip).second)
                added.push_back(clip);
        }
        for (MediaPtr const& clip : added)
            m_owner.onTrackAddMedia(m_track, clip);
        return clips;
    }

    void removeMedia() {
        std::vector<MediaPtr> gone;
        for (auto const& clip : m_knownMedia) {
            if (clip->parentTrack().lock() != m_track)
                gone.push_back(clip);
        }
        for (auto const& clip : gone) {
            m_knownMedia.erase(clip);
            m_owner.onTrackRemoveMedia(m_track, clip);
        }
    }

    TrackPtr m_track;
    DelayedMixerObserver& m_owner;
    std::set<MediaPtr> m_knownMedia;
};

std::shared_ptr<DelayedMixerObserver> DelayedMixerObserver::observerForMixer(MixerPtr const& mixer) {
    for (auto entry = s_delayedMixerObservers.begin(); entry != s_delayedMixerObservers.end();) {
        if (entry->first.expired())
            entry = s_delayedMixerObservers.erase(entry);
        else
            ++entry;
    }
    auto& observer = s_delayedMixerObservers[mixer];
    if (!observer)
        observer = std::make_shared<DelayedMixerObserver>(mixer);
    return observer;
}

std::size_t DelayedMixerObserver::numberOfEntries() {
    return s_delayedMixerObservers.size();
}

DelayedMixerObserver::DelayedMixerObserver(MixerPtr const& mixer)
    : m_mixer(mixer), m_subscription(std::make_unique<MixerSubscription>(*this, mixer)) {
    addTracks();
}

DelayedMixerObserver::~DelayedMixerObserver() {
    m_mixer.reset();
    removeTracks();
    m_subscription.reset();
}

void DelayedMixerObserver::attachAddObserver(VtMediaLib::MixerAddObserver* observer) {
    m_addObservers.push_back(observer);
}

void DelayedMixerObserver::detachAddObserver(VtMediaLib::MixerAddObserver* observer) {
    auto const found = std::find(m_addObservers.begin(), m_addObservers.end(), observer);
    if (found != m_addObservers.end())
        m_addObservers.erase(found);
}

void DelayedMixerObserver::tellListeners(std::function<void(VtMediaLib::MixerAddObserver*)> const& tell) {
    // By index over the live list: a listener detached by an earlier one's callback is not called.
    for (std::size_t index = 0; index < m_addObservers.size(); ++index)
        tell(m_addObservers[index]);
}

void DelayedMixerObserver::mixerChanged() {
    addTracks();
    removeTracks();
}

void DelayedMixerObserver::addTracks() {
    auto const mixer = m_mixer.lock();
    if (!mixer)
        return;
    for (int index = 0; index < mixer->numTracks(); ++index) {
        TrackPtr const track = mixer->trackAtIndex(static_cast<unsigned>(index));
        if (!track || m_trackObservers.count(track))
            continue;
        tellListeners(
            [&](VtMediaLib::MixerAddObserver* listener) { listener->onMixerAddTrack(mixer, track); });
        // The observer reports the clips already on the track as it is made.
        auto& observer = m_trackObservers[track];
        observer = std::make_unique<TrackObserver>(track, *this);
    }
}

void DelayedMixerObserver::removeTracks() {
    auto const mixer = m_mixer.lock();
    std::vector<TrackPtr> gone;
    for (auto const& entry : m_trackObservers) {
        if (!mixer || mixer->indexForTrack(entry.first) < 0)
            gone.push_back(entry.first);
    }
    for (auto const& track : gone) {
        m_trackObservers.erase(track);
        if (mixer) {
            tellListeners(
                [&](VtMediaLib::MixerAddObserver* listener) { listener->onMixerRemoveTrack(mixer, track); });
        }
    }
}

void DelayedMixerObserver::onTrackAddMedia(TrackPtr const& track, MediaPtr const& media) {
    if (auto const mixer = m_mixer.lock()) {
        tellListeners(
            [&](VtMediaLib::MixerAddObserver* listener) { listener->onMixerAddMedia(mixer, track, media); });
    }
}

void DelayedMixerObserver::onTrackRemoveMedia(TrackPtr const& track, MediaPtr const& media) {
    if (auto const mixer = m_mixer.lock()) {
        tellListeners([&](VtMediaLib::MixerAddObserver* listener) {
            listener->onMixerRemoveMedia(mixer, track, media);
        });
    }
}

} // namespace VtEditor
