// The time scale of a parameter owner: the factor by which the owner's time runs
// against the time of its parameters. Pure interface; owners implement it and
// parameters keep a non-owning pointer to it. Called from any reading thread.
#pragma once

#include "medialib/datatypes/SafeRational.h"

namespace VtMediaLib {

class Scalable {
public:
    virtual ~Scalable() = default;

    virtual SafeRational rationalScalar() const = 0;
};

} // namespace VtMediaLib
