// Internal to the vector node utilities: the walks over plain node pointers.
// Walking a tree through counted handles would take and drop references on
// every parent passed, and a root that nobody counts yet would be deleted by
// the first handle let go; these never touch the counts.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/Parameter.h"

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {

class VectorNode;

namespace VectorNodeWalk {

void crawl(VectorNode const* node, std::function<void(VectorNode const*)> const& function);
std::shared_ptr<Parameter<double> const> findDoubleParameter(VectorNode const* node, std::string const& name);
// std::runtime_error "parameter not found" when the subtree has none.
double doubleValue(VectorNode const* node, std::string const& name, RationalTime t);

} // namespace VectorNodeWalk

} // namespace VtMediaLib
