// The sound the computer itself plays: the default PulseAudio sink's monitor, read through the
// PortAudio device of the PulseAudio plugin as 2 channels of float samples at 44100 Hz. The default
// output is left as it is and nothing is played through (it would feed back into the monitor). The
// stream keeps running through a pause; nothing is recorded meanwhile. Losing the monitor (its sink
// unloaded, the server gone) ends the capture through the error observers; a new default sink is
// reported with "%deviceChanged" and the capture goes on reading the monitor it started with. The
// stream already runs from the prepare, its sound taken only from the start: a busy sound server can
// take seconds to deliver a new stream's first sound. Life-cycle calls come from the Recorder's thread.
#pragma once

#include "recorder/platform/PortAudioInput.h"

namespace KryCapture {

class SystemAudioInput : public PortAudioInput {
public:
    // Throws SetupException "invalid rtaudio device id" when there is no such device.
    SystemAudioInput();

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    void stopCapture() override;
    char const* name() const override { return "SystemAudioInput"; }

    // The PortAudio index of the PulseAudio plugin's device; -1 when there is none.
    static int32_t findCaptureDevice();

protected:
    bool openStream() override;
    bool deviceLost() override;
    bool reportsDeviceRemoval() const override { return false; }
    bool reportsOutputChange() const override { return true; }
    void beginCapture() override;

private:
    int32_t m_savedOutputDevice = -1;
    bool m_streamRunning = false;
};

} // namespace KryCapture
