// A cache of clips' effects and of owners' parameters by name for the inspector's passes over the
// selection, so that the model is asked once per clip or effect (the model builds an owner's whole
// parameter list for every by-name look-up). It holds nothing that depends on the selection or the
// playhead, and is only valid while the model does not change: its owner clears it when the project's
// history moves (the properties controller keeps it from pass to pass until then; an edit's own copy
// lives for the edit). Main thread only.
#pragma once

#include "medialib/datatypes/RationalTime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Effect;
class Media;
class Parametric;
class ParameterInterface;
class SubProject;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractCachedProjectState {
public:
    using ParameterPtr = std::shared_ptr<VtMediaLib::ParameterInterface const>;
    using OwnerPtr = std::shared_ptr<VtMediaLib::Parametric const>;

    using EffectList = std::vector<std::shared_ptr<VtMediaLib::Effect const>>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    virtual ~AbstractCachedProjectState() = default;
    virtual EffectList effectsForMedia(MediaPtr const& clip) = 0;
    virtual void clear() = 0;
    // The effects of effectsForMedia with that name, in order.
    virtual EffectList effectsOfKind(MediaPtr const& clip, std::string const& name);
    // The clip's effects by index (effectAtIndex) with that name, in order.
    virtual EffectList indexedEffectsOfKind(MediaPtr const& clip, std::string const& name);
    // The owner's first parameter of that name, as the owner's paramWithName answers. Asks the model
    // each time; the cache below asks it once per owner.
    virtual ParameterPtr parameterWithName(OwnerPtr const& owner, std::string const& name);
    // The first of the owner's parameters (the one a clip converts effect times through), or empty.
    virtual ParameterPtr firstParameter(OwnerPtr const& owner);
    // The clip's metadata holder, or null.
    virtual VtMediaLib::SubProject const* metaDataOf(MediaPtr const& clip);
    // A timeline time in the time of the clip's first parameter (where effect ranges are compared);
    // empty for a clip without parameters.
    virtual std::optional<VtMediaLib::RationalTime> firstParameterTime(MediaPtr const& clip, long long time);
};

class CachedProjectState : public AbstractCachedProjectState {
public:
    // The clip's effects, asked of the model on the first call for the clip after a clear.
    EffectList effectsForMedia(MediaPtr const& clip) override;
    // The effects' names are asked of the model once per clip after a clear.
    EffectList effectsOfKind(MediaPtr const& clip, std::string const& name) override;
    EffectList indexedEffectsOfKind(MediaPtr const& clip, std::string const& name) override;
    // The owner's parameter list is asked of the model on the first call for the owner after a clear.
    ParameterPtr parameterWithName(OwnerPtr const& owner, std::string const& name) override;
    ParameterPtr firstParameter(OwnerPtr const& owner) override;
    VtMediaLib::SubProject const* metaDataOf(MediaPtr const& clip) override;
    // The last time converted for each clip is kept.
    std::optional<VtMediaLib::RationalTime> firstParameterTime(MediaPtr const& clip, long long time) override;
    // Drops the references to the clips, their effects and parameters.
    void clear() override {
        m_effects.clear();
        m_namedEffects.clear();
        m_parameters.clear();
        m_metaData.clear();
        m_firstParameterTimes.clear();
    }

private:
    struct OwnerParameters {
        OwnerPtr owner;
        // The owner's parameters with their names, in the owner's order; a look-up takes the first of
        // the name, as paramWithName does. Owners have a few dozen parameters at most.
        std::vector<std::pair<std::string, ParameterPtr>> named;
        ParameterPtr first;
    };
    OwnerParameters const& parametersOf(OwnerPtr const& owner);
    struct NamedEffects {
        MediaPtr clip;
        std::vector<std::pair<std::string, std::shared_ptr<VtMediaLib::Effect const>>> listed;
        std::vector<std::pair<std::string, std::shared_ptr<VtMediaLib::Effect const>>> indexed;
    };
    NamedEffects const& namedEffectsOf(MediaPtr const& clip);

    std::map<std::shared_ptr<VtMediaLib::Media const>, std::vector<std::shared_ptr<VtMediaLib::Effect const>>>
        m_effects;
    // By the owner's address; each entry holds its owner and its clip.
    std::unordered_map<VtMediaLib::Parametric const*, OwnerParameters> m_parameters;
    std::unordered_map<VtMediaLib::Media const*, NamedEffects> m_namedEffects;
    // Each with its clip.
    std::unordered_map<VtMediaLib::Media const*, std::pair<MediaPtr, VtMediaLib::SubProject const*>>
        m_metaData;
    struct ConvertedTime {
        MediaPtr clip;
        long long time = 0;
        std::optional<VtMediaLib::RationalTime> converted;
    };
    std::unordered_map<VtMediaLib::Media const*, ConvertedTime> m_firstParameterTimes;
};

} // namespace VtEditor
