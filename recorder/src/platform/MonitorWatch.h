// Watches the sound server's source that system audio reads, the default sink's monitor: it is lost
// when its sink goes away or the server ends. (The server would otherwise move the recording onto
// another source, such as a microphone, without a word.) Made and read on the input's threads; the
// server's notices arrive on a thread of the watch's own.
#pragma once

#include <memory>

namespace KryCapture::platform {

class MonitorWatch {
public:
    MonitorWatch();
    ~MonitorWatch();
    MonitorWatch(MonitorWatch const&) = delete;
    MonitorWatch& operator=(MonitorWatch const&) = delete;

    // False when the server could not be reached or has no default sink.
    bool watching() const;
    bool sourceLost() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
