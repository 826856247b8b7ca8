// Rebuilds a source owner's edge modifications on its copy, each bound to the
// copy's parameter of the same name, with every group's lengths. Free functions
// without state, run inside the clone operation under the source's read lock.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
class Parametric;
template <class T> class Parameter;

namespace EdgeModCloneUtil {

// The first double parameter of that name in the owner's parameter order; for
// a callout without one, the first of that name in its drawing (node first,
// then its subtree in order); else an empty pointer.
std::shared_ptr<Parameter<double> const> findDoubleParamWithName(Parametric const* owner,
                                                                 std::string const& name);

// The store refuses a modification whose parameter the copy lacks ("trying to
// add an edge mod with a null parameter "); those added before stay.
void setupLeftMods(EdgeModifiable* target, Parametric const* targetParameters, EdgeModifiable const* source);
void setupRightMods(EdgeModifiable* target, Parametric const* targetParameters, EdgeModifiable const* source);

} // namespace EdgeModCloneUtil

} // namespace VtMediaLib
