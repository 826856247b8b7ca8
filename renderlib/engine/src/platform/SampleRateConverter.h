// Conversion between linear PCM formats (sample rate, channel count, 16-bit integer or 32-bit float,
// interleaved or not) with libswresample, for the format converter unit. Holds the samples that the
// conversion has not yet handed out. One thread at a time.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <memory>

namespace VtRenderLib::platform {

class SampleRateConverter {
public:
    // Throws VtRenderLibException with libswresample's reason when the pair cannot be converted.
    SampleRateConverter(AudioSiphon::AudioStreamBasicDescription const& from,
                        AudioSiphon::AudioStreamBasicDescription const& to);
    ~SampleRateConverter();
    SampleRateConverter(SampleRateConverter const&) = delete;
    SampleRateConverter& operator=(SampleRateConverter const&) = delete;

    // Converts `frames` input frames (null input drains nothing new) and writes at most `capacity`
    // output frames into the list from frame `offset` on; returns the frames written.
    std::uint32_t convert(AudioSiphon::AudioBufferList const* input, std::uint32_t frames,
                          AudioSiphon::AudioBufferList* output, std::uint32_t offset, std::uint32_t capacity);
    // Input frames that would make about `outputFrames` more output frames.
    std::uint32_t inputFramesFor(std::uint32_t outputFrames) const;
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib::platform
