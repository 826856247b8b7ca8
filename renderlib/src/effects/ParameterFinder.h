// Finds an owner's parameter of one value type by name: empty when the owner has no parameter of
// that name or has it with another value type.
#pragma once

#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"

#include <memory>
#include <string>

namespace VtRenderLib {

template <class T> class ParameterFinder {
public:
    static std::shared_ptr<VtMediaLib::Parameter<T> const>
    findParamWithName(VtMediaLib::Parametric const* owner, std::string const& name) {
        if (!owner)
            return nullptr;
        return std::dynamic_pointer_cast<VtMediaLib::Parameter<T> const>(owner->paramWithName(name));
    }
};

} // namespace VtRenderLib
