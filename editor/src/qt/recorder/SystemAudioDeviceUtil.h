// The system's audio output devices as the recorder control reads and changes them: the default
// output device, switching it, a device's output channels, name and volume, and a walk over every
// output device. Stands on the user's PulseAudio (or PipeWire) server: a device is a sink, named by
// its index + 1 so that 0 stays "none", and its name is the sink's description. Static; main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace VtEditor {

class SystemAudioDeviceUtil {
public:
    using Device = uint32_t;

    // 0 when the server has no default output, or cannot be asked.
    static Device getDefaultOutputDevice();
    static void switchOutputDevice(Device device);
    static uint32_t numOutputChannels(Device device);
    // Calls the function for each device with at least one output channel, in the server's order,
    // until it answers true; answers whether one did.
    static bool iterateOverOutputDevices(std::function<bool(Device)> const& function);
    static QString deviceName(Device device);
    // The volume (1.0 the full normal level), then the mute flag: muted exactly at volume 0. Errors
    // are ignored.
    static void setDeviceVolume(Device device, float volume);

    // The sink's own name (what the server's default is set by); empty for an unknown device.
    static QString sinkName(Device device);
};

} // namespace VtEditor
