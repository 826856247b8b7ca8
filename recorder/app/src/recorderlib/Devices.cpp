#include "recorderlib/Devices.h"

#include "recorderlib/platform/CaptureDeviceList.h"

#include <algorithm>
#include <cctype>

namespace RecorderLib {

namespace {

bool containsIgnoringCase(std::string const& text, std::string const& part) {
    auto const found = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return found != text.end();
}

} // namespace

bool isLoopbackDeviceName(string const& name) {
    // "Soundflower" is the loop-back driver of other desktops; the sound server's monitor sources
    // carry "monitor" in their names.
    return name.str().find("Soundflower") != std::string::npos || containsIgnoringCase(name.str(), "monitor");
}

void listAudioInputDevices(std::vector<AudioDevice>& devices) {
    devices.clear();
    for (platform::CaptureDevice const& device : platform::soundInputDevices()) {
        if (!isLoopbackDeviceName(device.displayName))
            devices.emplace_back(device.uniqueId, device.displayName);
    }
}

AudioDevice defaultAudioInputDevice() {
    platform::CaptureDevice const device = platform::defaultSoundInputDevice();
    return AudioDevice(device.displayName, device.displayName);
}

void audioSourcesOfDevice(AudioDevice const& device, std::vector<AudioSource>& sources) {
    sources.clear();
    // The device is matched by name, else the first input stands in; either way PortAudio names no
    // selectable source of a device, so the one entry carries the empty name.
    (void)device;
    if (platform::soundInputDevices().empty())
        return;
    sources.emplace_back(string(), 0);
}

void listVideoInputDevices(std::vector<VideoDevice>& devices) {
    devices.clear();
    for (platform::CaptureDevice const& device : platform::videoInputDevices())
        devices.emplace_back(device.uniqueId, device.displayName);
}

VideoDevice defaultVideoInputDevice() {
    std::vector<platform::CaptureDevice> const devices = platform::videoInputDevices();
    if (devices.empty())
        return VideoDevice();
    return VideoDevice(devices.front().displayName, devices.front().displayName);
}

} // namespace RecorderLib
