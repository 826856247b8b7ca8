// The effect drawers of all clips of a timeline: a MediaUEController (and with it the clip's drawer
// and its animation arrows' controller) for each clip of the unified mixer that needs one. All they
// serve is a clip's widget, so a clip the timeline opens with gets its controllers as its widget is
// made (as it comes near the view) or when it is first asked to open a drawer or hide its effects;
// until then it is answered from the clip itself, as a new drawer would answer. A clip an edit adds
// later gets them at once. They go when their clip leaves every track. It opens and closes drawers
// (one at a time while the single-drawer setting is on) and closes all open drawers on request. The
// timeline's clip controller makes and owns it and forwards its drawer operations here. Main thread
// only.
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

    // The clips already on the unified mixer get the metadata entries their drawers watch at once,
    // and their controllers with their widgets.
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

    // The clip's controllers, or null while it has none yet.
    MediaUEController* controllerForMedia(MediaPtr const& media) const;
    std::size_t numControllers() const { return m_controllers.size(); }

private:
    void areEffectsVisibleChanged(std::shared_ptr<SharedValue<bool>> const&) {}
    // The clip's controllers, made now if it stands on a track of the unified mixer; null for any
    // other clip, and while its controllers are being made (their drawer asks for the clip's widget,
    // whose making asks for them again).
    MediaUEController* controllerMadeForMedia(MediaPtr const& media);
    bool isOnMixer(MediaPtr const& media) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    MediaControllerInterface* m_mediaController;
    TimelineControllerInterface* m_timelineController;
    Flag m_areEffectsVisible;
    Flag m_propertiesPanelVisible;
    Flag m_globalEditMode;
    std::unique_ptr<VtRenderLib::SubObserver<UniversalEffectsController, SharedValue<bool>>>
        m_effectsVisibleObserver;
    std::unique_ptr<ActionHighlightDispatcher> m_highlights;
    std::weak_ptr<VtMediaLib::Mixer const> m_mixer;
    // Asked for each clip widget laid out (on every zoom): hashed, since a long timeline's tree of
    // clips costs a cache miss at every level. Each clip's controllers are made before they enter it.
    std::unordered_map<MediaPtr, std::unique_ptr<MediaUEController>> m_controllers;
    std::set<MediaPtr> m_openDrawers;
    // The clips whose controllers are being made.
    std::set<MediaPtr> m_making;
    std::shared_ptr<DelayedMixerObserver> m_mixerNotifier;
};

} // namespace VtEditor
