// The copy protocol of the model: clone() hands back a new object that the
// caller owns; code that keeps clones goes through sharedClone. Interface
// without data; callers hold the project's read lock while they copy.
#pragma once

namespace VtMediaLib {

class Cloneable {
public:
    virtual ~Cloneable() = default;

    // A new copy, owned by the caller. Overrides narrow the result type.
    virtual Cloneable* clone() const = 0;
};

} // namespace VtMediaLib
