// The clip controller's filter clipboard and the removal of filters from the selected clips.
#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/MediaAcceptsFilterDispatcher.h"
#include "editor/core/operations/EffectRemover.h"
#include "editor/core/operations/SelectedObjectFilterPaster.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/RemoveClipSpeedCmd.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"

#include <string>

namespace VtEditor {

std::list<MediaController::EffectPtr> MediaController::s_copiedFilters;

namespace {

// Sets the copy's value at time zero when both parameters hold values of type T.
template <typename T>
bool copyValueAtZero(VtMediaLib::ParameterInterface const& from, VtMediaLib::ParameterInterface& to) {
    auto const* source = dynamic_cast<VtMediaLib::Parameter<T> const*>(&from);
    auto* target = dynamic_cast<VtMediaLib::Parameter<T>*>(&to);
    if (!source || !target)
        return false;
    VtMediaLib::RationalTime const zero(0);
    target->changeKeyFrame(zero, source->valueAtTime(zero));
    return true;
}

} // namespace

// Each copy carries the source's name and its parameters' values at time zero: later keyframes and
// interpolation are not copied.
void MediaController::copyFilters(std::list<EffectPtr> const& effects) {
    s_copiedFilters.clear();
    auto const project = timelineController()->project();
    for (EffectPtr const& effect : effects) {
        auto const copy = std::make_shared<VtMediaLib::GenericEffect>(
            effect->name(), std::weak_ptr<VtMediaLib::ThreadSafe const>(project));
        s_copiedFilters.push_back(copy);
        auto const parameters = effect->parameterVector();
        for (auto const& parameter : *parameters) {
            if (!parameter)
                continue;
            auto const target = copy->parameterWithName(parameter->ident());
            if (!target)
                continue;
            copyValueAtZero<double>(*parameter, *target) ||
                copyValueAtZero<std::string>(*parameter, *target) ||
                copyValueAtZero<int>(*parameter, *target) || copyValueAtZero<bool>(*parameter, *target);
        }
    }
}

bool MediaController::hasCopiedFilters() const {
    return !s_copiedFilters.empty();
}

void MediaController::pasteFilters() {
    pasteFilters(s_copiedFilters);
}

void MediaController::pasteFilters(std::list<EffectPtr> const& effects) {
    SelectedObjectFilterPaster::EffectList const list(effects.begin(), effects.end());
    SelectedObjectFilterPaster paster(timelineController()->project(), list);
    timelineController()->selectedObjects()->applyOperatorToSelectedObjects(paster);
}

bool MediaController::canPasteFilters() const {
    return hasCopiedFilters() && selectedMediaAcceptFilters(s_copiedFilters);
}

bool MediaController::selectedMediaAcceptFilters(std::list<EffectPtr> const& effects) const {
    SelectedObjectFilterPaster::EffectList const list(effects.begin(), effects.end());
    SelectedObjectFilterPasterTester tester(timelineController()->project(), list);
    return timelineController()->selectedObjects()->testSelectedObjects(tester);
}

bool MediaController::canPasteFilters(MediaPtr const& media) const {
    for (EffectPtr const& effect : s_copiedFilters) {
        MediaAcceptsFilterDispatcher dispatcher(effect);
        media->receiveDispatcher(&dispatcher);
        if (dispatcher.acceptsFilter())
            return true;
    }
    return false;
}

void MediaController::removeFilterFromMedia(EffectPtr const& effect, MediaPtr const&) {
    EffectRemover remover(timelineController()->project(), effect);
    timelineController()->selectedObjects()->applyOperationToSelectedMedia(remover);
}

// One undo step for every selected clip: its effects go, and so does its clip speed when it has one.
// A clip that never had clip speed keeps its speed and length. When a removal fails, the whole step
// is taken back.
void MediaController::removeAllFilters() {
    TimelineControllerInterface* const timeline = timelineController();
    auto const clips = timeline->selectedObjects()->selectedMediaList(false);
    // Named as the clip's menu names the item.
    StepNames::runAsNamedStep(*timeline->project()->commandHistory(), "Remove All FX", [&] {
        takeBackOnFailure(timeline->project(), [&] {
            timeline->executeNullCommand();
            for (MediaPtr const& clip : clips) {
                if (ClipSpeedUtil::hasClipSpeed(clip))
                    timeline->executeAndCombineCommand(RemoveClipSpeedCmd::create(clip));
                auto const effects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
                if (!effects)
                    continue;
                for (int n = effects->numEffects(); n > 0; --n)
                    timeline->executeAndCombineCommand(
                        VtMediaLib::RemoveEffectCmd::create(effects, effects->effectAtIndex(0)));
            }
        });
    });
}

} // namespace VtEditor
