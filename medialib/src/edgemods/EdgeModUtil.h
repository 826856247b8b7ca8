// Applying an owner's edge modifications to a double parameter's value, and
// writing them into the project document ("LeftEdgeMods", "RightEdgeMods",
// "EdgeMod"). Free functions without state; callers hold the project's read
// lock (or the write lock) while they run.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {

class EdgeModifiable;
class ParameterInterface;
class XMLOptions;

namespace EdgeModUtil {

// `range` is the owner's extent in whole ticks of its own time and `time` is in
// that same time. Groups are applied in the order of edgeModGroupNames, left
// edge before right edge; per list only the first modification of `parameter` runs.
double doubleParametricTransform(EdgeModifiable const* owner, Range<long long> const& range,
                                 std::shared_ptr<ParameterInterface const> const& parameter, double value,
                                 SafeRational time);

// Only sides whose lists hold modifications are written; lengths are the
// effective ones.
void printEdgeModsXML(EdgeModifiable const* owner, XMLOptions& options, int indent);

} // namespace EdgeModUtil

} // namespace VtMediaLib
