/*
 * Funnels notifications from the tracks of one chosen mixer into a single subject. Construction
 * attaches an observer to the timeline, to its chosen mixer if there is one, and to each of that
 * mixer's tracks. Timeline and mixer notifications only reshape this web, while a track
 * notification is passed on to the owner's own observers. The inner observers share the owner's
 * lists through raw pointers, so they must not outlive it.
 */
#include "medialib/timeline/MediaObserver.h"

#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace VtMediaLib {

// --- TrackObserver -----------------------------------------------------------

MediaObserver::TrackObserver::TrackObserver(MediaObserver* owner, std::shared_ptr<Track const> track)
    : m_owner(owner), m_track(std::move(track)) {
    // Registers this object's address with the track, which is why the observers are neither
    // copied nor moved and the lists hold them through unique_ptr.
    m_track->attach(this);
}

// The shared pointer is released only after this body, so the track still exists when it is
// detached from.
MediaObserver::TrackObserver::~TrackObserver() {
    m_track->detach(this);
}

void MediaObserver::TrackObserver::observerUpdate() {
    m_owner->notify();
}

// --- MixerObserver -----------------------------------------------------------

MediaObserver::MixerObserver::MixerObserver(MediaObserver* owner, std::shared_ptr<Mixer const> mixer,
                                            TrackObserverList* trackObservers)
    : m_owner(owner), m_mixer(std::move(mixer)), m_trackObservers(trackObservers) {
    m_mixer->attach(this);
}

MediaObserver::MixerObserver::~MixerObserver() {
    m_mixer->detach(this);
}

void MediaObserver::MixerObserver::observerUpdate() {
    // A mixer the timeline no longer chooses (its audio mixer once a visual
    // one has appeared) keeps its observer, but must not reshape the track
    // observers, which belong to the chosen mixer alone.
    if (m_owner->chosenMixer() != m_mixer)
        return;
    synchronizeTracks();
}

// Adds before it drops, and leaves observers of unchanged tracks attached. With tracks 1 and 2
// observed and a mixer now holding 2 and 3, the first loop adds 3 and the second removes 1.
void MediaObserver::MixerObserver::synchronizeTracks() {
    for (auto it = m_mixer->trackBegin(); it != m_mixer->trackEnd(); ++it)
        addTrackObserver(*it);

    for (auto it = m_trackObservers->begin(); it != m_trackObservers->end();) {
        TrackObserver* const trackObserver = it->get();
        ++it; // removeTrackObserver may erase the entry we stood on
        removeTrackObserver(trackObserver);
    }
}

void MediaObserver::MixerObserver::addTrackObserver(std::shared_ptr<Track const> const& track) {
    bool const observed = std::any_of(m_trackObservers->begin(), m_trackObservers->end(),
                                      [&](auto const& observer) { return observer->track() == track; });
    if (!observed)
        m_trackObservers->push_back(std::make_unique<TrackObserver>(m_owner, track));
}

// Reads the observer before looking it up, so the pointer must be live on entry; after a true
// result it dangles. False means that the track is still on the mixer or that the observer is not
// in the shared list.
bool MediaObserver::MixerObserver::removeTrackObserver(TrackObserver* trackObserver) {
    if (hasTrack(trackObserver->track().get()))
        return false;
    auto const entry = std::find_if(m_trackObservers->begin(), m_trackObservers->end(),
                                    [&](auto const& observer) { return observer.get() == trackObserver; });
    if (entry == m_trackObservers->end())
        return false;
    m_trackObservers->erase(entry); // detaches it from its track
    return true;
}

bool MediaObserver::MixerObserver::hasTrack(Track const* track) const {
    for (auto it = m_mixer->trackBegin(); it != m_mixer->trackEnd(); ++it) {
        if (it->get() == track)
            return true;
    }
    return false;
}

// --- TimelineObserver --------------------------------------------------------

MediaObserver::TimelineObserver::TimelineObserver(MediaObserver* owner,
                                                  std::shared_ptr<Timeline const> timeline,
                                                  MixerObserverList* mixerObservers,
                                                  TrackObserverList* trackObservers)
    : m_owner(owner), m_timeline(std::move(timeline)), m_mixerObservers(mixerObservers),
      m_trackObservers(trackObservers) {
    m_timeline->attach(this);
}

MediaObserver::TimelineObserver::~TimelineObserver() {
    m_timeline->detach(this);
}

// Runs on any timeline notification, so it first filters out those that bring no new chosen mixer.
// When a visual mixer appears beside an observed audio mixer, a second mixer observer is added and
// the shared track observers move over to the visual mixer's tracks.
void MediaObserver::TimelineObserver::observerUpdate() {
    std::shared_ptr<Mixer const> const mixer = m_owner->chosenMixer();
    if (!mixer)
        return;
    bool const observed = std::any_of(m_mixerObservers->begin(), m_mixerObservers->end(),
                                      [&](auto const& observer) { return observer->mixer() == mixer; });
    if (observed)
        return;
    m_mixerObservers->push_back(std::make_unique<MixerObserver>(m_owner, mixer, m_trackObservers));
    // Observe the new mixer's tracks; the tracks of a mixer observed before
    // are no longer announced.
    m_mixerObservers->back()->synchronizeTracks();
}

// --- MediaObserver -----------------------------------------------------------

MediaObserver::MediaObserver(std::shared_ptr<Timeline const> timeline) : m_timeline(std::move(timeline)) {
    // The inner observers receive the addresses of the two list members, which stay valid because
    // this class cannot be copied.
    m_timelineObserver =
        std::make_unique<TimelineObserver>(this, m_timeline, &m_mixerObservers, &m_trackObservers);
    if (std::shared_ptr<Mixer const> const mixer = chosenMixer()) {
        m_mixerObservers.push_back(std::make_unique<MixerObserver>(this, mixer, &m_trackObservers));
        for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it)
            m_trackObservers.push_back(std::make_unique<TrackObserver>(this, *it));
    }
}

// Each observer detaches in its own destructor, so clearing here ends all callbacks while the
// owner and both lists still exist. Track observers go first, then the mixer observers that point
// to their list.
MediaObserver::~MediaObserver() {
    m_trackObservers.clear();
    m_mixerObservers.clear();
    m_timelineObserver.reset();
}

// Evaluated afresh on each call, so the answer can change as mixers appear; null when the timeline
// has neither kind.
std::shared_ptr<Mixer const> MediaObserver::chosenMixer() const {
    if (m_timeline->hasVisualMixer())
        return m_timeline->visualMixer();
    if (m_timeline->hasAudioMixer())
        return m_timeline->audioMixer();
    return nullptr;
}

} // namespace VtMediaLib
