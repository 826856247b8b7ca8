#include "editor/core/project/CachedProjectState.h"

#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

AbstractCachedProjectState::ParameterPtr
AbstractCachedProjectState::parameterWithName(VtMediaLib::Parametric const& owner, std::string const& name) {
    return owner.paramWithName(name);
}

AbstractCachedProjectState::ParameterPtr
AbstractCachedProjectState::firstParameter(VtMediaLib::Parametric const& owner) {
    auto const parameters = owner.parameterVector();
    if (!parameters || parameters->empty())
        return {};
    return parameters->front();
}

std::vector<std::shared_ptr<VtMediaLib::Effect const>>
CachedProjectState::effectsForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    auto found = m_effects.find(clip);
    if (found == m_effects.end()) {
        auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
        found = m_effects
                    .emplace(clip, effectable ? effectable->allEffects()
                                              : std::vector<std::shared_ptr<VtMediaLib::Effect const>>())
                    .first;
    }
    return found->second;
}

CachedProjectState::OwnerParameters const& CachedProjectState::parametersOf(VtMediaLib::Parametric const& owner) {
    auto found = m_parameters.find(&owner);
    if (found != m_parameters.end())
        return found->second;
    OwnerParameters parameters;
    if (auto const list = owner.parameterVector()) {
        if (!list->empty())
            parameters.first = list->front();
        for (auto const& parameter : *list) {
            // The first of a name wins, as in paramWithName.
            if (parameter)
                parameters.byName.emplace(parameter->ident(), parameter);
        }
    }
    return m_parameters.emplace(&owner, std::move(parameters)).first->second;
}

AbstractCachedProjectState::ParameterPtr
CachedProjectState::parameterWithName(VtMediaLib::Parametric const& owner, std::string const& name) {
    auto const& byName = parametersOf(owner).byName;
    auto const found = byName.find(name);
    return found == byName.end() ? ParameterPtr() : found->second;
}

AbstractCachedProjectState::ParameterPtr CachedProjectState::firstParameter(VtMediaLib::Parametric const& owner) {
    return parametersOf(owner).first;
}

} // namespace VtEditor
