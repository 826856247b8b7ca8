// Root class of the model's objects and values. It carries no state; copying
// copies nothing. Subclasses say who owns them and which threads may call.
#pragma once

#include <string>

namespace VtMediaLib {

class VtObject {
public:
    VtObject() = default;
    VtObject(VtObject const&) = default;
    VtObject& operator=(VtObject const&) = default;
    virtual ~VtObject() = default;

    // A text describing the object for diagnostics; empty unless overridden.
    virtual std::string description() const;
};

} // namespace VtMediaLib
