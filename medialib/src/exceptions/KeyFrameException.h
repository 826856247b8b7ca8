// A keyframe operation or lookup that a parameter refuses at the given time.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/exceptions/VtMediaLibException.h"

namespace VtMediaLib {

class KeyFrameException : public VtMediaLibException {
public:
    // Message "Invalid KeyFrame operation at time " followed by the time's
    // text form, e.g. 1/2.
    explicit KeyFrameException(RationalTime const& time);

    RationalTime const& time() const { return m_time; }

private:
    RationalTime m_time;
};

} // namespace VtMediaLib
