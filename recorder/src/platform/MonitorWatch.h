// Watches the sound server for the audio inputs: the source that system audio reads (the default
// sink's monitor), which is lost when its sink goes away or the server ends (the server would
// otherwise move the recording onto another source, such as a microphone, without a word); sources
// that go away; and changes of the default sink. Made and read on the input's threads; the server's
// notices arrive on a thread of the watch's own.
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
    // Whether a source went away since the last call.
    bool takeSourceRemoved();
    // Whether the default sink changed since the last call.
    bool takeDefaultSinkChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
