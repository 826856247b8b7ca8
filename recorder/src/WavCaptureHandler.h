// Writes the audio of its inputs into a WAVE file (2 channels, 32-bit float, 44100 Hz), keeping the
// header up to date every two seconds of audio and taking part in the Recorder's two-step pause by
// holding what arrives until the pause time is known. The Recorder's thread drives the life cycle;
// audioEvent() comes from the inputs' write threads. A file that cannot be opened or written is
// reported once, as a KryException out of audioEvent() that names it, so that the input stops the
// recording; later audio is dropped.
#pragma once

#include "recorder/AudioCaptureHandler.h"

#include <memory>
#include <string>

namespace KryCapture {

class WavCaptureHandler : public AudioCaptureHandler {
public:
    explicit WavCaptureHandler(std::string path);
    ~WavCaptureHandler() override;

    void startCapture() override;
    void stoppingCapture() override {}
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override {}
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    void addInput(AudioInput* input) override;
    void audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void audioEvent(AudioInput*, int16_t const*, uint32_t, int32_t*, int32_t, int32_t,
                    VtRenderLib::SampleDescriptionHandle const&) override {}

    class WavCaptureHandlerImpl;

private:
    std::unique_ptr<WavCaptureHandlerImpl> m_impl;
};

} // namespace KryCapture
