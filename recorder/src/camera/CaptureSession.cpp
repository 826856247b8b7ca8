#include "recorder/camera/CaptureSession.h"

#include <algorithm>

namespace KryCapture {

void CaptureSession::addCamera(platform::CameraDevice* camera, int width, int height,
                               platform::CameraDevice::FrameFunction frames,
                               platform::CameraDevice::EndFunction ended) {
    m_entries.push_back({camera, width, height, std::move(frames), std::move(ended)});
    if (m_running)
        camera->startRunning(width, height, m_entries.back().frames, m_entries.back().ended);
}

void CaptureSession::removeCamera(platform::CameraDevice* camera) {
    camera->stopRunning();
    std::erase_if(m_entries, [camera](Entry const& entry) { return entry.camera == camera; });
}

void CaptureSession::startRunning() {
    m_running = true;
    for (Entry const& entry : m_entries)
        entry.camera->startRunning(entry.width, entry.height, entry.frames, entry.ended);
}

void CaptureSession::stopRunning() {
    m_running = false;
    for (Entry const& entry : m_entries)
        entry.camera->stopRunning();
}

} // namespace KryCapture
