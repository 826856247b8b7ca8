#include "recorder/AudioInput.h"

#include "vtbase/KryException.h"

namespace KryCapture {

AudioInput::AudioInput(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample, uint32_t format)
    : sampleRate(sampleRate), channels(channels), bitsPerSample(bitsPerSample), format(format) {}

AudioInput::~AudioInput() {
    if (captureHandler != nullptr)
        captureHandler->release();
}

void AudioInput::setCaptureHandler(AudioCaptureHandler* handler) {
    if (handler == nullptr)
        throw VtBase::KryException("Setting MediaInput's capture handler to NULL.");
    if (handler == captureHandler)
        return;
    handler->retain();
    if (captureHandler != nullptr)
        captureHandler->release();
    captureHandler = handler;
}

void AudioInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    if (captureHandler != nullptr)
        handlers->insert(captureHandler);
}

} // namespace KryCapture
