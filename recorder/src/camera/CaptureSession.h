// The capture session the camera inputs share: the cameras added to it start and stop delivering
// together, each at its own picture size into its own frame function. The owner makes it and hands it
// to its inputs, which keep a reference. Add, remove, start and stop from the owner's thread.
#pragma once

#include "recorder/platform/CameraDevice.h"
#include "vtbase/Object.h"

#include <mutex>
#include <vector>

namespace KryCapture {

class CaptureSession : public VtBase::Object {
public:
    void addCamera(platform::CameraDevice* camera, int width, int height,
                   platform::CameraDevice::FrameFunction frames, platform::CameraDevice::EndFunction ended);
    void removeCamera(platform::CameraDevice* camera);
    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }

private:
    struct Entry {
        platform::CameraDevice* camera;
        int width;
        int height;
        platform::CameraDevice::FrameFunction frames;
        platform::CameraDevice::EndFunction ended;
    };
    std::vector<Entry> m_entries;
    bool m_running = false;
};

} // namespace KryCapture
