// A cache of clips' effects for one pass of the inspector over the selection, so that the model is
// asked once per clip. Only valid while the model does not change: its owner clears or drops it at
// the end of the pass. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Effect;
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractCachedProjectState {
public:
    virtual ~AbstractCachedProjectState() = default;
    virtual std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) = 0;
    virtual void clear() = 0;
};

class CachedProjectState : public AbstractCachedProjectState {
public:
    // The clip's effects, asked of the model on the first call for the clip after a clear.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    // Drops the references to the clips and their effects.
    void clear() override { m_effects.clear(); }

private:
    std::map<std::shared_ptr<VtMediaLib::Media const>, std::vector<std::shared_ptr<VtMediaLib::Effect const>>>
        m_effects;
};

} // namespace VtEditor
