// The base of the audio inputs: the format the input delivers (sample rate, channels, bits per
// sample, format code) and its one audio capture handler (retained). Set up on the Recorder's
// thread before recording; the fields are read by the input's threads and its handlers.
#pragma once

#include "recorder/AudioCaptureHandler.h"
#include "recorder/MediaInput.h"
#include "vtbase/ObjectRef.h"

#include <string>

namespace KryCapture {

class AudioInput : public MediaInput {
public:
    AudioInput(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample, uint32_t format);
    ~AudioInput() override;

    // Throws KryException for a null handler; a new one is retained, the old one released.
    void setCaptureHandler(AudioCaptureHandler* handler);
    void getCaptureHandlers(std::set<CaptureHandler*>* handlers) override;
    // The input's unique id, under which levels are measured.
    virtual std::string getUid() const = 0;

    uint32_t sampleRate;
    uint32_t channels;
    uint32_t bitsPerSample;
    uint32_t format;

protected:
    VtBase::ObjectRef<AudioCaptureHandler> captureHandler;
};

} // namespace KryCapture
