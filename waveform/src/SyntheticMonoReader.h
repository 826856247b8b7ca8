// What the synthetic readers share: a mono track of a given length at 44100 Hz without a file behind it,
// and a read position that each reader's readSamples moves or not. Threads as for every FileReader.
#pragma once

#include "waveform/FileReader.h"

#include <string>

namespace VtWaveformLib {

class SyntheticMonoReader : public FileReader {
public:
    std::uint32_t sampleRate() const override { return 44100; }
    std::int64_t numSamplesInFile() const override { return m_numSamples; }
    std::int32_t numChannels() const override { return 1; }
    void setReadLocation(std::int64_t sample) override { m_readLocation = sample; }
    std::int64_t readLocation() const override { return m_readLocation; }

protected:
    SyntheticMonoReader(std::string const& name, std::int64_t numSamples)
        : FileReader(name, -1), m_numSamples(numSamples) {}

    std::int64_t m_readLocation = 0;

private:
    std::int64_t m_numSamples;
};

} // namespace VtWaveformLib
