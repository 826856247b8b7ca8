// A cache of clips' effects and of owners' parameters by name for one pass of the inspector over the
// selection, so that the model is asked once per clip or effect (the model builds an owner's whole
// parameter list for every by-name look-up). Only valid while the model does not change: its owner
// clears or drops it at the end of the pass, and at once when the project's history moves. Main thread
// only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VtMediaLib {
class Effect;
class Media;
class Parametric;
class ParameterInterface;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractCachedProjectState {
public:
    using ParameterPtr = std::shared_ptr<VtMediaLib::ParameterInterface const>;

    virtual ~AbstractCachedProjectState() = default;
    virtual std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) = 0;
    virtual void clear() = 0;
    // The owner's first parameter of that name, as the owner's paramWithName answers. Asks the model
    // each time; the cache below asks it once per owner.
    virtual ParameterPtr parameterWithName(VtMediaLib::Parametric const& owner, std::string const& name);
    // The first of the owner's parameters (the one a clip converts effect times through), or empty.
    virtual ParameterPtr firstParameter(VtMediaLib::Parametric const& owner);
};

class CachedProjectState : public AbstractCachedProjectState {
public:
    // The clip's effects, asked of the model on the first call for the clip after a clear.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    // The owner's parameter list is asked of the model on the first call for the owner after a clear.
    ParameterPtr parameterWithName(VtMediaLib::Parametric const& owner, std::string const& name) override;
    ParameterPtr firstParameter(VtMediaLib::Parametric const& owner) override;
    // Drops the references to the clips, their effects and parameters.
    void clear() override {
        m_effects.clear();
        m_parameters.clear();
    }

private:
    struct OwnerParameters {
        ParameterPtr first;
        // The first parameter of each name.
        std::unordered_map<std::string, ParameterPtr> byName;
    };
    OwnerParameters const& parametersOf(VtMediaLib::Parametric const& owner);

    std::map<std::shared_ptr<VtMediaLib::Media const>, std::vector<std::shared_ptr<VtMediaLib::Effect const>>>
        m_effects;
    // By the owner's address: the pass holds its owners (the selection's clips and their effects)
    // alive, and the cache is cleared before the model can change.
    std::unordered_map<VtMediaLib::Parametric const*, OwnerParameters> m_parameters;
};

} // namespace VtEditor
