/*
 * Tests and changes one clip at a time, with changes made through commands passed to execute.
 * Effects are matched by name, so the effect that EffectRemover holds serves as a sample and need
 * not be on the clip. Clip speed is handled apart from the effect list: a boolean attribute of the
 * clip says whether it is applied.
 */
#include "editor/core/operations/EffectRemover.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/RemoveClipSpeedCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

// One effect of the name is enough; a null clip or one that cannot carry effects gives false.
bool EffectRemover::canApply(std::shared_ptr<VtMediaLib::Media const> clip) const {
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (!effectable)
        return false;
    auto const effects = effectable->allEffects();
    return std::any_of(effects.begin(), effects.end(),
                       [this](auto const& effect) { return effect->name() == m_effect->name(); });
}

// Collected first, so that the removals do not disturb the walk over the clip's effects.
void EffectRemover::apply(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (!effectable)
        return;
    // The shared pointers keep the effects alive while their removals run one after another.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> named;
    for (auto const& effect : effectable->allEffects()) {
        if (effect->name() == m_effect->name())
            named.push_back(effect);
    }
    for (auto const& effect : named)
        execute(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
}

// The exact opposite of ClipSpeedRemover's test, so for a given flag one of the two operations
// applies and the other does not.
bool ClipSpeedAdder::canApply(std::shared_ptr<VtMediaLib::Media const> clip) const {
    return !ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value();
}

// Turns the flag on through a command, which keeps the change undoable.
void ClipSpeedAdder::apply(std::shared_ptr<VtMediaLib::Media const> clip) {
    execute(VtMediaLib::SetAttributeValueCmd<bool>::create(ClipSpeedUtil::clipSpeedAttributeForMedia(clip),
                                                           true));
}

bool ClipSpeedRemover::canApply(std::shared_ptr<VtMediaLib::Media const> clip) const {
    return ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value();
}

// Not the mirror of the adder: removal has a command of its own instead of setting the flag to
// false.
void ClipSpeedRemover::apply(std::shared_ptr<VtMediaLib::Media const> clip) {
    execute(RemoveClipSpeedCmd::create(clip));
}

} // namespace VtEditor
