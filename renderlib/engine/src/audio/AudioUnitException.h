// The rendering library's error for a failed audio-unit call: the message, " - " and the unit's
// status as a signed number. Thrown where effect units are set up; any thread may throw and copy it.
#pragma once

#include "engine/audio/CoreAudio.h"
#include "rendering/core/VtRenderLibException.h"

#include <string>

namespace VtRenderLib {

class AudioUnitException : public VtRenderLibException {
public:
    AudioUnitException(std::string const& message, OSStatus status)
        : VtRenderLibException(message + " - " + std::to_string(status)), m_status(status) {}

    OSStatus status() const { return m_status; }

private:
    OSStatus m_status;
};

} // namespace VtRenderLib
