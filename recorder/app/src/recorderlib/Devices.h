// The capture devices of the machine as the recorder library lists them: microphones (never the
// sound server's loop-back sources, which only serve as system audio) and cameras. Each list is read
// fresh from the platform on every call; any thread may ask.
#pragma once

#include "recorderlib/String.h"

#include <cstdint>
#include <vector>

namespace RecorderLib {

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(string uniqueId, string displayName)
        : displayName(std::move(displayName)), uniqueId(std::move(uniqueId)) {}
    virtual ~AudioDevice() = default;

    string displayName;
    string uniqueId;
};

class VideoDevice {
public:
    VideoDevice() = default;
    VideoDevice(string uniqueId, string displayName)
        : displayName(std::move(displayName)), uniqueId(std::move(uniqueId)) {}
    virtual ~VideoDevice() = default;

    string displayName;
    string uniqueId;
};

class AudioSource {
public:
    AudioSource() = default;
    AudioSource(string displayName, int32_t number) : displayName(std::move(displayName)), number(number) {}
    virtual ~AudioSource() = default;

    string displayName;
    int32_t number = 0;
};

// Every device with input channels, in the platform's order, less the loop-back sources.
void listAudioInputDevices(std::vector<AudioDevice>& devices);
// Both fields hold the default input's name; both empty when there is no input device.
AudioDevice defaultAudioInputDevice();
// One entry naming the device's selected input source (empty when the platform names none); the
// device is matched by display name, else the first input device stands in; no entry without any.
void audioSourcesOfDevice(AudioDevice const& device, std::vector<AudioSource>& sources);

void listVideoInputDevices(std::vector<VideoDevice>& devices);
VideoDevice defaultVideoInputDevice();

// True for the devices that carry the computer's own sound rather than a microphone.
bool isLoopbackDeviceName(string const& name);

} // namespace RecorderLib
