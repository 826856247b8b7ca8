/*
 * Decides which effects of one kind on a clip a property works on, and joins their parameters into
 * one aggregate. Selected effects come first, then those under the playhead, then the clip's own
 * list. When a cached project state is present it answers the lookups in place of the clip.
 * keepsParameterForMedia restates the choice made in chosenEffects, so the two must change
 * together.
 */
#include "editor/qt/properties/CocoaEffectProperty.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/properties/AggregatePropertyParameter.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

CocoaEffectProperty::CocoaEffectProperty(PropertyPanelController* panel, std::string effectName,
                                         std::string parameterName, int type)
    : CocoaParameterProperty(panel, std::move(parameterName), type), m_effectName(std::move(effectName)) {
    // Only numbers take their limits from the effect library; the other types keep what the base
    // class set.
    if (type == e_PropertyTypeDouble) {
        auto const& library = VtMediaLib::EffectLibrary::instance();
        // The constructor's argument hides the accessor and has already been moved from, so the
        // name is read back through this.
        m_maxValue = library.effectParamMax(m_effectName, this->parameterName());
        m_minValue = library.effectParamMin(m_effectName, this->parameterName());
    }
}

std::vector<std::shared_ptr<VtMediaLib::Effect const>>
CocoaEffectProperty::effectsOf(MediaConstPtr const& clip) const {
    if (auto const state = tmpCachedProjectState())
        return state->effectsForMedia(clip);
    auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    return effectable ? effectable->allEffects() : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
}

// Answers whether the playhead is within the effect's time range on the clip. With lookups the
// converted time comes from the cache; without them it is worked out from the clip's first
// parameter. A clip with no parameters has no time to compare and gives false on both routes when
// the cache finds none.
bool effectContainsPlayhead(MediaConstPtr const& clip,
                            std::shared_ptr<VtMediaLib::Effect const> const& effect, long long playheadTime,
                            AbstractCachedProjectState* lookups) {
    if (lookups) {
        auto const time = lookups->firstParameterTime(clip, playheadTime);
        return time && effect->containsParameterTime(*time);
    }
    AbstractCachedProjectState::ParameterPtr first;
    if (auto const parameters = clip->parameterVector(); parameters && !parameters->empty())
        first = parameters->front();
    return effectContainsPlayheadThrough(clip, effect, playheadTime, first);
}

bool effectContainsPlayheadThrough(MediaConstPtr const& clip,
                                   std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                   long long playheadTime,
                                   std::shared_ptr<VtMediaLib::ParameterInterface const> const& first) {
    if (!first)
        return false;
    // The playhead is a global time while the effect tests parameter time, so it is converted
    // twice: global to the clip's parametric time, then to the time of the given parameter.
    VtMediaLib::SafeRational const parametric =
        clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(playheadTime));
    return effect->containsParameterTime(clip->toParameterTime(first, parametric));
}

bool isPropertysParentEffectSelected(CocoaEffectProperty const& property,
                                     std::vector<std::shared_ptr<VtMediaLib::Effect const>> const& effects) {
    auto const selection = property.selectedObjects();
    for (auto const& effect : effects) {
        // The name has to match too, so a selected effect of another kind does not count for this
        // property.
        if (effect->name() == property.effectName() && selection->isSelected(effect))
            return true;
    }
    return false;
}

std::vector<std::shared_ptr<VtMediaLib::Effect const>>
CocoaEffectProperty::effectsOfKindOn(MediaConstPtr const& clip) const {
    if (auto const state = tmpCachedProjectState())
        return state->effectsOfKind(clip, m_effectName);
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> ofKind;
    for (auto const& effect : effectsOf(clip)) {
        if (effect->name() == m_effectName)
            ofKind.push_back(effect);
    }
    return ofKind;
}

// With two effects of the kind, A selected and B under the playhead, only A is chosen. With
// neither selected B is chosen, and with the playhead outside both the clip's own list decides.
std::vector<std::shared_ptr<VtMediaLib::Effect const>>
CocoaEffectProperty::chosenEffects(MediaConstPtr const& clip) const {
    auto const ofKind = effectsOfKindOn(clip);
    auto const selection = selectedObjects();
    // Without an effect in the selection none of the clip's is selected.
    bool const effectsSelected = selectionHoldsEffects();
    auto const isSelected = [effectsSelected, &selection](auto const& effect) {
        return effectsSelected && selection->isSelected(effect);
    };
    bool const anySelected = std::any_of(ofKind.begin(), ofKind.end(), isSelected);
    if (!anySelected && ofKind.size() <= 1) {
        // One effect of the kind is chosen when the playhead is in it, else the clip's own list's are:
        // the same choice when that list holds it alone, whatever the playhead.
        auto own = ownEffectsOfKind(clip);
        // Comparing the lists compares pointers, so equal means the very same effect objects in
        // the same order. Returning here saves the time conversion for the common single effect.
        if (ofKind.empty() || own == ofKind)
            return own;
    }
    long long const time = playheadTime();
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> chosen;
    for (auto const& effect : ofKind) {
        // Once any effect of the kind is selected the playhead no longer counts, so unselected
        // ones under it stay out.
        if (isSelected(effect) ||
            (!anySelected && effectContainsPlayhead(clip, effect, time, tmpCachedProjectState().get())))
            chosen.push_back(effect);
    }
    // Keeps the property usable while the playhead is outside every effect of the kind.
    if (chosen.empty())
        chosen = ownEffectsOfKind(clip);
    return chosen;
}

// Walks the clip's indexed effects, which can differ from the list effectsOf returns; that is why
// callers compare the two. A clip that cannot hold effects gives an empty list.
std::vector<std::shared_ptr<VtMediaLib::Effect const>>
CocoaEffectProperty::ownEffectsOfKind(MediaConstPtr const& clip) const {
    if (auto const state = tmpCachedProjectState())
        return state->indexedEffectsOfKind(clip, m_effectName);
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> own;
    auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    for (int i = 0; effectable && i < effectable->numEffects(); ++i) {
        auto const effect = effectable->effectAtIndex(i);
        if (effect->name() == m_effectName)
            own.push_back(effect);
    }
    return own;
}

// True when moving the playhead cannot change what chosenEffects returns. Two or more effects with
// none selected give false, since the playhead then picks among them.
bool CocoaEffectProperty::keepsParameterForMedia(MediaConstPtr const& clip) {
    auto const ofKind = effectsOfKindOn(clip);
    auto const selection = selectedObjects();
    if (selectionHoldsEffects() &&
        std::any_of(ofKind.begin(), ofKind.end(),
                    [&selection](auto const& effect) { return selection->isSelected(effect); }))
        return true;
    // None of the kind: always the clip's own list's; one: itself, or the own list's when the playhead
    // is outside it, which is the same choice when that list holds it alone.
    return ofKind.empty() || (ofKind.size() == 1 && ownEffectsOfKind(clip) == ofKind);
}

// Adds one parameter per chosen effect. The effects are chosen afresh on each call, so an
// aggregate built earlier does not follow a later change of selection or playhead.
template <typename T>
std::shared_ptr<PropertyParameter<T>> CocoaEffectProperty::aggregate(MediaConstPtr const& clip) {
    auto result = std::make_shared<AggregatePropertyParameter<T>>();
    for (auto const& effect : chosenEffects(clip))
        result->add(PropertyParameterCreator<T>::createEffectPropertyParameter(
            clip, effect, parameterName(), actionBin(), false, tmpCachedProjectState().get()));
    // A clip without the effect (or an effect without the parameter) gives no value and takes no
    // command: the type's zero would read as a value and be recorded as the clip's default.
    if (result->size() == 0)
        return {};
    return result;
}

std::shared_ptr<PropertyParameter<double>>
CocoaEffectProperty::doublePropertyParameterForMedia(MediaConstPtr const& clip) {
    return aggregate<double>(clip);
}
std::shared_ptr<PropertyParameter<int>>
CocoaEffectProperty::intPropertyParameterForMedia(MediaConstPtr const& clip) {
    return aggregate<int>(clip);
}
std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
CocoaEffectProperty::colorPropertyParameterForMedia(MediaConstPtr const& clip) {
    return aggregate<VtMediaLib::Color>(clip);
}
std::shared_ptr<PropertyParameter<std::string>>
CocoaEffectProperty::stringPropertyParameterForMedia(MediaConstPtr const& clip) {
    return aggregate<std::string>(clip);
}

// aggregate hands the bin returned here to every parameter it creates; visual effects use the
// project's action bin, audio effects its audio action bin.
ActionBinPtr VisualEffectProperty::actionBin() const {
    return project()->actionBin();
}

ActionBinPtr AudioEffectProperty::actionBin() const {
    return project()->audioActionBin();
}

} // namespace VtEditor
