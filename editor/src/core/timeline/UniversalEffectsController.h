// The effect drawers of all clips of a timeline: one MediaUEController (and with it the clip's drawer
// and its animation arrows' controller) for every clip of the unified mixer, kept in step with the
// clips added to and removed from its tracks. It answers the timeline's questions about a clip's
// drawer, opens and closes drawers (one at a time while the single-drawer setting is on) and closes
// all open drawers on request. The timeline's clip controller makes and owns it and forwards its
// drawer operations here. Main thread only.
#pragma once

#include "editor/core/timeline/UETrackResizer.h"
#include "editor/core/timeline/UniversalEffectCounter.h"
#include "medialib/timeline/MixerAddObserver.h"
#include "rendering/core/SubObserver.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class ActionHighlightDispatcher;
class DelayedMixerObserver;
class MediaControllerInterface;
class MediaUEController;
class TimelineControllerInterface;
template <typename T> class SharedValue;

class UniversalEffectsController : public VtMediaLib::MixerAddObserver,
                                   public UETrackResizer,
                                   public UniversalEffectCounter {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MixerPtr = std::shared_ptr<VtMediaLib::Mixer const>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using Flag = std::shared_ptr<SharedValue<bool>>;

    // Every clip already on the unified mixer gets its controllers at once.
    UniversalEffectsController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                               MediaControllerInterface* mediaController,
                               TimelineControllerInterface* timelineController, Flag areEffectsVisible,
                               Flag propertiesPanelVisible, Flag globalEditMode);
    ~UniversalEffectsController() override;
    UniversalEffectsController(UniversalEffectsController const&) = delete;
    UniversalEffectsController& operator=(UniversalEffectsController const&) = delete;

    // While on (the default), opening a drawer first closes the open ones.
    static void setSingleDrawer(bool single);

    void onMixerAddMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override;
    void onMixerAddTrack(MixerPtr mixer, TrackPtr track) override;
    void onMixerRemoveMedia(MixerPtr mixer, TrackPtr track, MediaPtr media) override;
    void onMixerRemoveTrack(MixerPtr mixer, TrackPtr track) override;
    void resizeUETracksForMedia(MediaPtr media) override {}
    virtual void updateEffectWidgetsForMedia(MediaPtr const& media);

    // --- per clip (a clip without controllers gets the defaults: closed, 0, false) --------------------
    void toggleEffectDrawer(MediaPtr const& media);
    void closeDrawers();
    bool isEffectDrawerOpen(MediaPtr const& media) const;
    bool isEffectDrawerClosed(MediaPtr const& media) const;
    // 0 while the effects are not visible.
    int drawerHeightForMedia(MediaPtr const& media) const;
    void setIsEffectDrawerOpenForMedia(MediaPtr const& media, bool open);
    void setAreEffectsHiddenForMedia(MediaPtr const& media, bool hidden);
    bool areEffectsHiddenForMedia(MediaPtr const& media) const;
    bool shouldShowEffectDrawerForMedia(MediaPtr const& media) const;
    std::set<MediaPtr> mediasWithOpenEffectDrawer() const { return m_openDrawers; }

    // Operations the timeline calls that have nothing to do here.
    void updateEffectTracks() {}
    void resizeIndividualEffectTracks() {}
    void enableUpdates() {}
    void disableUpdates() {}

    // The clip's controllers, or null.
    MediaUEController* controllerForMedia(MediaPtr const& media) const;
    std::size_t numControllers() const { return m_controllers.size(); }

private:
    void areEffectsVisibleChanged(std::shared_ptr<SharedValue<bool>> const&) {}

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    MediaControllerInterface* m_mediaController;
    TimelineControllerInterface* m_timelineController;
    Flag m_areEffectsVisible;
    Flag m_propertiesPanelVisible;
    Flag m_globalEditMode;
    std::unique_ptr<VtRenderLib::SubObserver<UniversalEffectsController, SharedValue<bool>>>
        m_effectsVisibleObserver;
    std::unique_ptr<ActionHighlightDispatcher> m_highlights;
    // Asked for each clip widget laid out (on every zoom): hashed, since a long timeline's tree of
    // clips costs a cache miss at every level. Each clip's controllers live in their entry's node,
    // one heap block for both; handed out for changes from const queries, as a pointer would be.
    mutable std::unordered_map<MediaPtr, MediaUEController> m_controllers;
    std::set<MediaPtr> m_openDrawers;
    std::shared_ptr<DelayedMixerObserver> m_mixerNotifier;
};

} // namespace VtEditor
