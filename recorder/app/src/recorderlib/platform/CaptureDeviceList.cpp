#include "recorderlib/platform/CaptureDeviceList.h"

#include "vtbase/platform/PortAudioSession.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <linux/videodev2.h>
#include <portaudio.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace RecorderLib::platform {

namespace {

// Pa_Initialize and Pa_Terminate are counted by PortAudio, so nested users stay safe.
class PortAudioSession {
public:
    PortAudioSession() : m_ok(VtBase::platform::initialisePortAudio() == paNoError) {}
    ~PortAudioSession() {
        if (m_ok)
            Pa_Terminate();
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

CaptureDevice deviceAt(PaDeviceIndex index) {
    PaDeviceInfo const* info = Pa_GetDeviceInfo(index);
    if (info == nullptr || info->name == nullptr)
        return {};
    return {info->name, info->name};
}

} // namespace

std::vector<CaptureDevice> soundInputDevices() {
    std::vector<CaptureDevice> devices;
    PortAudioSession session;
    if (!session.ok())
        return devices;
    PaDeviceIndex const count = std::max<PaDeviceIndex>(Pa_GetDeviceCount(), 0);
    for (PaDeviceIndex i = 0; i < count; ++i) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(i);
        if (info != nullptr && info->maxInputChannels > 0)
            devices.push_back(deviceAt(i));
    }
    return devices;
}

CaptureDevice defaultSoundInputDevice() {
    PortAudioSession session;
    if (!session.ok())
        return {};
    PaDeviceIndex const index = Pa_GetDefaultInputDevice();
    if (index == paNoDevice)
        return {};
    return deviceAt(index);
}

std::vector<CaptureDevice> videoInputDevices() {
    std::vector<std::string> nodes;
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator("/dev", error)) {
        std::string const name = entry.path().filename().string();
        if (name.rfind("video", 0) == 0)
            nodes.push_back(entry.path().string());
    }
    std::sort(nodes.begin(), nodes.end());

    std::vector<CaptureDevice> devices;
    for (std::string const& node : nodes) {
        int const fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability capability{};
        bool const queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
        ::close(fd);
        if (!queried)
            continue;
        uint32_t const caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps
                                                                                    : capability.capabilities;
        if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0)
            continue;
        devices.push_back({node, reinterpret_cast<char const*>(capability.card)});
    }
    return devices;
}

} // namespace RecorderLib::platform
