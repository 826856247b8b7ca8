/*
 * Builds the list of edge modifications that fade an effect's parameters at its start or end. Two
 * tables keyed by effect name drive it: one lists parameters that fade from or to nothing, the
 * other pairs a parameter with the value it fades from or to. Both edges run through one template
 * and differ only in the fade functions they pass, so a table entry applies to the start and the
 * end alike.
 */
#include "editor/core/timeline/EffectEasingManager.h"

#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/parameters/ParameterFinder.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VtEditor {

namespace {

using VtMediaLib::EffectDef;

// The parameters that fade from or to nothing.
std::map<std::string, std::vector<std::string>> const& fadeParameterNamesForEffectName() {
    static std::map<std::string, std::vector<std::string>> const table = {
        {EffectDef::colorizeEffectName, {"amount"}},
        {EffectDef::colorAdjustmentEffectName, {"brightness"}},
        {EffectDef::dropShadowEffectName, {"opacity"}},
        {EffectDef::glowEffectName, {"intensity", "radius"}},
        {EffectDef::sepiaEffectName, {"intensity"}},
        {EffectDef::reflectionEffectName, {"opacity"}},
        {EffectDef::windowSpotlightEffectName, {"blur"}},
        {EffectDef::cursorHilightEffectName, {"color-alpha"}},
        {EffectDef::cursorMagnifyEffectName, {"border-width", "radius"}},
        {EffectDef::pitchEffectName, {"pitch"}},
        {EffectDef::noiseReductionEffectName, {"denoiserAmount"}},
    };
    return table;
}

// The parameters that fade from or to a fixed value.
std::map<std::string, std::vector<std::pair<std::string, double>>> const& fadeValueParametersForEffectName() {
    static std::map<std::string, std::vector<std::pair<std::string, double>>> const table = {
        {EffectDef::colorAdjustmentEffectName, {{"contrast", 1.0}, {"saturation", 1.0}}},
        {EffectDef::windowSpotlightEffectName, {{"zoomUp", 1.0}, {"opacity", 1.0}}},
        {EffectDef::cursorMagnifyEffectName, {{"zoom-level", 100.0}}},
        {EffectDef::cursorSpotlightEffectName, {{"background-opacity", 1.0}, {"background-saturation", 1.0}}},
    };
    return table;
}

// Fade must be default-constructible and FadeValue constructible from a double. The tables are
// looked up independently, so a kind may be in both, in one or in neither. Colour adjustment, for
// example, yields brightness from the first table, then contrast and saturation with 1.0 from the
// second.
template <class Fade, class FadeValue>
EffectEasingManager::Modifications modifiers(VtMediaLib::Effect const& effect) {
    EffectEasingManager::Modifications result;
    // The search is for parameters of type double, and a null result is skipped, so no entry in
    // the list carries a null parameter.
    auto add = [&](std::string const& name, VtMediaLib::EdgeModFunc const& func) {
        if (auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(&effect, name))
            result.emplace_back(parameter, func);
    };
    std::string const kind = effect.name();
    auto const& faded = fadeParameterNamesForEffectName();
    if (auto const found = faded.find(kind); found != faded.end()) {
        for (auto const& name : found->second)
            add(name, Fade());
    }
    // Runs even when the first lookup matched; cursor magnify needs both, for its border width and
    // radius and then for its zoom level with 100.0.
    auto const& fixed = fadeValueParametersForEffectName();
    if (auto const found = fixed.find(kind); found != fixed.end()) {
        for (auto const& [name, value] : found->second)
            add(name, FadeValue(value));
    }
    return result;
}

} // namespace

// The effect is dereferenced without a check, here and for the right edge, so callers must pass a
// non-null pointer.
EffectEasingManager::Modifications
EffectEasingManager::leftEdgeModifiersForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    return modifiers<VtMediaLib::FadeInFunc, VtMediaLib::FadeFromValueFunc>(*effect);
}

EffectEasingManager::Modifications
EffectEasingManager::rightEdgeModifiersForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    return modifiers<VtMediaLib::FadeOutFunc, VtMediaLib::FadeToValueFunc>(*effect);
}

} // namespace VtEditor
