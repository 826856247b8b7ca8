// A synthetic mono track of clicks: every beat at the tempo starts with `clickLength` samples of 1.0,
// the rest is silence. For trying waveforms without files. Threads as for every FileReader.
#pragma once

#include "waveform/FileReader.h"

namespace VtWaveformLib {

class MetronomeReader : public FileReader {
public:
    MetronomeReader(std::int64_t numSamples, std::uint32_t beatsPerMinute, std::uint32_t clickLength);

    std::uint32_t sampleRate() const override { return 44100; }
    std::int64_t numSamplesInFile() const override { return m_numSamples; }
    std::int32_t numChannels() const override { return 1; }
    void setReadLocation(std::int64_t sample) override { m_readLocation = sample; }
    std::int64_t readLocation() const override { return m_readLocation; }
    // Always `count` samples, also past the end of the track.
    std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) override;

private:
    std::int64_t m_numSamples;
    std::uint32_t m_beatsPerMinute;
    std::uint32_t m_clickLength;
    std::int64_t m_readLocation = 0;
};

} // namespace VtWaveformLib
