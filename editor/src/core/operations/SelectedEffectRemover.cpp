/*
 * Takes actions, transitions or effects off clips with one command after another, each joined to
 * the one before so that they are undone together. SelectedEffectRemover needs init first, then
 * the visits, then finalize: the selection saved by init opens the undo step and the one saved by
 * finalize ends it. Its visit to an action leads on to the action's clip, while a selected effect
 * or clip speed is removed directly and also leaves the selection.
 */
#include "editor/core/operations/SelectedEffectRemover.h"

#include "actionlib/Action.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/RemoveAllActionsForMediaCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/operations/SelectedObjectState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/RemoveClipSpeedCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

// Joining works on the last commands executed, so it must follow each execute at once; a command
// run in between would be joined instead.
void ClipOnlyOperator::executeAndJoin(std::shared_ptr<VtMediaLib::Command> command) {
    project()->execute(std::move(command));
    project()->combineLastCommands();
}

// One command covers the clip's actions in the bin, so a single join is enough.
void ActionRemover::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    project()->zuExecute(ZuMediaLib::RemoveAllActionsForMediaCmd::create(clip, m_bin));
    project()->combineLastCommands();
}

// The dispatcher sorts the clip into its picture and sound sides. A clip with both is cleared in
// both bins; a null bin leaves its side alone.
void TransitionRemover::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    AudioOrVideoMediaDispatcher sides;
    clip->receiveDispatcher(&sides);
    if (sides.visualMedia && m_visualBin)
        removeFrom(*m_visualBin, clip);
    if (sides.audioMedia && m_audioBin)
        removeFrom(*m_audioBin, clip);
}

void TransitionRemover::removeFrom(ZuMediaLib::EdgeTransitionBin const& bin,
                                   std::shared_ptr<VtMediaLib::Media const> const& clip) {
    // The two edges are looked up separately, the right one after the left one's removal has run,
    // and either may be missing.
    if (auto left = bin.leftEdgeTransitionForMedia(clip))
        executeAndJoin(left->removeCmd());
    if (auto right = bin.rightEdgeTransitionForMedia(clip))
        executeAndJoin(right->removeCmd());
}

// Saved without combining, so that this command starts a new undo step and the removals join it
// rather than the edit made before.
void SelectedEffectRemover::init() {
    SaveSelectionCmd::saveStateWithoutCombine(project(), m_selection, SaveSelectionCmd::RestoreOnUndo);
}

void SelectedEffectRemover::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (effectable) {
        for (auto const& effect : effectable->allEffects()) {
            if (effect->name() == m_effectName)
                executeAndJoin(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
        }
    }
    // The clip speed gets a command of its own, outside the effect walk, and is reached also by a
    // clip that failed the cast.
    if (m_effectName == ClipSpeedUtil::clipSpeedEffectName)
        executeAndJoin(RemoveClipSpeedCmd::create(clip));
}

void SelectedEffectRemover::operator()(std::shared_ptr<ZuMediaLib::Action const> action) {
    if (auto clip = action->parametric())
        (*this)(clip);
}

// The effect may have gone already with its selected clip; then only the selection is put right.
void SelectedEffectRemover::operator()(std::shared_ptr<VtMediaLib::Effect const> effect) {
    // An effect of another name stays both on its clip and in the selection.
    if (effect->name() != m_effectName)
        return;
    m_selection->deselectObject(effect);
    // The parent is held weakly: if it is gone, null passes through both casts and the test below
    // skips the removal.
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (effectable && hasEffect(*effectable, effect))
        executeAndJoin(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
}

void SelectedEffectRemover::operator()(std::shared_ptr<ClipSpeedEffect const> clipSpeed) {
    if (m_effectName != ClipSpeedUtil::clipSpeedEffectName)
        return;
    // Deselected before the command, as with effects, so that the selection saved by finalize no
    // longer holds it.
    m_selection->deselectObject(clipSpeed);
    executeAndJoin(RemoveClipSpeedCmd::create(clipSpeed->media()));
}

// The counterpart of init: undo brings back the selection from before the removals, redo the one
// left after them.
void SelectedEffectRemover::finalize() {
    SaveSelectionCmd::saveStateAndCombine(project(), m_selection, SaveSelectionCmd::RestoreOnRedo);
}

} // namespace VtEditor
