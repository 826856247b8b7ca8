// One slot of a polling ring: a sample, its time stamp and the full/empty handshake that passes the
// slot between the sampling thread and the writing thread. value and time belong to whichever side
// holds the slot.
#pragma once

#include "recorder/CaptureBuffer.h"
#include "vtbase/Object.h"

namespace KryCapture {

template <typename T> class Buffer : public VtBase::Object {
public:
    T value{};
    double time = 0;
    CaptureBuffer handshake;
};

} // namespace KryCapture
