/*
 * Pastes copied effects onto one clip at a time. For each clip it builds a queue of commands from
 * the clip's present state, adding an effect or changing parameter values, and only then runs the
 * queue, folding each command into the open undo step. Whether anything was queued is remembered
 * across clips, and finalize names the step by it, so it has to follow the last clip.
 */
#include "editor/core/operations/SelectedObjectFilterPaster.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/MediaAcceptsFilterDispatcher.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/util/Localizer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

using DoubleParam = VtMediaLib::InterpolatingParam<double>;

bool accepts(std::shared_ptr<VtMediaLib::Media const> const& clip,
             std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    // The clip calls the dispatcher back according to its own kind, and the dispatcher keeps the
    // answer.
    MediaAcceptsFilterDispatcher dispatcher(effect);
    clip->receiveDispatcher(&dispatcher);
    return dispatcher.acceptsFilter();
}

std::shared_ptr<VtMediaLib::Effect const> firstEffectNamed(VtMediaLib::Effectable const& effectable,
                                                           std::string const& name) {
    // Several effects may share the name; the lowest index wins.
    for (int index = 0; index < effectable.numEffects(); ++index) {
        auto const effect = effectable.effectAtIndex(index);
        if (effect->name() == name)
            return effect;
    }
    return {};
}

// The first keyframe (or the value at 0) of each numeric parameter of the clip's effect takes the
// pasted effect's value at 0.
void queueValueChanges(std::shared_ptr<VtMediaLib::Effect const> const& existing,
                       VtMediaLib::Effect const& pasted,
                       std::vector<std::shared_ptr<VtMediaLib::Command>>& queue) {
    auto const parameters = existing->parameterVector();
    for (auto const& parameter : *parameters) {
        VtMediaLib::RationalTime first(0);
        if (parameter->numKeyFrames() > 0)
            first = parameter->keyframeTimes()->front();
        auto const target = std::dynamic_pointer_cast<DoubleParam const>(parameter);
        auto const source =
            std::dynamic_pointer_cast<DoubleParam const>(pasted.paramWithName(parameter->ident()));
        // The target is null for a parameter that is not numeric, the source also when the pasted
        // effect has no parameter of that name. Such parameters keep their values.
        if (!target || !source)
            continue;
        // The keyframe time is in the parameter's own time, so the effect converts it for the
        // command.
        queue.push_back(VtMediaLib::ChangeParameterKeyFrameCmd<DoubleParam>::create(
            VtMediaLib::ParametricHolder(existing), target, existing->fromParameterTime(parameter, first),
            source->valueAtTime(VtMediaLib::RationalTime(0))));
    }
}

} // namespace

void SelectedObjectFilterPaster::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (!effectable)
        return;
    std::vector<std::shared_ptr<VtMediaLib::Command>> queue;
    bool pastedAny = false;
    for (auto const& copied : m_effects) {
        // A clone for each clip, so that the clips do not share one effect object.
        std::shared_ptr<VtMediaLib::Effect const> const pasted(copied->clone());
        if (!accepts(clip, pasted))
            continue;
        pastedAny = true;
        // The lookup sees the clip before any queued command has run. Two copied effects of one
        // name are therefore both added to a clip without it, while on a clip that has it both set
        // the same effect, the later one last.
        if (auto const existing = firstEffectNamed(*effectable, pasted->name()))
            queueValueChanges(existing, *pasted, queue);
        else
            queue.push_back(VtMediaLib::AddEffectCmd::create(effectable, pasted));
    }
    // The feedback joins the step, so that undoing the paste also restores the entry.
    if (pastedAny) {
        if (auto applied = DragNDropUtil::effectAppliedCmd(clip, "Pasted FX"))
            queue.push_back(std::move(applied));
    }
    for (auto const& command : queue) {
        project()->execute(command);
        project()->combineLastCommands();
    }
    m_pasted = m_pasted || !queue.empty();
}

// Without the check, a paste that queued nothing would rename whatever step was already the
// newest.
void SelectedObjectFilterPaster::finalize() {
    // Whether the paste added effects or set the values of effects the clips had, the user pasted them.
    if (m_pasted)
        StepNames::nameNewestStep(*project()->commandHistory(),
                                  Localizer::localizeString("Paste Effects", "Undo"));
}

void SelectedObjectFilterPasterTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    setIsValid(false);
    for (auto const& effect : m_effects) {
        // The copied effect itself is tested, without a clone, since nothing is added to the clip
        // here.
        if (accepts(clip, effect)) {
            setIsValid(true);
            return;
        }
    }
}

} // namespace VtEditor
