// An audio input whose buffers the test hands to the handlers itself: a test controls exactly which
// bytes arrive and when, which no device input can promise. Header only: the tests that use it link
// the capture engine.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "recorder/AudioInput.h"

#include <cstdint>
#include <string>

namespace KryCaptureTest {

class HandFedInput : public KryCapture::AudioInput {
public:
    // Two channels of 32-bit float at 44.1 kHz unless told otherwise.
    HandFedInput(uint32_t channels = 2, uint32_t rate = 44100, uint32_t bits = 32,
                 uint32_t format = VtRenderLib::fourCharCode("lpcm"))
        : AudioInput(channels, rate, bits, format) {}
    void prepareCapture() override {}
    void startCapture() override {}
    void pauseCapture() override {}
    void unpauseCapture() override {}
    void stopCapture() override {}
    int32_t state() const override { return 1; }
    char const* name() const override { return "HandFedInput"; }
    std::string getUid() const override { return "hand-fed"; }
};

} // namespace KryCaptureTest
