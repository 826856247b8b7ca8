/*
 * Compares the map with the clip's list by effect identity, not by name or content. With entries
 * for A and B and a list of B and C, syncAddedEffects makes C and returns 1, then
 * syncDeletedEffects erases A and returns 1; B keeps its render object and the state in it.
 */
#include "engine/audio/QTREffectSyncer.h"

#include "engine/audio/QTRAudioEffect.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"

#include <vector>

namespace VtRenderLib {

int QTREffectSyncer::syncAddedEffects(EffectMap& map,
                                      std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                                      AudioOutputter const& outputter,
                                      std::list<std::shared_ptr<QTRAudioEffect>>* added) {
    int count = 0;
    int const n = effectable->numEffects();
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<VtMediaLib::Effect const> const effect = effectable->effectAtIndex(i);
        if (map.count(effect))
            continue;
        auto made = QTRAudioEffect::create(effect, effectable, outputter);
        // A null result is stored and counted too, so that create() is not tried again for this
        // effect at every sync.
        map[effect] = made;
        if (added)
            added->push_back(made);
        ++count;
    }
    return count;
}

int QTREffectSyncer::syncDeletedEffects(EffectMap& map,
                                        std::shared_ptr<VtMediaLib::Effectable const> const& effectable) {
    // Collected first, since erasing an entry inside the range loop would invalidate the iterator
    // it stands on.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> gone;
    for (auto const& entry : map) {
        if (!effectableHasEffect(*effectable, entry.first.get()))
            gone.push_back(entry.first);
    }
    for (auto const& effect : gone)
        map.erase(effect);
    return static_cast<int>(gone.size());
}

bool QTREffectSyncer::effectableHasEffect(VtMediaLib::Effectable const& effectable,
                                          VtMediaLib::Effect const* effect) {
    int const n = effectable.numEffects();
    for (int i = 0; i < n; ++i) {
        if (effectable.effectAtIndex(i).get() == effect)
            return true;
    }
    return false;
}

} // namespace VtRenderLib
