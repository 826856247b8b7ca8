// Keeps a clip's effect render objects in step with its effect list: new effects get a render object
// (null for names without one), gone effects lose theirs. On the thread that builds the render graph.
#pragma once

#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Effect;
class Effectable;
} // namespace VtMediaLib

namespace VtRenderLib {

class AudioOutputter;
class QTRAudioEffect;

class QTREffectSyncer {
public:
    using EffectMap = std::map<std::shared_ptr<VtMediaLib::Effect const>, std::shared_ptr<QTRAudioEffect>>;

    // The number of entries made; each is appended to the list when one is given.
    static int syncAddedEffects(EffectMap& map,
                                std::shared_ptr<VtMediaLib::Effectable const> const& effectable,
                                AudioOutputter const& outputter,
                                std::list<std::shared_ptr<QTRAudioEffect>>* added);
    // The number of entries erased.
    static int syncDeletedEffects(EffectMap& map,
                                  std::shared_ptr<VtMediaLib::Effectable const> const& effectable);
    static bool effectableHasEffect(VtMediaLib::Effectable const& effectable,
                                    VtMediaLib::Effect const* effect);
};

} // namespace VtRenderLib
