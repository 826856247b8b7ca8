// For owners that are both Parametric and Effectable (clips, tracks, mixers): gathers the parameters
// of their effects, as Parametric::addVectorParamToParameters does for a vector parameter. Called by
// whoever reads the owner, which holds the project's read lock through the list it fills.
#pragma once

#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

class Effectable;

namespace ParametricEffectableUtil {

// Appends the parameters of every effect, effect by effect from position 0 and in each effect's own
// order, after what the list holds. An empty position in the list of effects adds nothing.
void addEffectablesParameters(Effectable const* effectable, Parametric::ParameterList* list);

} // namespace ParametricEffectableUtil
} // namespace VtMediaLib
