// The clip controller's operations behind the clip widget's context menu and the editor's clip menus.
// Almost all of them act on the whole selection: the clip they are given is the one under the mouse,
// which the click before the menu selected.
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Executor.h"
#include "editor/core/dragndrop/AutoframeApplier.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "editor/core/operations/CaptionOperations.h"
#include "editor/core/operations/EffectRemover.h"
#include "editor/core/operations/SelectedEffectRemover.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/operations/SeparateMediaOperation.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/timeline/TransitionController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

namespace {

// Takes every action of the visual and of the audio action bin off each selected clip, as one undo
// step.
class AllActionsRemover : public ClipOnlyOperator {
public:
    AllActionsRemover(std::shared_ptr<ZuMediaLib::ActionBin const> visualBin,
                      std::shared_ptr<ZuMediaLib::ActionBin const> audioBin,
                      std::shared_ptr<ZuMediaLib::ZuProject> const& project)
        : ClipOnlyOperator(project), m_visual(std::move(visualBin), project),
          m_audio(std::move(audioBin), project) {}

    using ClipOnlyOperator::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override {
        m_visual(clip);
        m_audio(clip);
    }

private:
    ActionRemover m_visual;
    ActionRemover m_audio;
};

int numberOfActions(std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (!bin)
        return 0;
    auto const actions = bin->mediasActions(clip);
    return actions ? static_cast<int>(actions->size()) : 0;
}

// Whether the item (null counts as held) is one of the widget's menu items.
bool holdsMenuItem(Widget& widget, MenuItem const* item) {
    if (!item)
        return true;
    for (int index = 0; index < widget.numberOfMenuItems(); ++index) {
        if (widget.menuItemAtIndex(index) == item)
            return true;
    }
    return false;
}

} // namespace

void MediaController::deleteMedia(MediaPtr const&, bool ripple) {
    SelectedObjectDeletor deletor(timelineController()->project(), timelineController()->selectedObjects(),
                                  ripple);
    timelineController()->selectedObjects()->applyOperatorToSelectedObjects(deletor);
}

void MediaController::splitMedia(MediaPtr const&) {
    TimelineControllerInterface* const timeline = timelineController();
    SelectedObjectSplitter splitter(timeline->project(), timeline->playheadData()->playheadTime(),
                                    timeline->selectedObjects());
    timeline->selectedObjects()->applyOperatorToSelectedObjects(splitter);
}

void MediaController::splitListedMediaAtTime(std::list<MediaPtr> const& clips, long long time) {
    TimelineControllerInterface* const timeline = timelineController();
    timeline->executeNullCommand();
    SelectedObjectSplitter::splitListedMediaAtTime(clips, time, timeline->project(),
                                                   timeline->selectedObjects());
}

void MediaController::separateVideoAudio(MediaPtr const&, MediaPtr const&) {
    TimelineControllerInterface* const timeline = timelineController();
    if (auto const playState = timeline->playState())
        playState->setIsPlaying(false);
    SeparateMediaOperation separate(timeline->project(), timeline->selectedObjects());
    timeline->selectedObjects()->applyOperationToSelectedMedia(separate);
    updateMediaWidgets();
}

// The clip under the mouse decides: with its clip speed on, every selected clip loses clip speed,
// whatever its own state.
void MediaController::toggleClipSpeed(MediaPtr const& media) {
    TimelineControllerInterface* const timeline = timelineController();
    auto const history = timeline->project()->commandHistory();
    // Named as the clip's menu names the item.
    if (ClipSpeedUtil::clipSpeedAttributeForMedia(media)->value()) {
        StepNames::runAsNamedStep(*history, "Remove Clip Speed", [&] {
            ClipSpeedRemover remover(timeline->project());
            timeline->selectedObjects()->applyOperationToSelectedMedia(remover);
        });
    } else {
        StepNames::runAsNamedStep(*history, "Add Clip Speed", [&] {
            ClipSpeedAdder adder(timeline->project());
            timeline->selectedObjects()->applyOperationToSelectedMedia(adder);
        });
    }
}

void MediaController::removeAllActions() {
    TimelineControllerInterface* const timeline = timelineController();
    auto const project = timeline->project();
    AllActionsRemover remover(project->actionBin(), project->audioActionBin(), project);
    timeline->selectedObjects()->applyOperatorToSelectedObjects(remover);
}

bool MediaController::mediaHasActions(MediaPtr const& media) const {
    auto const project = timelineController()->project();
    return numberOfActions(project->actionBin(), media) + numberOfActions(project->audioActionBin(), media) >
           0;
}

// The items stay while they apply; each opening adds what is missing and takes away what no longer
// applies.
void MediaController::updateMediaWidgetMenuBeforeOpening(MediaWidget* widget) {
    bool const hasActions = mediaHasActions(widget->media());
    bool const hasTransitions = m_transitions && m_transitions->mediaHasTransitions(widget->media());
    AdditionalContextualMenuSet& items = m_additionalMenus[widget];
    // A widget made where a deleted one lived has none of the items remembered for that one.
    if (!holdsMenuItem(*widget, items.separator) || !holdsMenuItem(*widget, items.removeAllAnimations) ||
        !holdsMenuItem(*widget, items.removeAllTransitions))
        items = AdditionalContextualMenuSet();

    if ((hasActions || hasTransitions) && !items.separator)
        items.separator = widget->addMenuSeparator();
    if (hasActions && !items.removeAllAnimations)
        items.removeAllAnimations =
            widget->addMenuItem(Localizer::localizeString("Remove All Animations", "Remove All Animations"),
                                [this] { removeAllActions(); }, {});
    if (hasTransitions && !items.removeAllTransitions)
        items.removeAllTransitions =
            widget->addMenuItem(Localizer::localizeString("Remove All Transitions", "Remove All Transitions"),
                                [this, widget] {
                                    if (m_transitions)
                                        m_transitions->removeAllTransitions(widget);
                                },
                                {});
    if (!hasActions && items.removeAllAnimations) {
        widget->removeMenuItem(items.removeAllAnimations);
        items.removeAllAnimations = nullptr;
    }
    if (!hasTransitions && items.removeAllTransitions) {
        widget->removeMenuItem(items.removeAllTransitions);
        items.removeAllTransitions = nullptr;
    }
    if (!hasActions && !hasTransitions && items.separator) {
        widget->removeMenuItem(items.separator);
        items.separator = nullptr;
    }
}

void MediaController::showMediaProperties(MediaPtr const& media) {
    TimelineControllerInterface* const timeline = timelineController();
    if (auto const visible = timeline->propertiesPanelVisible()) {
        visible->value = true;
        visible->notify();
    }
    auto const playhead = timeline->playheadData();
    if (!playhead)
        return;
    auto const range = media->trackRange();
    if (!range.containsIncludingEndPoints(playhead->playheadTime()))
        playhead->setPlayheadTime(range.start());
}

void MediaController::toggleMediaProperties(MediaPtr const& media) {
    if (!isPropertiesVisible()) {
        showMediaProperties(media);
        return;
    }
    if (auto const visible = timelineController()->propertiesPanelVisible()) {
        visible->value = false;
        visible->notify();
    }
}

bool MediaController::isPropertiesVisible() const {
    auto const visible = timelineController()->propertiesPanelVisible();
    return visible && visible->value;
}

} // namespace VtEditor

namespace VtEditor {

// The marker goes where the window puts markers: without the window there is no marker rail.
bool MediaController::canAddTOCEntryToMedia(MediaPtr const& media) {
    return m_entryController &&
           m_entryController->canAddTOCEntryToMedia(std::const_pointer_cast<VtMediaLib::Media>(media));
}

void MediaController::addTOCEntryToMedia(MediaPtr const& media) {
    if (m_entryController)
        m_entryController->addTOCEntryToMedia(std::const_pointer_cast<VtMediaLib::Media>(media));
}

// The clip under the mouse decides: captions go onto the selection when it has none, else the
// selection's captions go; Edit's "Add Captions" and "Remove Captions" do the same.
void MediaController::modifyCaptions(MediaPtr const& media) {
    auto const captionable = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(media);
    auto const project = m_timelineController->project();
    auto const selection = m_timelineController->selectedObjects();
    if (!captionable || !project || !selection)
        return;
    SelectedMediaApplier const applier = [selection](SelectedMediaOperation& operation) {
        selection->applyOperationToSelectedMedia(operation);
    };
    if (captionable->captions()->numKeyFrames() == 0)
        addCaptionsToSelectedMedia(project, applier, m_captionEditorOpener);
    else
        removeCaptionsFromSelectedMedia(project, selection, applier);
}

// The whole clip's automatic zoom and pan, with transitions as long as the preferred action length.
void MediaController::applyAutoframe(MediaPtr const& media) {
    auto const project = m_timelineController->project();
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    AbstractWidgetFactory* const widgets = m_timelineController->widgetFactory();
    Executor* const executor = factory ? factory->executor() : nullptr;
    if (!project || !widgets || !executor)
        return;
    auto const timeline = project->timeline();
    Size const canvas(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
    auto const rate = project->editRate();
    auto const duration = static_cast<long long>(factory->preferences()->actionDuration() * rate.numerator() /
                                                 rate.denominator());
    AutoframeApplier::applyAutoframe(*widgets, *executor, project, media, duration, canvas, false);
}

} // namespace VtEditor
