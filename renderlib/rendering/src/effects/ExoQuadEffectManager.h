// Keeps one ExoQuadEffect per drop shadow and reflection of a clip and the list the quad drawing
// draws: the reflections first (the clip's later ones first), then the drop shadows in the
// clip's order. Owned by the clip renderer; attached to the clip for its whole life and updated
// when the clip notifies (under the project's write lock, never during a render).
#pragma once

#include "medialib/datatypes/Observer.h"

#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Effect;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class ExoQuadEffect;
class SharedCGLData;

class ExoQuadEffectManager : public VtMediaLib::Observer {
public:
    using EffectList = std::list<std::shared_ptr<ExoQuadEffect>>;

    ExoQuadEffectManager(std::shared_ptr<SharedCGLData> shared,
                         std::shared_ptr<VtMediaLib::VisualMedia const> clip);
    ~ExoQuadEffectManager() override;
    ExoQuadEffectManager(ExoQuadEffectManager const&) = delete;
    ExoQuadEffectManager& operator=(ExoQuadEffectManager const&) = delete;

    // Empty until an update found the clip's effect count changed.
    std::shared_ptr<EffectList> exoQuadEffectList() const { return m_list; }
    // Tells every listed effect, in list order.
    void effectSourceUpdated();
    // Rebuilds the list when the clip's number of effects changed; otherwise nothing.
    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<SharedCGLData> m_shared;
    std::map<std::shared_ptr<VtMediaLib::Effect const>, std::shared_ptr<ExoQuadEffect>> m_effects;
    std::shared_ptr<EffectList> m_list;
    int m_effectCount = 0;
};

} // namespace VtRenderLib
