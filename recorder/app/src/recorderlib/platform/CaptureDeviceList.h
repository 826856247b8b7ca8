// The platform's capture devices behind the recorder library's device lists: sound inputs through
// PortAudio (over ALSA and its PulseAudio plugin) and cameras through Video4Linux2. Each call reads
// the current devices; any thread may call.
#pragma once

#include <string>
#include <vector>

namespace RecorderLib::platform {

struct CaptureDevice {
    // The name a capture input opens the device by.
    std::string uniqueId;
    std::string displayName;
};

// Devices with at least one input channel, in PortAudio's order; empty when PortAudio has none.
std::vector<CaptureDevice> soundInputDevices();
// The default input device; empty names when there is none.
CaptureDevice defaultSoundInputDevice();

// The /dev/video* nodes that capture video, by node name; the display name is the driver's card name.
std::vector<CaptureDevice> videoInputDevices();

} // namespace RecorderLib::platform
