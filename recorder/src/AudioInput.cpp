/*
 * Stores the delivered format unchecked and holds the handler, which stays empty until
 * setCaptureHandler succeeds.
 */
#include "recorder/AudioInput.h"

#include "vtbase/KryException.h"

namespace KryCapture {

AudioInput::AudioInput(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample, uint32_t format)
    : sampleRate(sampleRate), channels(channels), bitsPerSample(bitsPerSample), format(format) {}

AudioInput::~AudioInput() = default;

void AudioInput::setCaptureHandler(AudioCaptureHandler* handler) {
    // Checked before the assignment, so a rejected null leaves the previous handler in place.
    if (handler == nullptr)
        throw VtBase::KryException("Setting MediaInput's capture handler to NULL.");
    captureHandler = VtBase::ObjectRef<AudioCaptureHandler>::retain(handler);
}

void AudioInput::getCaptureHandlers(std::set<CaptureHandler*>* handlers) {
    // Without a handler the set stays untouched; a handler already in it is not added twice.
    if (captureHandler)
        handlers->insert(captureHandler.get());
}

} // namespace KryCapture
