/*
 * Keeps one MediaUEController per clip in a map and makes them on demand through
 * controllerMadeForMedia, which the constructor, the mixer's add reports, the widget updates and
 * the drawer operations share. Queries use controllerForMedia instead, which only looks a clip up,
 * so asking makes nothing. m_openDrawers mirrors the controllers' open state and is brought up to
 * date after each toggle. Making controllers and closing drawers can both lead back into this
 * class, so each has a guard: m_making per clip, and a static flag in closeDrawers.
 */
#include "editor/core/timeline/UniversalEffectsController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/ActionHighlightDispatcher.h"
#include "editor/core/timeline/ClipWatchedEntries.h"
#include "editor/core/timeline/DelayedMixerObserver.h"
#include "editor/core/timeline/EffectDrawerController.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

namespace {
bool s_singleDrawer = true;
} // namespace

// One setting for every controller in the process. Changing it closes nothing by itself; it is
// read when a drawer is next toggled open.
void UniversalEffectsController::setSingleDrawer(bool single) {
    s_singleDrawer = single;
}

UniversalEffectsController::UniversalEffectsController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                       MediaControllerInterface* mediaController,
                                                       TimelineControllerInterface* timelineController,
                                                       Flag areEffectsVisible, Flag propertiesPanelVisible,
                                                       Flag globalEditMode)
    : m_project(std::move(project)), m_mediaController(mediaController),
      m_timelineController(timelineController), m_areEffectsVisible(std::move(areEffectsVisible)),
      m_propertiesPanelVisible(std::move(propertiesPanelVisible)),
      m_globalEditMode(std::move(globalEditMode)) {
    if (m_areEffectsVisible)
        m_effectsVisibleObserver =
            std::make_unique<VtRenderLib::SubObserver<UniversalEffectsController, SharedValue<bool>>>(
                this, &UniversalEffectsController::areEffectsVisibleChanged, m_areEffectsVisible);
    // Comes before any clip controller, since each is handed this dispatcher's pointer as it is
    // made.
    m_highlights = std::make_unique<ActionHighlightDispatcher>(
        m_timelineController->selectedObjects(), m_timelineController->playheadData(), m_globalEditMode);
    auto const mixer = Veltrano::unifiedMixer(m_project);
    // Without a mixer m_mixer stays empty, isOnMixer answers false for every clip, and so no
    // controllers are ever made.
    if (!mixer)
        return;
    m_mixer = mixer;
    m_mixerNotifier = DelayedMixerObserver::observerForMixer(mixer);
    m_mixerNotifier->attachAddObserver(this);
    std::size_t clips = 0;
    for (int i = 0; i < mixer->numTracks(); ++i)
        clips += mixer->trackAtIndex(static_cast<unsigned>(i))->numMedias();
    ClipWatchedEntries::Clips all;
    all.reserve(clips);
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (MediaPtr const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
            all.push_back(clip);
    ClipWatchedEntries::addMissing(all);
    // A clip's controllers come with its widget, made only for the clips near the view.
    for (MediaPtr const& clip : all)
        if (m_mediaController->existingMediaWidgetForMedia(clip))
            controllerMadeForMedia(clip);
}

UniversalEffectsController::~UniversalEffectsController() {
    // Detached first, so that no add report reaches the map while it is being cleared; without a
    // mixer there is no notifier.
    if (m_mixerNotifier)
        m_mixerNotifier->detachAddObserver(this);
    // The drawers go before the dispatcher their arrows are registered with.
    m_controllers.clear();
}

MediaUEController* UniversalEffectsController::controllerForMedia(MediaPtr const& media) const {
    auto const found = m_controllers.find(media);
    return found == m_controllers.end() ? nullptr : found->second.get();
}

// The clip must not be null, since it is dereferenced at once; callers test that first. Having a
// parent track is not enough: the track must also be one of this mixer's, compared by pointer.
bool UniversalEffectsController::isOnMixer(MediaPtr const& media) const {
    auto const mixer = m_mixer.lock();
    auto const track = media->parentTrack().lock();
    if (!mixer || !track)
        return false;
    for (int i = 0; i < mixer->numTracks(); ++i)
        if (mixer->trackAtIndex(static_cast<unsigned>(i)) == track)
            return true;
    return false;
}

MediaUEController* UniversalEffectsController::controllerMadeForMedia(MediaPtr const& media) {
    if (MediaUEController* const made = controllerForMedia(media))
        return made;
    if (!media || m_making.count(media) || !isOnMixer(media))
        return nullptr;
    // Made before it enters the map: making it may make other clips' widgets, and with them their
    // controllers.
    std::unique_ptr<MediaUEController> made;
    {
        // Takes the clip out of m_making when the block ends, also when the constructor throws; a
        // clip left in there would be refused controllers from then on.
        struct Making {
            std::set<MediaPtr>& clips;
            MediaPtr const& clip;
            ~Making() { clips.erase(clip); }
        } const making{m_making, media};
        m_making.insert(media);
        made = std::make_unique<MediaUEController>(
            media, m_project, m_mediaController, m_timelineController,
            m_timelineController->selectedObjects(), this, this, m_propertiesPanelVisible, m_globalEditMode,
            m_timelineController->playheadData(), false, m_highlights.get());
    }
    // The reference is to the controller on the heap, so it stays valid when later insertions
    // rehash the map.
    MediaUEController& controller = *m_controllers.emplace(media, std::move(made)).first->second;
    // The arrows were laid out as their controller was made.
    controller.effectDrawerController().updateWidgets(MediaWidget::effectHeight);
    return &controller;
}

// --- the mixer ---------------------------------------------------------------------------------------------

// A clip an edit brings gets its controllers at once, and through its drawer its widget: an edit brings
// a few clips, where an opening brings them all.
void UniversalEffectsController::onMixerAddMedia(MixerPtr, TrackPtr, MediaPtr media) {
    if (media && !m_controllers.count(media))
        controllerMadeForMedia(media);
}

void UniversalEffectsController::onMixerAddTrack(MixerPtr, TrackPtr) {}

// A clip still on a track, or whose widget is being dragged, keeps its drawer; one that left every
// track outside a drag loses it, and with it the mixer padding and the open-drawer entry it held.
void UniversalEffectsController::onMixerRemoveMedia(MixerPtr, TrackPtr, MediaPtr media) {
    auto const found = m_controllers.find(media);
    if (found == m_controllers.end())
        return;
    MediaWidget* const widget = m_mediaController->mediaWidgetForMedia(media);
    bool const onTrack = !media->parentTrack().expired();
    if (widget && (onTrack || widget->isBeingDragged()))
        return;
    // Done while the controller still exists; erasing the map entry below destroys it.
    found->second->effectDrawerController().releasePadding(m_timelineController->mixerController());
    m_openDrawers.erase(media);
    m_controllers.erase(found);
}

void UniversalEffectsController::onMixerRemoveTrack(MixerPtr, TrackPtr) {}

// A clip's widget was made: its controllers are made with it, or brought up to date.
void UniversalEffectsController::updateEffectWidgetsForMedia(MediaPtr const& media) {
    if (MediaUEController* const controller = controllerForMedia(media))
        controller->updateWidgets();
    else
        controllerMadeForMedia(media);
}

// --- drawers -----------------------------------------------------------------------------------------------

void UniversalEffectsController::toggleEffectDrawer(MediaPtr const& media) {
    // With A open and the single-drawer setting on, toggling B runs closeDrawers, which toggles A
    // through this same method and drops A from m_openDrawers; then B opens and is inserted.
    // Closing A does not recurse, because an open drawer skips closeDrawers.
    if (MediaUEController* const controller = controllerMadeForMedia(media)) {
        if (!controller->isEffectDrawerOpen() && s_singleDrawer)
            closeDrawers();
        // Closing the others may have taken this clip's controllers away.
        if (MediaUEController* const still = controllerForMedia(media))
            still->toggleEffectDrawer(m_timelineController->mixerController());
    }
    // Asks the controller for the outcome instead of assuming it, so a clip that got no
    // controllers, or did not open, is not listed as open.
    if (isEffectDrawerOpen(media))
        m_openDrawers.insert(media);
    else
        m_openDrawers.erase(media);
}

void UniversalEffectsController::closeDrawers() {
    static bool s_closing = false;
    // A listed clip whose drawer is not open would, when toggled, call closeDrawers again; this
    // return ends that. The flag is static and so shared by all controllers.
    if (s_closing)
        return;
    s_closing = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, no later call would
    // close anything.
    struct Reset {
        ~Reset() { s_closing = false; }
    } const reset;
    // A copy, because the toggles below change m_openDrawers, and erasing the current element
    // would invalidate the loop's iterator.
    std::set<MediaPtr> const open = m_openDrawers;
    for (MediaPtr const& media : open)
        toggleEffectDrawer(media);
}

bool UniversalEffectsController::isEffectDrawerOpen(MediaPtr const& media) const {
    MediaUEController* const controller = controllerForMedia(media);
    return controller && controller->isEffectDrawerOpen();
}

bool UniversalEffectsController::isEffectDrawerClosed(MediaPtr const& media) const {
    MediaUEController* const controller = controllerForMedia(media);
    // Asked of the controller, not derived by negating isEffectDrawerOpen; the two are separate
    // answers there.
    return !controller || controller->isEffectDrawerClosed();
}

int UniversalEffectsController::drawerHeightForMedia(MediaPtr const& media) const {
    // A missing flag counts as effects not visible.
    if (!m_areEffectsVisible || !m_areEffectsVisible->value)
        return 0;
    MediaUEController* const controller = controllerForMedia(media);
    return controller ? controller->effectDrawerHeight() : 0;
}

void UniversalEffectsController::setIsEffectDrawerOpenForMedia(MediaPtr const& media, bool open) {
    // The drawer can only be toggled, so the state is compared first and a repeated call with the
    // same value does nothing.
    if (open != isEffectDrawerOpen(media))
        toggleEffectDrawer(media);
}

// The hidden state is kept in the controllers, so hiding has to make them, while showing only
// reaches those that exist.
void UniversalEffectsController::setAreEffectsHiddenForMedia(MediaPtr const& media, bool hidden) {
    // Shown is what a clip without controllers has.
    if (MediaUEController* const controller =
            hidden ? controllerMadeForMedia(media) : controllerForMedia(media))
        controller->setAreEffectsHidden(hidden);
}

bool UniversalEffectsController::areEffectsHiddenForMedia(MediaPtr const& media) const {
    MediaUEController* const controller = controllerForMedia(media);
    return controller && controller->areEffectsHidden();
}

bool UniversalEffectsController::shouldShowEffectDrawerForMedia(MediaPtr const& media) const {
    if (MediaUEController* const controller = controllerForMedia(media))
        return controller->shouldShowEffectDrawer();
    // The null test comes before isOnMixer, which dereferences the clip.
    return media && isOnMixer(media) && EffectDrawerController::hasRowsToShow(media);
}

} // namespace VtEditor
