// Turns an effect definition into live parameters: one per parameter
// definition, typed by its type name, each starting with one keyframe at time
// 0. Stateless; called while a generic effect is being built, on that thread.
#pragma once

#include "medialib/datatypes/ThreadSafe.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class EffectDef;
class ParameterInterface;
class Scalable;

class ParamGenerator {
public:
    using ParameterMap = std::map<std::string, std::shared_ptr<ParameterInterface>>;

    ParamGenerator() = delete;

    // Stores each parameter under its definition's name, replacing an entry of
    // that name; unknown type names and "data" store an empty pointer. A default
    // of the wrong kind throws std::bad_any_cast, leaving the earlier entries.
    // Throws VtMediaLibException before making anything when the project is gone.
    static void genParameters(EffectDef const& def, std::weak_ptr<const ThreadSafe> lockHolder,
                              ParameterMap* parameters, Scalable* scalable);
};

} // namespace VtMediaLib
