// A camera as the capture inputs see it, over libavdevice: a video4linux device (/dev/videoN, its
// unique id) or a test camera, a lavfi graph named in $VT_TEST_CAMERAS ("Name=graph", entries
// separated by ";"; the name is its unique id), opened by the same code. Once running, a thread of its
// own reads, decodes and converts every frame to BGRA of the asked size and hands it to the frame
// function with the frame's presentation time; a test camera delivers at its own frame rate. Open,
// start and stop from one thread; the frame function runs on the camera's thread.
#pragma once

#include "vtbase/PixelBuffer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace KryCapture::platform {

struct CameraDescription {
    std::string uniqueID;
    std::string localizedName;
};

class CameraDevice {
public:
    // The frame, and its presentation time and duration in seconds since the camera started.
    using FrameFunction =
        std::function<void(VtBase::PixelBufferRef const& frame, double time, double duration)>;
    // Called once when the camera stops delivering by itself (the device went away or failed).
    using EndFunction = std::function<void(std::string const& why)>;

    // The video4linux devices, then the test cameras.
    static std::vector<CameraDescription> devices();
    // The camera of that unique id, opened; none with `error` set when it cannot be opened.
    static std::unique_ptr<CameraDevice> open(std::string const& uniqueID, std::string* error);
    ~CameraDevice();
    CameraDevice(CameraDevice const&) = delete;
    CameraDevice& operator=(CameraDevice const&) = delete;

    std::string const& uniqueID() const { return m_description.uniqueID; }
    std::string const& localizedName() const { return m_description.localizedName; }
    int nativeWidth() const;
    int nativeHeight() const;
    double frameRate() const;

    // Frames of width x height from now on (a size of 0 takes the camera's own); nothing while it runs.
    void startRunning(int width, int height, FrameFunction frames, EndFunction ended = {});
    void stopRunning();
    bool isRunning() const { return m_running; }

private:
    struct Impl;
    explicit CameraDevice(std::unique_ptr<Impl> impl, CameraDescription description);
    void readLoop(int width, int height);

    std::unique_ptr<Impl> m_impl;
    CameraDescription m_description;
    FrameFunction m_frames;
    EndFunction m_ended;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    std::thread m_thread;
};

} // namespace KryCapture::platform
