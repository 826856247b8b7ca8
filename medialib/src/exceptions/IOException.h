// A file that cannot be read or written (a media file without a loader, a truncated movie, ...).
// Its text is "IOException: " followed by the message. Thrown by value and caught by reference;
// any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

class IOException : public VtMediaLibException {
public:
    explicit IOException(std::string const& message) : VtMediaLibException("IOException: " + message) {}
};

} // namespace VtMediaLib
