#include "editor/core/timeline/DelayedMixerObserver.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackAddObserver.h"

#include <algorithm>
#include <cstddef>
#include <utility>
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

// One per known track: reports the clips that come onto it and leave it. The track names each clip
// that comes or goes as it happens, in the middle of the command; they are sorted out when the
// track's notice arrives after it, each by where it is then, so a change of one clip on a long track
// costs the same as on a short one, and a clip that came and went again in one command is not told.
class DelayedMixerObserver::TrackObserver : public VtMediaLib::Observer, public VtMediaLib::TrackAddObserver {
public:
    TrackObserver(TrackPtr track, DelayedMixerObserver& owner) : m_track(std::move(track)), m_owner(owner) {
        m_track->attach(this);
        m_track->attachAddObserver(this);
        std::vector<MediaPtr> added;
        for (auto it = m_track->mediaBegin(), end = m_track->mediaEnd(); it != end; ++it) {
            m_knownMedia.insert(it->second);
            added.push_back(it->second);
        }
        for (MediaPtr const& clip : added)
            m_owner.onTrackAddMedia(m_track, clip);
    }
    ~TrackObserver() override {
        m_track->detachAddObserver(this);
        m_track->detach(this);
    }
    TrackObserver(TrackObserver const&) = delete;
    TrackObserver& operator=(TrackObserver const&) = delete;

    void onTrackAddMedia(TrackPtr, MediaPtr media) override { m_named.push_back(std::move(media)); }
    void onTrackRemoveMedia(TrackPtr, MediaPtr media) override { m_named.push_back(std::move(media)); }

    // The new clips are told first, in the track's order, then the gone ones.
    void observerUpdate() override {
        std::vector<MediaPtr> named;
        named.swap(m_named);
        std::vector<MediaPtr> added;
        std::vector<MediaPtr> gone;
        for (MediaPtr const& clip : named) {
            bool const onTrack = m_track->findMedia(clip) == clip;
            if (onTrack && m_knownMedia.insert(clip).second)
                added.push_back(clip);
            else if (!onTrack && m_knownMedia.erase(clip))
                gone.push_back(clip);
        }
        std::sort(added.begin(), added.end(), [](MediaPtr const& a, MediaPtr const& b) {
            return a->trackRange().start() < b->trackRange().start();
        });
        std::sort(gone.begin(), gone.end());
        for (MediaPtr const& clip : added)
            m_owner.onTrackAddMedia(m_track, clip);
        for (MediaPtr const& clip : gone)
            m_owner.onTrackRemoveMedia(m_track, clip);
    }

private:
    TrackPtr m_track;
    DelayedMixerObserver& m_owner;
    std::set<MediaPtr> m_knownMedia;
    // The clips that came or went since the last notice, in the order told; one may be named twice.
    std::vector<MediaPtr> m_named;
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
