/*
 * Keeps the bars in a clip's effect drawer in step with the clip's effects and clip speed, and
 * opens and closes that drawer. A model change reaches observerUpdate(), which makes or deletes
 * bars, notes the change in m_rowInfo and starts an animation of the clip's widget. The drawer's
 * resizes during the animation come back through resizeEvent(), which slides the bars from their
 * old rows to their new ones until the target height is reached and the notes are cleared.
 * Toggling uses the same animation with m_isToggling set, so the rows then stay as they are. A
 * mouse press on a bar updates the selection and makes the state that handles the drag until the
 * release.
 */
#include "editor/core/timeline/EffectDrawerController.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/application/Timer.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionHighlightDispatcher.h"
#include "editor/core/timeline/ClipKindCast.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"

#include <algorithm>

namespace VtEditor {

// When false, observerUpdate() still makes and deletes bars but leaves the height of an open
// drawer as it is.
bool EffectDrawerController::s_resizeEffectDrawerAutomatically = true;

namespace {

constexpr int kEffectRowHeight = MediaWidget::effectHeight;
constexpr int kClipSpeedRowHeight = MediaWidget::clipSpeedEffectHeight;
constexpr int kBottomMargin = 4;
constexpr int kDoubleClick = 2;

using Holder = EffectDrawerController::EffectHolder;
using RowInfo = EffectDrawerController::EffectRowInfo;

bool mediaHasClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& media) {
    return ClipSpeedUtil::hasClipSpeed(media);
}

// Each distinct name its row, in the order the names first occur, above the clip speed's row 0.
std::map<std::string, int> rowsOfNames(std::vector<std::shared_ptr<VtMediaLib::Effect const>> const& effects,
                                       bool clipSpeed) {
    // Effects with the same name share a row, since emplace() reports true for a new name alone.
    // Blur, Glow, Blur on a clip with clip speed give Blur 1 and Glow 2; without clip speed they
    // give 0 and 1.
    std::map<std::string, int> rows;
    int next = clipSpeed ? 1 : 0;
    for (auto const& effect : effects)
        if (rows.emplace(effect->name(), next).second)
            ++next;
    return rows;
}

std::map<std::string, int> rowsOfNames(std::shared_ptr<VtMediaLib::Media const> const& media) {
    return rowsOfNames(EffectUtil::effectsOfMedia(media), mediaHasClipSpeed(media));
}

} // namespace

// Writes the present rows over those in info and does not clear it, so effects that have gone keep
// their last row there. A caller that wants the present rows alone passes an empty RowInfo, as
// effectDrawerResizeEvent() does.
void EffectDrawerController::updateEffectIndices(RowInfo& info) const {
    // The clip's effect list looked up once, when this controller was made, and the clip-speed flag
    // it follows anyway: a drawer at rest does this on every resize of its clip, so on every zoom.
    bool const clipSpeed = m_clipSpeedAttribute ? m_clipSpeedAttribute->value() : mediaHasClipSpeed(m_media);
    auto const effects =
        m_effectable ? m_effectable->allEffects() : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
    if (clipSpeed)
        info.rowOfEffect[Holder{nullptr, ClipSpeedEffect::create(m_media)}] = 0;
    auto const rows = rowsOfNames(effects, clipSpeed);
    for (auto const& effect : effects)
        info.rowOfEffect[Holder{effect, nullptr}] = rows.at(effect->name());
}

namespace {

// How many newly added rows lie below the given one, which is how far that row was pushed up. If
// clip speed was just added at row 0 and Blur is now at row 1, the answer for Blur is 1 and its
// former row was 0. An added holder whose row is not yet in rowOfEffect is not counted, so
// updateEffectIndices() has to run for it as well.
int countLowerAdded(RowInfo const& info, int row) {
    int lower = 0;
    for (Holder const& added : info.addedRows) {
        auto const found = info.rowOfEffect.find(added);
        if (found != info.rowOfEffect.end() && found->second < row)
            ++lower;
    }
    return lower;
}

} // namespace

// Empty for the clip speed's holder, which has no effect.
std::string Holder::name() const {
    return effect ? effect->name() : std::string();
}

// Compares the ownership of the effect and ignores the clip speed. Holders without an effect are
// therefore equivalent: a set or map has at most one clip-speed entry, and a holder around a newly
// created ClipSpeedEffect still finds it.
bool Holder::operator<(Holder const& other) const {
    return effect.owner_before(other.effect);
}

// --- construction ----------------------------------------------------------------------------------------

EffectDrawerController::EffectDrawerController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                                               MediaControllerInterface* mediaController,
                                               SnapControllerInterface* snapController,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               UniversalEffectCounter* /*counter*/,
                                               std::shared_ptr<SharedValue<bool>> propertiesVisible,
                                               std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                               bool open, ActionHighlightDispatcher* dispatcher)
    : m_media(std::move(media)), m_project(std::move(project)), m_mediaController(mediaController),
      m_snapController(snapController), m_selection(std::move(selection)),
      m_propertiesVisible(std::move(propertiesVisible)), m_playhead(std::move(playhead)),
      m_dispatcher(dispatcher), m_isOpen(open), m_guard(std::make_shared<ExecutionGuard>()) {
    // With a dispatcher this controller registers under its clip and makes no observer of its own;
    // without one it observes the selection directly. The destructor has to undo the registration.
    if (m_dispatcher)
        m_dispatcher->registerDrawer(m_media, this);
    else
        m_selectionObserver =
            std::make_unique<VtRenderLib::SubObserver<EffectDrawerController, ZuSelectedObjects>>(
                this, &EffectDrawerController::selectionChanged, m_selection);
    // The timeline object every clip kind carries gives the observable, the effect list and the
    // metadata.
    auto const* const faces = clipFace<VtMediaLib::SubTimeline>(*m_media);
    // The reference cast throws for a clip that is not observable, while the pointer cast for the
    // effect list gives null, which later code treats as a clip without effects.
    m_observable = faces ? faces : &dynamic_cast<VtMediaLib::Observable const&>(*m_media);
    m_observable->attach(this);
    m_effectable = faces ? faces : dynamic_cast<VtMediaLib::Effectable const*>(m_media.get());
    m_clipSpeedAttribute = faces ? ClipSpeedUtil::clipSpeedAttributeForMedia(m_media, *faces)
                                 : ClipSpeedUtil::clipSpeedAttributeForMedia(m_media);
    m_clipSpeedAttribute->attach(this);
    int const h = heightOfEffectDrawer();
    if (MediaWidget* const widget = clipWidget(); widget && widget->effectDrawerWidget())
        widget->effectDrawerWidget()->setGeometry(
            Rect(1, MediaWidget::effectDrawerTopMargin + h, widget->width() - 2, h));
}

EffectDrawerController::~EffectDrawerController() {
    // Comes first, so that animation and main-thread callbacks still pending find the guard
    // unsafe, or already gone, and do nothing.
    m_guard->setIsSafe(false);
    if (m_dispatcher)
        m_dispatcher->unregisterDrawer(m_media, this);
    m_observable->detach(this);
    m_clipSpeedAttribute->detach(this);
    // The reset timer's callback captures this without a guard, so the timer must be stopped here.
    // The call also gives back the widget retained for it.
    finishResetTimer();
    // The bars may outlive this controller in the widget tree: they must not call it any more.
    for (auto const& [effect, bar] : m_effectWidgets)
        bar->setMouseHandler(nullptr);
    if (m_clipSpeedWidget) {
        // This controller is both mouse handler and selection tester of the clip-speed bar, so
        // both go. The effect bars have the selection itself as their tester.
        m_clipSpeedWidget->setMouseHandler(nullptr);
        m_clipSpeedWidget->setSelectionTester(nullptr);
    }
    if (m_drawerWidget) {
        m_drawerWidget->removeResizeEventHandler(this);
        m_drawerWidget->removeObserver(this);
    }
    if (m_trackWidget)
        m_trackWidget->removeResizeEventHandler(this);
}

// Looked up anew at each use. The result can be null, so callers check it before they touch any
// geometry.
MediaWidget* EffectDrawerController::clipWidget() const {
    return m_mediaController ? m_mediaController->mediaWidgetForMedia(m_media) : nullptr;
}

AbstractWidgetFactory* EffectDrawerController::widgetFactory() {
    auto* const objects = EditorObjectFactory::instance();
    return objects ? objects->widgetFactory() : nullptr;
}

// The length the clip takes at the media controller's present scale. Needs a media controller,
// unlike clipWidget(), which copes without one.
double EffectDrawerController::clipLength() const {
    return m_mediaController->lengthForDuration(m_media->trackRange().duration(), 0);
}

// --- queries -----------------------------------------------------------------------------------------------

int EffectDrawerController::fullDrawerHeightForMedia(MediaPtr const& media) {
    // The map leaves out the clip speed, whose row has a height of its own. Two names and clip
    // speed give two effect rows, one clip-speed row and the margin of 4; a clip with neither
    // gives 0, without the margin.
    int const names = static_cast<int>(rowsOfNames(media).size());
    int const h = kEffectRowHeight * names + (mediaHasClipSpeed(media) ? kClipSpeedRowHeight : 0);
    return h > 0 ? h + kBottomMargin : 0;
}

// The row is found by name, so effects of the same name get the same answer. A name the clip does
// not have gives 0, which is also a valid row.
int EffectDrawerController::rowForEffectOnMedia(EffectPtr const& effect, MediaPtr const& media) {
    auto const rows = rowsOfNames(media);
    auto const found = rows.find(effect->name());
    return found == rows.end() ? 0 : found->second;
}

// The height the drawer should end at, given the present open flag. The resize code compares
// against it to tell when an animation has arrived.
int EffectDrawerController::heightOfEffectDrawer() const {
    return m_isOpen ? fullDrawerHeightForMedia(m_media) : 0;
}

// Counts distinct names, not effects, plus one for the clip speed. Two Blurs and a Glow with clip
// speed make 3 rows.
int EffectDrawerController::numEffectRows() const {
    return static_cast<int>(rowsOfNames(m_media).size()) + (m_clipSpeedAttribute->value() ? 1 : 0);
}

// From 0 to 2: one row if the clip has entries in the action bin and one if it has entries in the
// audio action bin, however many there are.
int EffectDrawerController::numActionRowsNeeded() const {
    int rows = 0;
    if (!m_project->actionBin()->mediasActions(m_media)->empty())
        ++rows;
    if (!m_project->audioActionBin()->mediasActions(m_media)->empty())
        ++rows;
    return rows;
}

bool EffectDrawerController::shouldShowEffectDrawer() const {
    return !EffectUtil::effectsOfMedia(m_media).empty() || m_clipSpeedAttribute->value();
}

// The same question as shouldShowEffectDrawer(), for a clip without a controller at hand: clip
// speed is asked of the clip and not of an attached attribute.
bool EffectDrawerController::hasRowsToShow(MediaPtr const& media) {
    return !EffectUtil::effectsOfMedia(media).empty() || mediaHasClipSpeed(media);
}

// The height from which the running change started, worked back from the rows of now and the notes
// in m_rowInfo. It is meaningful until resetAnimationState() clears those notes.
int EffectDrawerController::previousHeight() const {
    // The open flag was flipped before the animation began, so an opening started from 0 and a
    // closing from the full height.
    if (m_isToggling)
        return m_isOpen ? 0 : fullDrawerHeightForMedia(m_media);
    std::set<std::string> currentNames;
    for (auto const& effect : EffectUtil::effectsOfMedia(m_media))
        currentNames.insert(effect->name());
    // A removed effect gave up a row only if no effect of its name is left. Removing one of two
    // Blurs frees nothing, and removing both frees one row, as the set holds the name once.
    std::set<std::string> goneNames;
    for (Holder const& removed : m_rowInfo.removedRows)
        if (removed.effect && !currentNames.count(removed.name()))
            goneNames.insert(removed.name());
    // With three rows now, one of them added and none gone, r is 2 and the former height is two
    // effect rows plus the margin.
    int const r =
        numEffectRows() - static_cast<int>(m_rowInfo.addedRows.size()) + static_cast<int>(goneNames.size());
    int h = kEffectRowHeight * r + (r != 0 ? kBottomMargin : 0);
    bool const clipSpeedAdded = std::any_of(m_rowInfo.addedRows.begin(), m_rowInfo.addedRows.end(),
                                            [](Holder const& holder) { return !holder.effect; });
    // A clip speed that was there before is counted in r as an effect row; the difference between
    // the two heights corrects that.
    if (m_clipSpeedAttribute->value() && !clipSpeedAdded)
        h += kClipSpeedRowHeight - kEffectRowHeight;
    return h;
}

// --- keeping the bars in step
// --------------------------------------------------------------------------------

void EffectDrawerController::attachToWidget() {
    // Called at each update because the clip's widget may appear later than this controller. Once
    // attached it does nothing, so the handlers are not added twice; widgetDeleted() clears the
    // pointer and lets a new drawer be attached.
    if (m_drawerWidget)
        return;
    MediaWidget* const widget = clipWidget();
    if (!widget || !widget->effectDrawerWidget())
        return;
    m_drawerWidget = widget->effectDrawerWidget();
    m_drawerWidget->addResizeEventHandler(this);
    m_drawerWidget->addObserver(this);
}

// Brings the bars in line with the model and notes in m_rowInfo what was added and removed, for
// the resize code. newRowHeight is the least height of a new effect bar: with 0, as
// observerUpdate() passes, a new bar stays without height until the layout gives it one, unless a
// bar of the same name has height already.
void EffectDrawerController::updateWidgets(int newRowHeight) {
    attachToWidget();
    // The clip-speed bar follows the clip's flag. The clip's speed object is asked for only when
    // there is one to show or to take away.
    bool const hasClipSpeed = m_clipSpeedAttribute->value();
    auto const effects =
        m_effectable ? m_effectable->allEffects() : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
    // Most clips have no effect and no clip speed, and so no bar to make, take away or place.
    if (!hasClipSpeed && !m_clipSpeedWidget && effects.empty() && m_effectWidgets.empty())
        return;
    // Copies for the menu callbacks, which capture these shared pointers and not this controller,
    // so they hold what they use even if the bar's menu outlives it.
    auto const selection = m_selection;
    auto const project = m_project;
    auto const propertiesVisible = m_propertiesVisible;
    auto const deleteAction = [selection, project] {
        MediaUEController::deleteSelectedObjects(selection, project);
    };
    auto const toggleAction = [propertiesVisible] { MediaUEController::toggleProperties(propertiesVisible); };
    auto const propertiesTitle = [propertiesVisible] {
        return MediaUEController::propertiesMenuName(propertiesVisible);
    };
    MediaWidget* const widget = clipWidget();
    AbstractWidgetFactory* const factory = widgetFactory();

    // The bar is deleted and its pointer cleared together, so that a later update can make a new
    // one.
    if (!hasClipSpeed && m_clipSpeedWidget) {
        Widget::deleteWidget(m_clipSpeedWidget);
        m_clipSpeedWidget = nullptr;
        m_rowInfo.removedRows.insert(Holder{nullptr, ClipSpeedEffect::create(m_media)});
    } else if (hasClipSpeed && !m_clipSpeedWidget && widget && factory && m_drawerWidget) {
        Holder const clipSpeedHolder{nullptr, ClipSpeedEffect::create(m_media)};
        m_clipSpeedWidget = factory->createClipSpeedWidget(
            Rect(0, 0, clipLength(), newRowHeight != 0 ? kClipSpeedRowHeight : 0), m_drawerWidget,
            clipSpeedHolder.clipSpeed);
        if (m_clipSpeedWidget) {
            if (m_mediaController->isEffectDrawerOpen(m_media)) {
                m_clipSpeedWidget->setEffectsVisible(true);
                m_clipSpeedWidget->updateCursorState();
            }
            m_clipSpeedWidget->setScaler(m_mediaController);
            m_clipSpeedWidget->observerUpdate();
            m_clipSpeedWidget->setSelectionTester(this);
            m_clipSpeedWidget->setMouseHandler(this);
            // The rows are refreshed along with the note of the addition: countLowerAdded() can
            // take the new row into account only when rowOfEffect knows it.
            updateEffectIndices(m_rowInfo);
            m_rowInfo.addedRows.insert(clipSpeedHolder);
        }
    } else if (hasClipSpeed && m_clipSpeedWidget) {
        // The bar stays at its height in the drawer, but its length is taken again, since a trim
        // or a zoom may have changed it.
        Rect bar = m_clipSpeedWidget->geometry();
        m_clipSpeedWidget->setGeometry(Rect(0, bar.y(), clipLength(), kClipSpeedRowHeight));
    }

    // New effects.
    for (auto const& effect : effects) {
        if (m_effectWidgets.count(effect))
            continue;
        // Noted before it is known whether a bar can be made, so the row counts as added either
        // way. A repeat in a later update adds nothing, because the set holds one entry per
        // effect.
        updateEffectIndices(m_rowInfo);
        m_rowInfo.addedRows.insert(Holder{effect, nullptr});
        if (!widget || !factory || !m_drawerWidget)
            continue;
        int const row = rowForEffectOnMedia(effect, m_media);
        double const drawerHeight = m_drawerWidget->height();
        // Bars of one name share a row, so a new bar takes over the greatest height among those
        // already there.
        double sameName = 0;
        for (auto const& [other, bar] : m_effectWidgets)
            if (other->name() == effect->name())
                sameName = std::max(sameName, bar->height());
        // Rows are counted from the bottom, while y grows downwards. With h 20 in a drawer 64
        // high, row 0 starts at 64 - 20 - 4 = 40 and row 1 at 64 - 40 - 4 = 20.
        double const h = std::max(sameName, static_cast<double>(newRowHeight));
        EffectBar* const bar = factory->createFilterWidget(
            Rect(0, drawerHeight - (row + 1) * h - kBottomMargin, widget->width(), h), m_drawerWidget,
            effect);
        if (!bar)
            continue;
        m_effectWidgets[effect] = bar;
        bar->show();
        bar->setMouseHandler(this);
        bar->setScaler(m_mediaController);
        bar->observerUpdate();
        bar->setSelectionTester(m_selection.get());
        MediaUEController::addContextualMenus(bar,
                                              Localizer::localizeString("Delete Effect", "Delete Effect"),
                                              deleteAction, toggleAction, propertiesTitle);
    }

    // Gone effects.
    for (auto entry = m_effectWidgets.begin(); entry != m_effectWidgets.end();) {
        if (std::find(effects.begin(), effects.end(), entry->first) != effects.end()) {
            ++entry;
            continue;
        }
        // The holder keeps the effect alive after its bar has gone, because previousHeight() still
        // asks for its name. The map entry is erased last, as its key is used in the steps before.
        m_rowInfo.removedRows.insert(Holder{entry->first, nullptr});
        m_selectedEffects.erase(entry->first);
        Widget::deleteWidget(entry->second);
        entry = m_effectWidgets.erase(entry);
    }

    // A closed drawer has its bars where the next opening wants them.
    if (isEffectDrawerClosed() && (!m_effectWidgets.empty() || m_clipSpeedWidget)) {
        // Row 0 goes to the bottom. With three rows, row 2 is at 0, row 1 at one effect row's
        // height and row 0 at two.
        int const rows = numEffectRows();
        for (auto const& [effect, bar] : m_effectWidgets) {
            Rect place = bar->geometry();
            int const row = rowForEffectOnMedia(effect, m_media);
            bar->setGeometry(
                Rect(place.x(), (rows - 1 - row) * kEffectRowHeight, place.width(), kEffectRowHeight));
        }
        // The clip speed's row too: a bar made while the drawer was closed would otherwise stay
        // without height, since an opening does not lay the rows out.
        if (m_clipSpeedWidget) {
            // The clip speed has row 0, so its place is the lowest one, below all rows of effects.
            Rect const place = m_clipSpeedWidget->geometry();
            m_clipSpeedWidget->setGeometry(
                Rect(place.x(), (rows - 1) * kEffectRowHeight, place.width(), kClipSpeedRowHeight));
        }
    }
}

void EffectDrawerController::observerUpdate() {
    // The bars come first, also for a closed drawer: the height worked out below and the animation
    // it starts rely on the notes this call leaves in m_rowInfo.
    updateWidgets(0);
    if (!m_isOpen || !s_resizeEffectDrawerAutomatically)
        return;
    MediaWidget* const widget = clipWidget();
    if (!widget || !m_drawerWidget)
        return;
    // The last row has gone while the drawer was open, so the media controller is asked to close
    // instead of animating to an empty drawer.
    if (numEffectRows() == 0) {
        m_mediaController->closeDrawers();
        return;
    }
    int const target = heightOfEffectDrawer();
    double const drawerHeight = m_drawerWidget->height();
    if (drawerHeight == target)
        return;
    Rect g = widget->geometry();
    // The top moves by the difference in height. From a drawer of 24 to a target of 44, y changes
    // by 24 - 44, so the clip's top goes 20 higher.
    g.setY(g.y() + drawerHeight - target);
    g.setWidth(clipLength());
    widget->setGeometryWithAnimation(g, nullptr);
}

void EffectDrawerController::setVisibilityOfEffects(bool visible) {
    for (auto const& [effect, bar] : m_effectWidgets) {
        bar->setEffectsVisible(visible);
        bar->updateCursorState();
    }
    if (m_clipSpeedWidget) {
        m_clipSpeedWidget->setEffectsVisible(visible);
        m_clipSpeedWidget->updateCursorState();
    }
}

// m_selectedEffects remembers the state last seen for a bar, so that a change of selection
// repaints only the bars it concerns. An effect seen for the first time and not selected is
// recorded without a repaint; one that is selected is repainted.
void EffectDrawerController::selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection) {
    for (auto const& [effect, bar] : m_effectWidgets) {
        bool const selected = selection->isSelected(effect);
        auto const shown = m_selectedEffects.find(effect);
        if (shown != m_selectedEffects.end() && shown->second == selected)
            continue;
        if (shown == m_selectedEffects.end() && !selected) {
            m_selectedEffects[effect] = false;
            continue;
        }
        bar->update();
        m_selectedEffects[effect] = selected;
    }
}

// Ends a change: with the notes cleared, the present rows become the old rows from which the next
// change is measured. Clearing m_isToggling lets later resizes lay out the rows again.
void EffectDrawerController::resetAnimationState() {
    m_rowInfo.addedRows.clear();
    m_rowInfo.removedRows.clear();
    updateEffectIndices(m_rowInfo);
    m_isToggling = false;
}

void EffectDrawerController::resetAnimationStateIfNecessary() {
    // For a drawer already at its target height, where no further resize may come to clear the
    // notes.
    if (m_drawerWidget && m_drawerWidget->height() == heightOfEffectDrawer())
        resetAnimationState();
}

// The widgets are being deleted by their tree, so the pointers are dropped without another delete.
// The next updateWidgets() attaches to the clip's new drawer and makes the bars again.
void EffectDrawerController::widgetDeleted(Widget* widget) {
    if (widget != m_drawerWidget)
        return;
    // The bars went with the drawer.
    m_drawerWidget = nullptr;
    m_clipSpeedWidget = nullptr;
    m_effectWidgets.clear();
    m_selectedEffects.clear();
}

// --- the clip speed's selection
// ------------------------------------------------------------------------------

bool EffectDrawerController::isSelected(ClipSpeedPtr clipSpeed) const {
    // The clip-speed bar has this controller as its selection tester; its questions and changes go
    // on to the shared selection, wrapped as a SelectedObject. No selected state of the clip speed
    // is stored here.
    return m_selection->isObjectSelected(SelectedObject(std::move(clipSpeed)));
}

void EffectDrawerController::select(ClipSpeedPtr clipSpeed) {
    m_selection->selectObject(SelectedObject(std::move(clipSpeed)));
}

void EffectDrawerController::deselectAll() {
    m_selection->deselectAll();
}

void EffectDrawerController::deselectAllObjectsOfDifferentType(ClipSpeedPtr clipSpeed) {
    m_selection->deselectAllOfDifferentType(SelectedObject(std::move(clipSpeed)));
}

// --- the mouse
// ----------------------------------------------------------------------------------------------

void EffectDrawerController::moveToEffectStart(EffectPtr const& effect) {
    if (!m_playhead)
        return;
    VtMediaLib::Parametric::ParameterPtr parameter;
    // Stays null for a clip without parameters, and is passed on as such.
    if (auto const parameters = m_media->parameterVector(); !parameters->empty())
        parameter = parameters->front();
    long long const offset = VtMediaLib::RationalUtil::toVtTime(
        m_media->fromParameterTime(parameter, effect->parameterRange().start()));
    long long const start = m_media->trackRange().start();
    // An effect can start before the part of the clip that is on the track. With the clip at
    // 10000, an offset of 2000 puts the playhead at 12000, and an offset of -500 leaves it at
    // 10000, the clip's start.
    m_playhead->setPlayheadTime(offset > 0 ? start + offset : start);
}

bool EffectDrawerController::selectAndCreateStateForMousePressEvent(Widget* bar, SelectedObject const& object,
                                                                    int handleWidth, MouseEvent* event) {
    // The selection is updated first because the state is made from it. m_currentState takes
    // ownership of the new state and drops any earlier one; the result tells whether the press
    // gave a state at all.
    MediaUEController::updateSelection(object, event->modifiers(), *m_selection);
    m_currentState.reset(MediaUEController::createStateForMousePressEvent(
        bar, handleWidth, event, m_media, m_project, m_selection, m_snapController, m_mediaController, true));
    return m_currentState != nullptr;
}

bool EffectDrawerController::mousePressEvent(EffectBar* bar, MouseEvent* event) {
    EffectPtr const effect = bar->object();
    // The jump comes in addition to the press: a double click still selects the effect and can
    // begin a drag.
    if (event->clickCount() >= kDoubleClick)
        moveToEffectStart(effect);
    return selectAndCreateStateForMousePressEvent(bar, SelectedObject(effect), bar->trimHandleWidth(), event);
}

void EffectDrawerController::mouseDragEvent(EffectBar* bar, MouseEvent* event) {
    // Works on the state the press made, which is null if it made none.
    MediaUEController::handleMouseDragEvent(m_currentState.get(), bar, event);
}

void EffectDrawerController::mouseReleaseEvent(EffectBar*, MouseEvent*) {
    // Destroying the state ends the gesture; the next press makes its own.
    m_currentState.reset();
}

bool EffectDrawerController::mousePressEvent(ClipSpeedBar* bar, MouseEvent* event) {
    // Shares the path of the effect bars, but a double click does not move the playhead here.
    return selectAndCreateStateForMousePressEvent(bar, SelectedObject(bar->object()), bar->trimHandleWidth(),
                                                  event);
}

void EffectDrawerController::mouseDragEvent(ClipSpeedBar* bar, MouseEvent* event) {
    MediaUEController::handleMouseDragEvent(m_currentState.get(), bar, event);
}

void EffectDrawerController::mouseReleaseEvent(ClipSpeedBar*, MouseEvent*) {
    m_currentState.reset();
}

// --- opening and closing
// ---------------------------------------------------------------------------------------

void EffectDrawerController::toggleEffectDrawer(MixerController* mixerController) {
    // Both flags are set before any geometry changes, since the resizes that follow read them
    // through heightOfEffectDrawer() and previousHeight(). They change even when the clip has no
    // widget.
    m_isOpen = !m_isOpen;
    m_isToggling = true;
    MediaWidget* const widget = clipWidget();
    if (!widget)
        return;
    std::weak_ptr<ExecutionGuard> const guard = m_guard;
    double const drawerHeight = m_drawerWidget ? m_drawerWidget->height() : 0.0;
    if (m_isOpen) {
        int const full = fullDrawerHeightForMedia(m_media);
        m_topPadding = 0;
        if (Widget* const parent = widget->parent(); parent && mixerController) {
            double const top = parent->geometry().y();
            int const pad = mixerController->padding();
            // Extra room is needed when the track's top lies too close to the mixer's for the
            // drawer and the usual padding. With a drawer of 50, a padding of 10 and a top at 30,
            // the shortfall is 50 + 10 - 30 = 30. padMixer() applies it after the animation.
            if (pad > top - full)
                m_topPadding = static_cast<int>(full + pad - top);
        }
        // An open clip is moved out of its track into the track's parent, so it no longer follows
        // the track by itself; the resize handler makes up for that. A clip already outside, as
        // after a closing cut short, fails the cast and is not moved again.
        if (auto* const track = dynamic_cast<TrackWidget*>(widget->parent())) {
            m_trackWidget = track;
            track->addResizeEventHandler(this);
            if (track->parent())
                widget->moveToParent(track->parent());
        } else {
            m_trackWidget = nullptr;
        }
        // The drawer grows from the height it has now (a closing may have been cut short).
        Rect g = widget->geometry();
        g.setY(g.y() - (full - drawerHeight));
        // The animation can end after this controller has been destroyed, so the callback looks at
        // the guard before it touches this.
        widget->setGeometryWithAnimation(g, [this, guard, mixerController] {
            if (auto const alive = guard.lock(); alive && alive->isSafe())
                padMixer(mixerController);
        });
        setVisibilityOfEffects(true);
        return;
    }

    Rect g = widget->geometry();
    if (m_trackWidget) {
        m_trackWidget->removeResizeEventHandler(this);
        m_trackWidget = nullptr;
    }
    g.setWidth(clipLength());
    // A clip being dragged loses the drawer's height at once, without animation. Otherwise its top
    // moves down by that height, and it goes back into its track when the animation ends.
    if (widget->isBeingDragged()) {
        g.setHeight(g.height() - drawerHeight);
        widget->setGeometry(g);
    } else {
        g.setY(g.y() + drawerHeight);
        widget->setGeometryWithAnimation(g, [this, guard, mixerController] {
            if (auto const alive = guard.lock(); alive && alive->isSafe())
                moveMediaWidgetBackToTrackWidget(mixerController);
        });
    }
    // What was selected in the drawer hands over to the clip.
    MediaPtr const shown = widget->media();
    bool effectSelected = false;
    for (auto const& effect : EffectUtil::effectsOfMedia(shown))
        effectSelected = effectSelected || m_selection->isSelected(effect);
    if (effectSelected || m_selection->isObjectSelected(SelectedObject(
                              std::shared_ptr<ClipSpeedEffect const>(ClipSpeedEffect::create(shown))))) {
        m_selection->deselectAllOfDifferentType(SelectedObject(shown));
        m_selection->selectObject(SelectedObject(shown));
    }
    setVisibilityOfEffects(false);
}

void EffectDrawerController::padMixer(MixerController* mixerController) {
    if (mixerController) {
        mixerController->addToPadding(m_topPadding);
        // Added up separately because m_topPadding is worked out anew at each opening, while
        // releasePadding() must give back what was really added.
        m_appliedPadding += m_topPadding;
    }
    MediaWidget* const widget = clipWidget();
    auto const track = m_media->parentTrack().lock();
    TrackWidget* const trackWidget = track ? m_mediaController->trackWidgetForTrack(track) : nullptr;
    if (!widget || !trackWidget)
        return;
    Rect const t = trackWidget->geometry();
    Rect g = widget->geometry();
    // Lines up the clip's bottom with the bottom of the track's media area, so the drawer sticks
    // out above. For a track at 100 with media at 5 and 40 high, a widget 90 high goes to 55, and
    // both end at 145.
    g.moveTo(g.x(), t.y() + trackWidget->mediaYPositionInTrack() + trackWidget->mediaHeight() - g.height());
    widget->setGeometry(g);
    if (auto* const factory = EditorObjectFactory::instance()) {
        // The task captures the media controller and the guard, not this, and checks the guard
        // when it runs.
        MediaControllerInterface* const mediaController = m_mediaController;
        std::weak_ptr<ExecutionGuard> const guard = m_guard;
        factory->executor()->executeOnMainThread(
            [mediaController, guard] {
                if (auto const alive = guard.lock(); alive && alive->isSafe())
                    mediaController->scrollAreaVerticalChanged(0.0);
            },
            nullptr, false);
    }
}

void EffectDrawerController::releasePadding(MixerController* mixerController) {
    // Undoes the sum of what padMixer() added. A second call finds 0 and leaves the mixer alone.
    if (mixerController && m_appliedPadding != 0)
        mixerController->addToPadding(-m_appliedPadding);
    m_appliedPadding = 0;
}

void EffectDrawerController::moveMediaWidgetBackToTrackWidget(MixerController* mixerController) {
    // Done before the checks below, so the mixer gets its room back even if the clip has no widget
    // or track any more.
    releasePadding(mixerController);
    MediaWidget* const widget = clipWidget();
    auto const track = m_media->parentTrack().lock();
    TrackWidget* const trackWidget = track ? m_mediaController->trackWidgetForTrack(track) : nullptr;
    if (!widget || !trackWidget)
        return;
    widget->moveToParent(trackWidget);
    // Placed from its clip's times at the zoom of now, as the track's layout places it: the closing
    // animation ended where the zoom of its start put the clip, which a zoom since has moved.
    widget->setPositionAndLength(m_mediaController->lengthForDuration(m_media->trackRange().start(), 0),
                                 clipLength(), *trackWidget);
    widget->show();
    widget->update();

    // Once more after the current event, when the layout that the move set off has run.
    finishResetTimer();
    auto* const factory = EditorObjectFactory::instance();
    if (!factory)
        return;
    // Retained so that the widget still exists when the timer fires; finishResetTimer() gives it
    // back. The geometry is captured by value, as placed above, and set again over whatever the
    // layout did in between.
    m_resetWidget = widget->retain();
    Rect const geometry = widget->geometry();
    m_resetTimer.reset(factory->createTimer(
        0.0,
        [this, geometry](Timer*) {
            if (m_resetWidget)
                m_resetWidget->setGeometry(geometry);
            finishResetTimer();
        },
        nullptr));
    m_resetTimer->start();
}

// The timer is stopped, not deleted, from its own callback: it goes with the next closing or with
// the controller.
void EffectDrawerController::finishResetTimer() {
    if (m_resetTimer)
        m_resetTimer->stop();
    if (m_resetWidget) {
        // The member is cleared before the release, so that a nested call finds nothing to release
        // twice.
        Widget* const widget = m_resetWidget;
        m_resetWidget = nullptr;
        widget->release();
    }
}

// --- resizes
// ---------------------------------------------------------------------------------------------------

void EffectDrawerController::resizeEvent(Widget* widget, Size const& oldSize) {
    // One handler serves two widgets: the drawer at all times and, while it is open, the track the
    // clip was taken from.
    if (widget->asTrackWidget())
        trackResizeEvent(widget, oldSize);
    else
        effectDrawerResizeEvent(widget, oldSize);
}

void EffectDrawerController::trackResizeEvent(Widget* trackWidget, Size const& oldSize) {
    if (!m_isOpen)
        return;
    MediaWidget* const widget = clipWidget();
    auto* const track = dynamic_cast<TrackWidget*>(trackWidget);
    if (!widget || !track || !widget->parent())
        return;
    Rect g = widget->geometry();
    // A track that grows from 60 to 80 takes the clip's top up by 20. The final y comes from
    // moveTo() below.
    g.setY(g.y() - (track->height() - oldSize.height()));
    // The clip and the track have different parents here, so the position goes through global
    // coordinates: out of the track, then into the clip's parent.
    Point const bottom =
        track->mapToGlobal(Point(0, track->mediaYPositionInTrack() + track->mediaHeight() - g.height()));
    Point const mapped = widget->parent()->mapFromGlobal(bottom);
    g.moveTo(g.x(), mapped.y());
    widget->setGeometry(g);
}

// Lays out the bars for one step of a change in height, then does the work due at the end of a
// change and after a change in width.
void EffectDrawerController::effectDrawerResizeEvent(Widget* drawer, Size const& oldSize) {
    int const target = heightOfEffectDrawer();
    double const height = drawer->height();
    // The rows stay put while the drawer opens or closes, when it has and wants no height, and
    // when the width alone changes before the target is reached.
    bool const skip =
        m_isToggling || (target == 0 && height == 0) || (height == oldSize.height() && height != target);
    if (!skip) {
        double const previous = previousHeight();
        // How far the change has come, from 0 to 1. From 24 to a target of 44, a height of 34
        // gives (24 - 34) / (24 - 44) = 0.5. Equal heights count as arrived, which also avoids a
        // division by zero.
        double const progress = previous == target ? 1.0 : (previous - height) / (previous - target);
        RowInfo fresh;
        updateEffectIndices(fresh);
        bool const clipSpeed = m_clipSpeedAttribute->value();
        // The clip speed's row counts as an effect row in the formula for end, so the difference
        // in height is added. An effect in row 1 then ends one clip-speed row, one effect row and
        // the margin above the drawer's bottom.
        int const extra = clipSpeed ? kClipSpeedRowHeight - kEffectRowHeight + kBottomMargin : kBottomMargin;
        bool const reached = height == target;
        for (auto const& [effect, bar] : m_effectWidgets) {
            Holder const holder{effect, nullptr};
            auto const known = m_rowInfo.rowOfEffect.find(holder);
            int const oldRowRaw = known == m_rowInfo.rowOfEffect.end() ? 0 : known->second;
            // After an addition m_rowInfo already has the new rows, so the added ones below are
            // taken off to find where the bar came from. After a removal alone it still has the
            // old rows, and nothing is taken off.
            int const oldRow = oldRowRaw - countLowerAdded(m_rowInfo, oldRowRaw);
            auto const now = fresh.rowOfEffect.find(holder);
            int const newRow = now == fresh.rowOfEffect.end() ? 0 : now->second;
            double const start = kEffectRowHeight * (oldRow + 1) + kBottomMargin;
            double const end = kEffectRowHeight * (newRow + 1) + extra;
            Rect place = bar->geometry();
            bool const added = m_rowInfo.addedRows.count(holder) != 0;
            // start and end are distances from the drawer's bottom, because its height changes
            // during the animation. With start 24, end 44 and progress 0.5 in a drawer 50 high,
            // the bar goes to 50 - 34 = 16.
            place.moveTo(place.x(), height - (start + (end - start) * progress));
            // A new bar stays without height until the drawer has arrived, so it does not cover
            // bars that are still moving.
            place.setHeight(added && !reached ? 0 : kEffectRowHeight);
            bar->setGeometry(place);
        }
        if (m_clipSpeedWidget) {
            Rect place = m_clipSpeedWidget->geometry();
            // The clip speed keeps to the bottom, just above the margin, so it needs no sliding
            // between rows. It gets its full height on arrival.
            m_clipSpeedWidget->setGeometry(Rect(0, height - kClipSpeedRowHeight - kBottomMargin,
                                                place.width(),
                                                reached ? kClipSpeedRowHeight : place.height()));
        }
    }
    // Comes after the layout, which still needs the notes this clears. It also ends an opening or
    // closing, whose steps skip the layout.
    if (height == target)
        resetAnimationState();
    // A new width, as after a zoom, makes the bars work out their own extent again.
    if (drawer->width() != oldSize.width()) {
        for (auto const& [effect, bar] : m_effectWidgets)
            bar->observerUpdate();
        if (m_clipSpeedWidget)
            m_clipSpeedWidget->observerUpdate();
    }
}

} // namespace VtEditor
