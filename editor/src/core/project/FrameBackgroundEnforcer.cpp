/*
 * Timeline events and clip changes meet in observerUpdate(media), which looks for the frame effect
 * and keeps m_mediasWithFrames in step. The constructor and the add callbacks give a clip its
 * MediaObserver through watch, and that observer sends later changes of the clip to the same
 * method. The background is considered when a clip enters the set and when the set becomes empty.
 * With two framed clips, the first turns black to white, the second finds white and changes
 * nothing, dropping one leaves the set at one clip, and dropping the other brings black back.
 */
#include "editor/core/project/FrameBackgroundEnforcer.h"

#include "editor/core/project/SetAttributeValueUpdateCmd.h"
#include "editor/core/timeline/DelayedTimelineObserver.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using VtMediaLib::Color;
using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// The parameter is empty after the move, so the body reads m_media. The clip is given a raw
// pointer to this object, so the destructor has to detach it. A clip without the Observable
// interface is held but sends no updates.
FrameBackgroundEnforcer::MediaObserver::MediaObserver(MediaPtr media, FrameBackgroundEnforcer& enforcer)
    : m_media(std::move(media)), m_enforcer(enforcer) {
    if (auto const* observable = VtMediaLib::crossCast<VtMediaLib::Observable const>(m_media.get()))
        observable->attach(this);
}

FrameBackgroundEnforcer::MediaObserver::~MediaObserver() {
    if (auto const* observable = VtMediaLib::crossCast<VtMediaLib::Observable const>(m_media.get()))
        observable->detach(this);
}

void FrameBackgroundEnforcer::MediaObserver::observerUpdate() {
    m_enforcer.observerUpdate(m_media);
}

// The observer lookup reads the member m_timeline, not the parameter, which has been moved from;
// the member is already set because it is declared earlier in the class.
FrameBackgroundEnforcer::FrameBackgroundEnforcer(std::shared_ptr<VtMediaLib::Project> project,
                                                 std::shared_ptr<VtMediaLib::Timeline const> timeline,
                                                 Color color)
    : m_project(std::move(project)), m_timeline(std::move(timeline)), m_color(color),
      m_timelineObserver(DelayedTimelineObserver::observerForTimeline(m_timeline)) {
    m_timelineObserver->attachAddObserver(this);
    // The project's updates run only when an update scope closes; a project opened with a framed clip
    // on a black background is put right at once, under the write lock as any update is.
    VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(m_project->mutex());
    // Declared after the lock, the scope is destroyed before it, so the updates that run at its
    // close are still under the write lock.
    VtMediaLib::Project::FakeExecute const scope(m_project.get());
    for (auto const& name : m_timeline->mixerNames()) {
        auto const mixer = m_timeline->mixer(name);
        if (!mixer)
            continue;
        for (int index = 0; index < mixer->numTracks(); ++index)
            onTimelineAddTrack(m_timeline, mixer, mixer->trackAtIndex(static_cast<unsigned>(index)));
    }
}

FrameBackgroundEnforcer::~FrameBackgroundEnforcer() {
    // The clip observers need no call here: they go with m_observers, and their destructors detach
    // them from the clips.
    m_timelineObserver->detachAddObserver(this);
}

void FrameBackgroundEnforcer::onTimelineAddMedia(std::shared_ptr<VtMediaLib::Timeline const> const&,
                                                 std::shared_ptr<VtMediaLib::Mixer const> const&,
                                                 std::shared_ptr<VtMediaLib::Track const> const&,
                                                 MediaPtr const& media) {
    // A clip that is already watched keeps its observer and is not examined again.
    if (m_observers.count(media) != 0)
        return;
    watch(media);
}

void FrameBackgroundEnforcer::onTimelineAddTrack(std::shared_ptr<VtMediaLib::Timeline const> const&,
                                                 std::shared_ptr<VtMediaLib::Mixer const> const&,
                                                 std::shared_ptr<VtMediaLib::Track const> const& track) {
    for (auto const& media : track->allMedias())
        watch(media);
}

void FrameBackgroundEnforcer::onTimelineAddMixer(std::shared_ptr<VtMediaLib::Timeline const> const&,
                                                 std::shared_ptr<VtMediaLib::Mixer const> const&) {}

void FrameBackgroundEnforcer::onTimelineRemoveMedia(std::shared_ptr<VtMediaLib::Timeline const> const&,
                                                    std::shared_ptr<VtMediaLib::Mixer const> const&,
                                                    std::shared_ptr<VtMediaLib::Track const> const&,
                                                    MediaPtr const& media) {
    // The observer goes first, so it can no longer report a change that would put the clip back
    // into the set.
    m_observers.erase(media);
    removeFromSetOfMediasWithFrames(media);
}

void FrameBackgroundEnforcer::onTimelineRemoveTrack(
    std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
    std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
    std::shared_ptr<VtMediaLib::Track const> const& track) {
    for (auto const& media : track->allMedias())
        onTimelineRemoveMedia(timeline, mixer, track, media);
}

void FrameBackgroundEnforcer::onTimelineRemoveMixer(std::shared_ptr<VtMediaLib::Timeline const> const&,
                                                    std::shared_ptr<VtMediaLib::Mixer const> const&) {}

void FrameBackgroundEnforcer::watch(MediaPtr const& media) {
    // For a clip already in the map the assignment drops the earlier observer, which detaches
    // itself, so one observer for the clip remains.
    m_observers[media] = std::make_shared<MediaObserver>(media, *this);
    observerUpdate(media);
}

void FrameBackgroundEnforcer::observerUpdate(MediaPtr const& media) {
    // A clip without a track is not examined and keeps its place in the set; the remove callbacks
    // take it out.
    if (!media->parentTrack().lock())
        return;
    if (auto const* effectable = VtMediaLib::crossCast<VtMediaLib::Effectable const>(media.get())) {
        int const count = effectable->numEffects();
        for (int index = 0; index < count; ++index) {
            if (effectable->effectAtIndex(index)->name() != VtMediaLib::EffectDef::frameEffectName)
                continue;
            // Tested before the insert, so the switch is tried when the clip becomes framed and
            // not at its later changes. A background set to black afterwards is not turned white
            // by moving or trimming that same clip.
            if (m_mediasWithFrames.count(media) == 0)
                setBackground(Color::black(), Color::white());
            m_mediasWithFrames.insert(media);
            return;
        }
    }
    removeFromSetOfMediasWithFrames(media);
}

void FrameBackgroundEnforcer::removeFromSetOfMediasWithFrames(MediaPtr const& media) {
    // Plain clips come through here at their changes too. Without this return, a change of one in
    // a timeline with no framed clip would find the set empty and turn a white background black.
    if (m_mediasWithFrames.erase(media) == 0)
        return;
    if (m_mediasWithFrames.empty())
        setBackground(Color::white(), Color::black());
}

void FrameBackgroundEnforcer::setBackground(Color const& from, Color const& to) {
    auto const background = m_timeline->backgroundColor();
    if (background->value() == from)
        m_project->update(SetAttributeValueUpdateCmd<Color>::create(background, to));
}

} // namespace VtEditor
