/*
 * Reads and writes the length of an effect's ease at one edge, through a base class that picks the
 * effect and two subclasses that handle the left and right edge. A read finds the clip's effect
 * and asks the subclass for its length; while readings are kept, the search is answered from a
 * per-clip cache. A write always searches afresh, then returns a command that moves the existing
 * edge modifications, or one that adds the default ones and moves them. Nothing is changed here
 * directly: the caller gets the command, or null when the clip has no matching effect.
 */
#include "editor/qt/properties/EffectEdgeModProperty.h"

#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/EffectEasingManager.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

// The one group whose edge modifications are read, added and moved here; the reads and the
// commands must name the same group to agree.
std::string const group = "Video";

// The move commands take a difference, not a target length: going from 12 to 30 ticks moves by 18,
// and from 12 to 10 by -2. Widening before the subtraction keeps it from overflowing int.
template <class Move>
ZuCommandPtr moveBy(std::shared_ptr<VtMediaLib::Effect const> const& effect, int length, int current) {
    return ZuMediaLib::VtMediaLibZuCmd::create(
        Move::create(effect, group, VtMediaLib::SafeRational(static_cast<long long>(length) - current)));
}

} // namespace

EffectEdgeModProperty::EffectEdgeModProperty(PropertyPanelController* panel, std::string effectName)
    : CocoaProperty(panel, e_PropertyTypeInt), m_effectName(std::move(effectName)) {}

std::shared_ptr<VtMediaLib::Effect const>
EffectEdgeModProperty::effectOnMedia(MediaConstPtr const& clip) const {
    // Null for a clip that cannot carry effects; without a cached state the list is then empty and
    // the search returns null.
    auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    auto const effects = tmpCachedProjectState() ? tmpCachedProjectState()->effectsForMedia(clip)
                         : effectable            ? effectable->allEffects()
                                                 : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
    auto const selection = selectedObjects();
    // Selection has to be settled over the whole list before one effect is chosen. Otherwise an
    // unselected effect under the playhead could be returned ahead of a selected one later in the
    // list.
    bool anySelected = false;
    for (auto const& effect : effects)
        anySelected = anySelected || (effect->name() == m_effectName && selection->isSelected(effect));
    long long const time = playheadTime();
    for (auto const& effect : effects) {
        if (effect->name() != m_effectName)
            continue;
        // Once an effect of this name is selected, the playhead no longer counts. With effects A
        // and B of the kind, B selected and the playhead over A, the answer is B.
        if (anySelected ? selection->isSelected(effect)
                        : effectContainsPlayhead(clip, effect, time, tmpCachedProjectState().get()))
            return effect;
    }
    return {};
}

// Makes the same choice as effectOnMedia, but splits it in two: what the selection and the clip
// decide is stored on the first call, while the playhead is compared anew on later ones.
std::shared_ptr<VtMediaLib::Effect const>
EffectEdgeModProperty::keptEffectOnMedia(MediaConstPtr const& clip) {
    // Inserts an empty entry only if the clip has none yet, so the filling below runs once per
    // clip until dropKeptReadings clears the map.
    auto [entry, made] = m_keptEffects.try_emplace(clip.get());
    KeptEffects& kept = entry->second;
    if (made) {
        // Holding the clip keeps it alive, so its address, the map's key, cannot be reused by
        // another clip while the entry exists.
        kept.clip = clip;
        auto const state = tmpCachedProjectState();
        if (state) {
            kept.ofKind = state->effectsOfKind(clip, m_effectName);
        } else if (auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get())) {
            for (auto const& effect : effectable->allEffects()) {
                if (effect->name() == m_effectName)
                    kept.ofKind.push_back(effect);
            }
        }
        auto const selection = selectedObjects();
        for (auto const& effect : kept.ofKind) {
            // The answer does not depend on the effect, so a selection without effects ends the
            // loop on its first pass.
            if (!selectionHoldsEffects())
                break;
            if (selection->isSelected(effect)) {
                kept.selected = effect;
                break;
            }
        }
        // The comparison parameter matters only when the playhead has to decide, so it is not
        // looked up for a clip with a selected effect or with none of the kind.
        if (!kept.selected && !kept.ofKind.empty()) {
            if (tmpCachedProjectState())
                kept.first = tmpCachedProjectState()->firstParameter(clip);
            else if (auto const parameters = clip->parameterVector(); parameters && !parameters->empty())
                kept.first = parameters->front();
        }
    }
    if (kept.selected)
        return kept.selected;
    long long const time = playheadTime();
    // Within a refresh the playhead's time in the clip is converted once for all of its properties.
    auto const state = tmpCachedProjectState();
    // Stays empty without a cached state, and also when the state has no time to give; in the
    // latter case no effect matches below.
    std::optional<VtMediaLib::RationalTime> const at =
        state ? state->firstParameterTime(clip, time) : std::optional<VtMediaLib::RationalTime>();
    for (auto const& effect : kept.ofKind) {
        if (state ? at && effect->containsParameterTime(*at)
                  : effectContainsPlayheadThrough(clip, effect, time, kept.first))
            return effect;
    }
    return {};
}

// The kept effects go together with the base class's readings. Left behind, they would answer
// later reads with an old selection or with effects the clip no longer has.
void EffectEdgeModProperty::dropKeptReadings() {
    CocoaProperty::dropKeptReadings();
    m_keptEffects.clear();
}

QVariant EffectEdgeModProperty::valueForMedia(MediaConstPtr const& clip) {
    // The cache serves reads alone; setIntValueCmd calls effectOnMedia, so a command is built for
    // the effect that is current at that moment.
    auto const effect = keepsReadings() ? keptEffectOnMedia(clip) : effectOnMedia(clip);
    // An invalid QVariant says that the clip has no value, which differs from an effect with an
    // ease of length 0.
    if (!effect)
        return {};
    return edgeModLengthForEffect(effect);
}

ZuCommandPtr EffectEdgeModProperty::setIntValueCmd(int length, MediaConstPtr const& clip) {
    auto const effect = effectOnMedia(clip);
    if (!effect)
        return {};
    // Existing modifications are just moved; adding the defaults again would stack a second set on
    // the effect.
    if (numberOfEdgeMods(effect) > 0)
        return commandToSetEdgeModLength(length, effect);
    return commandToAddEdgeModsAndSetEdgeModLength(length, effect);
}

int EffectLeftEdgeModProperty::edgeModLengthForEffect(
    std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return static_cast<int>(VtMediaLib::RationalUtil::toVtTime(effect->leftEdgeModificationLength(group)));
}
int EffectLeftEdgeModProperty::numberOfEdgeMods(
    std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return static_cast<int>(effect->leftEdgeModifications(group).size());
}
ZuCommandPtr EffectLeftEdgeModProperty::commandToSetEdgeModLength(
    int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return moveBy<VtMediaLib::MoveLeftEdgeModCmd>(effect, length, edgeModLengthForEffect(effect));
}
ZuCommandPtr EffectLeftEdgeModProperty::commandToAddEdgeModsAndSetEdgeModLength(
    int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    // Read while the list is being built, before any of its commands has been carried out.
    int const current = edgeModLengthForEffect(effect);
    auto list = ZuMediaLib::CommandListCmd::create();
    // The additions precede the move in the list, because the move needs modifications to act on.
    // Returning them as one list makes the whole change a single command.
    for (auto const& modification : EffectEasingManager::leftEdgeModifiersForEffect(effect))
        list->addVtCommand(VtMediaLib::AddLeftEdgeModCmd::create(effect, group, modification));
    list->addCommand(moveBy<VtMediaLib::MoveLeftEdgeModCmd>(effect, length, current));
    return list;
}

int EffectRightEdgeModProperty::edgeModLengthForEffect(
    std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return static_cast<int>(VtMediaLib::RationalUtil::toVtTime(effect->rightEdgeModificationLength(group)));
}
int EffectRightEdgeModProperty::numberOfEdgeMods(
    std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return static_cast<int>(effect->rightEdgeModifications(group).size());
}
ZuCommandPtr EffectRightEdgeModProperty::commandToSetEdgeModLength(
    int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return moveBy<VtMediaLib::MoveRightEdgeModCmd>(effect, length, edgeModLengthForEffect(effect));
}
// Mirrors the left edge step for step; a change to the order or to the length calculation belongs
// in both.
ZuCommandPtr EffectRightEdgeModProperty::commandToAddEdgeModsAndSetEdgeModLength(
    int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    int const current = edgeModLengthForEffect(effect);
    auto list = ZuMediaLib::CommandListCmd::create();
    for (auto const& modification : EffectEasingManager::rightEdgeModifiersForEffect(effect))
        list->addVtCommand(VtMediaLib::AddRightEdgeModCmd::create(effect, group, modification));
    list->addCommand(moveBy<VtMediaLib::MoveRightEdgeModCmd>(effect, length, current));
    return list;
}

} // namespace VtEditor
