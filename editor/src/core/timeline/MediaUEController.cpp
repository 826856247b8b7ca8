/*
 * Builds, for one clip, the effect drawer and the controller of its animation arrows from the same
 * clip, project, selection, properties flag and playhead, and passes calls on to them. Layout goes
 * to both, while height and open state come from the drawer alone. The static functions hold no
 * state of their own: a press on a bar yields a gesture object, later drags are fed to that object
 * in global x, and clicks, deletion and the properties flag work on the selection and flag handed
 * in.
 */
#include "editor/core/timeline/MediaUEController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/EffectDrawerController.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/EffectWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

namespace {} // namespace

MediaUEController::MediaUEController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                                     MediaControllerInterface* mediaController,
                                     SnapControllerInterface* snapController,
                                     std::shared_ptr<ZuSelectedObjects> selection,
                                     UETrackResizer* /*trackResizer*/, UniversalEffectCounter* counter,
                                     Flag propertiesVisible, Flag globalEditMode,
                                     std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, bool open,
                                     ActionHighlightDispatcher* dispatcher) {
    // Both holders are filled here and emptied only in the destructor, so the other methods
    // dereference them without a check. The open state and the effect counter go to the drawer
    // alone, the edit-mode flag to the arrows alone.
    m_drawer.emplace(media, project, mediaController, snapController, selection, counter, propertiesVisible,
                     playhead, open, dispatcher);
    m_actions.emplace(media, project, mediaController, snapController, selection, propertiesVisible,
                      globalEditMode, playhead, dispatcher);
}

// The explicit resets fix the order. Left to the language, members go in reverse of their
// declaration, which would take the arrows down before the drawer.
MediaUEController::~MediaUEController() {
    m_drawer.reset();
    m_actions.reset();
}

// Hiding changes only this answer: the drawer keeps its open state, so its height counts again as
// soon as the effects are shown.
int MediaUEController::heightOfEffectDrawer() const {
    return m_effectsHidden ? 0 : m_drawer->heightOfEffectDrawer();
}

int MediaUEController::effectDrawerHeight() const {
    return m_drawer->heightOfEffectDrawer();
}

// Drawer and arrows must be given the same row height, or the two would be laid out for different
// rows.
void MediaUEController::updateWidgets() {
    m_drawer->updateWidgets(MediaWidget::effectHeight);
    m_actions->updateWidgets(MediaWidget::effectHeight);
}

void MediaUEController::toggleEffectDrawer(MixerController* mixerController) {
    m_drawer->toggleEffectDrawer(mixerController);
}

bool MediaUEController::isEffectDrawerOpen() const {
    return m_drawer->isEffectDrawerOpen();
}

bool MediaUEController::isEffectDrawerClosed() const {
    return m_drawer->isEffectDrawerClosed();
}

bool MediaUEController::shouldShowEffectDrawer() const {
    return m_drawer->shouldShowEffectDrawer();
}

void MediaUEController::setIsEffectDrawerOpen(bool open) {
    // The change is made by toggling, so the states are compared first: toggling a drawer that is
    // already open would close it. No mixer controller takes part on this path.
    if (open != isEffectDrawerOpen())
        m_drawer->toggleEffectDrawer(nullptr);
}

// --- shared by the drawer and the arrows -------------------------------------------------------------------

TrimEffectState* MediaUEController::createStateForMousePressEvent(
    Widget* bar, int handleWidth, MouseEvent* event, MediaPtr const& media,
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    SnapControllerInterface* snapController, MediaControllerInterface* mediaController,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, bool trimsOverhang) {
    // The zones are tested in the bar's own coordinates, but the gesture gets the press in global
    // ones, to match what handleMouseDragEvent sends later.
    double const x = event->pos().x();
    Rect const geometry = bar->geometry();
    double const zone = handleWidth + 1;
    double const pressX = bar->mapToGlobal(event->pos()).x();
    auto const clip = media->trackRange();
    // The right end is tested first and so wins on a narrow bar. With a handle width of 5 the zone
    // is 6: on a bar 100 wide, x from 94 trims right, x up to 6 trims left and the rest moves; on
    // a bar 10 wide, x from 4 already trims right.
    if (x >= geometry.width() - zone) {
        // The bar's edge is turned into a timeline time and held to the clip's end: for a clip
        // starting at 1000 and lasting 300, a bar reaching 320 past the start gives 1300, not
        // 1320.
        long long const edge =
            clip.start() + std::min(mediaController->durationForLength(geometry.right()), clip.duration());
        return new TrimEffectRightEndState(mediaController, std::move(project), std::move(selection),
                                           snapController, pressX, edge, std::move(playhead));
    }
    if (x <= zone) {
        // A bar that begins left of the clip gives a negative duration, which is raised to 0, so
        // the edge is never before the clip's start.
        long long const edge =
            clip.start() + std::max(mediaController->durationForLength(geometry.left()), 0LL);
        return new TrimEffectLeftEndState(mediaController, std::move(project), std::move(selection),
                                          snapController, pressX, edge, std::move(playhead));
    }
    // A move takes the bar's start and length as they are, without the limits the two trims apply.
    return new MoveEffectState(mediaController, std::move(project), std::move(selection), snapController,
                               pressX, clip.start() + mediaController->durationForLength(geometry.left()),
                               mediaController->durationForLength(geometry.width()), trimsOverhang);
}

TrimEffectState* MediaUEController::createStateForMousePressEvent(
    Widget* bar, int handleWidth, MouseEvent* event, MediaPtr const& media,
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    SnapControllerInterface* snapController, MediaControllerInterface* mediaController, bool trimsOverhang) {
    // Same choice of gesture, with a null playhead handed to the trim states.
    return createStateForMousePressEvent(bar, handleWidth, event, media, std::move(project),
                                         std::move(selection), snapController, mediaController, nullptr,
                                         trimsOverhang);
}

bool MediaUEController::handleMouseDragEvent(TrimEffectState* state, Widget* bar, MouseEvent* event) {
    if (!state)
        return false;
    // Global x stays comparable with the press position even when the bar itself moves or changes
    // size during the drag; a position local to the bar would shift with it.
    state->mouseDragEvent(bar->mapToGlobal(event->pos()).x(), event->modifiers());
    return true;
}

void MediaUEController::updateSelection(SelectedObject const& object, long modifiers,
                                        ZuSelectedObjects& selection) {
    // Other types leave the selection whatever the modifiers, so even a Shift click never mixes
    // types.
    selection.deselectAllOfDifferentType(object);
    bool const selected = selection.isObjectSelected(object);
    if ((modifiers & (ShiftModifier | CommandModifier)) == 0 && !selected)
        selection.deselectAll();
    // Command is tested without regard to Shift, so both together still deselect a selected
    // object. A plain click on one of several selected objects gets past both tests and leaves the
    // others selected.
    if ((modifiers & CommandModifier) != 0 && selected) {
        selection.deselectObject(object);
        return;
    }
    selection.selectObject(object);
}

void MediaUEController::deleteSelectedObjects(std::shared_ptr<ZuSelectedObjects> const& selection,
                                              std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    // The last argument is the ripple choice: deleting from a bar's menu never ripples.
    SelectedObjectDeletor deletor(project, selection, false);
    selection->applyOperatorToSelectedObjects(deletor);
}

void MediaUEController::toggleProperties(Flag const& propertiesVisible) {
    if (!propertiesVisible)
        return;
    // The value is changed before notifying, so that listeners reading the flag find the new
    // state.
    propertiesVisible->value = !propertiesVisible->value;
    propertiesVisible->notify();
}

// Without a flag the title is the "Show" one, and toggleProperties then does nothing.
std::string MediaUEController::propertiesMenuName(Flag const& propertiesVisible) {
    if (propertiesVisible && propertiesVisible->value)
        return Localizer::localizeString("Hide Properties", "Hide Properties");
    return Localizer::localizeString("Show Properties", "Show Properties");
}

void MediaUEController::addContextualMenus(EffectWidgetInterface* bar, std::string const& deleteTitle,
                                           std::function<void()> deleteAction,
                                           std::function<void()> toggleAction,
                                           std::function<std::string()> propertiesTitle) {
    bar->addMenuItem(deleteTitle, std::move(deleteAction), {});
    bar->addMenuSeparator();
    // The item is added with an empty title because its text depends on the panel's state; the bar
    // receives the item together with the function that supplies the title.
    MenuItem* const properties = bar->addMenuItem("", std::move(toggleAction), {});
    bar->setPropertiesMenuItem(properties, std::move(propertiesTitle));
}

} // namespace VtEditor
