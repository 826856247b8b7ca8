// A clip or track of a kind that its container does not accept.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>
#include <utility>

namespace VtMediaLib {

class TypeException : public VtMediaLibException {
public:
    explicit TypeException(std::string message) : VtMediaLibException(std::move(message)) {}
};

} // namespace VtMediaLib
