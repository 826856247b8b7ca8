// A synthetic mono track of random noise that counts its reads and never moves its read position, for
// measuring how often a cache spares a decode. Threads as for every FileReader.
#pragma once

#include "waveform/FileReader.h"

namespace VtWaveformLib {

class NoiseReader : public FileReader {
public:
    NoiseReader(std::string const& name, std::int64_t numSamples);

    std::uint32_t sampleRate() const override { return 44100; }
    std::int64_t numSamplesInFile() const override { return m_numSamples; }
    std::int32_t numChannels() const override { return 1; }
    void setReadLocation(std::int64_t sample) override { m_readLocation = sample; }
    std::int64_t readLocation() const override { return m_readLocation; }
    // `count` values between -1 and 1 from the standard pseudo-random function.
    std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) override;

    std::int32_t numReadSamplesCalls() const { return m_numReadSamplesCalls; }

private:
    std::int64_t m_numSamples;
    std::int64_t m_readLocation = 0;
    std::int32_t m_numReadSamplesCalls = 0;
};

} // namespace VtWaveformLib
