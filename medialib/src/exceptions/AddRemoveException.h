// Adding or removing a timeline's mixer or track that is missing or already there.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

class AddRemoveException : public VtMediaLibException {
public:
    explicit AddRemoveException(std::string const& message) : VtMediaLibException(message) {}
};

} // namespace VtMediaLib
