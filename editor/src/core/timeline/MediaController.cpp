#include "editor/core/timeline/MediaController.h"

#include "editor/core/timeline/ModifyEndState.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"

#include <utility>

namespace VtEditor {

class MediaController::ScrollValueObserver : public VtMediaLib::Observer {
public:
    explicit ScrollValueObserver(MediaController& owner) : m_owner(owner) {}
    void observerUpdate() override { m_owner.scrollChanged(); }

private:
    MediaController& m_owner;
};

MediaController::MediaController(
    TimelineControllerInterface* timelineController, PreviewControllerInterface* preview,
    std::shared_ptr<ZuMediaLib::ActionBin const> /*actions*/,
    std::shared_ptr<ZuMediaLib::ActionBin const> /*audioActions*/,
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> videoEdgeTransitions,
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> /*audioEdgeTransitions*/,
    std::shared_ptr<SharedProjectViewState> /*projectViewState*/,
    std::shared_ptr<SharedValue<bool>> /*editAllKeyFrames*/, std::shared_ptr<SharedValue<bool>> tocOpen,
    std::shared_ptr<SharedValue<bool>> /*effectsAreVisible*/,
    MouseHandler<TOCMarkerRailWidget>* tocMouseHandler, TOCEntryController* entryController,
    CaptionEditorOpener* captionEditorOpener, std::shared_ptr<SharedValue<int>> scrollValue)
    : m_timelineController(timelineController), m_preview(preview),
      m_videoEdgeTransitions(std::move(videoEdgeTransitions)), m_entryController(entryController),
      m_captionEditorOpener(captionEditorOpener), m_tocOpen(std::move(tocOpen)),
      m_tocMouseHandler(tocMouseHandler), m_scrollValue(std::move(scrollValue)) {}

MediaController::~MediaController() = default;

bool MediaController::mousePressEvent(MediaWidget*, MouseEvent*) {
    return false;
}
void MediaController::mouseDragEvent(MediaWidget*, MouseEvent*) {}
void MediaController::mouseReleaseEvent(MediaWidget*, MouseEvent*) {}
bool MediaController::modifyStartOfMedia(MediaWidget*, Point const&, long, bool) {
    return false;
}
bool MediaController::modifyEndOfMedia(MediaWidget*, Point const&, long, bool) {
    return false;
}
void MediaController::startDrag(MediaWidget*, Point const&) {}
void MediaController::dragFinished() {}

bool MediaController::isMediaSelected(MediaPtr const&) {
    return false;
}
bool MediaController::isMediaIndirectlySelected(MediaPtr const&) const {
    return false;
}
bool MediaController::isMediaModifierSelected(MediaPtr const&) {
    return false;
}
void MediaController::deselectAll() {}
void MediaController::selectMedia(MediaPtr const&) {}
bool MediaController::isOnlyWidgetSelected(MediaWidget*) const {
    return true;
}
void MediaController::updateMediaSelection(MediaWidget*, MouseEvent*) {}
void MediaController::addToSelection(MediaPtr const&, bool) {}
void MediaController::extendSelection(MediaPtr const&) {}

void MediaController::widgetDeleted(MediaWidget*) {}
void MediaController::updateMediaWidgets() {}
MediaWidget* MediaController::mediaWidgetForMedia(MediaPtr const&) {
    return nullptr;
}
void MediaController::updateVisibleMediaRect(MediaWidget*) {}
void MediaController::updateVisibleMediaRects() {}
TrackWidget* MediaController::trackWidgetForMedia(MediaPtr const&) {
    return nullptr;
}
TrackWidget* MediaController::trackWidgetForTrack(TrackPtr const&) {
    return nullptr;
}
void MediaController::updateMediaWidget(MediaWidget*) {}
void MediaController::updateExistingWidgets() {}
void MediaController::addNewWidgetsToTrackWidgets() {}
void MediaController::setIgnoreNewMediaWidgets(bool ignore) {
    m_ignoreNewWidgets = ignore;
}
void MediaController::setTOCMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler) {
    m_tocMouseHandler = handler;
}

int MediaController::drawerHeightForMedia(MediaPtr const&) const {
    return 0;
}
bool MediaController::shouldShowEffectDrawerForMedia(MediaPtr const&) const {
    return false;
}
bool MediaController::isEffectDrawerOpen(MediaPtr const&) const {
    return false;
}
void MediaController::toggleEffectDrawer(MediaPtr const&) {}
void MediaController::setIsEffectDrawerOpenForMedia(MediaPtr const&, bool) {}
void MediaController::closeDrawers() {}

double MediaController::lengthForDuration(long long, int) const {
    return 0;
}
long long MediaController::durationForLength(double) const {
    return 0;
}
long long MediaController::playheadTime() const {
    return 0;
}
bool MediaController::tocIsOpen() {
    return m_tocOpen && m_tocOpen->value;
}

void MediaController::resizeEvent(Widget*, Size const&) {}
void MediaController::scrollAreaVerticalChanged(double) {}
void MediaController::observerUpdate() {}
void MediaController::onMixerAddMedia(MixerPtr, TrackPtr, MediaPtr) {}
void MediaController::onMixerAddTrack(MixerPtr, TrackPtr) {}
void MediaController::onMixerRemoveMedia(MixerPtr, TrackPtr, MediaPtr) {}
void MediaController::onMixerRemoveTrack(MixerPtr, TrackPtr) {}
void MediaController::detachFromModel() {}

void MediaController::updateWidgetForMedia(MediaPtr const&, TrackWidget*) {}
void MediaController::addNewWidgetsToTrackWidget(TrackWidget*, TrackPtr const&) {}
void MediaController::updateWidgetMapsAfterDeletion(MediaWidget*) {}
void MediaController::placeWidget(MediaWidget*, MediaPtr const&) {}
void MediaController::updatePlayheadFade(MediaWidget*, double) {}
void MediaController::scrollChanged() {}
void MediaController::selectEdgeTransition(MediaPtr const&, bool) {}
bool MediaController::modifyEdge(MediaWidget*, Point const&, long, bool, bool) {
    return false;
}
void MediaController::putBackLiftedWidget(MediaWidget*, Widget*, Rect const&) {}
MixerController* MediaController::mixerController() const {
    return nullptr;
}

} // namespace VtEditor
