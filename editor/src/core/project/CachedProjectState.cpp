#include "editor/core/project/CachedProjectState.h"

#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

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

} // namespace VtEditor
