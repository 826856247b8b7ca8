// The interface of a model object that owns attributes. No data; callers hold
// the project's read lock.
#pragma once

namespace VtMediaLib {

class Attributable {
public:
    virtual ~Attributable() = default;
    virtual int numAttributes() const = 0;
};

} // namespace VtMediaLib
