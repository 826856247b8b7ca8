/*
 * Passes the delayed add and remove callbacks of a timeline's mixers on to timeline listeners,
 * with the timeline put in front. Construction attaches to the timeline and makes a MixerObserver
 * for each named mixer that the timeline returns; that object registers its owner with the mixer's
 * shared observer and takes it off again when destroyed. A callback from a mixer then runs through
 * m_addObservers in the order of attachment, within the same call.
 */
#include "editor/core/timeline/DelayedTimelineObserver.h"

#include "editor/core/timeline/DelayedMixerObserver.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>

namespace VtEditor {

// Members are initialised in the order the class declares them: the shared observer is looked up
// while the parameter still holds the mixer, and the pointer is moved afterwards.
DelayedTimelineObserver::MixerObserver::MixerObserver(DelayedTimelineObserver& owner,
                                                      std::shared_ptr<VtMediaLib::Mixer const> mixer)
    : m_owner(owner), m_observer(DelayedMixerObserver::observerForMixer(mixer)), m_mixer(std::move(mixer)) {
    m_observer->attachAddObserver(&m_owner);
}

DelayedTimelineObserver::MixerObserver::~MixerObserver() {
    m_observer->detachAddObserver(&m_owner);
}

std::shared_ptr<DelayedTimelineObserver>
DelayedTimelineObserver::observerForTimeline(std::shared_ptr<VtMediaLib::Timeline const> const& timeline) {
    return std::make_shared<DelayedTimelineObserver>(timeline);
}

DelayedTimelineObserver::DelayedTimelineObserver(std::shared_ptr<VtMediaLib::Timeline const> timeline)
    : m_timeline(std::move(timeline)) {
    m_timeline->attach(this);
    for (auto const& name : m_timeline->mixerNames()) {
        if (auto mixer = m_timeline->mixer(name))
            m_mixerObservers.push_back(std::make_unique<MixerObserver>(*this, std::move(mixer)));
    }
}

DelayedTimelineObserver::~DelayedTimelineObserver() {
    m_timeline->detach(this);
    // Destroying the entries takes this object off the shared mixer observers, which may live on
    // and would otherwise call a destroyed listener.
    m_mixerObservers.clear();
}

void DelayedTimelineObserver::attachAddObserver(VtMediaLib::TimelineAddObserver* observer) {
    m_addObservers.push_back(observer);
}

void DelayedTimelineObserver::detachAddObserver(VtMediaLib::TimelineAddObserver* observer) {
    // Takes off the first occurrence alone; a listener that was not attached changes nothing.
    auto const found = std::find(m_addObservers.begin(), m_addObservers.end(), observer);
    if (found != m_addObservers.end())
        m_addObservers.erase(found);
}

void DelayedTimelineObserver::onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                              std::shared_ptr<VtMediaLib::Track const> track,
                                              std::shared_ptr<VtMediaLib::Media const> media) {
    // An index, with the size read again at each step, because a listener may attach another
    // during its call: the vector may then reallocate, which would invalidate iterators.
    for (std::size_t index = 0; index < m_addObservers.size(); ++index)
        m_addObservers[index]->onTimelineAddMedia(m_timeline, mixer, track, media);
}

void DelayedTimelineObserver::onMixerAddTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                              std::shared_ptr<VtMediaLib::Track const> track) {
    for (std::size_t index = 0; index < m_addObservers.size(); ++index)
        m_addObservers[index]->onTimelineAddTrack(m_timeline, mixer, track);
}

void DelayedTimelineObserver::onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                 std::shared_ptr<VtMediaLib::Track const> track,
                                                 std::shared_ptr<VtMediaLib::Media const> media) {
    for (std::size_t index = 0; index < m_addObservers.size(); ++index)
        m_addObservers[index]->onTimelineRemoveMedia(m_timeline, mixer, track, media);
}

void DelayedTimelineObserver::onMixerRemoveTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                 std::shared_ptr<VtMediaLib::Track const> track) {
    for (std::size_t index = 0; index < m_addObservers.size(); ++index)
        m_addObservers[index]->onTimelineRemoveTrack(m_timeline, mixer, track);
}

} // namespace VtEditor
