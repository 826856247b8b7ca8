// A synthetic mono track of random noise that counts its reads and never moves its read position, for
// measuring how often a cache spares a decode. Threads as for every FileReader.
#pragma once

#include "waveform/SyntheticMonoReader.h"

namespace VtWaveformLib {

class NoiseReader : public SyntheticMonoReader {
public:
    NoiseReader(std::string const& name, std::int64_t numSamples);

    // `count` values between -1 and 1 from the standard pseudo-random function.
    std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) override;

    std::int32_t numReadSamplesCalls() const { return m_numReadSamplesCalls; }

private:
    std::int32_t m_numReadSamplesCalls = 0;
};

} // namespace VtWaveformLib
