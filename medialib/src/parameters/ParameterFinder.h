// Finds a typed parameter of a parameter owner by its name. `findParameterPairOnMedia` also looks at
// a clip's effects and drawing; it stands above this folder and is defined by the libraries that
// use it (the action layer defines it for doubles).
#pragma once

#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/ParametricHolder.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class Media;

template <class T> class ParameterFinder {
public:
    // The owner's parameter of that name when it is a Parameter<T>; empty otherwise.
    static std::shared_ptr<Parameter<T> const> findParamWithName(Parametric const* owner,
                                                                 std::string const& name) {
        if (!owner)
            return {};
        return std::dynamic_pointer_cast<Parameter<T> const>(owner->paramWithName(name));
    }

    // The owner (the clip, one of its effects or a node of its drawing) and the parameter of that
    // name; both empty when none has it.
    static std::pair<ParametricHolder, std::shared_ptr<Parameter<T> const>>
    findParameterPairOnMedia(std::shared_ptr<Media const> const& media, std::string const& name);
};

} // namespace VtMediaLib
