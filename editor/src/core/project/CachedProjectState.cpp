/*
 * Looks up clips' effects, parameters, metadata and converted times, either straight from the
 * model (the abstract class) or through maps filled on first request (the cached class). Effects
 * are kept as two lists, one from allEffects and one from effectAtIndex, since callers may ask for
 * either. Maps keyed by a raw address also store the shared pointer, so the object cannot die and
 * its address cannot pass to another while the entry stands. Nothing here notices a change in the
 * model; entries stay as they were filled until clear().
 */
#include "editor/core/project/CachedProjectState.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

namespace {

// A null name takes every effect. A null clip, or one that is not Effectable, fails the cast and
// gives an empty list, as the loop condition tests the pointer first.
AbstractCachedProjectState::EffectList indexedEffectsNamed(AbstractCachedProjectState::MediaPtr const& clip,
                                                           std::string const* name) {
    AbstractCachedProjectState::EffectList found;
    auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    for (int i = 0; effectable && i < effectable->numEffects(); ++i) {
        auto effect = effectable->effectAtIndex(i);
        if (!name || effect->name() == *name)
            found.push_back(std::move(effect));
    }
    return found;
}

// Compares the names stored with the effects, so the model is not asked; several effects of one
// name all come back, in stored order.
template <typename Named>
AbstractCachedProjectState::EffectList cachedEffectsOfKind(Named const& named, std::string const& name) {
    AbstractCachedProjectState::EffectList found;
    for (auto const& [effectName, effect] : named) {
        if (effectName == name)
            found.push_back(effect);
    }
    return found;
}

} // namespace

AbstractCachedProjectState::EffectList AbstractCachedProjectState::effectsOfKind(MediaPtr const& clip,
                                                                                 std::string const& name) {
    EffectList found;
    // effectsForMedia returns its list by value, so moving effects out of it leaves a cached list
    // untouched.
    for (auto& effect : effectsForMedia(clip)) {
        if (effect->name() == name)
            found.push_back(std::move(effect));
    }
    return found;
}

AbstractCachedProjectState::EffectList
AbstractCachedProjectState::indexedEffectsOfKind(MediaPtr const& clip, std::string const& name) {
    return indexedEffectsNamed(clip, &name);
}

AbstractCachedProjectState::ParameterPtr
AbstractCachedProjectState::parameterWithName(OwnerPtr const& owner, std::string const& name) {
    return owner->paramWithName(name);
}

AbstractCachedProjectState::ParameterPtr AbstractCachedProjectState::firstParameter(OwnerPtr const& owner) {
    auto const parameters = owner->parameterVector();
    if (!parameters || parameters->empty())
        return {};
    return parameters->front();
}

VtMediaLib::SubProject const* AbstractCachedProjectState::metaDataOf(MediaPtr const& clip) {
    // The result is the clip itself seen as another type, so it must not be used after the clip is
    // gone.
    return dynamic_cast<VtMediaLib::SubProject const*>(clip.get());
}

std::optional<VtMediaLib::RationalTime> AbstractCachedProjectState::firstParameterTime(MediaPtr const& clip,
                                                                                       long long time) {
    // A virtual call: when the cached class runs this body, the parameter comes from its cache.
    auto const first = firstParameter(clip);
    if (!first)
        return std::nullopt;
    // Converts in two steps, from timeline time to the clip's parametric time, then to that of the
    // first parameter.
    return clip->toParameterTime(first, clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(time)));
}

std::optional<VtMediaLib::RationalTime> CachedProjectState::firstParameterTime(MediaPtr const& clip,
                                                                               long long time) {
    auto [found, made] = m_firstParameterTimes.try_emplace(clip.get());
    ConvertedTime& entry = found->second;
    // A new entry has time 0, so comparing times alone would take a first request for time 0 as
    // already converted and answer empty. Only one time is kept per clip: asking for 100, 200 and
    // 100 again converts three times.
    if (made || entry.time != time) {
        entry.clip = clip;
        entry.time = time;
        // Named with its class to run the base conversion; an unqualified call would come back to
        // this override and recurse.
        entry.converted = AbstractCachedProjectState::firstParameterTime(clip, time);
    }
    return entry.converted;
}

VtMediaLib::SubProject const* CachedProjectState::metaDataOf(MediaPtr const& clip) {
    auto found = m_metaData.find(clip.get());
    // A null answer is stored as well, so a clip without metadata is cast only once.
    if (found == m_metaData.end())
        found =
            m_metaData.emplace(clip.get(), std::make_pair(clip, AbstractCachedProjectState::metaDataOf(clip)))
                .first;
    return found->second.second;
}

AbstractCachedProjectState::EffectList CachedProjectState::effectsForMedia(MediaPtr const& clip) {
    auto found = m_effects.find(clip);
    if (found == m_effects.end()) {
        auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
        // A clip that is not Effectable gets an empty list in the map, so it too is found on the
        // next call.
        found = m_effects
                    .emplace(clip, effectable ? effectable->allEffects()
                                              : std::vector<std::shared_ptr<VtMediaLib::Effect const>>())
                    .first;
    }
    return found->second;
}

// Fills both lists at once, whichever is asked for first. The reference stays valid while other
// clips are added, since an unordered_map does not move its elements on growth, but clear() ends
// it.
CachedProjectState::NamedEffects const& CachedProjectState::namedEffectsOf(MediaPtr const& clip) {
    auto found = m_namedEffects.find(clip.get());
    if (found != m_namedEffects.end())
        return found->second;
    NamedEffects named;
    named.clip = clip;
    // Also fills m_effects for the clip; m_namedEffects is not touched until the finished record
    // goes in below.
    for (auto const& effect : effectsForMedia(clip))
        named.listed.emplace_back(effect->name(), effect);
    for (auto const& effect : indexedEffectsNamed(clip, nullptr))
        named.indexed.emplace_back(effect->name(), effect);
    return m_namedEffects.emplace(clip.get(), std::move(named)).first->second;
}

AbstractCachedProjectState::EffectList CachedProjectState::effectsOfKind(MediaPtr const& clip,
                                                                         std::string const& name) {
    return cachedEffectsOfKind(namedEffectsOf(clip).listed, name);
}

AbstractCachedProjectState::EffectList CachedProjectState::indexedEffectsOfKind(MediaPtr const& clip,
                                                                                std::string const& name) {
    return cachedEffectsOfKind(namedEffectsOf(clip).indexed, name);
}

// Builds the whole record on the first request, so a by-name look-up and firstParameter share one
// parameterVector call. An owner with no list gets an empty record, which is kept too.
CachedProjectState::OwnerParameters const& CachedProjectState::parametersOf(OwnerPtr const& owner) {
    auto found = m_parameters.find(owner.get());
    if (found != m_parameters.end())
        return found->second;
    OwnerParameters parameters;
    parameters.owner = owner;
    if (auto const list = owner->parameterVector()) {
        if (!list->empty())
            parameters.first = list->front();
        parameters.named.reserve(list->size());
        for (auto const& parameter : *list) {
            // Null entries are left out of the named list, as they have no ident to ask for.
            if (parameter)
                parameters.named.emplace_back(parameter->ident(), parameter);
        }
    }
    return m_parameters.emplace(owner.get(), std::move(parameters)).first->second;
}

// The first match wins: with idents "A", "B", "A", asking for "A" gives the first of the three. An
// unknown name gives an empty pointer.
AbstractCachedProjectState::ParameterPtr CachedProjectState::parameterWithName(OwnerPtr const& owner,
                                                                               std::string const& name) {
    for (auto const& [ident, parameter] : parametersOf(owner).named) {
        if (ident == name)
            return parameter;
    }
    return {};
}

AbstractCachedProjectState::ParameterPtr CachedProjectState::firstParameter(OwnerPtr const& owner) {
    return parametersOf(owner).first;
}

} // namespace VtEditor
