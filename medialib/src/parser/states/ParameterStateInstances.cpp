/*
 * Holds the single compiled set of the parameter state templates.
 */
#include "medialib/parser/states/ParameterStateInstances.h"

namespace VtMediaLib {

// The empty argument removes extern, which turns each declaration in the header's list into an
// instantiation.
VT_FOR_PARAMETER_STATE_TYPES()

} // namespace VtMediaLib
