// A synthetic mono track of clicks: every beat at the tempo starts with `clickLength` samples of 1.0,
// the rest is silence. For trying waveforms without files. Threads as for every FileReader.
#pragma once

#include "waveform/SyntheticMonoReader.h"

namespace VtWaveformLib {

class MetronomeReader : public SyntheticMonoReader {
public:
    MetronomeReader(std::int64_t numSamples, std::uint32_t beatsPerMinute, std::uint32_t clickLength);

    // Always `count` samples, also past the end of the track.
    std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) override;

private:
    std::uint32_t m_beatsPerMinute;
    std::uint32_t m_clickLength;
};

} // namespace VtWaveformLib
