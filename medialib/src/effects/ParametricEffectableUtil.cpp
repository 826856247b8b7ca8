/*
 * Collects the parameters of an owner's effects into one flat list by asking each effect for its
 * own list.
 */
#include "medialib/effects/ParametricEffectableUtil.h"

#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"

namespace VtMediaLib::ParametricEffectableUtil {

void addEffectablesParameters(Effectable const* effectable, Parametric::ParameterList* list) {
    int const count = effectable->numEffects();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Effect const> const effect = effectable->effectAtIndex(i);
        if (!effect)
            continue;
        // This list lives for one pass only, so its entries are copied into the caller's.
        auto const parameters = effect->parameterVector();
        list->insert(list->end(), parameters->begin(), parameters->end());
    }
}

} // namespace VtMediaLib::ParametricEffectableUtil
