/*
 * Steers a PortAudio input stream to a PulseAudio monitor through an environment variable, then
 * gates its sound with a flag. prepareCapture() clears the flag and starts the stream if the state
 * is 0; beginCapture() starts it only if that has not happened, then begins the timing, raises the
 * flag and starts the writer. Pausing and resuming leave the stream alone and change the flag and
 * the state.
 */
#include "recorder/platform/SystemAudioInput.h"

#include "moviewriter/MovieTypes.h"
#include "vtbase/platform/PortAudioSession.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <portaudio.h>
#include <string>

namespace KryCapture {

namespace {

// The PulseAudio plugin reads its source from the environment when a stream connects; the monitor
// of the default sink is asked for only while our stream opens.
std::mutex sourceMutex;

class MonitorSource {
public:
    MonitorSource() : m_lock(sourceMutex) {
        if (char const* previous = std::getenv("PULSE_SOURCE"))
            m_previous = previous;
        setenv("PULSE_SOURCE", "@DEFAULT_MONITOR@", 1);
    }
    // The body runs before m_lock is released, so the old value is back before another
    // MonitorSource can read it.
    ~MonitorSource() {
        if (m_previous)
            setenv("PULSE_SOURCE", m_previous->c_str(), 1);
        else
            unsetenv("PULSE_SOURCE");
    }

private:
    std::lock_guard<std::mutex> m_lock;
    // Empty when the variable was unset, which is kept apart from one set to an empty string.
    std::optional<std::string> m_previous;
};

} // namespace

int32_t SystemAudioInput::findCaptureDevice() {
    VtBase::platform::initialisePortAudio();
    int32_t found = -1;
    int32_t const count = Pa_GetDeviceCount();
    for (int32_t i = 0; i < count; ++i) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(i);
        // The search goes on after a match: with fitting devices at 3 and 7, the result is 7.
        if (info != nullptr && std::string(info->name) == "pulse" && info->maxInputChannels >= 2)
            found = i;
    }
    Pa_Terminate();
    return found;
}

SystemAudioInput::SystemAudioInput()
    : PortAudioInput(findCaptureDevice(), 2, 44100, 32, VtRenderLib::fourCharCode("lpcm")) {
    callbackState()->systemAudio = true;
}

bool SystemAudioInput::openStream() {
    // Must outlive the call below, since the source is read while the stream connects.
    MonitorSource monitor;
    return openStreamOn(deviceIndex(), 2, 44100.0);
}

bool SystemAudioInput::deviceLost() {
    return serverWatch() != nullptr && serverWatch()->sourceLost();
}

void SystemAudioInput::prepareCapture() {
    m_savedOutputDevice = Pa_GetDefaultOutputDevice();
    // Sound before the start is read and let go.
    callbackState()->recording = false;
    PortAudioInput::prepareCapture();
    m_streamRunning = false;
    if (state() == 0) {
        startStream();
        m_streamRunning = true;
    }
}

void SystemAudioInput::startCapture() {
    PortAudioInput::startCapture();
}

void SystemAudioInput::beginCapture() {
    if (!m_streamRunning)
        startStream();
    m_streamRunning = true;
    beginTiming();
    callbackState()->recording = true;
    startWriter();
}

void SystemAudioInput::pauseCapture() {
    // State 4 is kept; going on would overwrite it with 2.
    if (state() == 4)
        return;
    callbackState()->recording = false;
    callbackState()->timeline->continueAtNextBuffer();
    setState(2);
}

void SystemAudioInput::unpauseCapture() {
    if (state() == 4)
        return;
    callbackState()->recording = true;
    setState(1);
}

void SystemAudioInput::stopCapture() {
    PortAudioInput::stopCapture();
    m_streamRunning = false;
}

} // namespace KryCapture
